// SPDX-License-Identifier: GPL-3.0-or-later
// qbh52-cli run as a user runs it: on data files, reading what it prints and its exit status.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/DataFile.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"

namespace
{
// Status is the command's exit status, or -1 when it did not exit normally. Out and Err hold what
// it wrote to each stream.
struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

TRun RunCli(const TTempFolder& folder, const std::string& arguments, const std::string& before = "")
{
    // Paths are single-quoted for the shell, so names with spaces or control characters pass
    // through. Before is shell text run first, such as a cd or a ulimit. Both streams go to files
    // in the folder and are read back afterwards.
    const std::string command = before + "'" + QBH52_BIN_DIR + "/qbh52-cli' " + arguments + " >'" +
                                folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
    const int status = std::system(command.c_str());
    // std::system returns the shell's wait status, decoded here the same way as in
    // RunIntoClosedPipe.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("out.txt"), folder.Read("err.txt")};
}

// The same in the folder itself, for file names that only a relative path can give ("--bogus").
TRun RunCliIn(const TTempFolder& folder, const std::string& arguments)
{
    // With && the command does not run at all if the cd fails, so a relative name never lands in
    // another directory.
    return RunCli(folder, arguments.empty() ? "" : arguments, "cd '" + folder.Path + "' && ");
}

// The names in the folder, but for the outputs RunCli keeps there.
std::vector<std::string> FolderNames(const TTempFolder& folder)
{
    std::vector<std::string> names;
    // Skips out.txt and err.txt, so the list shows only the files the command itself created.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        if (entry.path().filename() != "out.txt" && entry.path().filename() != "err.txt")
            names.push_back(entry.path().filename().string());
    // Sorted so that comparisons do not depend on the directory's order.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs qbh52-cli with its standard output into a pipe whose reader has already gone, as when head(1) has
// read its lines and ended; its exit status, and what it printed on stderr in err.txt.
int RunIntoClosedPipe(const TTempFolder& folder, std::vector<std::string> arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    // With the read end closed before the child starts, the pipe has no reader. Any write to it
    // then raises SIGPIPE or fails with EPIPE.
    close(pipeEnds[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // Truncating err.txt leaves no text from an earlier run in it.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder.File("err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string program = std::string(QBH52_BIN_DIR) + "/qbh52-cli";
    // argv[0] is the program path. The pointers in argv point into arguments, which must outlive
    // the posix_spawn call.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns an error number rather than setting errno. The environment is passed on
    // unchanged.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed so the child's end is the only one left.
    close(pipeEnds[1]);
    int status = 0;
    // Returns -1 for a failed spawn, a failed wait, or a child ended by a signal.
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bytes are written from byte 0 of the channel's record, and the later bytes keep their old
// values. Clearing the empty-map bit makes the channel count as used.
void PutRecord(TCoreState& s, int channel, std::initializer_list<uint8_t> bytes)
{
    int k = 0;
    for (uint8_t byte : bytes)
        s.At(ChannelByte(channel, k++)) = byte;
    SetMapBit(s.All, kChannelEmptyMap, channel, false);
}

// A data file written byte by byte, as a radio could have left it.
std::string MakeFile(const TTempFolder& folder)
{
    TCoreState s;
    // Channel 1 is made the ordinary way. Channels 2, 3 and 128 are written as raw record bytes.
    ResetChannel(s.All, 1, "145.5");
    PutRecord(s, 2, {0x31, 0x8D, 0xA8, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x85, 0x08, 0x23, 0xC0, 0x01,
                     0x10, 0xFF, 0x12, 0x34, 0x5F, 33,   2,    34,   12,   35,   0,    0});
    // Only channel 2 is taken off the skip map, and the channel listing expects "Add" for it
    // alone.
    SetMapBit(s.All, kScanSkipMap, 2, false);
    PutRecord(s, 3, {0x00, 0x2D, 0x31, 0x01, 0x8A, 0x42, 0xDD, 0x00, 0x0A, 0x1F});
    PutRecord(s, 128, {0x00, 0x85, 0xCF, 0x00, 0xC0, 0x80, 0x09, 0x01});
    // FM memory n is little-endian at 0x1050 + 2 * (n - 1): n = 3 is at 0x1054.
    const std::pair<int, uint16_t> fm[] = {{1, 4068}, {2, 0xFFFF}, {3, 4300}, {5, 4000}, {32, 3800}};
    for (const auto& [n, value] : fm) {
        WriteLe16(&s.At(0x1050 + 2 * (n - 1)), value);
        // Memory 5 gets a value but stays marked empty, and 32 lies beyond the 25 rows listed. So
        // the fm listing and the info count show only 1 to 3.
        if (n != 5 && n != 32)
            SetMapBit(s.All, kFmEmptyMap, n, false);
    }
    // Raw bytes at kWriteTime, which the info listing is expected to show as a write time.
    const uint8_t stamp[7] = {0xE8, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09};
    std::copy(stamp, stamp + 7, &s.At(kWriteTime));
    // Exactly 16 bytes are copied, padding included. The listing expects the lower-case,
    // hyphenated text as "AB 12".
    const char serial[] = "ab-12\0\0\0\0\0\0\0\0\0\0\0";
    std::copy(serial, serial + 16, &s.At(kSerialNumber));
    std::string error;
    // EXPECT rather than ASSERT, since an ASSERT cannot return a value from this function. A
    // failed save still returns the path.
    EXPECT_TRUE(SaveDataFile(s.All, folder.File("radio.dat"), error)) << error;
    return folder.File("radio.dat");
}
} // namespace

TEST(Cli, ChannelsAsTheChannelTableShowsThem)
{
    TTempFolder folder;
    const TRun run = RunCli(folder, "channels '" + MakeFile(folder) + "'");
    EXPECT_EQ(run.Status, 0) << run.Err;
    // One CSV row per used channel, in number order. The name with a quote and a comma comes out
    // quoted with the quote doubled, and channel 2 has an empty TX frequency.
    EXPECT_EQ(run.Out,
              "No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Busy Lock,VOX,Voice Mode,"
              "Epilogue,PTT ID,DTMF,Name,ID Code\n"
              "1,145.50000,145.50000,None,None,High,Wide,Del,Off,No,Off,On,Off,OFF,,000\n"
              "2,446.00625,,88.5,D023I,Low,Narrow,Add,On,Yes,Scramble,Off,EOT,ON,\"A\"\"B,C\",12345\n"
              "3,400.00000,145.00500,None,None,High,Wide,Del,Off,No,Off,On,Off,OFF,,000\n"
              "128,136.00000,174.00000,None,None,High,Wide,Del,Off,No,Off,On,Off,OFF,,000\n");
    EXPECT_EQ(run.Err, "");
}

TEST(Cli, FmMemoriesAndTheCurrentFrequency)
{
    TTempFolder folder;
    const TRun run = RunCli(folder, "fm '" + MakeFile(folder) + "'");
    EXPECT_EQ(run.Status, 0) << run.Err;
    // A Current row, then 25 numbered rows; rows 4 to 25 are empty.
    std::string expected = "No.,Frequency\nCurrent,95.00000\n1,101.70000\n2,88.00000\n3,107.50000\n";
    for (int n = 4; n <= 25; ++n)
        expected += std::to_string(n) + ",\n";
    EXPECT_EQ(run.Out, expected);
}

TEST(Cli, InfoAsTheRadioInformationWindowShowsIt)
{
    TTempFolder folder;
    const TRun run = RunCli(folder, "info '" + MakeFile(folder) + "'");
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Four memory channels: 1, 2, 3 and 128.
    EXPECT_EQ(run.Out, "Model Type: QB-H52\n"
                       "Frequency[MHz]: 400.00000 - 480.00000/136.00000 - 174.00000MHz\n"
                       "Memory Channels: 4\n"
                       "FM Channels: 3\n"
                       "Write Time: 2024-03-05 14:07:09\n"
                       "Serial Number: AB 12           \n");
}

TEST(Cli, NewWritesTheNewDataSet)
{
    TTempFolder folder;
    const TRun run = RunCli(folder, "new '" + folder.File("new.dat") + "'");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::string bytes = folder.Read("new.dat");
    // A data file is always 4768 bytes; the same size is checked for files from stdout and for
    // files written under other names.
    ASSERT_EQ(bytes.size(), 4768u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("PLP47LP47    \xFF\xFF\xFF"));
    EXPECT_EQ(bytes.substr(kModelIdent, 8), std::string("PLP47\xFF\x05\x00", 8));
    const TRun channels = RunCli(folder, "channels '" + folder.File("new.dat") + "'");
    // The first newline being the last character means the output is the header line alone.
    EXPECT_EQ(channels.Out.find('\n'), channels.Out.size() - 1); // the header alone
}

// A new data set holds no channel: saved over a radio's file it would lose that radio's memory.
TEST(Cli, NewReplacesAnExistingFileOnlyWithForce)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const std::string before = folder.Read("radio.dat");
    const TRun refused = RunCli(folder, "new '" + file + "'");
    // The refusal leaves the existing file byte for byte as it was.
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "qbh52-cli: \"" + file + "\" already exists; --force replaces it\n");
    EXPECT_EQ(folder.Read("radio.dat"), before);
    const TRun forced = RunCli(folder, "new --force '" + file + "'");
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_NE(folder.Read("radio.dat"), before);
    const TRun channels = RunCli(folder, "channels '" + file + "'");
    EXPECT_EQ(channels.Out.find('\n'), channels.Out.size() - 1); // the header alone: the new data set
    // --force without a file name is a usage error and exits 2.
    EXPECT_EQ(RunCli(folder, "new --force").Status, 2);
}

TEST(Cli, FailuresPrintOneLineAndNothingElse)
{
    TTempFolder folder;
    folder.Write("short.dat", "PLP4");
    // Opening a FIFO for reading would block; the expected message shows it is refused as a
    // non-regular file instead.
    mkfifo(folder.File("fifo.dat").c_str(), 0600); // never opened for writing: reading it would wait for ever
    std::string wrong(4768, '\xFF');
    // Right size but wrong leading model bytes, so only the model check can fail.
    wrong.replace(0, 5, "PLP48");
    folder.Write("wrong.dat", wrong);
    const std::pair<std::string, std::string> cases[] = {
        {"channels '" + folder.File("missing.dat") + "'",
         "qbh52-cli: Cannot open file \"" + folder.File("missing.dat") + "\". No such file or directory\n"},
        {"info '" + folder.File("short.dat") + "'", "qbh52-cli: The file is too short to be a data file.\n"},
        {"info '" + folder.File("fifo.dat") + "'",
         "qbh52-cli: Cannot open file \"" + folder.File("fifo.dat") + "\". Not a regular file\n"},
        {"fm '" + folder.File("wrong.dat") + "'", "qbh52-cli: Wrong model type.\n"},
        {"new '" + folder.File("no/such/folder.dat") + "'", ""},
    };
    // An empty message skips the exact-text check. The status, the empty stdout and the single
    // stderr line are still checked.
    for (const auto& [arguments, message] : cases) {
        const TRun run = RunCli(folder, arguments);
        EXPECT_EQ(run.Status, 1) << arguments;
        EXPECT_EQ(run.Out, "") << arguments;
        if (!message.empty()) {
            EXPECT_EQ(run.Err, message) << arguments;
        }
        // Exactly one newline: the message and nothing else.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << arguments;
    }
    EXPECT_EQ(RunCli(folder, "unknown").Status, 2);
}

TEST(Cli, SettingsListsAndSetChangesByTheSameLabels)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const TRun listed = RunCli(folder, "settings '" + file + "'");
    EXPECT_EQ(listed.Status, 0) << listed.Err;
    // Each setting is a line "Group / Label = value". The leading \n makes the match start at a
    // line start.
    EXPECT_NE(listed.Out.find("\nOptional Function / Squelch Level = 5\n"), std::string::npos) << listed.Out;
    EXPECT_NE(listed.Out.find("\nFM Information / Frequency[MHz] 1 = 101.70000\n"), std::string::npos);
    EXPECT_NE(listed.Out.find("\nRadio Information / Serial Number = AB 12\n"), std::string::npos);

    const std::string out = folder.File("set.dat");
    // A label works with or without its group. The arguments are the input file, then Field=value
    // pairs, then the output file.
    const TRun set =
        RunCli(folder, "set '" + file + "' 'Squelch Level=2' 'Scan Information / Scan Mode=SE' '" + out + "'");
    EXPECT_EQ(set.Status, 0) << set.Err;
    const TRun after = RunCli(folder, "settings '" + out + "'");
    EXPECT_NE(after.Out.find("\nOptional Function / Squelch Level = 2\n"), std::string::npos);
    EXPECT_NE(after.Out.find("\nScan Information / Scan Mode = SE\n"), std::string::npos);
    // Only the two settings differ.
    EXPECT_EQ(std::count(after.Out.begin(), after.Out.end(), '\n'),
              std::count(listed.Out.begin(), listed.Out.end(), '\n'));

    // One bad value refuses the whole command, including the valid Squelch Level change.
    const TRun refused =
        RunCli(folder, "set '" + file + "' 'Squelch Level=2' 'Lamp=Bright' '" + folder.File("no.dat") + "'");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "qbh52-cli: Lamp: allowed values: Off, On, Auto\n");
    EXPECT_EQ(folder.Read("no.dat"), "") << "nothing is written";
}

