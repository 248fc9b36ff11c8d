// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CliJson.h"

#include <cctype>

namespace
{
bool IsDigit(char c)
{
    // The cast keeps UTF-8 bytes above 0x7F, which are negative in a signed char, inside the range
    // std::isdigit is defined for.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The JSON number grammar without exponents, which no text of the program carries: -?(0|[1-9][0-9]*)(.[0-9]+)?
bool IsJsonNumber(const std::string& text)
{
    size_t i = text.starts_with("-") ? 1 : 0;
    const size_t integer = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    // An empty integer part fails here before text[integer] is read, so "" and "-" never index
    // past the end; "-012" fails because its integer part starts with 0 and has three digits,
    // while "0" and "-0" pass.
    if (i == integer || (text[integer] == '0' && i - integer > 1))
        return false;
    if (i < text.size() && text[i] == '.') {
        // A point needs at least one digit after it: "12." fails, "12.50" passes.
        const size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    // Anything the scan stopped at, such as "1e5" or "12a", makes the text no number.
    return i == text.size();
}

std::string Joined(const std::vector<std::string>& values, char open, char close)
{
    std::string json(1, open);
    for (const std::string& value : values)
        json += (json.size() > 1 ? "," : "") + value;
    return json + close;
}
} // namespace

std::string JsonString(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            json += std::string("\\") + c;
        else if (byte < 0x20)
            json += std::string("\\u00") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            json += c;
    }
    return json + "\"";
}

std::string JsonNumber(const std::string& text)
{
    if (text.empty())
        return "null";
    // A text such as "12,5" comes out quoted as "\"12,5\"" rather than as broken JSON.
    return IsJsonNumber(text) ? text : JsonString(text);
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::vector<std::string> pairs;
    for (const auto& [key, value] : members)
        pairs.push_back(JsonString(key) + ":" + value);
    return Joined(pairs, '{', '}');
}

std::string JsonArray(const std::vector<std::string>& values)
{
    return Joined(values, '[', ']');
}
