// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/model/CoreState.h"
#include "core/model/DataSetDiff.h"

namespace
{
void Type(TAppState& all, int channel, TChannelField field, std::string text)
{
    SetChannelField(all, channel, field, text);
}

// Channels 5 and 20 in use, squelch level 3: the data set every case changes.
TCoreState Before()
{
    TCoreState s;
    ResetChannel(s.All, 5, "145.5");
    ResetChannel(s.All, 20, "433.0");
    SetSetting(s.All, TSetting::SquelchLevel, 3);
    // A new data set holds the time it was made: two made a second apart must not differ.
    StampTime(s.All.Image.data() + kWriteTime, "2026-01-01 08:00:00");
    return s;
}

TEST(DataSetDiff, EachChangeIsOneLineInTheTextsTheWindowsShow)
{
    struct TCase {
        const char* Name;
        std::function<void(TAppState&)> Change;
        std::vector<std::string> Lines;
    };
    const std::vector<TCase> cases{
        {"nothing changed", [](TAppState&) {}, {}},
        {"RX frequency",
         [](TAppState& a) { Type(a, 5, TChannelField::RxFrequency, "145.525"); },
         {"CH-005 RX Frequency: 145.50000 \u2192 145.52500"}},
        {"new channel", [](TAppState& a) { ResetChannel(a, 12, "438.5"); }, {"CH-012: new channel 438.50000"}},
        {"cleared channel", [](TAppState& a) { SetChannelUsed(a, kChannelEmptyMap, 20, false); }, {"CH-020: cleared"}},
        {"squelch level",
         [](TAppState& a) { SetSetting(a, TSetting::SquelchLevel, 5); },
         {"Squelch Level: 3 \u2192 5"}},
        {"a name typed into an empty one",
         [](TAppState& a) { Type(a, 5, TChannelField::Name, "HOME"); },
         {"CH-005 Name: (blank) \u2192 HOME"}},
        {"a list field and a setting, in channel then table order",
         [](TAppState& a) {
             SetSetting(a, TSetting::SquelchLevel, 9);
             Type(a, 20, TChannelField::Bandwidth, "0");
         },
         {"CH-020 W/N: Wide \u2192 Narrow", "Squelch Level: 3 \u2192 9"}},
        {"a VFO channel",
         [](TAppState& a) { Type(a, kVfoB, TChannelField::RxFrequency, "440.0"); },
         {"VFO B RX Frequency: 400.00000 \u2192 440.00000"}},
        {"a byte no window shows", [](TAppState& a) { a.Image[0x1100] ^= 0xFF; }, {"Other data differs: block 272"}},
        {"the write time of the radio information",
         [](TAppState& a) { StampTime(a.Image.data() + kWriteTime, "2026-12-10 14:15:30"); },
         {"Write Time: 2026-01-01 08:00:00 \u2192 2026-12-10 14:15:30"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCoreState before = Before();
        TCoreState after = Before();
        c.Change(after.All);
        EXPECT_EQ(DiffDataSets(before.All, after.All), c.Lines);
    }
}

TEST(DataSetDiff, EverySettingOfTheTableIsCompared)
{
    const TCoreState before = Before();
    for (const TSettingRow& row : SettingsTable()) {
        SCOPED_TRACE(static_cast<int>(row.Id));
        TCoreState after = Before();
        // Every bit of a one-byte value; another valid code in the first byte of a longer one.
        uint8_t& first = SettingBytes(after.All, row.Id)[0];
        first = row.Length == 1 ? first ^ row.Mask : (first == 0x12 ? 0x21 : 0x12);
        const std::vector<std::string> lines = DiffDataSets(before.All, after.All);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().rfind("Other data", 0), 0u) << lines.front();
    }
}

// A change the diff names beside another change: the second one must not hide the first. Each case flips the
// bits of one part of the image a radio receives and checks that a line names it beside an unrelated change.
struct TRange {
    std::string Name;
    int First;
    int Length;
    // The bits flipped in each byte; for a setting longer than a byte, its first byte takes another valid code.
    uint8_t Mask;
    // A part of the line that names the change.
    std::string Named;
    bool OtherCode = false;
};

std::vector<TRange> NamedRanges()
{
    std::vector<TRange> ranges;
    for (const TSettingRow& row : SettingsTable()) {
        std::string caption = row.Caption;
        while (!caption.empty() && caption.back() == ' ')
            caption.pop_back();
        ranges.push_back({"setting " + std::to_string(static_cast<int>(row.Id)), row.Offset, row.Length, row.Mask,
                          caption.empty() ? "setting at " : caption, row.Length > 1});
    }
    // Every field of a channel's record and of both VFOs, byte by byte.
    for (int channel : {5, kVfoA, kVfoB})
        for (int k = 0; k < 32; ++k)
            ranges.push_back({ChannelLabel(channel) + " byte " + std::to_string(k), ChannelByte(channel, k), 1, 0xFF,
                              ChannelLabel(channel)});
    ranges.push_back({"band limits", kBandBlock, kBlockSize, 0xFF, "bands"});
    ranges.push_back({"FM memories", 0x1050, 0x40, 0xFF, "Frequency[MHz]"});
    ranges.push_back({"model block", kModelIdent, kBandBlock - kModelIdent, 0xFF, "model"});
    return ranges;
}

bool Lists(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

// The squelch level, or the name of channel 20 where the squelch level's own byte is the one changed.
std::string ChangeUnrelated(TAppState& all, int first, int length)
{
    const int squelch = SettingRow(TSetting::SquelchLevel).Offset;
    if (squelch >= first && squelch < first + length) {
        Type(all, 20, TChannelField::Name, "FAR");
        return "CH-020 Name: (blank) \u2192 FAR";
    }
    SetSetting(all, TSetting::SquelchLevel, 5);
    return "Squelch Level: 3 \u2192 5";
}

TEST(DataSetDiff, EveryPartARadioReceivesIsListedBesideAnotherChange)
{
    const TCoreState before = Before();
    for (const TRange& range : NamedRanges()) {
        SCOPED_TRACE(range.Name);
        TCoreState after = Before();
        const std::string unrelated = ChangeUnrelated(after.All, range.First, range.Length);
        if (range.OtherCode)
            after.At(range.First) = after.At(range.First) == 0x12 ? 0x21 : 0x12;
        for (int i = 0; i < range.Length && !range.OtherCode; ++i)
            after.At(range.First + i) ^= range.Mask;
        const std::vector<std::string> lines = DiffDataSets(before.All, after.All);
        EXPECT_TRUE(Lists(lines, unrelated)) << ::testing::PrintToString(lines);
        EXPECT_TRUE(Lists(lines, range.Named)) << ::testing::PrintToString(lines);
    }
    // And every single byte of the image, whatever holds it.
    for (int address = 0; address < kImageSize; ++address) {
        TCoreState after = Before();
        const std::string unrelated = ChangeUnrelated(after.All, address, 1);
        after.At(address) ^= 0xFF;
        const std::vector<std::string> lines = DiffDataSets(before.All, after.All);
        EXPECT_TRUE(Lists(lines, unrelated) && lines.size() >= 2)
            << "byte " << address << ": " << ::testing::PrintToString(lines);
    }
}

TEST(DataSetDiff, BlocksAreNamedByWhatTheyHold)
{
    EXPECT_EQ(BlockContents(1), "CH-001");
    EXPECT_EQ(BlockContents(34), "CH-017");
    EXPECT_EQ(BlockContents(35), "CH-018");
    EXPECT_EQ(BlockContents(256), "CH-128");
    EXPECT_EQ(BlockContents(257), "VFO A");
    EXPECT_EQ(BlockContents(260), "VFO B");
    EXPECT_EQ(BlockContents(261), "FM channels");
    EXPECT_EQ(BlockContents(281), "channel list");
    EXPECT_EQ(BlockContents(285), "settings");
    EXPECT_EQ(BlockContents(0), "block 0");
    EXPECT_EQ(BlocksContents({33, 34, 35, 36, 281}), "CH-017, CH-018, channel list");
}
} // namespace