TEST(Cli, EveryCommandAnswersHelp)
{
    TTempFolder folder;
    const TRun overview = RunCli(folder, "--help");
    EXPECT_EQ(overview.Status, 0);
    for (const char* command :
         {"new", "info", "channels", "fm", "read", "write", "settings", "set", "export-csv", "import-csv"}) {
        // The overview lists each command on an indented line that starts with the program name.
        EXPECT_NE(overview.Out.find(std::string("\n  qbh52-cli ") + command + " "), std::string::npos) << command;
        const TRun help = RunCli(folder, std::string(command) + " --help");
        EXPECT_EQ(help.Status, 0) << command;
        // rfind at position 0 is a starts-with test: the usage line must open stdout.
        EXPECT_EQ(help.Out.rfind(std::string("usage: qbh52-cli ") + command + " ", 0), 0u) << help.Out;
        EXPECT_EQ(help.Err, "");
    }
}

// A usage error names what is wrong, then the command's usage, and exits 2 without touching a file.
TEST(Cli, UsageErrorsExitTwo)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    // Each message only has to occur somewhere in stderr, so a case can check just the start of a
    // longer usage text.
    const std::pair<std::string, std::string> cases[] = {
        {"", "usage:\n"},
        {"unknown", "qbh52-cli: unknown command 'unknown'\nTry 'qbh52-cli --help'.\n"},
        {"print", "qbh52-cli: print needs a data file and a PDF file name\nusage: qbh52-cli print "},
        {"info", "qbh52-cli: info needs exactly one file name\nusage: qbh52-cli info [--format FORMAT] FILE.dat\n"},
        {"settings a.dat b.dat", "usage: qbh52-cli settings [--format FORMAT] FILE.dat\n"},
        {"set '" + file + "' out.dat", "usage: qbh52-cli set "},
        {"set '" + file + "' Squelch out.dat", "qbh52-cli: \"Squelch\" is not 'Field=value'\n"},
        {"read out.dat", "usage: qbh52-cli read "},
        {"export-csv '" + file + "'", "usage: qbh52-cli export-csv "},
        {"import-csv in.csv", "usage: qbh52-cli import-csv "},
        {"import-csv in.csv --into out.dat", "usage: qbh52-cli import-csv "},
        {"import-csv in.csv --bogus out.dat", "unknown option '--bogus'\nTry 'qbh52-cli --help'.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const TRun run = RunCli(folder, arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_NE(run.Err.find(message), std::string::npos) << arguments << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << arguments;
    }
    // None of the cases may have written out.dat.
    EXPECT_EQ(folder.Read("out.dat"), "");
}

