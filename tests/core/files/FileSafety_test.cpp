// SPDX-License-Identifier: GPL-3.0-or-later
// What someone else can do to the files the program writes: plant links at their names, lower the file-size
// limit, or leave a umask that opens them to every local user.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/Backups.h"
#include "core/files/CsvFile.h"
#include "core/files/DataFile.h"
#include "core/files/Recovery.h"
#include "core/files/SafeFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-10 14:15:30";

// A portable program in a folder of its own (settings file, recovery copy and lock beside it), its backups in
// a folder below, and a folder elsewhere that belongs to someone the program must never write for.
struct TProgram {
    TTempFolder Folder;
    TTempFolder Elsewhere;
    TCoreState State;
    TProgram() : State(Prepare(Folder))
    {
        State.All.BackupFolder = Folder.File("backups/");
        ResetChannel(State.All, 3, "146.52");
    }
    static std::string Prepare(const TTempFolder& folder)
    {
        folder.Write("English.Ini", "[Language]\n");
        return folder.Path;
    }
    std::string BackupName() const { return "backups/2026-12-10_141530_" + BackupRadioName(State.All) + ".dat"; }
};

// One file the program writes: its name in the program's folder and the operation that writes it.
struct TWriter {
    const char* What;
    std::string (*Name)(const TProgram& p);
    bool (*Write)(TProgram& p, std::string& error);
};

const TWriter kWriters[] = {
    {"settings file", [](const TProgram&) { return std::string("SysInfo.Ini"); },
     [](TProgram& p, std::string& error) { return SaveSettings(p.State.All, error); }},
    {"data file save", [](const TProgram&) { return std::string("radio.dat"); },
     [](TProgram& p, std::string& error) { return SaveDataFile(p.State.All, p.Folder.File("radio.dat"), error); }},
    {"CSV export", [](const TProgram&) { return std::string("channels.csv"); },
     [](TProgram& p, std::string& error) { return WriteCsvFile(p.Folder.File("channels.csv"), "No.\n", error); }},
    {"recovery copy", [](const TProgram&) { return std::string("recovery.dat"); },
     [](TProgram& p, std::string& error) { return WriteRecoveryCopy(p.State.All, error); }},
    {"recovery lock", [](const TProgram&) { return std::string("recovery.lock"); },
     [](TProgram& p, std::string& error) {
         TRecoveryLock lock;
         return lock.Acquire(p.State.All, error);
     }},
    {"backup", [](const TProgram& p) { return p.BackupName(); },
     [](TProgram& p, std::string& error) {
         std::string path;
         return SaveBackup(p.State.All, kNow, path, error);
     }},
};

bool IsLink(const std::string& path)
{
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

mode_t ModeOf(const std::string& path)
{
    struct stat info = {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Names of the folder's entries that a failed or finished write must not leave: its temporary files.
std::vector<std::string> Temporaries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored))
        if (it->path().filename().string().find(".tmp") != std::string::npos)
            names.push_back(it->path().filename().string());
    return names;
}
} // namespace

// A link planted at the name of a file the program writes, pointing at someone's file or at a place where
// nothing is yet: the program writes its own file in its own folder (a backup, whose name must not be
// replaced, takes the next name), and neither the file pointed at changes nor does a file appear there.
TEST(FileSafety, APlantedLinkIsReplacedOrPassedByNeverFollowed)
{
    for (const TWriter& writer : kWriters) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(writer.What) + (dangling ? ", dangling link" : ", link to a file"));
            TProgram p;
            fs::create_directories(p.Folder.File("backups"));
            p.Elsewhere.Write("victim", "someone else's");
            const std::string target = p.Elsewhere.File(dangling ? "created" : "victim");
            const std::string name = p.Folder.File(writer.Name(p));
            ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);

            std::string error;
            EXPECT_TRUE(writer.Write(p, error)) << error;
            EXPECT_EQ(p.Elsewhere.Read("victim"), "someone else's");
            EXPECT_FALSE(fs::exists(p.Elsewhere.File("created")));
            if (std::string(writer.What) == "backup") {
                EXPECT_TRUE(IsLink(name));
                EXPECT_TRUE(fs::is_regular_file(name.substr(0, name.size() - 4) + "_2.dat"));
            } else {
                EXPECT_FALSE(IsLink(name));
                EXPECT_TRUE(fs::is_regular_file(name));
            }
            EXPECT_EQ(Temporaries(p.Folder.Path), std::vector<std::string>{});
        }
    }
}

