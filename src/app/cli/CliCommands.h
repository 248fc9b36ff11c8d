// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of qbh52-cli, described once in the command table (CliTable.cpp): their operands, their
// options and what they do. The option parsing, --help, the manual page's check and the shell completions all
// walk that table. Each command gets its parsed arguments and returns the exit status; a failure prints one line
// on stderr and returns 1, a usage error prints the line and the command's usage and returns 2.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What an operand or an option's value names, so that a shell completes it: a file of its type, a port, or
// one of a few words.
enum class TCliValue { None, DataFile, CsvFile, PdfFile, Port, Format, Shell, Text };

struct TCliOption {
    const char* Name;
    // The value's name in the usage ("PORT"), nullptr for a switch.
    const char* ValueName;
    TCliValue Value;
    const char* Help;
};

// The arguments after the command's name: the operands in order, the options as given ("--port", "COM5";
// a switch with an empty value).
struct TCliArgs {
    std::vector<std::string> Operands;
    std::vector<std::pair<std::string, std::string>> Options;

    bool Has(std::string_view option) const;
    // The value the option was given last; empty when it was not given.
    std::string Value(std::string_view option) const;
    std::vector<std::string> Values(std::string_view option) const;
    // --format json was asked for.
    bool Json() const { return Value("--format") == "json"; }
};

using TCliCommand = int (*)(const TCliArgs& args);

struct TCliEntry {
    const char* Name;
    // The usage after the name, options included: "[--force] OUT.dat".
    const char* Arguments;
    // What --help says the command does.
    const char* Summary;
    std::vector<TCliOption> Options;
    // What each operand names, for completion; the last one stands for any further operands.
    std::vector<TCliValue> Operands;
    TCliCommand Run;
    // A command that runs before the program's state is set up: it needs neither data nor settings files.
    bool Bare = false;
};

// Every command, in the order --help lists them.
std::span<const TCliEntry> CliCommandTable();
const TCliEntry* FindCliCommand(std::string_view name);

// The exit status of a usage error.
inline constexpr int kCliUsageStatus = 2;

// One line on stderr; returns exit status 1.
int CliFail(const std::string& message);
// The line and the usage of the command on stderr; returns kCliUsageStatus.
int CliUsage(const std::string& command, const std::string& message);

// "-" names standard input or output wherever a command reads or writes a file.
inline bool IsStandardStream(const std::string& name)
{
    return name == "-";
}

// Data files (NewCommand.cpp, InfoCommand.cpp, ChannelsCommand.cpp, FmCommand.cpp).
int CmdNew(const TCliArgs& args);
int CmdInfo(const TCliArgs& args);
int CmdChannels(const TCliArgs& args);
int CmdFm(const TCliArgs& args);
// Settings (SettingsCommand.cpp, SetCommand.cpp).
int CmdSettings(const TCliArgs& args);
int CmdSet(const TCliArgs& args);
// CHIRP CSV (ExportCsvCommand.cpp, ImportCsvCommand.cpp).
int CmdExportCsv(const TCliArgs& args);
int CmdImportCsv(const TCliArgs& args);
// The printed pages as a PDF file (PrintCommand.cpp).
int CmdPrint(const TCliArgs& args);
// The serial ports by their COMn names (PortsCommand.cpp).
int CmdPorts(const TCliArgs& args);
// The shell completion scripts made from the command table (CliHelp.cpp).
int CmdCompletion(const TCliArgs& args);