TEST(Cli, ExportCsvThenImportCsvGivesTheSameChannels)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const TRun exported = RunCli(folder, "export-csv '" + file + "' '" + folder.File("out.csv") + "'");
    EXPECT_EQ(exported.Status, 0) << exported.Err;
    const std::string csv = folder.Read("out.csv");
    // CSV lines end in \r\n, which is why the row for channel 2 is searched for after one.
    EXPECT_EQ(csv.rfind("Location,Name,Frequency,Duplex,Offset,Tone,", 0), 0u) << csv;
    EXPECT_NE(
        csv.find("\r\n2,\"A\"\"B,C\",446.006250,off,0.000000,Cross,88.5,88.5,023,RN,023,DTCS->Tone,NFM,37.50,,1.0W,"),
        std::string::npos)
        << csv;

    const TRun imported =
        RunCli(folder, "import-csv '" + folder.File("out.csv") + "' '" + folder.File("back.dat") + "'");
    EXPECT_EQ(imported.Status, 0) << imported.Err;
    // The import summary goes to stderr, not stdout.
    EXPECT_EQ(imported.Err, "4 of 4 rows imported into 4 channels, 0 skipped.\n");
    EXPECT_EQ(RunCli(folder, "export-csv '" + folder.File("back.dat") + "' '" + folder.File("back.csv") + "'").Status,
              0);
    // Exporting the re-imported file gives back the first CSV byte for byte.
    EXPECT_EQ(folder.Read("back.csv"), csv);
}

