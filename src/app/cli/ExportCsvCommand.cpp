// SPDX-License-Identifier: GPL-3.0-or-later
// export-csv FILE.dat OUT.csv: the memory channels in use as CSV in CHIRP's columns ("-": on standard output).
#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/CsvFile.h"
#include "core/files/StartUp.h"
#include "core/model/ChirpCsv.h"

int CmdExportCsv(const TCliArgs& args)
{
    const std::vector<std::string>& files = args.Operands;
    if (files.size() != 2)
        return CliUsage("export-csv", "export-csv needs a data file and the CSV file to write");
    if (!OpenDataFileArgument(files[0]))
        return 1;
    const std::string csv = ExportChirpCsv(gAll);
    if (IsStandardStream(files[1]))
        return WriteStandardOutput(csv);
    std::string error;
    return WriteCsvFile(files[1], csv, error) ? 0 : CliFail(error);
}
