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
