// SPDX-License-Identifier: GPL-3.0-or-later
// settings FILE.dat: every radio-wide setting as "Window / Field = value" lines, as the settings windows show it;
// with --format json one object per window, its members the fields with their values (the same labels that set
// takes).
#include <algorithm>
#include <iostream>

#include "app/cli/CliJson.h"
#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "core/model/SettingTexts.h"

namespace
{
std::string SettingsJson(const std::vector<TSettingLine>& lines)
{
    // The windows in the order of their first line, each with its fields.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> windows;
    for (const TSettingLine& line : lines) {
        auto window = std::find_if(windows.begin(), windows.end(),
                                   [&line](const auto& shown) { return shown.first == line.Window; });
        if (window == windows.end())
            window = windows.insert(windows.end(), {line.Window, {}});
        window->second.emplace_back(line.Field, line.Number ? JsonNumber(line.Value) : JsonString(line.Value));
    }
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& [title, fields] : windows)
        members.emplace_back(title, JsonObject(fields));
    return JsonObject(members);
}
} // namespace

int CmdSettings(const TCliArgs& args)
{
    if (const int status = OpenFileArgument(args, "settings"))
        return status;
    std::cout << (args.Json() ? SettingsJson(SettingLines(gAll)) + "\n" : TerminalOutput(SettingsListing(gAll)));
    return 0;
}
