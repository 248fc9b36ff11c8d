// SPDX-License-Identifier: GPL-3.0-or-later
// set FILE.dat 'Field=value'... OUT.dat: changes settings by the labels the settings command prints. Every
// assignment is checked before OUT.dat is written, so a refused one leaves no file behind.
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "core/model/SettingTexts.h"

int CmdSet(const TCliArgs& args)
{
    const std::vector<std::string>& files = args.Operands;
    if (files.size() < 3)
        return CliUsage("set", "set needs a data file, at least one 'Field=value' and the file to write");
    for (size_t i = 1; i + 1 < files.size(); ++i)
        if (files[i].find('=') == std::string::npos)
            return CliUsage("set", "\"" + files[i] + "\" is not 'Field=value'");
    if (!OpenDataFileArgument(files.front()))
        return 1;
    for (size_t i = 1; i + 1 < files.size(); ++i) {
        const size_t equals = files[i].find('=');
        const std::string error = SetSettingByLabel(gAll, files[i].substr(0, equals), files[i].substr(equals + 1));
        if (!error.empty())
            return CliFail(error);
    }
    return SaveDataFileArgument(gAll, files.back());
}
