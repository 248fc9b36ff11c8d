// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/link/Frames.h"
#include "sim/RadioResponder.h"

namespace
{

// Turns ASCII text into a frame of its raw bytes, for handshakes written as text.
TFrame Text(const std::string& text)
{
    return TFrame(text.begin(), text.end());
}

// Concatenates the reply pieces in order, dropping their timing, so that tests can compare just
// the bytes.
std::vector<uint8_t> Joined(const TSimOutput& out)
{
    std::vector<uint8_t> bytes;
    for (const TSimPiece& piece : out.Pieces)
        bytes.insert(bytes.end(), piece.Bytes.begin(), piece.Bytes.end());
    return bytes;
}

TEST(RadioSimTest, FramesSplitAcrossReadsAreAnsweredOnceTheirLastByteArrives)
{
    TRadioResponder radio;
    // Each memory byte equals the low byte of its address, so a reply's data shows which block was
    // read.
    for (int i = 0; i < kImageSize; ++i)
        radio.Memory[i] = static_cast<uint8_t>(i);
    // "PROG" alone is an incomplete handshake and draws no reply; "RAMc" completes it and is
    // acknowledged with 0x06.
    EXPECT_EQ(Joined(radio.Receive(Text("PROG"))), std::vector<uint8_t>{});
    EXPECT_EQ(Joined(radio.Receive(Text("RAMc"))), std::vector<uint8_t>{0x06});
    const TFrame request = BuildReadRequest(3);
    // The first two bytes of the read request are buffered without a reply.
    EXPECT_TRUE(radio.Receive(std::span(request).first(2)).Pieces.empty());
    const TSimOutput out = radio.Receive(std::span(request).subspan(2));
    ASSERT_EQ(out.Pieces.size(), 1u);
    EXPECT_EQ(out.Pieces[0].After, 2u);
    // Block 3 starts at address 3*16 = 48 = 0x30, and 0x10 bytes follow, equal to 48 to 63 because
    // of the memory fill.
    std::vector<uint8_t> expected{0x57, 0x00, 0x30, 0x10};
    for (int i = 0; i < 16; ++i)
        expected.push_back(static_cast<uint8_t>(48 + i));
    EXPECT_EQ(out.Pieces[0].Bytes, expected);
}

TEST(RadioSimTest, AnswersNothingBeforeAHandshakeNorAfterTheEndByte)
{
    TRadioResponder radio;
    // Before a handshake, neither the identification byte nor a read request is answered.
    EXPECT_TRUE(radio.Receive(TFrame{0x02}).Pieces.empty());
    EXPECT_TRUE(radio.Receive(BuildReadRequest(0)).Pieces.empty());
    // A broken-off handshake does not swallow the one that follows.
    EXPECT_EQ(Joined(radio.Receive(Text("PROPROGRAMe"))), std::vector<uint8_t>{0x06});
    // 0x02 is answered with the identification bytes and no leading acknowledgement.
    EXPECT_EQ(Joined(radio.Receive(TFrame{0x02})), (std::vector<uint8_t>{'P', 'L', 'P', '4', '7', 0, 0xFF, 0}));
    // After the end byte, the count rises and later frames are ignored until a new handshake.
    radio.Receive(TFrame{0x45});
    EXPECT_EQ(radio.EndCount, 1);
    EXPECT_TRUE(radio.Receive(TFrame{0x06}).Pieces.empty());
}

// The faults that show the program's failure messages: each answers as a radio with that fault would, and
// attempt after attempt alike.
TEST(RadioSimTest, FaultsForTheFailureMessagesStrikeEveryAttempt)
{
    TRadioResponder wakeOnly;
    wakeOnly.Faults.WakeOnly = true;
    // Two rounds show that the fault does not wear off after the first session.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(Joined(wakeOnly.Receive(BuildHandshake(1, 0))), std::vector<uint8_t>{0x06});
        // Only handshake (1, 0) is acknowledged; handshake (3, 0) and the identification request
        // go unanswered.
        EXPECT_TRUE(wakeOnly.Receive(BuildHandshake(3, 0)).Pieces.empty());
        EXPECT_TRUE(wakeOnly.Receive(TFrame{0x02}).Pieces.empty());
        wakeOnly.Receive(TFrame{0x45});
    }
    EXPECT_EQ(wakeOnly.EndCount, 2);

