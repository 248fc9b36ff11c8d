// SPDX-License-Identifier: GPL-3.0-or-later
// import-csv IN.csv [--into BASE.dat] [--replace] OUT.dat: the channels of a CSV file in CHIRP's columns over
// the channels of BASE.dat (or of a new data set), written to OUT.dat ("-": standard input and output). The report goes
// to stderr; OUT.dat is written only when at least one row was imported.
#include <iostream>

#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/CsvFile.h"
#include "core/files/StartUp.h"
#include "core/model/ChirpCsv.h"

namespace
{
// The CSV file's text, from standard input for "-".
bool ReadCsvArgument(const std::string& path, std::string& text, std::string& error)
{
    if (!IsStandardStream(path))
        return ReadCsvFile(path, text, error);
    uint64_t size = 0;
    if (!ReadStandardInput(kMaxCsvFileSize, text, size, error))
        return false;
    if (size <= kMaxCsvFileSize)
        return true;
    error = "The standard input holds more than " + std::to_string(kMaxCsvFileSize) + " bytes of CSV.";
    return false;
}
} // namespace

int CmdImportCsv(const TCliArgs& args)
{
    if (args.Operands.size() != 2)
        return CliUsage("import-csv", "import-csv needs the CSV file and the data file to write");
    const std::string& csv = args.Operands[0];
    const std::string& out = args.Operands[1];
    const std::string base = args.Value("--into");
    if (IsStandardStream(csv) && IsStandardStream(base))
        return CliUsage("import-csv", "the CSV file and --into cannot both be the standard input");
    std::string text, error;
    if (!ReadCsvArgument(csv, text, error))
        return CliFail(error);
    if (!base.empty() && !OpenDataFileArgument(base))
        return 1;
    const TCsvImport import = ImportChirpCsv(gAll, text);
    if (!import.Error.empty())
        return CliFail(csv + ": " + import.Error);
    std::cerr << TerminalText(CsvReportText(import));
    if (import.Channels.empty())
        return CliFail(csv + ": no row could be imported; " + out + " is not written");
    ApplyCsvImport(gAll, import, args.Has("--replace"));
    return SaveDataFileArgument(gAll, out);
}
