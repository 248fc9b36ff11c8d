// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/model/CoreState.h"
#include "core/model/SettingTexts.h"

namespace
{
// The value the listing shows for a field, or "(absent)".
std::string Listed(const TAppState& all, const std::string& field)
{
    // Listed walks the listing's lines in order and returns the value of the first one whose Field
    // equals the name exactly. Callers pass captions with their trailing spaces already cut.
    for (const TSettingLine& line : SettingLines(all))
        if (line.Field == field)
            return line.Value;
    // "(absent)" lets a check tell a field that is missing from the listing apart from a field
    // that is listed with an empty value, such as a cleared Start of TX code.
    return "(absent)";
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Each search restarts one character past the last hit, so overlapping hits count: "aa" in
    // "aaa" gives 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(SettingTexts, ListingShowsEachShownSettingOnceAndLeavesTheImageAlone)
{
    TCoreState s;
    // The image is copied first so the test can prove that building the listing only reads the
    // data set.
    const auto before = s.All.Image;
    const std::string listing = SettingsListing(s.All);
    EXPECT_EQ(s.All.Image, before);
    for (const TSettingRow& row : SettingsTable()) {
        // Captions carry trailing padding. For a caption of only spaces, find_last_not_of gives
        // npos, and npos + 1 wraps to 0, leaving an empty caption.
        const std::string caption = row.Caption.substr(0, row.Caption.find_last_not_of(' ') + 1);
        // A row counts as shown only when it has a section, is not hidden and is not of the Words
        // form. Each shown row must appear exactly once and every other row not at all, so both a
        // duplicated line and a leaked hidden row fail here.
        const bool shown = !row.Section.empty() && !row.Hidden && row.Form != TSettingForm::Words;
        // The expected prefix has the form "window title / caption = ", for example "Optional
        // Function / Squelch Level = ".
        const std::string line = SettingsWindowTitle(row.Section) + " / " + caption + " = ";
        EXPECT_EQ(Count(listing, line), shown ? 1u : 0u) << line;
    }
    // These spot checks fix what a fresh TCoreState lists. Each expected text ends in a newline,
    // so the value must be the whole rest of its line.
    EXPECT_NE(listing.find("Optional Function / Squelch Level = 5\n"), std::string::npos);
    EXPECT_NE(listing.find("Scan Information / Priority Channel = OFF\n"), std::string::npos);
    EXPECT_NE(listing.find("FM Information / Frequency[MHz] Current = 88.00000\n"), std::string::npos);
    EXPECT_NE(listing.find("Radio Information / Model Type = QB-H52\n"), std::string::npos);
    EXPECT_EQ(listing.find("Freq. Range-4"), std::string::npos) << "a hidden setting";
}

// Every item of every list, set by its text, is what the listing then shows: the mapped lists (mode codes,
// switched ratios, the star/hash time, the FM step) go through the same mapping both ways.
TEST(SettingTexts, EveryListItemSetByItsTextIsListedBack)
{
    TCoreState s;
    for (const TSettingRow& row : SettingsTable()) {
        // Rows without a section, hidden rows and rows without items are skipped, since only
        // listed items can be set by their text.
        if (row.Section.empty() || row.Hidden || row.Items.empty())
            continue;
        // Item texts may be padded on the left, so the leading spaces are cut before the item is
        // set and compared.
        for (const std::string& item : ShownItems(s.All, row)) {
            const std::string text = item.substr(item.find_first_not_of(' '));
            // An empty return means the value was accepted. ASSERT stops at the first refusal,
            // because every later item reuses the same state.
            ASSERT_EQ(SetSettingByLabel(s.All, row.Caption, text), "") << row.Caption << " = " << text;
            // The state is never reset between items, so each check reads back the value just
            // written over the previous one.
            EXPECT_EQ(Listed(s.All, row.Caption.substr(0, row.Caption.find_last_not_of(' ') + 1)), text);
        }
    }
}

TEST(SettingTexts, LabelsMatchWhateverTheirCaseAndWithTheirWindow)
{
    TCoreState s;
    // Plain labels work without their window's name.
    EXPECT_EQ(SetSettingByLabel(s.All, "Squelch Level", "7"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::SquelchLevel), 7);
    // Surrounding spaces and letter case are ignored in both label and value. The optional "window
    // / field" form is accepted, and the item "se" is stored as code 2, not as text.
    EXPECT_EQ(SetSettingByLabel(s.All, " scan information / scan mode ", "se"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::ScanMode), 2);
}

TEST(SettingTexts, ChecksCodesNamesAndFmMemoriesStoreAsTheirWindowsDo)
{
    TCoreState s;
    // Some switches store the opposite code: On for this one and off for DTMF Side Tone both leave
    // 0.
    ASSERT_EQ(SetSettingByLabel(s.All, "Inhibit Receiver When Radio Working", "On"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::FmReceiverOn), 0);
    ASSERT_EQ(SetSettingByLabel(s.All, "DTMF Side Tone", "off"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::DtmfSideTone), 0);

    // "12ab#" clears NoBeginCode and sets BeginCodeLength to 4, and it is listed back upper-cased.
    // An empty code then sets NoBeginCode to 1 and lists as empty.
    ASSERT_EQ(SetSettingByLabel(s.All, "Start of TX", "12ab#"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::NoBeginCode), 0);
    EXPECT_EQ(GetSetting(s.All, TSetting::BeginCodeLength), 4);
    EXPECT_EQ(Listed(s.All, "Start of TX"), "12AB#");
    ASSERT_EQ(SetSettingByLabel(s.All, "Start of TX", ""), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::NoBeginCode), 1);
    EXPECT_EQ(Listed(s.All, "Start of TX"), "");
    // A shorter ID code is listed back filled out: "7" reads as "700".
    ASSERT_EQ(SetSettingByLabel(s.All, "ID Code", "7"), "");
    EXPECT_EQ(Listed(s.All, "ID Code"), "700");
    ASSERT_EQ(SetSettingByLabel(s.All, "Stun Code", "159"), "");
    EXPECT_EQ(GetSetting(s.All, TSetting::StunLength), 3);
    EXPECT_EQ(Listed(s.All, "Stun Code"), "159");

    ASSERT_EQ(SetSettingByLabel(s.All, "Radio Name", "HELLO"), "");
    EXPECT_EQ(Listed(s.All, "Radio Name"), "HELLO");
    // FM memories list with five decimals. An empty value clears the slot, which then lists as
    // empty rather than absent.
    ASSERT_EQ(SetSettingByLabel(s.All, "Frequency[MHz] 3", "100.1"), "");
    EXPECT_EQ(Listed(s.All, "Frequency[MHz] 3"), "100.10000");
    ASSERT_EQ(SetSettingByLabel(s.All, "Frequency[MHz] 3", ""), "");
    EXPECT_EQ(Listed(s.All, "Frequency[MHz] 3"), "");
}

// An unknown label or a value outside the list or range names what is allowed and leaves the image alone.
TEST(SettingTexts, RefusedValuesNameWhatIsAllowed)
{
    // Each case gives the fragment the error must contain; containment allows a prefix, as for the
    // long priority-channel list.
    struct TCase {
        const char* Label;
        const char* Value;
        const char* Error;
    };
    const TCase cases[] = {
        {"Squelch", "5", "unknown setting \"Squelch\""},
        {"Squelch Level", "10", "Squelch Level: allowed values: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {"Lamp", "", "Lamp: allowed values: Off, On, Auto"},
        {"Priority Channel", "129", "allowed values: OFF, 1, 2,"},
        {"Beep", "yes", "Beep: allowed values: Off, On"},
        {"Manual Setting", "1", "Manual Setting: allowed values: On, Off"},
        {"ID Code", "12A", "ID Code: up to 6 of the characters 0123456789"},
        {"Stun Code", "12345678901", "Stun Code: up to 10 of the characters 0123456789ABCD#*"},
        {"Radio Name", "EIGHTCHR", "Radio Name: at most 7 characters"},
        {"Radio Name", "caf\xC3\xA9", "Radio Name: only the characters"},
        {"Frequency[MHz] 1", "abc", "a frequency in MHz"},
        {"Freq. Range-4", "Inhibit Tx", "unknown setting"},
        {"Model Type", "X", "Model Type: shown only, not set"},
    };
    for (const TCase& c : cases) {
        TCoreState s;
        const auto before = s.All.Image;
        // The streamed call runs only when the expectation fails, and prints the error actually
        // returned.
        EXPECT_NE(SetSettingByLabel(s.All, c.Label, c.Value).find(c.Error), std::string::npos)
            << c.Label << " = " << c.Value << ": " << SetSettingByLabel(s.All, c.Label, c.Value);
        // The image must match its copy byte for byte, so a refused value may not have written any
        // part of its field.
        EXPECT_EQ(s.All.Image, before) << c.Label;
    }
}

// A script written before a label was renamed still sets its setting, by the window's or the field's former
// name, in any case; a former name never stands for another setting.
TEST(SettingTexts, FormerLabelsStillSetTheirSettings)
{
    // Field is the current caption under which the listing shows the result of setting the former
    // label.
    const struct {
        const char* Label;
        const char* Value;
        const char* Field;
    } cases[] = {
        {"Double Wait", "Off", "Dual Watch"},
        {"optional function / double wait", "Off", "Dual Watch"},
        {"Tx Over Tone", "On", "Roger Beep"},
        {"Color", "Color-3", "Backlight Color"},
        {"Channel Edit / Freq. Step[kHz]", "25.00", "Freq. Step[kHz]"},
    };
    for (const auto& c : cases) {
        TCoreState s;
        // Requiring that the field does not already hold the value keeps a case from passing when
        // setting it has no effect.
        ASSERT_NE(Listed(s.All, c.Field), c.Value) << c.Label;
        ASSERT_EQ(SetSettingByLabel(s.All, c.Label, c.Value), "") << c.Label;
        EXPECT_EQ(Listed(s.All, c.Field), c.Value) << c.Label;
    }
    // A former field name joined to a window that never had it is refused as unknown, with the
    // label quoted back as given.
    TCoreState s;
    EXPECT_EQ(SetSettingByLabel(s.All, "DTMF Function / Double Wait", "On"),
              "unknown setting \"DTMF Function / Double Wait\"");
}
