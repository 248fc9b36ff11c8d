// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/DataFileArgs.h"

#include "app/cli/CliStreams.h"
#include "core/files/DataFile.h"
#include "core/files/StartUp.h"

namespace
{
// Both the bytes read and the byte count that ReadStandardInput reports are handed to
// OpenDataFileBytes. A failed read is reported as CannotOpen, the same result as a file that
// cannot be opened.
TOpenResult OpenStandardInput(TAppState& all, std::string& error)
{
    std::string bytes;
    uint64_t size = 0;
    if (!ReadStandardInput(kDataFileSize, bytes, size, error))
        return TOpenResult::CannotOpen;
    return OpenDataFileBytes(all, gMacList, bytes, size, error, gLanguage);
}
} // namespace

bool OpenDataFileArgument(const std::string& path)
{
    return OpenDataFileInto(gAll, path);
}

bool OpenDataFileInto(TAppState& all, const std::string& path)
{
    std::string error;
    // "-" reads standard input. Any other path is opened as the Open command opens a data file.
    const TOpenResult result =
        IsStandardStream(path) ? OpenStandardInput(all, error) : OpenDataFile(all, gMacList, path, error, gLanguage);
    if (result == TOpenResult::Ok)
        return true;
    // A warning about a file that was loaded all the same goes to stderr; the command goes on.
    CliFail(error);
    // A result other than Ok still returns true when IsLoaded accepts it. The error text is
    // printed in both cases.
    return IsLoaded(result);
}

int OneFileArgument(const TCliArgs& args, const char* command)
{
    // Returns 0 only when there is exactly one operand. Otherwise it returns CliUsage's status
    // after the usage line is printed.
    return args.Operands.size() == 1 ? 0 : CliUsage(command, std::string(command) + " needs exactly one file name");
}

int OpenFileArgument(const TCliArgs& args, const char* command)
{
    if (const int status = OneFileArgument(args, command))
        return status;
    // A failed open becomes exit status 1.
    return OpenDataFileArgument(args.Operands[0]) ? 0 : 1;
}

int SaveDataFileArgument(TAppState& all, const std::string& path)
{
    if (IsStandardStream(path)) {
        // For "-", the data file's bytes are built in memory and written to standard output.
        // WriteStandardOutput's result is the exit status.
        const std::vector<uint8_t> bytes = DataFileBytes(all);
        return WriteStandardOutput(std::string(bytes.begin(), bytes.end()));
    }
    std::string error;
    return SaveDataFile(all, path, error) ? 0 : CliFail(error);
}