TEST(Cli, ImportCsvMergesOrReplacesAndWritesOnlyWhenARowWasImported)
{
    TTempFolder folder;
    const std::string base = MakeFile(folder);
    folder.Write("one.csv", "Location,Frequency,Name\n3,146.52,SIMPLEX\n500,146.0,HIGH\n");
    const TRun merged = RunCli(folder, "import-csv '" + folder.File("one.csv") + "' --into '" + base + "' '" +
                                           folder.File("m.dat") + "'");
    EXPECT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Err, "1 of 2 rows imported into 1 channels, 1 skipped.\n"
                          "line 3, Location 500: skipped: Location 500 is not a channel 1 to 128\n");
    const std::string mergedChannels = RunCli(folder, "channels '" + folder.File("m.dat") + "'").Out;
    EXPECT_NE(mergedChannels.find("\n3,146.52000,146.52000,"), std::string::npos) << mergedChannels;
    // Merging keeps the base file's other channels, such as 128.
    EXPECT_NE(mergedChannels.find("\n128,136.00000,"), std::string::npos) << "kept";

    const TRun replaced = RunCli(folder, "import-csv --replace '" + folder.File("one.csv") + "' --into '" + base +
                                             "' '" + folder.File("r.dat") + "'");
    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    const std::string replacedChannels = RunCli(folder, "channels '" + folder.File("r.dat") + "'").Out;
    // Two lines: the header and the one imported channel, since replacing drops the base's
    // channels.
    EXPECT_EQ(std::count(replacedChannels.begin(), replacedChannels.end(), '\n'), 2) << replacedChannels;

    // Location 0 is outside 1 to 128, so no row imports. The quote opened in bad.csv is never
    // closed.
    folder.Write("none.csv", "Location,Frequency\n0,146.0\n");
    folder.Write("bad.csv", "Location,Frequency\n1,\"146.0\n");
    const std::pair<std::string, std::string> failures[] = {
        {"none.csv", "qbh52-cli: " + folder.File("none.csv") + ": no row could be imported; "},
        {"bad.csv", "qbh52-cli: " + folder.File("bad.csv") + ": line 2: a quoted field is not closed\n"},
        {"missing.csv", "qbh52-cli: Cannot open file \"" + folder.File("missing.csv") + "\"."},
    };
    for (const auto& [csv, message] : failures) {
        const TRun run = RunCli(folder, "import-csv '" + folder.File(csv) + "' '" + folder.File("no.dat") + "'");
        EXPECT_EQ(run.Status, 1) << csv;
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
        // No failure may leave anything in no.dat.
        EXPECT_EQ(folder.Read("no.dat"), "") << csv;
    }
}