    TRadioResponder wrongIdent;
    wrongIdent.Faults.WrongIdent = true;
    wrongIdent.Receive(BuildHandshake(1, 0));
    // A leading 0x06 shifts the identification by one byte, so its last byte is lost, compared
    // with the normal reply above.
    EXPECT_EQ(Joined(wrongIdent.Receive(TFrame{0x02})), (std::vector<uint8_t>{0x06, 'P', 'L', 'P', '4', '7', 0, 0xFF}));

    TRadioResponder echo;
    echo.Faults.EchoCommand = true;
    echo.Receive(BuildHandshake(1, 0));
    // The reply has the length of a data reply, starts with the request's own bytes, and still
    // passes ReplyAnswers.
    for (const TFrame& request : {BuildReadRequest(5), BuildPowerRead(5)}) {
        const std::vector<uint8_t> reply = Joined(echo.Receive(request));
        ASSERT_EQ(reply.size(), size_t(kDataReplyLength));
        EXPECT_TRUE(std::equal(request.begin(), request.end(), reply.begin()));
        EXPECT_TRUE(ReplyAnswers(request, reply));
    }

    TRadioResponder vanish;
    // Block frames are counted from 0 within the session, so frames 0 and 1 succeed and frame 2
    // fails.
    vanish.Faults.VanishAtBlock = 2;
    vanish.Receive(BuildHandshake(1, 0));
    for (int block = 0; block < 2; ++block)
        EXPECT_FALSE(vanish.Receive(BuildReadRequest(block)).LineError);
    const TSimOutput gone = vanish.Receive(BuildReadRequest(2));
    EXPECT_TRUE(gone.LineError);
    EXPECT_TRUE(gone.Vanished);
}

TEST(RadioSimTest, WritesLandInMemoryAndPowerTable)
{
    TRadioResponder radio;
    radio.Receive(BuildHandshake(1, 0));
    uint8_t image[kImageSize] = {};
    // Block 294 gets bytes 0xC0 to 0xCF at offset 294*16; the rest of the image stays zero.
    for (int i = 0; i < 16; ++i)
        image[294 * 16 + i] = static_cast<uint8_t>(0xC0 + i);
    EXPECT_EQ(Joined(radio.Receive(BuildWriteFrame(image, 294))), std::vector<uint8_t>{0x06});
    EXPECT_EQ(radio.Memory[294 * 16 + 15], 0xCF);
    EXPECT_TRUE(radio.Written[294]);
    // Entry 13*16+10 = 218 of the power table is set to 200.
    EXPECT_EQ(Joined(radio.Receive(BuildPowerWrite(13 * 16 + 10, 200))), std::vector<uint8_t>{0x06});
    EXPECT_EQ(radio.PowerTable[13 * 16 + 10], 200);
    // A power row is a 0x58 header and three more bytes, then 16 values, so entry 10 of row 13 is
    // byte 14.
    const auto row = Joined(radio.Receive(BuildPowerRead(13)));
    ASSERT_EQ(row.size(), 20u);
    EXPECT_EQ(row[0], 0x58);
    EXPECT_EQ(row[4 + 10], 200);
}

TEST(RadioSimTest, LineErrorLosesTheRestOfTheInputAndStrikesAsOftenAsAsked)
{
    TRadioResponder radio;
    radio.Faults.LineErrorAtBlock = 1;
    radio.Faults.LineErrorCount = 1;
    radio.Receive(BuildHandshake(1, 0));
    // Two reads and a trailing 0x06 sent in one input: the fault at block frame 1 gives only block
    // 0's reply, reports the error after byte 8, and loses the 0x06.
    TFrame two = BuildReadRequest(0);
    const TFrame second = BuildReadRequest(1);
    two.insert(two.end(), second.begin(), second.end());
    two.push_back(0x06);
    const TSimOutput out = radio.Receive(two);
    EXPECT_TRUE(out.LineError);
    EXPECT_EQ(out.LineErrorAfter, 8u);
    EXPECT_EQ(out.Pieces.size(), 1u);
    // With LineErrorCount at 1, the fault has struck its one time, so block 1 is read cleanly in
    // the next session.
    radio.Receive(BuildHandshake(1, 0));
    radio.Receive(BuildReadRequest(0));
    EXPECT_FALSE(radio.Receive(BuildReadRequest(1)).LineError);
}

