// SPDX-License-Identifier: GPL-3.0-or-later
// qbh52-cli: scripted work on data files (and radios) with the same core as the program.
#include <exception>
#include <iostream>
#include <unistd.h>

#include "app/cli/CliCommands.h"
#include "app/cli/CliHelp.h"
#include "app/cli/CliParse.h"
#include "app/cli/CliStreams.h"
#include "core/files/Locations.h"
#include "core/files/SafeFile.h"
#include "core/files/StartUp.h"
#include "core/model/Derivations.h"
#include "core/model/Version.h"

namespace
{
// The folder of the program file with a trailing "/", where the settings and language files are looked for.
std::string ProgramFolder(const char* argv0)
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path = length > 0 ? path.substr(0, static_cast<size_t>(length)) : std::string(argv0);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// An unknown command or option: one line naming it and where to look.
int UnknownArgument(const std::string& message)
{
    std::cerr << "qbh52-cli: " << message << "\nTry 'qbh52-cli --help'.\n";
    return kCliUsageStatus;
}

// The command with its parsed arguments, in the state the program has once its main window is shown: a new
// data set of the first model. The commands still work with the defaults and the built-in English texts; the
// user learns why.
int RunCommand(const TCliEntry& command, int count, char** arguments, const char* argv0)
{
    const TCliParse parse = ParseCliArgs(command, count, arguments);
    if (parse.Unknown)
        return UnknownArgument(parse.Problem);
    if (parse.Help) {
        std::cout << CommandHelp(command);
        return 0;
    }
    if (!parse.Problem.empty())
        return CliUsage(command.Name, parse.Problem);
    if (!command.Bare) {
        for (const std::string& problem : StartUp(ProgramFolder(argv0)))
            CliFail(problem);
        PrepareFirstImage(gAll, gMacList);
        NewDataSet(gAll, gMacList);
    }
    return command.Run(parse.Args);
}

int Run(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << Overview();
        return kCliUsageStatus;
    }
    const std::string name = argv[1];
    if (name == "--version") {
        std::cout << VersionText("qbh52-cli");
        return 0;
    }
    if (name == "--help" || name == "-h") {
        std::cout << Overview();
        return 0;
    }
    const TCliEntry* command = FindCliCommand(name);
    if (!command)
        return UnknownArgument((name.starts_with("-") ? "unknown option '" : "unknown command '") + name + "'");
    try {
        return RunCommand(*command, argc - 2, argv + 2, argv[0]);
    } catch (const std::exception& error) {
        return CliFail(error.what());
    }
}
} // namespace

int CliFail(const std::string& message)
{
    std::cerr << "qbh52-cli: " << TerminalText(message) << "\n";
    return 1;
}

int CliUsage(const std::string& command, const std::string& message)
{
    const TCliEntry* entry = FindCliCommand(command);
    std::cerr << "qbh52-cli: " << message << "\n" << (entry ? "usage: " + UsageLine(*entry) + "\n" : Overview());
    return kCliUsageStatus;
}

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    PrepareStandardOutput();
    return FinishStandardOutput(Run(argc, argv));
}
