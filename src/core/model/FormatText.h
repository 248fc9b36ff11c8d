// SPDX-License-Identifier: GPL-3.0-or-later
// Message texts with numbered places: the language files translate whole sentences and keep %1, %2, ... where
// the values go, in the order the language wants them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The text with %1, %2, ... replaced by the arguments in order.
inline std::string FormatText(const std::string& text, const std::vector<std::string>& args)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : args.size();
        if (text[i] == '%' && n < args.size()) {
            result += args[n];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

inline std::string FormatText(const std::string& text, std::initializer_list<std::string> args)
{
    return FormatText(text, std::vector<std::string>(args));
}

// The text as a terminal may be given it: control characters (but the line break and the tab), DEL and the C1
// controls of UTF-8 become "\x1b" or "\u009b", so that a file or channel name cannot move the cursor, recolour
// or clear the screen.
inline std::string TerminalText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            result += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            result += std::string("\\u00") + kHex[next >> 4] + kHex[next & 0xF];
            ++i;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}