// The two faults that look sound on the line: a read answered for the block after the one asked, a write
// acknowledged but not stored. Each strikes at its block frame of every session, and only there.
TEST(RadioSimTest, FaultsThatAnswerSoundlyButWrongStrikeAtTheirBlock)
{
    TRadioResponder radio;
    for (int i = 0; i < kImageSize; ++i)
        radio.Memory[i] = static_cast<uint8_t>(i);
    // Frame 1 of each session is answered for the next block, and frame 2 is acknowledged but not
    // stored.
    radio.Faults.NextBlockAtBlock = 1;
    radio.Faults.UnstoredAtBlock = 2;
    uint8_t image[kImageSize] = {};
    for (int session = 0; session < 2; ++session) {
        radio.Receive(BuildHandshake(1, 0));
        // Frame 0 reads block 7 normally; byte 2 is the address low byte, 7*16 = 0x70.
        EXPECT_EQ(Joined(radio.Receive(BuildReadRequest(7)))[2], 0x70);
        // Frame 1 asks for block 7 again but is answered for block 8: address 0x80, and data
        // starting 0x80 from the memory fill.
        const auto next = Joined(radio.Receive(BuildReadRequest(7)));
        ASSERT_EQ(next.size(), 20u);
        EXPECT_EQ(next[2], 0x80);
        EXPECT_EQ(next[4], 0x80);
        // Frame 2 writes zeros to block 9, but the memory keeps 9*16 = 0x90 and the block is not
        // marked written.
        EXPECT_EQ(Joined(radio.Receive(BuildWriteFrame(image, 9))), std::vector<uint8_t>{0x06});
        EXPECT_EQ(radio.Memory[9 * 16], 0x90);
        EXPECT_FALSE(radio.Written[9]);
        // Frame 3 is past both faults, so block 10 really receives the zeros.
        EXPECT_EQ(Joined(radio.Receive(BuildWriteFrame(image, 10))), std::vector<uint8_t>{0x06});
        EXPECT_EQ(radio.Memory[10 * 16], 0x00);
        // Restores block 10's fill value so that the second session starts from the same memory.
        radio.Memory[10 * 16] = 0xA0;
        radio.Receive(TFrame{0x45});
    }
}

TEST(RadioSimTest, AMuteRadioAnswersNothingAndGarbageNeverLooksLikeAnAnswer)
{
    TRadioResponder mute;
    mute.Faults.Mute = true;
    // A mute radio acknowledges neither the handshake nor the identification request.
    EXPECT_TRUE(mute.Receive(BuildHandshake(1, 0)).Pieces.empty());
    EXPECT_TRUE(mute.Receive(TFrame{0x02}).Pieces.empty());

    TRadioResponder noisy;
    // From block frame 1 onwards, each reply is noise: none of its bytes is 0x06
    // (acknowledgement), 0x57 (data reply header) or 0x58 (power row header), so it can never pass
    // for a real answer.
    noisy.Faults.GarbageFromBlock = 1;
    noisy.Receive(BuildHandshake(1, 0));
    EXPECT_EQ(Joined(noisy.Receive(BuildReadRequest(0))).at(0), 0x57); // block 0 is answered as it should be
    uint8_t image[kImageSize] = {};
    // A read, a write and a power read are all garbled alike.
    for (const TFrame& frame : {BuildReadRequest(1), BuildWriteFrame(image, 2), BuildPowerRead(3)}) {
        const std::vector<uint8_t> reply = Joined(noisy.Receive(frame));
        ASSERT_FALSE(reply.empty());
        for (uint8_t byte : reply) {
            EXPECT_NE(byte, 0x06);
            EXPECT_NE(byte, 0x57);
            EXPECT_NE(byte, 0x58);
        }
    }
}

} // namespace
