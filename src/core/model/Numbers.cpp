// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

// The message quotes the text exactly as it was passed in, spaces included.
ConversionError::ConversionError(const std::string& text) : std::runtime_error("'" + text + "' is not a valid number")
{
}

int64_t RoundHalfAway(double value)
{
    // std::llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int64_t>(std::llround(value));
}

std::string FormatFixed(double value, int decimals)
{
    // Scale and round half away from zero first, so 0.000005 shows as 0.00001 as a user expects.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Non-finite values cannot be rounded to an integer, and near 2^53 (about 9.007e15) doubles
    // stop holding every whole number, so such values go to std::to_chars instead.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) {
        char big[64];
        auto [end, ec] = std::to_chars(big, big + sizeof big, value, std::chars_format::fixed, decimals);
        if (ec == std::errc())
            return std::string(big, end);
        // Too long to write out in full (1e308): the shortest text that reads back as the number, never a
        // number it is not.
        return std::string(big, std::to_chars(big, big + sizeof big, value).ptr);
    }
    const int64_t units = RoundHalfAway(scaled);
    const int64_t whole = (units < 0 ? -units : units);
    std::string digits = std::to_string(whole);
    if (decimals > 0) {
        // Small values get leading zeros so a digit stays before the point. For example, -0.00012
        // with 5 decimals gives units -12 and digits "12", which is padded to "000012", gets its
        // point as "0.00012" and is returned as "-0.00012".
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<size_t>(decimals + 1 - static_cast<int>(digits.size())), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    }
    // The sign comes from the rounded units, not from value, so -0.000001 shows as "0.00000".
    return units < 0 ? "-" + digits : digits;
}

std::string FormatFreq(double mhz)
{
    return FormatFixed(mhz, 5);
}

namespace
{
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<double> TryParseDouble(std::string_view text)
{
    text = Trim(text);
    // A leading '+' is removed here because std::from_chars does not accept one.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text, so "145.5x" is rejected. "inf" and "nan" parse but
    // fail the isfinite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> TryParseInt(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond int64_t's range sets result_out_of_range and gives nullopt.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

double ParseDouble(std::string_view text)
{
    if (auto value = TryParseDouble(text))
        return *value;
    throw ConversionError(std::string(text));
}

int64_t ParseInt(std::string_view text)
{
    if (auto value = TryParseInt(text))
        return *value;
    throw ConversionError(std::string(text));
}
