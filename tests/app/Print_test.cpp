// SPDX-License-Identifier: GPL-3.0-or-later
// qbh52-cli print: the printed channel list of a data set, read back from the PDF with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "core/files/DataFile.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"
#include "core/model/Numbers.h"
#include "core/model/SettingTexts.h"

namespace
{
// Enough channels in use for three pages; channel 50 stays empty and must not be printed.
constexpr int kUnused = 50;

// Gives each channel its own frequency, 400 plus 0.125 per channel, formatted by FormatFreq. For
// example, channel 8 gives 401.0, so the test can tell which row belongs to which channel.
std::string FrequencyOf(int channel)
{
    return FormatFreq(400.0 + channel * 0.125);
}

// Returns the command's exit code when the child exited normally, and -1 when it was ended by a
// signal or could not be run.
int Run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Prepares one data file in a temporary folder with every channel in use except kUnused. It keeps
// the file's bytes and the expected settings listing so the tests can compare against them.
struct TPrintRun {
    TTempFolder Folder;
    std::string DataFile = Folder.File("radio.dat");
    std::string Data;
    std::string Settings;

    TPrintRun()
    {
        TCoreState s;
        // The loop runs to the model's ChannelCount rather than a fixed number, so every slot
        // except kUnused is filled.
        for (int channel = 1; channel <= s.All.ChannelCount; ++channel)
            if (channel != kUnused)
                ResetChannel(s.All, channel, FrequencyOf(channel));
        std::string error;
        EXPECT_TRUE(SaveDataFile(s.All, DataFile, error)) << error;
        // The bytes are kept so the failure test can prove that no failing print rewrote
        // radio.dat.
        Data = Folder.Read("radio.dat");
        // These are the expected radio-wide settings lines, searched for later in the PDF's text.
        Settings = SettingsListing(s.All);
    }
    // The status of qbh52-cli print; its error output lands in err.txt.
    int Print(const std::string& arguments) const
    {
        // Each path is wrapped in single quotes for the shell. Error output goes to err.txt and
        // replaces it on each call, so a test reads only the latest run's messages.
        return Run(std::string("'") + QBH52_BIN_DIR + "/qbh52-cli' print " + arguments + " 2>'" +
                   Folder.File("err.txt") + "'");
    }
    // The PDF's text, one string per page.
    std::vector<std::string> Pages(const std::string& pdf) const
    {
        const std::string text = Folder.File("pdf.txt");
        // -layout keeps each table row on one text line, which RowOn relies on to find a row by
        // its leading channel number.
        EXPECT_EQ(Run(std::string("'") + PDFTOTEXT + "' -layout '" + pdf + "' '" + text + "'"), 0)
            << "pdftotext (poppler-utils, installed by scripts/setup.sh) could not read " << pdf;
        std::vector<std::string> pages;
        std::istringstream in(Folder.Read("pdf.txt"));
        // pdftotext ends each page with a form feed. Splitting on it gives one chunk per page, and
        // chunks of only blanks and newlines are dropped, such as the empty tail after the last
        // form feed.
        for (std::string page; std::getline(in, page, '\f');)
            if (page.find_first_not_of(" \n") != std::string::npos)
                pages.push_back(page);
        return pages;
    }
};

// The line of the page that starts with the channel's number, or "".
std::string RowOn(const std::string& page, int channel)
{
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        // Only the whole first word is compared, so looking for channel 1 skips a line starting
        // with 12, and lines starting with "Page" or a title never match.
        if (words >> first && first == std::to_string(channel))
            return line;
    }
    return "";
}

std::string RowOf(const std::vector<std::string>& pages, int channel)
{
    // The first page holding the channel's row wins, and "" means no page has it.
    for (const std::string& page : pages)
        if (std::string row = RowOn(page, channel); !row.empty())
            return row;
    return "";
}

bool HoldsRows(const std::string& page)
{
    // The range 1 to 128 matches the channel loop in the test below.
    for (int channel = 1; channel <= 128; ++channel)
        if (!RowOn(page, channel).empty())
            return true;
    return false;
}
} // namespace

