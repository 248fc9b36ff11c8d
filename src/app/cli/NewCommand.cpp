// SPDX-License-Identifier: GPL-3.0-or-later
// new [--force] OUT.dat: saves the data set the program starts with. A new data set holds no channel, so
// saving it over a file that holds a radio's memory would lose that memory: an existing file is replaced
// only when --force says so. "-" puts the data file on standard output.
#include <sys/stat.h>

#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"

int CmdNew(const TCliArgs& args)
{
    if (const int status = OneFileArgument(args, "new"))
        return status;
    const std::string& file = args.Operands[0];
    struct stat existing {
    };
    if (!IsStandardStream(file) && !args.Has("--force") && lstat(file.c_str(), &existing) == 0)
        return CliFail("\"" + file + "\" already exists; --force replaces it");
    return SaveDataFileArgument(gAll, file);
}
