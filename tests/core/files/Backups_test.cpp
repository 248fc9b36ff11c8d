// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "core/files/Backups.h"
#include "core/files/DataFile.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"

namespace
{
constexpr const char* kNow = "2026-12-10 14:15:30";

// The 16 serial bytes are first filled with 0xFF, and then the serial is copied over their start.
// An empty serial therefore leaves all 16 bytes at 0xFF.
void PutSerial(TAppState& all, const std::string& serial)
{
    std::fill_n(all.Image.begin() + kSerialNumber, 16, 0xFF);
    std::copy(serial.begin(), serial.end(), all.Image.begin() + kSerialNumber);
}

struct TBackupsFixture : ::testing::Test {
    TTempFolder Folder;
    TCoreState S;
    // Each test gets its own backups folder inside the temporary folder, so nothing touches the
    // user's data home.
    void SetUp() override { S.All.BackupFolder = Folder.Path + "backups"; }
    std::string Save(const TAppState& all, const std::string& now = kNow)
    {
        std::string path;
        std::string error;
        EXPECT_TRUE(SaveBackup(all, now, path, error)) << error;
        return path;
    }
    std::string Backups() const { return Folder.Path + "backups/"; }
};

TEST_F(TBackupsFixture, NamedForTheTimeAndTheRadioAndEqualToTheDataFile)
{
    PutSerial(S.All, "ab-12");
    const std::string path = Save(S.All);
    // The time becomes a name by dropping the separators, so 14:15:30 gives 141530. The serial is
    // upper-cased, so ab-12 gives AB-12.
    EXPECT_EQ(path, Backups() + "2026-12-10_141530_AB-12.dat");
    std::string error;
    ASSERT_TRUE(SaveDataFile(S.All, Folder.File("saved.dat"), error)) << error;
    EXPECT_EQ(Folder.Read("backups/2026-12-10_141530_AB-12.dat"), Folder.Read("saved.dat"));
    // The same second again, then a radio without a serial number.
    EXPECT_EQ(Save(S.All), Backups() + "2026-12-10_141530_AB-12_2.dat");
    EXPECT_EQ(Save(S.All), Backups() + "2026-12-10_141530_AB-12_3.dat");
    PutSerial(S.All, "");
    // Without a serial number the model name takes its place in the file name.
    EXPECT_EQ(Save(S.All), Backups() + "2026-12-10_141530_QB-H52.dat");
}

TEST_F(TBackupsFixture, TheFolderFollowsTheSettingsFileOrTheDataHome)
{
    // The configured folder is returned with a trailing slash added.
    EXPECT_EQ(BackupFolder(S.All), Backups());
    S.All.BackupFolder.clear();
    // With no folder configured, an absolute XDG_DATA_HOME decides the folder.
    setenv("XDG_DATA_HOME", Folder.Path.c_str(), 1);
    EXPECT_EQ(BackupFolder(S.All), Folder.Path + "/qbh52/backups/");
    // A relative XDG_DATA_HOME is ignored, so the folder falls back to HOME/.local/share.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", Folder.Path.c_str(), 1);
    EXPECT_EQ(BackupFolder(S.All), Folder.Path + "/.local/share/qbh52/backups/");
    // HOME and XDG_DATA_HOME are restored so later tests see the original environment.
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
}

TEST_F(TBackupsFixture, AFolderThatCannotBeMadeFailsWithTheReasonAndChangesNothing)
{
    // A plain file named "file" makes the folder file/backups impossible to create.
    Folder.Write("file", "x");
    S.All.BackupFolder = Folder.File("file/backups");
    S.All.Modified = true;
    const TAppState before = S.All;
    std::string path;
    std::string error;
    EXPECT_FALSE(SaveBackup(S.All, kNow, path, error));
    EXPECT_NE(error.find("Cannot create folder \"" + Folder.File("file/backups/") + "\"."), std::string::npos) << error;
    // A failed backup leaves the image untouched and keeps Modified set.
    EXPECT_EQ(S.All.Image, before.Image);
    EXPECT_TRUE(S.All.Modified);
}

// A disk that fills up while the backup is written: the reason, no half-written backup left to be taken for
// the radio's last read, and the earlier backups as they were.
TEST_F(TBackupsFixture, AFullDiskFailsWithTheReasonAndLeavesNoPartOfTheBackup)
{
    const std::string earlier = Save(S.All, "2026-12-09 10:00:00");
    const std::string earlierBytes = Folder.Read("backups/2026-12-09_100000_QB-H52.dat");
    ResetChannel(S.All, 1, "145.5");
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // test process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{}, small{1000, 1000};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 1000 bytes; the hard limit stays, so setrlimit can put the old
    // limit back.
    small.rlim_max = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string path;
    std::string error;
    const bool saved = SaveBackup(S.All, kNow, path, error);
    // The limit is restored before any check, so the reads and reports below can write freely.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Backups()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"2026-12-09_100000_QB-H52.dat"});
    EXPECT_EQ(Folder.Read("backups/2026-12-09_100000_QB-H52.dat"), earlierBytes);
    // The earlier backup is still found as the newest, which shows that no partial file is taken
    // for it.
    const auto newest = FindNewestBackup(S.All, S.List);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->Path, earlier);
}

