// SPDX-License-Identifier: GPL-3.0-or-later
// ports: the serial ports present by the names Setup > Communication Port gives them, "COM3 /dev/ttyUSB0" a line;
// the shell completions offer these names and devices after --port.
#include <iostream>

#include "app/cli/CliCommands.h"
#include "core/files/StartUp.h"
#include "qt/PortList.h"

int CmdPorts(const TCliArgs& args)
{
    if (!args.Operands.empty())
        return CliUsage("ports", "ports takes no file name");
    TPortList ports(gAll);
    std::string lines;
    for (const QString& name : ports.Names())
        lines += name.toStdString() + " " + ports.Device(name).toStdString() + "\n";
    std::cout << lines;
    return 0;
}
