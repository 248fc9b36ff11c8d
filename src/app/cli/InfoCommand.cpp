// SPDX-License-Identifier: GPL-3.0-or-later
// info FILE.dat: the model, its bands, the channels in use, the write time and the serial number of a data file,
// as lines or (--format json) as one object.
#include <iostream>

#include "app/cli/CliJson.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/RadioInfo.h"

namespace
{
int CountUsedFmChannels()
{
    int count = 0;
    for (int n = 1; n <= kFmMemories; ++n)
        count += GetMapBit(gAll, kFmEmptyMap, n) ? 0 : 1;
    return count;
}
} // namespace

int CmdInfo(const TCliArgs& args)
{
    if (const int status = OpenFileArgument(args, "info"))
        return status;
    struct TField {
        const char* Title; // the line's title
        const char* Key;   // the member's name in JSON
        std::string Text;
        bool Number;
    };
    const TField fields[] = {
        {"Model Type", "model", gAll.ModelName, false},
        {"Frequency[MHz]", "bands", gAll.BandText, false},
        {"Memory Channels", "memory_channels", std::to_string(UsedChannelCount(gAll)), true},
        {"FM Channels", "fm_channels", std::to_string(CountUsedFmChannels()), true},
        {"Write Time", "write_time", WriteTimeText(gAll), false},
        {"Serial Number", "serial_number", SerialNumberText(gAll), false},
    };
    std::string lines;
    std::vector<std::pair<std::string, std::string>> members;
    for (const TField& field : fields) {
        lines += std::string(field.Title) + ": " + field.Text + "\n";
        members.emplace_back(field.Key, field.Number ? JsonNumber(field.Text) : JsonString(field.Text));
    }
    std::cout << (args.Json() ? JsonObject(members) + "\n" : lines);
    return 0;
}