// diff exits as diff does: 0 same, 1 different, 2 for a usage or file error, and prints one line per change.
TEST(Cli, DiffListsTheChangesAndExitsAsDiffDoes)
{
    TTempFolder folder;
    const std::string radio = MakeFile(folder);
    TCoreState s;
    std::string error;
    // An edited copy is built through the core functions: one changed field, one cleared channel,
    // one new channel and one changed setting.
    ASSERT_EQ(OpenDataFile(s.All, s.List, radio, error), TOpenResult::Ok) << error;
    std::string text = "145.525";
    SetChannelField(s.All, 1, TChannelField::RxFrequency, text);
    SetChannelUsed(s.All, kChannelEmptyMap, 3, false);
    ResetChannel(s.All, 12, "438.5");
    SetSetting(s.All, TSetting::SquelchLevel, 3);
    ASSERT_TRUE(SaveDataFile(s.All, folder.File("edited.dat"), error)) << error;
    const std::string edited = folder.File("edited.dat");

    const TRun differ = RunCli(folder, "diff '" + radio + "' '" + edited + "'");
    EXPECT_EQ(differ.Status, 1) << differ.Err;
    // One line per change, with an arrow between old and new values, channels first and then
    // settings.
    EXPECT_EQ(differ.Out, "CH-001 RX Frequency: 145.50000 \u2192 145.52500\n"
                          "CH-003: cleared\n"
                          "CH-012: new channel 438.50000\n"
                          "Squelch Level: 5 \u2192 3\n");
    EXPECT_EQ(differ.Err, "");

    const TRun same = RunCli(folder, "diff '" + radio + "' '" + radio + "'");
    EXPECT_EQ(same.Status, 0) << same.Err;
    EXPECT_EQ(same.Out, "");

    folder.Write("short.dat", "PLP4");
    // A single file, a missing second file, a short file and an unknown option all exit 2, as diff
    // does for trouble.
    for (const std::string& arguments :
         {"diff '" + radio + "'", "diff '" + radio + "' '" + folder.File("none.dat") + "'",
          "diff '" + folder.File("short.dat") + "' '" + radio + "'", "diff --force '" + radio + "' '" + radio + "'"}) {
        const TRun run = RunCli(folder, arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_EQ(run.Out, "") << arguments;
        // A usage error adds the command's usage to its line, an unknown option the hint to --help.
        const bool usage = run.Err.find("\nusage: qbh52-cli diff ") != std::string::npos ||
                           run.Err.find("\nTry 'qbh52-cli --help'.") != std::string::npos;
        // Usage errors and unknown options add a second line; file errors print one.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), usage ? 2 : 1) << arguments;
    }
}

// "-" is standard input where a file is read and standard output where one is written.
TEST(Cli, DashIsStandardInputAndOutput)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const std::string csv = folder.File("file.csv");
    ASSERT_EQ(RunCli(folder, "export-csv '" + file + "' '" + csv + "'").Status, 0);
    // The quoted program path, for the second command of a pipeline.
    const std::string cli = std::string("'") + QBH52_BIN_DIR + "/qbh52-cli' ";
    const std::string out = "'" + folder.File("f.dat") + "'";
    const std::string thenChannels = "; " + cli + "channels " + out;
    // The same work with files and with the standard streams gives the same output.
    const std::pair<std::string, std::string> cases[] = {
        {"channels - < '" + file + "'", "channels '" + file + "'"},
        {"export-csv '" + file + "' -", "export-csv '" + file + "' '" + csv + "'; cat '" + csv + "'"},
        {"new - | " + cli + "channels -", "new " + out + thenChannels},
        {"import-csv - - < '" + csv + "' 2>/dev/null | " + cli + "channels -",
         "import-csv '" + csv + "' " + out + " 2>/dev/null" + thenChannels},
        {"set - 'Squelch Level=2' - < '" + file + "' | " + cli + "settings -",
         "set '" + file + "' 'Squelch Level=2' " + out + "; " + cli + "settings " + out},
        {"import-csv --into - --replace '" + csv + "' - < '" + file + "' 2>/dev/null | " + cli + "channels -",
         "import-csv --into '" + file + "' --replace '" + csv + "' " + out + " 2>/dev/null" + thenChannels},
    };
    for (const auto& [streams, files] : cases) {
        // f.dat is removed before each pair, because new without --force refuses a file that is
        // already there.
        std::filesystem::remove(folder.File("f.dat"));
        const TRun expected = RunCli(folder, files);
        const TRun run = RunCli(folder, streams);
        // A non-empty expected output keeps two equally failing runs from passing as equal.
        EXPECT_NE(expected.Out, "") << files;
        EXPECT_EQ(run.Out, expected.Out) << streams << ": " << run.Err;
    }
    EXPECT_NE(RunCli(folder, "set - 'Squelch Level=2' - < '" + file + "' | " + cli + "settings -")
                  .Out.find("Squelch Level = 2\n"),
              std::string::npos);
    // A PDF on stdout starts with the PDF signature.
    EXPECT_EQ(RunCli(folder, "print '" + file + "' -").Out.substr(0, 5), "%PDF-");
    const std::string fresh = RunCli(folder, "new -").Out;
    EXPECT_EQ(fresh.size(), 4768u);
    EXPECT_EQ(fresh.substr(0, 5), "PLP47");
    // Text that is not a data file on standard input fails as the same file would.
    const TRun text = RunCli(folder, "info - < /dev/null");
    EXPECT_EQ(text.Status, 1);
    EXPECT_EQ(text.Err, "qbh52-cli: The file is too short to be a data file.\n");
    // Standard input can be read only once, so naming it for both files is a usage error.
    EXPECT_EQ(RunCli(folder, "diff - - < '" + file + "'").Status, 2) << "one standard input for two files";
}

