// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/files/Printout.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"
#include "core/model/SettingTexts.h"

namespace
{
// The shipped language files, beside a portable program.
struct TPrintState : TCoreState {
    // The language files come from the source tree's lang folder, passed as the program's folder;
    // English is used unless a test names another language.
    TPrintState(const std::string& language = "English") : TCoreState(QBH52_SOURCE_DIR "/lang/")
    {
        All.LanguageName = language;
        // Two channels are put in use so that the printout has rows for 2 and 7 only.
        ResetChannel(All, 2, "145.5");
        ResetChannel(All, 7, "438.125");
    }
};

// Collects the column titles in order, for comparison as a whole.
std::vector<std::string> Titles(const TPrintout& printout)
{
    std::vector<std::string> titles;
    for (const TPrintColumn& column : printout.Columns)
        titles.push_back(column.Title);
    return titles;
}
} // namespace

TEST(Printout, TheChannelTablesShownColumnsAndTheChannelsInUse)
{
    TPrintState s;
    const auto image = s.All.Image;
    const TPrintout printout = BuildPrintout(s.All, "trip.dat", "2026-12-10 09:30");
    EXPECT_EQ(printout.Header, "QB-H52    Model: QB-H52    File: trip.dat    Printed: 2026-12-10 09:30");
    EXPECT_EQ(Titles(printout), (std::vector<std::string>{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                                          "QT/DQT Enc", "TX Power", "W/N", "Scan Add", "Busy Lock",
                                                          "VOX", "Epilogue", "PTT ID", "DTMF", "Name", "ID Code"}));
    // Only channels in use become rows, in channel order.
    ASSERT_EQ(printout.Rows.size(), 2u);
    EXPECT_EQ(printout.Rows[0][0], "2");
    // Frequencies are printed with five decimals.
    EXPECT_EQ(printout.Rows[0][1], "145.50000");
    EXPECT_EQ(printout.Rows[1][0], "7");
    EXPECT_EQ(printout.Rows[1][2], "438.12500");
    EXPECT_EQ(printout.Rows[1][5], "High");
    // The page text is built from the page number and the page count.
    EXPECT_EQ(PageNumberText(printout, 2, 3), "Page 2 of 3");
    EXPECT_EQ(printout.SettingsTitle, "Radio-wide settings");
    std::string listing;
    for (const std::string& line : printout.SettingsLines)
        listing += line + "\n";
    // The settings part of the printout is the same listing, one line per entry.
    EXPECT_EQ(listing, SettingsListing(s.All));
    EXPECT_NE(listing.find("Model Type = QB-H52\n"), std::string::npos);
    // Building a printout leaves the data image unchanged.
    EXPECT_TRUE(s.All.Image == image);
}

TEST(Printout, InTheCurrentLanguage)
{
    TPrintState s("Chinese");
    // An empty file name gives the language's text for an unsaved file in the header.
    const TPrintout printout = BuildPrintout(s.All, "", "2026-12-10 09:30");
    EXPECT_EQ(printout.Header, "QB-H52    型号: QB-H52    文件: (未保存)    打印时间: 2026-12-10 09:30");
    EXPECT_EQ(printout.Columns[1].Title, "接收频率");
    // Each column's width comes from the language file along with its title.
    EXPECT_EQ(printout.Columns[1].Width, 80);
    EXPECT_EQ(printout.Rows[0][3], "无"); // no tone
    EXPECT_EQ(printout.Rows[0][5], "高"); // high power
    EXPECT_EQ(PageNumberText(printout, 1, 4), "第 1 页，共 4 页");
    EXPECT_EQ(PrintMessageText(s.All, TPrintMessage::PdfNotWritten, "/x.pdf", "原因"),
              "无法写入 PDF 文件“/x.pdf”。原因");
}

TEST(Printout, OddColumnDefinitionsKeepTheBuiltInTitles)
{
    TTempFolder folder;
    // "abc" is no width and "RX only" has no @, so those two columns keep their built-in titles;
    // "090@Sending" gives width 90 and the title Sending.
    folder.Write("English.Ini", "[fChsInfo]\nColShow.1=abc@Number\nColShow.2=RX only\nColShow.3=090@Sending\n");
    TCoreState s(folder.Path);
    s.All.LanguageName = "English";
    // This state has no channels in use, so the printout has columns but no rows.
    const TPrintout printout = BuildPrintout(s.All, "", "");
    EXPECT_EQ(printout.Columns[0].Title, "No.");
    EXPECT_EQ(printout.Columns[1].Title, "RX Frequency");
    EXPECT_EQ(printout.Columns[2].Title, "Sending");
    EXPECT_EQ(printout.Columns[2].Width, 90);
    EXPECT_TRUE(printout.Rows.empty());
    // The language file has no message texts, so the built-in English text is used.
    EXPECT_EQ(PrintMessageText(s.All, TPrintMessage::PdfNotWritten, "/x.pdf", "No room."),
              "Cannot write the PDF file \"/x.pdf\". No room.");
}
