// SPDX-License-Identifier: GPL-3.0-or-later
// channels FILE.dat: the memory channels in use as CSV, with the texts the channel table shows; with --format json
// an array of one object per channel, keyed as kColumns says.
#include <iostream>
#include <vector>

#include "app/cli/CliJson.h"
#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/ChannelFields.h"

namespace
{
using F = TChannelField;

struct TColumn {
    TChannelField Field;
    // The member's name in --format json (the manual page lists them; scripts rely on them).
    const char* Key;
};

// The channel table's shown columns, and the voice mode, which the table hides.
constexpr TColumn kColumns[] = {{F::Number, "number"},
                                {F::RxFrequency, "rx_frequency"},
                                {F::TxFrequency, "tx_frequency"},
                                {F::RxTone, "rx_tone"},
                                {F::TxTone, "tx_tone"},
                                {F::Power, "power"},
                                {F::Bandwidth, "width"},
                                {F::ScanAdd, "scan_add"},
                                {F::BusyLock, "busy_lock"},
                                {F::Vox, "vox"},
                                {F::VoiceMode, "voice_mode"},
                                {F::Tail, "tail"},
                                {F::PttId, "ptt_id"},
                                {F::Ani, "dtmf"},
                                {F::Name, "name"},
                                {F::IdCode, "id_code"}};

// The number and the frequencies are numbers (null for a TX frequency the channel lacks); the rest are texts.
bool IsNumber(TChannelField field)
{
    return field == F::Number || FieldRow(field).Kind == TFieldKind::Frequency;
}

// A CSV value: quoted when it holds the separator, a quote or a line break.
std::string CsvValue(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& values)
{
    std::string line;
    for (const std::string& value : values)
        line += (line.empty() ? "" : ",") + CsvValue(value);
    return line + "\n";
}

std::string TitleLine()
{
    std::vector<std::string> titles;
    for (const TColumn& column : kColumns)
        titles.push_back(FieldRow(column.Field).ColumnTitle);
    return CsvLine(titles);
}

std::string ChannelLine(int number, const TChannel& channel)
{
    std::vector<std::string> cells;
    for (const TColumn& column : kColumns)
        cells.push_back(ChannelCellText(channel, number, column.Field));
    return CsvLine(cells);
}

std::string ChannelJson(int number, const TChannel& channel)
{
    std::vector<std::pair<std::string, std::string>> members;
    for (const TColumn& column : kColumns) {
        const std::string text = ChannelCellText(channel, number, column.Field);
        members.emplace_back(column.Key, IsNumber(column.Field) ? JsonNumber(text) : JsonString(text));
    }
    return JsonObject(members);
}
} // namespace

int CmdChannels(const TCliArgs& args)
{
    if (const int status = OpenFileArgument(args, "channels"))
        return status;
    std::string csv = TitleLine();
    std::vector<std::string> json;
    for (int number = 1; number <= gAll.ChannelCount; ++number) {
        TChannel channel;
        if (!DecodeChannel(gAll, number, channel))
            continue;
        if (args.Json())
            json.push_back(ChannelJson(number, channel));
        else
            csv += ChannelLine(number, channel);
    }
    std::cout << (args.Json() ? JsonArray(json) + "\n" : TerminalOutput(csv));
    return 0;
}