// Output that cannot be written fails with the reason; a pipe whose reader has gone fails quietly.
TEST(Cli, OutputThatCannotBeWrittenIsAFailure)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    for (const std::string& arguments :
         {"channels '" + file + "'", "export-csv '" + file + "' -", "settings --format json '" + file + "'",
          "print '" + file + "' -", std::string("new -"), std::string("--help")}) {
        // Every write to /dev/full fails with ENOSPC, so even --help must fail with status 1 and
        // name the reason.
        const std::string command = std::string("'") + QBH52_BIN_DIR + "/qbh52-cli' " + arguments + " >/dev/full 2>'" +
                                    folder.File("err.txt") + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << arguments;
        // The last line: Qt may say something of its own before it.
        EXPECT_TRUE(
            folder.Read("err.txt").ends_with("qbh52-cli: Cannot write the standard output. No space left on device\n"))
            << arguments << ": " << folder.Read("err.txt");
    }
    // Losing the reader still fails the command, but silently.
    EXPECT_EQ(RunIntoClosedPipe(folder, {"channels", file}), 1);
    EXPECT_EQ(folder.Read("err.txt"), "") << "a reader that has gone is no news to head(1) users";
    // The shell reports the pipeline's last command, so this status is head's. The check that
    // matters is the header line that reached head.
    const TRun head = RunCli(folder, "export-csv '" + file + "' - | head -n 1");
    EXPECT_EQ(head.Status, 0);
    EXPECT_EQ(head.Out, "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n");
}