// A settings file the user made a link on purpose is read through the link, and the next save leaves a file of
// its own in its place holding what the link's file held and the change: the link's file keeps its bytes.
TEST(FileSafety, ASettingsFileMadeALinkOnPurposeBecomesAFileWithItsLines)
{
    TProgram p;
    p.Elsewhere.Write("shared.ini", "[Ports]\nCOM3=/dev/ttyUSB0\n[SysInfo]\nCom=COM3\n");
    ASSERT_EQ(symlink(p.Elsewhere.File("shared.ini").c_str(), p.Folder.File("SysInfo.Ini").c_str()), 0);
    LoadSettings(p.State.All);
    EXPECT_EQ(p.State.All.ComPort, "COM3");
    p.State.All.ComPort = "COM4";
    std::string error;
    ASSERT_TRUE(SaveSettings(p.State.All, error)) << error;
    EXPECT_FALSE(IsLink(p.Folder.File("SysInfo.Ini")));
    EXPECT_NE(p.Folder.Read("SysInfo.Ini").find("COM3=/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(p.Folder.Read("SysInfo.Ini").find("Com=COM4"), std::string::npos);
    EXPECT_EQ(p.Elsewhere.Read("shared.ini"), "[Ports]\nCOM3=/dev/ttyUSB0\n[SysInfo]\nCom=COM3\n");
}

// Under a file-size limit smaller than a data file, each write fails as on a full disk instead of the signal
// ending the program: the reason is given, the file written before stays whole and no temporary file is left.
// Each case runs in a child process of its own, with the signal handled as the executables handle it.
TEST(FileSafety, AFileSizeLimitFailsTheWriteAndEndsNothing)
{
    for (const TWriter& writer : kWriters) {
        // The lock stays empty, and the settings file and the list written here are shorter than the limit.
        if (std::string(writer.What) == "recovery lock" || std::string(writer.What) == "CSV export" ||
            std::string(writer.What) == "settings file")
            continue;
        SCOPED_TRACE(writer.What);
        TProgram p;
        std::string error;
        ASSERT_TRUE(writer.Write(p, error)) << error;
        const std::string name = p.Folder.File(writer.Name(p));
        const std::string before = p.Folder.Read(writer.Name(p));
        ResetChannel(p.State.All, 9, "147.0");
        const pid_t child = fork();
        if (child == 0) {
            IgnoreFileSizeSignal();
            const rlimit small{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &small);
            std::string reason;
            const bool written = writer.Write(p, reason);
            _exit(!written && reason.find("File too large") != std::string::npos ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write succeeded or gave another reason";
        EXPECT_EQ(p.Folder.Read(writer.Name(p)), before);
        EXPECT_EQ(Temporaries(p.Folder.Path), std::vector<std::string>{});
        EXPECT_EQ(Temporaries(p.Folder.File("backups")), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(name.substr(0, name.size() - 4) + "_2.dat"));
    }
}

// Under umask 000 the copies of a user's radio data the program keeps by itself are the owner's alone, in
// folders it makes for the owner alone; the files the user saves follow the umask as every program's do.
TEST(FileSafety, KeptCopiesAreTheOwnersAloneWhateverTheUmask)
{
    const mode_t saved = umask(0);
    TProgram p;
    p.State.All.BackupFolder = p.Folder.File("new/backups/");
    TTempFolder state;
    setenv("XDG_STATE_HOME", state.File("made").c_str(), 1);
    TCoreState installed(p.Folder.File("bin/"));
    std::string path, error;
    TRecoveryLock lock;
    EXPECT_TRUE(SaveBackup(p.State.All, kNow, path, error)) << error;
    EXPECT_TRUE(WriteRecoveryCopy(installed.All, error)) << error;
    EXPECT_TRUE(lock.Acquire(installed.All, error)) << error;
    EXPECT_TRUE(SaveDataFile(p.State.All, p.Folder.File("saved.dat"), error)) << error;
    umask(saved);
    unsetenv("XDG_STATE_HOME");

    const std::pair<std::string, mode_t> cases[] = {
        {path, 0600},
        {p.Folder.File("new"), 0700},
        {p.Folder.File("new/backups"), 0700},
        {state.File("made/qbh52/recovery.dat"), 0600},
        {state.File("made/qbh52/recovery.lock"), 0600},
        {state.File("made"), 0700},
        {state.File("made/qbh52"), 0700},
        {p.Folder.File("saved.dat"), 0666},
    };
    for (const auto& [file, mode] : cases)
        EXPECT_EQ(ModeOf(file), mode) << file;
}
