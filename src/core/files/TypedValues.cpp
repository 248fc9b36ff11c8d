// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/TypedValues.h"

#include <algorithm>
#include <cctype>

#include "core/model/Encodings.h"
#include "core/model/FmCodec.h"
#include "core/model/Numbers.h"

namespace
{
// A band counts only when both of its edges are nonzero; a zero edge marks it as unused.
bool Enabled(const TBand& band)
{
    return band.Low != 0 && band.High != 0;
}

// The step a memory channel's frequency snaps to: the automatic class picks 0.5 kHz or 1.25 kHz.
std::string StepText(int code)
{
    switch (code) {
    case 0:
        return "0.5";
    case 1:
        return "1.25";
    case 4:
        return "2.5";
    default:
        // Any other code gives an empty text, so the snapped-frequency note then names no step.
        return "";
    }
}

std::string Upper(std::string text)
{
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsListedTone(const std::string& tone)
{
    const auto& list = ToneList();
    // The search starts after the list's first entry, so a tone equal only to that entry counts as
    // unlisted; the list must not be empty.
    return std::find(list.begin() + 1, list.end(), tone) != list.end();
}

std::string Trimmed(const std::string& text)
{
    // Only spaces are trimmed. Empty or all-space text gives "". For example, "  145.5 " gives
    // first 2 and last 6, so the result is substr(2, 5), "145.5".
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
} // namespace

bool InEnabledBands(const TAppState& all, double frequency)
{
    return std::any_of(all.Bands.begin(), all.Bands.end(), [frequency](const TBand& band) {
        // Both band edges count as inside. With no enabled band, every frequency is out of the
        // bands.
        return Enabled(band) && band.Low <= frequency && frequency <= band.High;
    });
}

TTypedFrequency CheckTypedFrequency(const TAppState& all, const std::string& text)
{
    // Text from the first "MHz" on is dropped, so "145.5 MHz" reads as 145.5. Without "MHz", find
    // returns npos and the whole text is kept. Unparsable, zero or negative input is NotANumber
    // with frequency 0.
    const auto value = TryParseDouble(Trimmed(text.substr(0, text.find("MHz"))));
    if (!value || *value <= 0)
        return {TFreqVerdict::NotANumber, 0.0};
    return {InEnabledBands(all, *value) ? TFreqVerdict::Accepted : TFreqVerdict::OutOfBands, *value};
}

std::string EnabledBandsText(const TAppState& all)
{
    std::string text;
    for (const TBand& band : all.Bands) {
        if (!Enabled(band))
            continue;
        // Enabled bands are joined with ", " in list order. The text is empty when none is
        // enabled.
        text += (text.empty() ? "" : ", ") + FormatFreq(band.Low) + "-" + FormatFreq(band.High);
    }
    return text;
}

std::string FrequencyRefusal(const TMessageTexts& texts, const TAppState& all, const std::string& text,
                             const TTypedFrequency& check)
{
    const std::string bands = EnabledBandsText(all);
    if (check.Verdict == TFreqVerdict::OutOfBands)
        return FormatText(texts.BandRefused, {FormatFreq(check.Frequency), bands});
    // Any verdict other than OutOfBands gets the not-a-frequency text, built from the trimmed
    // input.
    return FormatText(texts.NotAFrequency, {Trimmed(text), bands});
}

TTxFollow FollowRxChange(const TMessageTexts& texts, const TAppState& all, double oldRx, double oldTx, double newRx)
{
    // A negative old TX is returned unchanged, with no note.
    if (oldTx < 0)
        return {oldTx, {}};
    // In 10 Hz units, so that 145.0 and 144.4 keep an offset of exactly 0.6.
    const int64_t offset = FreqToUnits(oldTx) - FreqToUnits(oldRx);
    // For example, RX 145.0 and TX 144.4 give an offset of -60000 units. A new RX of 146.0 is
    // 14600000 units, so the sum 14540000 divided by 100000 gives 145.4.
    const double wanted = static_cast<double>(FreqToUnits(newRx) + offset) / 100000.0;
    // A zero offset moves TX with RX even outside the bands. Otherwise an out-of-band result keeps
    // the old TX and returns the TxStays note.
    if (offset == 0 || InEnabledBands(all, wanted))
        return {wanted, {}};
    return {oldTx, FormatText(texts.TxStays, {FormatFreq(oldTx), FormatFreq(wanted), EnabledBandsText(all)})};
}

std::string FrequencyNote(const TMessageTexts& texts, const TAppState& all, double typed, int code)
{
    double stored = typed;
    RoundToStep(all, stored, code);
    // RoundToStep changes stored in place. Comparing in 10 Hz units ignores floating-point
    // differences smaller than that.
    if (FreqToUnits(stored) == FreqToUnits(typed))
        return "";
    return FormatText(texts.FreqSnapped, {FormatFreq(typed), FormatFreq(stored), StepText(code)});
}

TTypedOffset CheckTypedOffset(const TMessageTexts& texts, const std::string& text)
{
    const std::string shown = Trimmed(text);
    // An empty or all-space offset is taken as 0 with no note.
    if (shown.empty())
        return {0.0, {}, {}};
    const auto value = TryParseDouble(shown);
    if (!value)
        return {std::nullopt, FormatText(texts.NotAnOffset, {shown, FormatFreq(kMaxOffset)}), {}};
    // A negative offset is kept as 0, and one above kMaxOffset as kMaxOffset. Only a changed value
    // gets the OffsetStored note.
    const double kept = std::clamp(*value, 0.0, kMaxOffset);
    if (kept == *value)
        return {kept, {}, {}};
    return {kept, {}, FormatText(texts.OffsetStored, {shown, FormatFreq(kept), FormatFreq(kMaxOffset)})};
}

std::string ToneNote(const TMessageTexts& texts, const std::string& typed, const std::string& stored)
{
    const std::string shown = Upper(Trimmed(typed));
    if (stored.empty() || shown.empty())
        return "";
    // A stored tone starting with 'D' is compared by its first four characters against the
    // uppercased input. Other tones are compared by number, so "88.5" and "088.50" match.
    const bool dcs = stored[0] == 'D';
    if (dcs ? shown.substr(0, 4) != stored.substr(0, 4) : TryParseDouble(shown) != TryParseDouble(stored))
        return FormatText(texts.ToneStored, {Trimmed(typed), stored, dcs ? texts.DcsAllowed : texts.CtcssAllowed});
    if (!IsListedTone(stored))
        return FormatText(texts.ToneNotListed, {stored});
    return "";
}

std::string NameNote(const TMessageTexts& texts, const std::string& typed, const std::string& stored)
{
    std::string kept = typed;
    // Only trailing spaces are dropped before the comparison; leading spaces still count.
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    if (kept == stored)
        return "";
    return FormatText(texts.NameStored, {kept, stored});
}

std::string JoinNotes(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + "; " + second;
}

std::string FmRefusal(const TMessageTexts& texts, const TAppState& all, const std::string& text)
{
    return FormatText(texts.NotAnFmFrequency,
                      {Trimmed(text), FormatFreq(FmLowestMhz(all)), FormatFreq(FmHighestMhz(all))});
}

std::string FmNote(const TMessageTexts& texts, const TAppState& all, const std::string& typed,
                   const std::string& stored)
{
    const auto value = TryParseDouble(Trimmed(typed));
    const auto kept = TryParseDouble(stored);
    // If either side does not parse, there is no note. The comparison is made in 10 Hz units.
    if (!value || !kept || FreqToUnits(*value) == FreqToUnits(*kept))
        return "";
    return FormatText(texts.FmStored,
                      {FormatFreq(*value), stored, FormatFreq(FmLowestMhz(all)), FormatFreq(FmHighestMhz(all))});
}
