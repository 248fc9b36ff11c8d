// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/DataFile.h"
#include "core/files/TempFolder.h"
#include "core/model/CoreState.h"

namespace
{
// Saves the state's whole data set as base.dat in the folder and returns the file's bytes; a
// failed save is recorded with its message through EXPECT, not ASSERT, so the function still goes
// on to read the file back.
std::string ValidFile(TCoreState& s, const TTempFolder& folder)
{
    std::string error;
    EXPECT_TRUE(SaveDataFile(s.All, folder.File("base.dat"), error)) << error;
    return folder.Read("base.dat");
}
} // namespace

TEST(DataFile, SaveWritesTheHeaderAndBlocks1To297)
{
    TCoreState s;
    TTempFolder folder;
    // Block 0 is image offsets 0 to 15; putting 0x77 there shows that the file's first 16 bytes
    // come from the fixed header and not from the image.
    s.At(0) = 0x77; // block 0 is not kept in files
    s.At(16) = 0x12;
    // 4767 is the last byte of block 297 (297 * 16 + 15), so it must come out as the file's last
    // byte.
    s.At(4767) = 0x34;
    s.All.Modified = true;
    const std::string bytes = ValidFile(s, folder);
    // 298 blocks of 16 bytes: the 16-byte header in block 0's place, then blocks 1 to 297 at their
    // own offsets.
    ASSERT_EQ(bytes.size(), 4768u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("PLP47LP47    \xFF\xFF\xFF"));
    // Offset 16 is the first byte of block 1, which keeps the same offset in the file as in the
    // image.
    EXPECT_EQ(bytes[16], 0x12);
    EXPECT_EQ(static_cast<uint8_t>(bytes[4767]), 0x34);
    // Only a successful save clears Modified; the failure test checks the opposite case.
    EXPECT_FALSE(s.All.Modified);
}

TEST(DataFile, OpenRestoresTheImageAndKeepsBlockZero)
{
    TCoreState s;
    TTempFolder folder;
    // Channel 1 is put in use so that, after the reload, IsChannelUsed shows the channel data came
    // back from the file.
    ResetChannel(s.All, 1, "145.5");
    // 0x1290 is 4752, inside block 297, so this byte is saved in the file and must come back.
    s.At(0x1290) = 0x5A;
    const auto saved = s.All.Image;
    ValidFile(s, folder);

    TCoreState t;
    // Block 0 of the target set is marked so the test can show that opening does not overwrite it
    // from the file's header.
    t.At(0) = 0x99;
    // 0x12A0 is 4768, the first offset past the last byte a file holds, so opening must leave this
    // byte as it was.
    t.At(0x12A0) = 0x42;
    t.All.Modified = true;
    std::string error;
    ASSERT_EQ(OpenDataFile(t.All, t.List, folder.File("base.dat"), error), TOpenResult::Ok);
    EXPECT_FALSE(t.All.Modified);
    EXPECT_EQ(t.At(0), 0x99);
    EXPECT_EQ(t.At(0x12A0), 0x42);
    // Offsets 16 to 4767 (blocks 1 to 297) must match the saved image byte for byte.
    EXPECT_TRUE(std::equal(saved.begin() + 16, saved.begin() + 4768, t.All.Image.begin() + 16));
    EXPECT_TRUE(IsChannelUsed(t.All, 1));
}

TEST(DataFile, OnlyTheModelIdentifierOfTheHeaderIsChecked)
{
    TCoreState s;
    TTempFolder folder;
    std::string bytes = ValidFile(s, folder);
    // Bytes 5 to 15 and byte 0 are spoiled, which leaves only bytes 1 to 4 of the header intact,
    // and the open still succeeds.
    bytes.replace(5, 11, "garbage-hdr");
    bytes[0] = 'X';
    folder.Write("odd.dat", bytes);
    std::string error;
    EXPECT_EQ(OpenDataFile(s.All, s.List, folder.File("odd.dat"), error), TOpenResult::Ok);

    // Each identifier differs from the expected one only in case, in one character, or entirely;
    // each must be refused without touching the image or Modified.
    for (const char* id : {"lp47", "LP4 ", "XXXX"}) {
        // Overwrites exactly the four identifier bytes at offsets 1 to 4.
        bytes.replace(1, 4, id);
        folder.Write("wrong.dat", bytes);
        TCoreState t;
        ResetChannel(t.All, 3, "145.0");
        t.All.Modified = true;
        const auto before = t.All.Image;
        EXPECT_EQ(OpenDataFile(t.All, t.List, folder.File("wrong.dat"), error), TOpenResult::ModelUnknown) << id;
        EXPECT_EQ(t.All.Image, before);
        EXPECT_TRUE(t.All.Modified);
    }
}