TEST_F(TBackupsFixture, OnlyTheNewest200AreKeptAndOtherFilesStay)
{
    std::filesystem::create_directories(Backups());
    // This creates 205 old backups with unique times from 100000 + n; the new save makes 206, so 6
    // must go to leave 200. Day d cycles 1 to 28, so n = 30 gives day 03.
    for (int n = 0; n < 205; ++n) {
        const int d = n % 28 + 1;
        const std::string day =
            (n < 100 ? "2025-01-" : "2025-02-") + std::string(d < 10 ? "0" : "") + std::to_string(d);
        Folder.Write("backups/" + day + "_" + std::to_string(100000 + n) + "_OLD.dat", "old");
    }
    Folder.Write("backups/notes.txt", "mine");
    Folder.Write("backups/mine.dat", "mine");
    Save(S.All);
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Backups()))
        backups += entry.path().filename().string().starts_with("202") ? 1 : 0;
    EXPECT_EQ(backups, 200);
    EXPECT_TRUE(std::filesystem::exists(Backups() + "2026-12-10_141530_QB-H52.dat"));
    EXPECT_TRUE(std::filesystem::exists(Backups() + "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(Backups() + "mine.dat"));
}

TEST_F(TBackupsFixture, TheNewestBackupOfTheSameRadioIsFound)
{
    // An empty or missing backups folder yields no result.
    EXPECT_FALSE(FindNewestBackup(S.All, S.List));
    TAppState a = S.All;
    PutSerial(a, "A1");
    ResetChannel(a, 1, "145.5");
    TAppState b = S.All;
    PutSerial(b, "B2");
    const std::string olderA = Save(a, "2026-01-01 10:00:00");
    ResetChannel(a, 2, "146.0");
    const std::string newerA = Save(a, "2026-01-02 10:00:00");
    // This backup is newer but belongs to serial B2, so it must not count as a's.
    Save(b, "2026-01-03 10:00:00");
    // Hostile neighbours: a file with a backup's name that is no data file, one of an unknown model.
    Folder.Write("backups/2026-01-04_100000_A1.dat", "garbage");
    // A file whose first bytes name another model.
    std::string other(4768, '\xFF');
    other.replace(0, 5, "PZZ99");
    Folder.Write("backups/2026-01-05_100000_A1.dat", other);

    const auto found = FindNewestBackup(a, S.List);
    ASSERT_TRUE(found);
    // The two later-dated neighbours fail to load, so the newest valid A1 backup is newerA.
    EXPECT_EQ(found->Path, newerA);
    // The state is loaded from the file, so it includes channel 2 as set before the second save.
    EXPECT_TRUE(IsChannelUsed(found->State, 2));
    // A radio without a serial number matches by model only, and finds none here.
    EXPECT_FALSE(FindNewestBackup(S.All, S.List));
    Save(S.All, "2026-01-06 10:00:00");
    ASSERT_TRUE(FindNewestBackup(S.All, S.List));
    EXPECT_EQ(FindNewestBackup(S.All, S.List)->Path, Backups() + "2026-01-06_100000_QB-H52.dat");
}
} // namespace
