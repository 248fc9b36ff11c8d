// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/DiffCommand.h"

#include <iostream>

#include "app/cli/CliJson.h"
#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "core/model/DataSetDiff.h"

namespace
{
// These are the exit statuses: 0 when the two data sets match, 1 when DiffDataSets reports any
// change.
constexpr int kSame = 0;
constexpr int kDiffer = 1;
} // namespace

int CmdDiff(const TCliArgs& args)
{
    const std::vector<std::string>& files = args.Operands;
    if (files.size() != 2)
        return CliUsage("diff", "diff needs two data file names");
    // Standard input can be read only once, so the two operands cannot both be "-".
    if (IsStandardStream(files[0]) && IsStandardStream(files[1]))
        return CliUsage("diff", "only one of the two data files can be the standard input");
    // Each file is opened over a new data set, as the program opens one.
    TAppState before = gAll;
    TAppState after = gAll;
    // The second file is opened only when the first one loaded. Either failure returns
    // kCliUsageStatus after the reason was printed.
    if (!OpenDataFileInto(before, files[0]) || !OpenDataFileInto(after, files[1]))
        return kCliUsageStatus;
    const std::vector<std::string> changes = DiffDataSets(before, after);
    std::string text;
    std::vector<std::string> json;
    for (const std::string& line : changes) {
        text += line + "\n";
        json.push_back(JsonString(line));
    }
    if (args.Json())
        text = JsonObject({{"same", changes.empty() ? "true" : "false"}, {"changes", JsonArray(json)}}) + "\n";
    // Plain text is passed through TerminalOutput; JSON goes out unchanged.
    std::cout << (args.Json() ? text : TerminalOutput(text));
    return changes.empty() ? kSame : kDiffer;
}