TEST(Print, EveryChannelInUseOnPagesWithHeaderTitlesAndNumbers)
{
    TPrintRun run;
    const std::string pdf = run.Folder.File("channels.pdf");
    ASSERT_EQ(run.Print("'" + run.DataFile + "' '" + pdf + "'"), 0) << run.Folder.Read("err.txt");
    const std::vector<std::string> pages = run.Pages(pdf);
    // Three pages is the least that the filled channel table is expected to need.
    ASSERT_GE(pages.size(), 3u);
    const std::string count = std::to_string(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_NE(pages[i].find("Model: QB-H52"), std::string::npos);
        EXPECT_NE(pages[i].find("File: radio.dat"), std::string::npos);
        EXPECT_NE(pages[i].find("Printed: 20"), std::string::npos);
        // The column titles head every page of the table; the pages of settings after it need none.
        EXPECT_EQ(pages[i].find("RX Frequency") != std::string::npos, HoldsRows(pages[i]));
        // The total in "Page i of n" must equal the number of non-empty pages that pdftotext
        // produced.
        EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1) + " of " + count), std::string::npos);
    }
    for (int channel = 1; channel <= 128; ++channel) {
        const std::string row = RowOf(pages, channel);
        if (channel == kUnused) {
            EXPECT_EQ(row, "") << "an empty channel is printed";
            continue;
        }
        // Each used channel's row must carry the frequency it was given in the constructor.
        EXPECT_NE(row.find(FrequencyOf(channel)), std::string::npos) << "channel " << channel << ": " << row;
    }
    // The radio-wide settings follow the table, one line each.
    std::string all;
    for (const std::string& page : pages)
        all += page;
    EXPECT_NE(all.find("Radio-wide settings"), std::string::npos);
    std::istringstream settings(run.Settings);
    for (std::string line; std::getline(settings, line);)
        EXPECT_NE(all.find(line.substr(0, line.find_last_not_of(' ') + 1)), std::string::npos) << line;
}

TEST(Print, FailuresSayWhyAndLeaveTheFilesAsTheyWere)
{
    TPrintRun run;
    // The text is long enough that the run fails on the model check rather than on length.
    run.Folder.Write("notes.txt", "not a data file: notes about the next hike, long enough for a header");
    // A directory named like a PDF, so the program has to fail when it tries to write there.
    std::filesystem::create_directories(run.Folder.File("folder.pdf"));
    const std::string data = "'" + run.DataFile + "' ";
    const std::string out = " '" + run.Folder.File("out.pdf") + "'";
    // A usage error (exit status 2) or a failure (1).
    const std::tuple<std::string, std::string, int, std::string> cases[] = {
        {"one argument", data, 2, "print needs a data file and a PDF file name\nusage: qbh52-cli print "},
        {"missing data file", "'" + run.Folder.File("none.dat") + "'" + out, 1, "Cannot open file"},
        {"not a data file", "'" + run.Folder.File("notes.txt") + "'" + out, 1, "Wrong model type"},
        {"PDF in a missing folder", data + "'" + run.Folder.File("no/such/out.pdf") + "'", 1, "Cannot write the PDF"},
        {"PDF path is a folder", data + "'" + run.Folder.File("folder.pdf") + "'", 1, "Cannot write the PDF"},
    };
    // Each case checks the exit status, a telltale phrase in err.txt, and that radio.dat is
    // unchanged byte for byte.
    for (const auto& [name, arguments, status, message] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run.Print(arguments), status);
        EXPECT_NE(run.Folder.Read("err.txt").find(message), std::string::npos) << run.Folder.Read("err.txt");
        EXPECT_EQ(run.Folder.Read("radio.dat"), run.Data);
    }
    // No case may leave a PDF behind, create the missing folder chain, or replace the directory
    // with a file.
    EXPECT_FALSE(std::filesystem::exists(run.Folder.File("out.pdf")));
    EXPECT_FALSE(std::filesystem::exists(run.Folder.File("no")));
    EXPECT_TRUE(std::filesystem::is_directory(run.Folder.File("folder.pdf")));
}
