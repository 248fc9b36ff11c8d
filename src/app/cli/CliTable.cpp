// SPDX-License-Identifier: GPL-3.0-or-later
// The command table of qbh52-cli: every command with its operands and options, once. --help, the option
// parsing, the manual page's check (tests/install) and the bash, zsh and fish completions are made from it.
#include <algorithm>

#include "app/cli/CliCommands.h"
#include "app/cli/DiffCommand.h"
#include "app/cli/ReadCommand.h"
#include "app/cli/WriteCommand.h"

namespace
{
using V = TCliValue;

// One option shared by info, channels, diff and settings, so its text and value check are the same
// for each.
const TCliOption kFormat = {"--format", "FORMAT", V::Format,
                            "text (the default) or json: one JSON document whose keys the manual page lists."};

// ParseCliArgs refuses any option not listed for its command, so these lists are all an argument
// may name; ParseLinkArgs reads --force, --verify and --dry-run without checking the command, and
// only write lists them. FindCliCommand returns the first entry whose name matches, so each name
// appears once.
const TCliEntry kCommands[] = {
    {"new",
     "[--force] OUT.dat",
     "Writes the data set the program starts with; an existing OUT.dat is replaced only with --force.",
     {{"--force", nullptr, V::None, "Replace an existing OUT.dat."}},
     {V::DataFile},
     CmdNew},
    {"info",
     "[--format FORMAT] FILE.dat",
     "Prints the model, its bands, the channels in use, the write time and the serial number.",
     {kFormat},
     {V::DataFile},
     CmdInfo},
    {"channels",
     "[--format FORMAT] FILE.dat",
     "Prints the memory channels in use as CSV, as the channel table shows them.",
     {kFormat},
     {V::DataFile},
     CmdChannels},
    {"fm", "FILE.dat", "Prints the current FM frequency and the 25 FM memories as CSV.", {}, {V::DataFile}, CmdFm},
    {"read",
     "--port PORT OUT.dat",
     "Reads the radio's memory into a new data file.",
     {{"--port", "PORT", V::Port, "The serial port: a name COM1, COM2, ... (see 'ports') or a device path."}},
     {V::DataFile},
     CmdRead},
    {"write",
     "--port PORT [--port PORT]... [--force] [--verify] [--dry-run] IN.dat",
     "Writes a data file into one radio per --port, all at once, after printing what changes against the newest "
     "backup of each radio. Exit status 3 when a read-back differs.",
     {{"--port", "PORT", V::Port, "A serial port to write to; once per radio."},
      {"--force", nullptr, V::None, "Write even if the radio reports another model."},
      {"--verify", nullptr, V::None, "Read each radio back after writing and compare."},
      {"--dry-run", nullptr, V::None, "Print the changes and write nothing; needs no port."}},
     {V::DataFile},
     CmdWrite},
    {"diff",
     "[--format FORMAT] A.dat B.dat",
     "Prints each change from A.dat to B.dat, one line per channel field or setting; exit status 0 when they are the "
     "same, 1 when they differ, 2 on a usage or file error.",
     {kFormat},
     {V::DataFile},
     CmdDiff},
    {"settings",
     "[--format FORMAT] FILE.dat",
     "Prints every radio-wide setting as 'Window / Field = value' lines.",
     {kFormat},
     {V::DataFile},
     CmdSettings},
    {"set",
     "FILE.dat 'Field=value'... OUT.dat",
     "Changes settings by the labels 'settings' prints (a field, or 'Window / Field') and writes OUT.dat; an "
     "unknown label or value writes nothing.",
     {},
     {V::DataFile, V::Text},
     CmdSet},
    {"export-csv",
     "FILE.dat OUT.csv",
     "Writes the memory channels in use as CSV in CHIRP's columns.",
     {},
     {V::DataFile, V::CsvFile},
     CmdExportCsv},
    {"import-csv",
     "IN.csv [--into BASE.dat] [--replace] OUT.dat",
     "Reads channels from CSV in CHIRP's columns into the channels of BASE.dat (default: a new data set) and "
     "writes OUT.dat. The report goes to stderr; exit status 0 when OUT.dat was written, 1 when no row could be "
     "imported or a file failed.",
     {{"--into", "BASE.dat", V::DataFile, "The data set the channels go into."},
      {"--replace", nullptr, V::None, "Clear the channels the CSV file does not hold."}},
     {V::CsvFile, V::DataFile},
     CmdImportCsv},
    {"print",
     "FILE.dat OUT.pdf",
     "Writes the printed pages (the channel list and the radio-wide settings) as a PDF file, without a window.",
     {},
     {V::DataFile, V::PdfFile},
     CmdPrint},
    {"ports",
     "",
     "Prints the serial ports present as 'COMn device' lines, as Setup > Communication Port lists them.",
     {},
     {},
     CmdPorts},
    {"completion",
     "SHELL",
     "Prints the completion script for SHELL (bash, zsh or fish).",
     {},
     {V::Shell},
     CmdCompletion,
     true},
};
} // namespace

std::span<const TCliEntry> CliCommandTable()
{
    // The span covers every entry in the order written here.
    return kCommands;
}

const TCliEntry* FindCliCommand(std::string_view name)
{
    // The comparison is exact and case-sensitive: "Info" finds no command.
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [name](const TCliEntry& command) { return name == command.Name; });
    // nullptr for an unknown name; a found pointer points into the static table and stays valid
    // for the whole run.
    return found == std::end(kCommands) ? nullptr : found;
}

bool TCliArgs::Has(std::string_view option) const
{
    // True when the option was given at least once, with or without a value.
    return std::any_of(Options.begin(), Options.end(), [option](const auto& given) { return given.first == option; });
}

std::string TCliArgs::Value(std::string_view option) const
{
    const std::vector<std::string> values = Values(option);
    // The last occurrence wins: "--format text --format json" gives "json". An absent option gives
    // an empty text, as "--into=" does, so only Has tells the two apart.
    return values.empty() ? std::string() : values.back();
}

std::vector<std::string> TCliArgs::Values(std::string_view option) const
{
    std::vector<std::string> values;
    // Values keep the command-line order, which is the order of write's ports.
    for (const auto& [name, value] : Options)
        if (name == option)
            values.push_back(value);
    return values;
}