// Every hostile data file: a clear result and message, and the previous data set either replaced as a whole
// (nothing of it left in blocks the file does not hold) or kept exactly as it was.
TEST(DataFile, FilesOfAnyLengthAndContent)
{
    TCoreState base;
    TTempFolder folder;
    ResetChannel(base.All, 2, "440.0");
    const std::string valid = ValidFile(base, folder);
    // A full-length file of pseudo-random bytes, so that only its content, not its length, can
    // make the open fail.
    std::string random(4768, '\0');
    // A fixed seed makes the same bytes every run; each byte is bits 16 and up of a linear
    // congruential step.
    uint32_t seed = 12345;
    for (char& c : random)
        c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);

    struct TCase {
        const char* Name;
        std::string Bytes;
        TOpenResult Expected;
        std::string Message;
    };
    const std::string tooShort = "The file is too short to be a data file.";
    // Builds the Incomplete message for a file of the given length, e.g. 1000 gives "holds only
    // 1000 of the 4768 bytes".
    const auto shortBy = [](int held) {
        return "The data file is incomplete: it holds only " + std::to_string(held) +
               " of the 4768 bytes of a data file. The part it does not hold is that of a new data set.";
    };
    // Below 16 bytes a file is TooShort, from 16 to 4767 Incomplete, at 4768 Ok, and above that
    // Oversized; the 10 MB case totals 4768 + 10485760 = 10490528 bytes, the number its message
    // names.
    const TCase cases[] = {
        {"empty", "", TOpenResult::TooShort, tooShort},
        {"15 bytes", valid.substr(0, 15), TOpenResult::TooShort, tooShort},
        {"header only", valid.substr(0, 16), TOpenResult::Incomplete, shortBy(16)},
        {"cut inside a block", valid.substr(0, 1000), TOpenResult::Incomplete, shortBy(1000)},
        {"one byte short", valid.substr(0, 4767), TOpenResult::Incomplete, shortBy(4767)},
        {"complete", valid, TOpenResult::Ok, ""},
        {"10 MB", valid + std::string(10 * 1024 * 1024, '\x5A'), TOpenResult::Oversized,
         "The file is longer than a data file: its first 4768 bytes were loaded, the rest of its 10490528 bytes "
         "was ignored."},
        {"random bytes", random, TOpenResult::ModelUnknown, "Wrong model type."},
        {"random with a known model", valid.substr(0, 16) + random.substr(16), TOpenResult::Ok, ""},
    };
    for (const TCase& c : cases) {
        folder.Write("case.dat", c.Bytes);
        // The previous data set: channel 7 in use, an odd byte in block 100.
        TCoreState s;
        // Channel 7 and the byte at 1600 (block 100 * 16) mark the previous data set, so its
        // leftovers can be found after the open.
        ResetChannel(s.All, 7, "145.0");
        s.At(1600) = 0x42;
        s.All.Modified = true;
        const auto before = s.All.Image;
        std::string error;
        const TOpenResult result = OpenDataFile(s.All, s.List, folder.File("case.dat"), error);
        ASSERT_EQ(result, c.Expected) << c.Name;
        EXPECT_EQ(error, c.Message) << c.Name;
        // Opening reads the file and never changes it, whatever the result.
        EXPECT_EQ(folder.Read("case.dat"), c.Bytes) << c.Name;
        // A set that was loaded, Incomplete included, is no longer modified; a refused file leaves
        // Modified at the true set above.
        EXPECT_EQ(s.All.Modified, !IsLoaded(result)) << c.Name;
        if (!IsLoaded(result)) {
            EXPECT_EQ(s.All.Image, before) << c.Name;
            continue;
        }
        if (result == TOpenResult::Incomplete) {
            // Nothing of the previous data set survives where the file holds nothing.
            const size_t held = c.Bytes.size();
            TCoreState fresh;
            EXPECT_FALSE(IsChannelUsed(s.All, 7)) << c.Name;
            // Only a file ending at or before offset 1600 leaves that byte to the fresh set; at
            // 4767 bytes it comes from the file, which does not hold 0x42 there.
            if (held <= 1600) {
                EXPECT_EQ(s.At(1600), fresh.At(1600)) << c.Name;
            }
            // Channel 2 from the saved base counts as in use only when the file holds more than
            // 0x1190 bytes: true for 4767, false for 16 and 1000.
            EXPECT_EQ(IsChannelUsed(s.All, 2), held > 0x1190) << c.Name;
            // The last byte the file does hold is loaded at its own offset, so the cut falls
            // exactly at the file's end.
            EXPECT_EQ(s.At(static_cast<int>(held) - 1), static_cast<uint8_t>(valid[held - 1])) << c.Name;
            // Nor of the bands, where the file does not hold them: they are the new data set's.
            if (held < static_cast<size_t>(kBandBlock)) {
                EXPECT_EQ(s.All.BandText, fresh.All.BandText) << c.Name;
                EXPECT_TRUE(std::equal(&s.At(kBandBlock), &s.At(kBandBlock) + kBlockSize, &fresh.At(kBandBlock)));
            }
        }
        // Whatever was loaded, random content included, must decode for all 128 channels and all
        // 32 FM channels.
        for (int ch = 1; ch <= 128; ++ch) { // every channel decodes without throwing
            TChannel decoded;
            DecodeChannel(s.All, ch, decoded);
        }
        for (int n = 1; n <= 32; ++n)
            DecodeFmChannel(s.All, n);
    }
}