// Options as scripts write them: --opt=value or --opt value, "--" before file names that start with "-", and
// an argument with "-" before "--" is never a file: an unknown one is named, and nothing is written.
TEST(Cli, OptionsAsScriptsWriteThem)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const std::pair<std::string, std::string> refused[] = {
        {"new --bogus", "qbh52-cli: new: unknown option '--bogus'\nTry 'qbh52-cli --help'.\n"},
        {"new --verify", "qbh52-cli: new: unknown option '--verify'\nTry 'qbh52-cli --help'.\n"},
        {"new -x made.dat", "qbh52-cli: new: unknown option '-x'\nTry 'qbh52-cli --help'.\n"},
        {"export-csv radio.dat --x", "qbh52-cli: export-csv: unknown option '--x'\nTry 'qbh52-cli --help'.\n"},
        {"set radio.dat 'Squelch Level=1' --out", "qbh52-cli: set: unknown option '--out'\nTry 'qbh52-cli --help'.\n"},
        {"--bogus", "qbh52-cli: unknown option '--bogus'\nTry 'qbh52-cli --help'.\n"},
        {"new --force=yes made.dat", "qbh52-cli: option '--force' takes no value\nusage: qbh52-cli new "},
        {"info --format xml radio.dat", "qbh52-cli: option '--format' takes text or json, not 'xml'\n"},
        {"import-csv --into --replace a.csv made.dat", "qbh52-cli: option '--into' needs a value (BASE.dat)\n"},
        {"read made.dat --port", "qbh52-cli: option '--port' needs a value (PORT)\n"},
    };
    // Each refused command must leave the folder unchanged, and in particular must not create
    // made.dat.
    const std::vector<std::string> before = FolderNames(folder);
    for (const auto& [arguments, message] : refused) {
        const TRun run = RunCliIn(folder, arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        // The message must open stderr, with nothing printed before it.
        EXPECT_EQ(run.Err.rfind(message, 0), 0u) << arguments << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << arguments;
    }
    EXPECT_EQ(FolderNames(folder), before);

    // After "--", an argument that starts with "-" is taken as a file name; RunCliIn makes the
    // name relative to the folder.
    EXPECT_EQ(RunCliIn(folder, "new -- --bogus").Status, 0);
    EXPECT_EQ(folder.Read("--bogus").size(), 4768u);
    EXPECT_EQ(RunCliIn(folder, "info --format=json radio.dat").Out,
              RunCliIn(folder, "info radio.dat --format json").Out);
    folder.Write("one.csv", "Location,Frequency,Name\n3,146.52,SIMPLEX\n");
    EXPECT_EQ(RunCliIn(folder, "import-csv one.csv --into=radio.dat --replace joined.dat").Status, 0);
    EXPECT_EQ(RunCliIn(folder, "import-csv one.csv --into radio.dat --replace apart.dat").Status, 0);
    EXPECT_EQ(folder.Read("joined.dat").size(), 4768u);
    // The joined and separate option forms must produce identical files.
    EXPECT_EQ(folder.Read("joined.dat"), folder.Read("apart.dat"));
}

// --format json: one document, keyed as the manual page says, numbers as numbers.
TEST(Cli, JsonOutputParsesWithItsDocumentedKeys)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    // A parse failure fails the test, but the possibly empty document is still returned, so later
    // checks only add failures.
    const auto parse = [&folder](const std::string& arguments) {
        const TRun run = RunCli(folder, arguments + " --format json");
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.Out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << arguments << ": " << run.Out;
        return document;
    };
    const QJsonArray channels = parse("channels '" + file + "'").array();
    ASSERT_EQ(channels.size(), 4);
    const QJsonObject second = channels[1].toObject();
    // Index 1 is channel 2, the second used channel.
    EXPECT_EQ(second["number"].toInt(), 2);
    EXPECT_DOUBLE_EQ(second["rx_frequency"].toDouble(), 446.00625);
    EXPECT_TRUE(second["tx_frequency"].isNull());
    EXPECT_EQ(second["name"].toString(), "A\"B,C");
    EXPECT_EQ(second["rx_tone"].toString(), "88.5");
    EXPECT_EQ(second["power"].toString(), "Low");
    EXPECT_EQ(second["id_code"].toString(), "12345");
    // Sixteen keys, one for each column of the text listing.
    EXPECT_EQ(second.keys().size(), 16);

    const QJsonObject info = parse("info '" + file + "'").object();
    EXPECT_EQ(info["model"].toString(), "QB-H52");
    // A default of -1 tells a missing key apart from a count of 0.
    EXPECT_EQ(info["memory_channels"].toInt(-1), 4);
    EXPECT_EQ(info["fm_channels"].toInt(-1), 3);
    EXPECT_EQ(info["write_time"].toString(), "2024-03-05 14:07:09");

    const QJsonObject settings = parse("settings '" + file + "'").object();
    EXPECT_EQ(settings["Optional Function"].toObject()["Squelch Level"].toString(), "5");
    EXPECT_DOUBLE_EQ(settings["FM Information"].toObject()["Frequency[MHz] 1"].toDouble(), 101.7);
    // FM memory 5 is marked empty, so its frequency is null.
    EXPECT_TRUE(settings["FM Information"].toObject()["Frequency[MHz] 5"].isNull());
    EXPECT_EQ(settings["Radio Information"].toObject()["Serial Number"].toString(), "AB 12");

    TCoreState s;
    std::string error;
    ASSERT_EQ(OpenDataFile(s.All, s.List, file, error), TOpenResult::Ok) << error;
    SetSetting(s.All, TSetting::SquelchLevel, 3);
    ASSERT_TRUE(SaveDataFile(s.All, folder.File("edited.dat"), error)) << error;
    const QJsonObject diff = parse("diff '" + file + "' '" + folder.File("edited.dat") + "'").object();
    // A default of true makes a missing key fail the check.
    EXPECT_FALSE(diff["same"].toBool(true));
    EXPECT_EQ(diff["changes"].toArray(), QJsonArray({QString::fromUtf8("Squelch Level: 5 \u2192 3")}));
    const QJsonObject same = parse("diff '" + file + "' '" + file + "'").object();
    EXPECT_TRUE(same["same"].toBool(false));
    EXPECT_TRUE(same["changes"].toArray().isEmpty());
}

// Under a file-size limit smaller than a data file a save fails as on a full disk, in a child process that the
// limit's signal would otherwise end: the reason is given, the file saved before stays and no temporary is left.
TEST(Cli, AFileSizeLimitFailsTheSaveAndEndsNothing)
{
    TTempFolder folder;
    const std::string file = MakeFile(folder);
    const std::string before = folder.Read("radio.dat");
    const std::string commands[] = {"new --force '" + file + "'",
                                    "set '" + file + "' 'Squelch Level=2' '" + file + "'"};
    for (const std::string& command : commands) {
        // A limit of 4 blocks is below the 4768-byte data file in either common block size. A
        // status of -1 would mean the SIGXFSZ signal ended the command.
        const TRun run = RunCli(folder, command, "ulimit -f 4; ");
        EXPECT_EQ(run.Status, 1) << command << ": ended by a signal or succeeded";
        EXPECT_NE(run.Err.find("File too large"), std::string::npos) << command << ": " << run.Err;
        EXPECT_EQ(folder.Read("radio.dat"), before) << command;
        // Only radio.dat remains, unchanged, with no temporary file beside it.
        EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"radio.dat"}) << command;
    }
}

// A file name or a line of a CSV file with terminal control sequences is printed with them escaped: it cannot
// recolour, retitle or clear the terminal the command runs in.
TEST(Cli, ControlCharactersOfNamesAreEscapedOnTheTerminal)
{
    TTempFolder folder;
    // The data row starts with an escape sequence, which the error message must show escaped.
    folder.Write("list.csv", "Location,Name,Frequency\n\x1b[2J1,A,146.0\n");
    const struct {
        std::string Arguments;
        const char* Shown;
    } cases[] = {
        {"info '" + folder.File("\x1b]0;owned\x07.dat") + "'", "\\x1b]0;owned\\x07.dat"},
        {"import-csv '" + folder.File("list.csv") + "' '" + folder.File("out.dat") + "'", "\\x1b[2J1"},
        {"new '" + folder.File("no\rsuch/new.dat") + "'", "no\\x0dsuch"},
    };
    for (const auto& c : cases) {
        const TRun run = RunCli(folder, c.Arguments);
        // Only a failure is required, since the cases fail with different statuses.
        EXPECT_NE(run.Status, 0) << c.Arguments;
        EXPECT_NE(run.Err.find(c.Shown), std::string::npos) << run.Err;
        // No raw ESC, BEL or CR may reach stderr.
        EXPECT_EQ(run.Err.find_first_of("\x1b\x07\r"), std::string::npos) << run.Err;
    }
}

// Channel names may hold DEL and C1 controls (name codes 95 and up): a terminal gets them escaped, a file or a
// pipe every byte, so that a listing kept by a script reads back the same.
TEST(Cli, NamesReachATerminalEscapedAndAFileAsTheyAre)
{
    TTempFolder folder;
    TCoreState s;
    ResetChannel(s.All, 1, "145.5");
    std::string name = "AB";
    SetChannelField(s.All, 1, TChannelField::Name, name);
    for (int k = 0; k < 32; ++k) {
        uint8_t& code = s.At(ChannelByte(1, k));
        // Within the channel's first 32 bytes, the codes of A and B become 95 and 96.
        code = code == NameCode('A') ? 95 : code == NameCode('B') ? 96 : code;
    }
    std::string error;
    ASSERT_TRUE(SaveDataFile(s.All, folder.File("names.dat"), error)) << error;
    for (const char* command : {"channels", "diff"}) {
        SCOPED_TRACE(command);
        // diff needs a second file; MakeFile supplies radio.dat.
        const std::string arguments = std::string(command) + " '" + folder.File("names.dat") + "'" +
                                      (std::string(command) == "diff" ? " '" + MakeFile(folder) + "'" : "");
        // To a file, the two name characters arrive as raw DEL followed by U+0080 in UTF-8.
        EXPECT_NE(RunCli(folder, arguments).Out.find("\x7f\xc2\x80"), std::string::npos);
        // script(1) gives the command a terminal for its standard output.
        const std::string onTerminal = "script -qec \"'" + std::string(QBH52_BIN_DIR) + "/qbh52-cli' " + arguments +
                                       "\" /dev/null >'" + folder.File("tty.txt") + "'";
        // script captures the terminal output into tty.txt, where the two characters must appear
        // only in their escaped forms.
        ASSERT_NE(std::system(onTerminal.c_str()), -1);
        const std::string shown = folder.Read("tty.txt");
        EXPECT_NE(shown.find("\\x7f\\u0080"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\x7f'), std::string::npos) << shown;
    }
}