// Only regular files are read: a FIFO or a device never blocks the program, and nothing changes.
TEST(DataFile, OpenRefusesWhatIsNoRegularFile)
{
    TTempFolder folder;
    // Opening a FIFO for reading would wait for a writer, so it must be refused before any read.
    ASSERT_EQ(mkfifo(folder.File("fifo.dat").c_str(), 0600), 0);
    // The two links point at each other, so resolving either one fails with too many levels of
    // links.
    ASSERT_EQ(symlink(folder.File("loop2.dat").c_str(), folder.File("loop1.dat").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("loop1.dat").c_str(), folder.File("loop2.dat").c_str()), 0);
    folder.Write("locked.dat", "PLP47");
    // Mode 0 takes away read permission; a privileged user can still read the file, and that case
    // is then skipped.
    chmod(folder.File("locked.dat").c_str(), 0);
    const bool privileged = access(folder.File("locked.dat").c_str(), R_OK) == 0; // root reads it anyway
    const std::pair<std::string, std::string> cases[] = {
        {folder.File("missing.dat"), "No such file or directory"},
        {folder.Path, "Is a directory"},
        {folder.File("fifo.dat"), "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {folder.File("loop1.dat"), "Too many levels of symbolic links"},
        {folder.File("locked.dat"), privileged ? "" : "Permission denied"},
    };
    for (const auto& [path, reason] : cases) {
        // An empty reason marks the locked-file case under a privileged user, where no refusal can
        // be expected.
        if (reason.empty())
            continue;
        TCoreState s;
        ResetChannel(s.All, 3, "145.0");
        const auto before = s.All.Image;
        std::string error;
        EXPECT_EQ(OpenDataFile(s.All, s.List, path, error), TOpenResult::CannotOpen) << path;
        // The message is the fixed prefix with the quoted path, followed by the system's own
        // reason text.
        EXPECT_EQ(error, "Cannot open file \"" + path + "\". " + reason);
        EXPECT_EQ(s.All.Image, before) << path;
    }
}

TEST(DataFile, MessagesComeInTheLanguageOfTheTexts)
{
    TCoreState s;
    TTempFolder folder;
    const std::string valid = ValidFile(s, folder);
    TMessageTexts texts;
    // %1 and %2 are filled with the bytes held and the full length, so a 100-byte file gives
    // "kurz: 100/4768".
    texts.FileShort = "kurz: %1/%2";
    texts.FileTooShort = "zu kurz";
    texts.ModError = "falsches Modell";
    const std::pair<std::string, std::string> cases[] = {
        {valid.substr(0, 100), "kurz: 100/4768"}, {"P", "zu kurz"}, {"PXXXX" + valid.substr(5), "falsches Modell"}};
    for (const auto& [bytes, message] : cases) {
        folder.Write("case.dat", bytes);
        std::string error;
        OpenDataFile(s.All, s.List, folder.File("case.dat"), error, texts);
        EXPECT_EQ(error, message);
    }
}

TEST(DataFile, AFailedSaveKeepsTheOldFileAndModified)
{
    TCoreState s;
    TTempFolder folder;
    folder.Write("keep.dat", "old contents");
    s.All.Modified = true;
    std::string error;
    // A path whose folder does not exist cannot be created.
    EXPECT_FALSE(SaveDataFile(s.All, folder.File("no/such.dat"), error));
    // rfind at position 0 tests that the message starts with this prefix; the system's reason
    // follows it.
    EXPECT_EQ(error.rfind("Cannot create file \"" + folder.File("no/such.dat") + "\". ", 0), 0u) << error;
    EXPECT_TRUE(s.All.Modified);
    // A disk that fills up in the middle of the write.
    folder.Write("full.dat", "old contents");
    // With SIGXFSZ ignored, a write past the size limit returns an error instead of ending the
    // test process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{}, small{1000, 1000};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered and the hard limit is kept, so that setrlimit can raise the
    // limit back afterwards.
    small.rlim_max = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = SaveDataFile(s.All, folder.File("full.dat"), error);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(s.All.Modified);
    // The 1000-byte limit stops the 4768-byte write, yet the file still holds its earlier
    // contents.
    EXPECT_EQ(folder.Read("full.dat"), "old contents");
    // A folder standing where the file should go: nothing is replaced.
    mkdir(folder.File("dir.dat").c_str(), 0755);
    EXPECT_FALSE(SaveDataFile(s.All, folder.File("dir.dat"), error));
    EXPECT_TRUE(s.All.Modified);
    EXPECT_EQ(folder.Read("keep.dat"), "old contents");
    // Nothing is left behind by the failed attempts.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path))
        ++entries;
    // keep.dat, full.dat and dir.dat are the only entries: neither the failed saves nor the
    // missing folder left anything in the folder.
    EXPECT_EQ(entries, 3);
}

TEST(DataFile, SaveReplacesAnExistingFileAndKeepsItsPermissions)
{
    TCoreState s;
    TTempFolder folder;
    folder.Write("old.dat", "old");
    // 0640 is not what a new file would normally get, so it shows that the replaced file's mode
    // was carried over.
    chmod(folder.File("old.dat").c_str(), 0640);
    std::string error;
    ASSERT_TRUE(SaveDataFile(s.All, folder.File("old.dat"), error)) << error;
    EXPECT_EQ(folder.Read("old.dat").size(), 4768u);
    struct stat info = {};
    stat(folder.File("old.dat").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A save never writes through a link at the file's name, whatever the link points to: the link is replaced by
// the data file, and the file it pointed to (or the place where nothing was yet) is left as it was.
TEST(DataFile, SaveOverALinkReplacesTheLinkAndLeavesWhatItPointsTo)
{
    TCoreState s;
    TTempFolder folder;
    folder.Write("real.dat", "old");
    // Links to an existing file, a dangling relative one, a dangling absolute one, a chain through
    // link.dat, and a pair that loops.
    ASSERT_EQ(symlink(folder.File("real.dat").c_str(), folder.File("link.dat").c_str()), 0);
    ASSERT_EQ(symlink("missing.dat", folder.File("relative.dat").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("absolute-target.dat").c_str(), folder.File("absolute.dat").c_str()), 0);
    ASSERT_EQ(symlink("link.dat", folder.File("chain.dat").c_str()), 0);
    ASSERT_EQ(symlink("loop-b.dat", folder.File("loop-a.dat").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.dat", folder.File("loop-b.dat").c_str()), 0);
    std::string error;
    // chain.dat is saved first, while link.dat is still a link, so the chain resolves through it
    // to real.dat.
    for (const char* link : {"chain.dat", "link.dat", "relative.dat", "absolute.dat", "loop-a.dat"}) {
        ASSERT_TRUE(SaveDataFile(s.All, folder.File(link), error)) << link << ": " << error;
        EXPECT_FALSE(std::filesystem::is_symlink(folder.File(link))) << link;
        EXPECT_EQ(folder.Read(link).size(), 4768u) << link;
    }
    EXPECT_EQ(folder.Read("real.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing.dat")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("absolute-target.dat")));
    // Only loop-a.dat was saved over, so its partner is still a link.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("loop-b.dat")));
}
