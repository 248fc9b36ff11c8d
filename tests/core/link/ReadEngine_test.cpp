// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "VirtualLink.h"
#include "core/link/Frames.h"
#include "core/link/ReadEngine.h"
#include "core/model/Derivations.h"

namespace
{

// Each int keeps only its low 8 bits.
TFrame Bytes(std::initializer_list<int> values)
{
    TFrame frame;
    for (int v : values)
        frame.push_back(static_cast<uint8_t>(v));
    return frame;
}

// The characters only, with no terminating zero.
TFrame Text(const std::string& text)
{
    return TFrame(text.begin(), text.end());
}

class ReadEngineTest : public ::testing::Test
{
  protected:
    // Memory is filled from the freshly prepared image, so the radio differs from it only where
    // FillRadioMemory overwrites bytes.
    void SetUp() override
    {
        PrepareLinkState(all, list);
        FillRadioMemory(radio, all);
        MakeEngine();
    }

    // The 10 s run happens while the old engine is still owned, so its leftover timers and sends
    // fire into a live object before the pointer is replaced. Sent, messages and the finish count
    // are cleared afterwards, so each check sees only the new engine.
    void MakeEngine()
    {
        if (engine)
            engine->Cancel();
        link.RunFor(10000);
        link.Sent.clear();
        recorder.Messages.clear();
        recorder.FinishCount = 0;
        engine = std::make_unique<TReadEngine>(all, list, language, link, recorder);
        // A fixed value makes the handshake letter predictable; tests that need another value
        // replace it after MakeEngine.
        engine->RandomLetter = [] { return 2; };
        // Routes link callbacks to the new engine; this must follow creation, or events would
        // reach the cancelled one.
        link.Attach(*engine);
    }

    void Snapshot()
    {
        imageBefore = all.Image;
        modelBefore = all.ModelId;
        bandsBefore = all.Bands;
        modifiedBefore = all.Modified;
    }

    // Compares the four bands field by field; Completed must also still be false.
    void ExpectStateUntouched() const
    {
        EXPECT_EQ(all.Image, imageBefore);
        EXPECT_EQ(all.ModelId, modelBefore);
        EXPECT_EQ(all.Modified, modifiedBefore);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(all.Bands[b].Low, bandsBefore[b].Low);
            EXPECT_EQ(all.Bands[b].High, bandsBefore[b].High);
        }
        EXPECT_FALSE(engine->Completed());
    }

    // Shows the window and presses Ok once the port is open.
    void OpenAndStart()
    {
        Snapshot();
        engine->Open();
        // The port opens after a short virtual delay, 50 ms in the traced sessions; ASSERT stops
        // the test if it never opens within 1 s.
        link.RunUntil([this] { return link.IsPortOpen(); }, 1000);
        ASSERT_TRUE(link.IsPortOpen());
        engine->Start();
    }

    void RunToEnd(double limitMs = 120000)
    {
        // The finish count rises when the window closes; the limit is virtual time, not wall time.
        link.RunUntil([this] { return recorder.FinishCount > 0; }, limitMs);
    }

    // The state a completed read must leave: what the core makes of the radio's blocks.
    TAppState ExpectedAfterRead() const
    {
        // Image and model are reset to the snapshot, so CompleteRead is applied to the state as it
        // was before the read started, not to the read's result.
        TAppState expected = all;
        expected.Image = imageBefore;
        expected.ModelId = modelBefore;
        // The first kReadBlockCount blocks of radio memory, the same bytes the read asks for.
        const std::vector<uint8_t> blocks(radio.Memory.begin(), radio.Memory.begin() + kReadBlockCount * kBlockSize);
        CompleteRead(expected, list, blocks, radio.ModelId, radio.BandByte);
        return expected;
    }

    size_t CountFrames(const TFrame& frame) const
    {
        const auto frames = link.SentFrames();
        return static_cast<size_t>(std::count(frames.begin(), frames.end(), frame));
    }

    // Declaration order matters: link takes the radio and recorder takes the link, and members are
    // built in this order.
    TAppState all;
    TModelCatalogue list;
    TMessageTexts language;
    TRadioResponder radio;
    TVirtualLink link{radio};
    TLinkRecorder recorder{link};
    std::unique_ptr<TReadEngine> engine;
    std::array<uint8_t, kImageSize> imageBefore{};
    std::string modelBefore;
    std::array<TBand, 4> bandsBefore{};
    bool modifiedBefore = false;
};

TEST_F(ReadEngineTest, FullReadSendsEveryFrameInOrderAndReplacesTheImageAfterTheLastBlock)
{
    radio.BandByte = 0xF3;
    OpenAndStart();
    RunToEnd();

    std::vector<TFrame> expected{Text("PROGRAMa"), Text("PROGRAMc"), Bytes({0x02}), Bytes({0x06})};
    for (int block = 0; block < kReadBlockCount; ++block) {
        // Address = block × 16, split into high and low byte: block 1 asks 52 00 10 10.
        expected.push_back(Bytes({0x52, block * 16 >> 8, block * 16 & 0xFF, 0x10}));
        expected.push_back(Bytes({0x06}));
    }
    expected.push_back(Bytes({0x45}));
    EXPECT_EQ(link.SentFrames(), expected);
    // Requests sit at index 4 + 2 × block, so this index holds the last block's request. Its
    // address 0x1280 ends the read at 0x1290 = 4752, the offset used below.
    EXPECT_EQ(link.SentFrames()[kReadBlockCount * 2 + 2], Bytes({0x52, 0x12, 0x80, 0x10}));

    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
    EXPECT_EQ(recorder.Messages[0].Text, "Reading Completed.");
    EXPECT_EQ(recorder.Messages[0].Caption, "Completed");
    EXPECT_TRUE(engine->Completed());
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(engine->RadioModelId(), "LP47");
    EXPECT_EQ(engine->BandByte(), 0xF3);
    EXPECT_EQ(recorder.ProgressMaximum, 296);
    EXPECT_EQ(recorder.ProgressPosition, 296);

    // The channel area comes straight from the radio; the rest as the image-wide operations leave it.
    EXPECT_TRUE(std::equal(radio.Memory.begin(), radio.Memory.begin() + 0x1190, all.Image.begin()));
    EXPECT_EQ(all.Image, ExpectedAfterRead().Image);
    // Offsets beyond the read blocks are not touched.
    EXPECT_TRUE(std::equal(imageBefore.begin() + 4752, imageBefore.end(), all.Image.begin() + 4752));
}

TEST_F(ReadEngineTest, FramesKeepTheMandatedPacingAndTheWindowClosesAfterTheMessage)
{
    OpenAndStart();
    const double okAt = link.Now();
    RunToEnd();
    const auto& sent = link.Sent;
    // 450 ms and 50 ms after Ok, 20 ms pacing; the handshake 200 ms after the wake-up has left plus pacing.
    EXPECT_GE(sent[0].At - okAt, 520.0);
    EXPECT_LT(sent[0].At - okAt, 521.0);
    EXPECT_GE(sent[1].At - sent[0].At, 220.0);
    EXPECT_LT(sent[1].At - sent[0].At, 221.0);
    for (size_t i = 2; i < sent.size(); ++i)
        EXPECT_GE(sent[i].At - sent[i - 1].At, 20.0);
    // The window closes 300 ms after the last frame sent.
    EXPECT_NEAR(recorder.FinishedAt - sent.back().At, 300.0, 0.001);
}

TEST_F(ReadEngineTest, OkPressedWhileThePortOpensStartsOnceItIsOpen)
{
    const double shownAt = link.Now();
    engine->Open();
    // Ok arrives before the port is open; the engine must defer it and not open the port a second
    // time.
    engine->Start();
    RunToEnd();
    EXPECT_EQ(link.OpenCount, 1);
    // 50 ms until the port is open, then the same 450 + 50 + 20 as when Ok follows the opening.
    EXPECT_NEAR(link.Sent.front().At - shownAt, 50 + 450 + 50 + 20, 0.001);
    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
    EXPECT_TRUE(engine->Completed());
}

TEST_F(ReadEngineTest, HandshakeLetterFollowsThePortNumber)
{
    struct TCase {
        std::string Port;
        int Random;
        char Letter;
    };
    // Each case pins a port name and random value to the expected second handshake letter; the
    // port name "Com1" is not in capitals, and one path has no COM prefix at all.
    for (const TCase& c : {TCase{"COM3", 4, 'c'}, TCase{"Com1", 4, 'a'}, TCase{"COM9", 0, 'i'}, TCase{"COM12", 0, 'e'},
                           TCase{"COM12", 4, 'i'}, TCase{"/dev/pts/7", 3, 'h'}}) {
        SCOPED_TRACE(c.Port);
        all.ComPort = c.Port;
        MakeEngine();
        // Replaces the fixed letter source that MakeEngine set.
        engine->RandomLetter = [c] { return c.Random; };
        OpenAndStart();
        link.RunUntil([this] { return link.Sent.size() >= 2; }, 5000);
        ASSERT_GE(link.Sent.size(), 2u);
        EXPECT_EQ(link.Sent[0].Bytes, Text("PROGRAMa"));
        EXPECT_EQ(link.Sent[1].Bytes, Text(std::string("PROGRAM") + c.Letter));
        // Ends the session so the next case's MakeEngine starts from a stopped engine.
        engine->Cancel();
    }
}

TEST_F(ReadEngineTest, PortThatCannotBeOpenedShowsTheReasonAndClosesTheWindow)
{
    link.FailOpen = true;
    link.FailReason = "Permission denied (join the dialout group)";
    const double shownAt = link.Now();
    engine->Open();
    link.RunFor(1000);
    ASSERT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::PortError});
    // The fixed first line, a line break, then the reason the link gave.
    EXPECT_EQ(recorder.Messages[0].Text,
              "Cannot open the communication port.\nPermission denied (join the dialout group)");
    EXPECT_EQ(recorder.FinishCount, 1);
    // 350 ms matches the 50 ms until the port opens plus the 300 ms the window stays after a
    // message in the other tests.
    EXPECT_NEAR(recorder.FinishedAt - shownAt, 350.0, 0.001);
}

TEST_F(ReadEngineTest, PortNameWithoutNumberIsNotOpened)
{
    all.ComPort = "COMx";
    engine->Open();
    link.RunFor(1000);
    // No open attempt is made at all: the name is rejected first, and the message has no reason
    // line.
    EXPECT_EQ(link.OpenCount, 0);
    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::PortError});
    EXPECT_EQ(recorder.Messages[0].Text, "Cannot open the communication port.");
    EXPECT_EQ(recorder.FinishCount, 1);
}

// Every way a read can fail ends with one message, the window closing, and the image as it was.
TEST_F(ReadEngineTest, FailedReadsReportOnceAndLeaveTheImageUntouched)
{
    struct TCase {
        const char* Name;
        std::function<void(TRadioResponder&, TVirtualLink&)> Arrange;
        TLinkMessageKey Key;
        // Time from the last frame sent to the message.
        double MessageDelay;
        double Tolerance = 0.001;
    };
    const std::vector<TCase> cases{
        {"radio does not answer at all",
         [](TRadioResponder&, TVirtualLink& l) { l.DropFrame = [](const TFrame&) { return true; }; },
         TLinkMessageKey::NoWakeAnswer, 1500 + 2500},
        {"wrong handshake answer", [](TRadioResponder& r, TVirtualLink&) { r.Faults.WrongHandshakeAnswer = true; },
         TLinkMessageKey::NoHandshakeAnswer, 1500 + 2500},
        {"no identification",
         [](TRadioResponder&, TVirtualLink& l) { l.DropFrame = [](const TFrame& f) { return f == TFrame{0x02}; }; },
         TLinkMessageKey::NoIdentAnswer, 1500 + 2500},
        {"silence after block 150", [](TRadioResponder& r, TVirtualLink&) { r.Faults.SilentAfterBlock = 150; },
         TLinkMessageKey::SilentAtBlock, 1500},
        {"wrong acknowledgement", [](TRadioResponder& r, TVirtualLink&) { r.Faults.WrongAckAtBlock = 40; },
         TLinkMessageKey::SilentAtBlock, 1500},
        {"second line error",
         [](TRadioResponder& r, TVirtualLink&) {
             r.Faults.LineErrorAtBlock = 60;
             // The first line error restarts the read; the second one ends it.
             r.Faults.LineErrorCount = 2;
         },
         TLinkMessageKey::PortLost, 1500, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Engine, radio memory and DropFrame are reset before Arrange, so no fault leaks from one
        // case into the next.
        MakeEngine();
        radio = TRadioResponder();
        FillRadioMemory(radio, all);
        link.DropFrame = nullptr;
        c.Arrange(radio, link);
        OpenAndStart();
        double messageAt = -1;
        // Records the virtual time at which the message appears.
        recorder.OnMessage = [&](const TLinkMessage&) { messageAt = link.Now(); };
        RunToEnd();
        recorder.OnMessage = nullptr;
        ASSERT_EQ(recorder.MessageKeys(), std::vector{c.Key});
        const std::string& text = recorder.Messages[0].Text;
        // Every failure message ends with the same second line after its first line break.
        EXPECT_EQ(text.substr(text.find('\n') + 1), "Please check all connections and communication port settings.");
        EXPECT_NEAR(messageAt - link.Sent.back().At, c.MessageDelay, c.Tolerance);
        EXPECT_NEAR(recorder.FinishedAt - messageAt, 300.0, 0.001);
        EXPECT_EQ(recorder.FinishCount, 1);
        ExpectStateUntouched();
    }
}

// A reply is taken only when it answers what was asked: command byte, address and length of a block reply,
// the "P" of the identification. Anything else ends the read at once, saying what came instead.
TEST_F(ReadEngineTest, RepliesThatAnswerAnotherFrameEndTheReadAndLeaveTheImageUntouched)
{
    struct TCase {
        const char* Name;
        // The frame the radio never sees; the test answers it with Reply instead.
        TFrame Asked;
        std::vector<uint8_t> Reply;
        TLinkMessageKey Key;
        // The message's first line ends with what was asked and what came.
        std::string Found;
        // Block 150 asks 52 09 60 10 (150 × 16 = 0x0960); the radio answers with the next block's
        // address 09 70.
        int NextBlockFault = -1;
    };
    std::vector<uint8_t> data(16, 0x33);
    // Builds a reply from a 4-byte header followed by 16 data bytes of 0x33.
    const auto reply = [&data](std::initializer_list<int> head) {
        std::vector<uint8_t> bytes = Bytes(head);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    const std::vector<TCase> cases{
        {"the radio answers for the next block",
         {},
         {},
         TLinkMessageKey::WrongReply,
         "asked 52 09 60 10, answered 57 09 70 10.",
         150},
        {"reply for block 8 when block 7 was asked", Bytes({0x52, 0x00, 0x70, 0x10}), reply({0x57, 0x00, 0x80, 0x10}),
         TLinkMessageKey::WrongReply, "asked 52 00 70 10, answered 57 00 80 10."},
        {"reply with the low address byte slipped", Bytes({0x52, 0x01, 0x00, 0x10}), reply({0x57, 0x00, 0x00, 0x10}),
         TLinkMessageKey::WrongReply, "asked 52 01 00 10, answered 57 00 00 10."},
        {"reply of another length", Bytes({0x52, 0x00, 0x70, 0x10}), reply({0x57, 0x00, 0x70, 0x08}),
         TLinkMessageKey::WrongReply, "asked 52 00 70 10, answered 57 00 70 08."},
        {"reply with another command", Bytes({0x52, 0x00, 0x70, 0x10}), reply({0x58, 0x00, 0x70, 0x10}),
         TLinkMessageKey::WrongReply, "asked 52 00 70 10, answered 58 00 70 10."},
        {"identification without its P", Bytes({0x02}), Bytes({0x06, 'L', 'P', '4', '7', 0x00, 0xFF, 0x00}),
         TLinkMessageKey::WrongIdent, "with 06 4C 50 34 37 00 FF 00,"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeEngine();
        radio = TRadioResponder();
        FillRadioMemory(radio, all);
        radio.Faults.NextBlockAtBlock = c.NextBlockFault;
        // c is captured by reference; it stays valid through the iteration, and DropFrame is reset
        // before the loop moves on.
        link.DropFrame = [&c](const TFrame& f) { return f == c.Asked; };
        OpenAndStart();
        if (!c.Reply.empty()) {
            const auto asked = [&] { return !link.Sent.empty() && link.Sent.back().Bytes == c.Asked; };
            // Injects the reply only once the dropped frame is the last one sent and a reply timer
            // runs, so the engine is waiting for exactly that answer.
            link.RunUntil(
                [&] {
                    return asked() &&
                           (link.TimerRunning(TLinkTimer::TryTime) || link.TimerRunning(TLinkTimer::HeadTime));
                },
                60000);
            ASSERT_TRUE(asked());
            engine->OnBytes(c.Reply);
        }
        RunToEnd();
        link.DropFrame = nullptr;
        ASSERT_EQ(recorder.MessageKeys(), std::vector{c.Key});
        const std::string& text = recorder.Messages[0].Text;
        // Searches only the first line of the message.
        EXPECT_NE(text.substr(0, text.find('\n')).find(c.Found), std::string::npos) << text;
        EXPECT_EQ(recorder.FinishCount, 1);
        // Nothing more was asked once the wrong reply came.
        EXPECT_EQ(CountFrames(Bytes({0x52, 0x12, 0x80, 0x10})), 0u);
        ExpectStateUntouched();
    }
}

// Some radios answer a read with the request's own command byte; the address and the length still say which
// block came, so the reply is taken and the read goes on.
TEST_F(ReadEngineTest, ReplyWithTheRequestsOwnCommandIsTaken)
{
    const TFrame asked = BuildReadRequest(7);
    // Makes the radio's block 7 agree with the injected reply, so the expected image below matches
    // the one the read builds.
    std::fill_n(radio.Memory.begin() + 7 * kBlockSize, kBlockSize, 0x33);
    link.DropFrame = [&asked](const TFrame& f) { return f == asked; };
    OpenAndStart();
    link.RunUntil(
        [&] { return !link.Sent.empty() && link.Sent.back().Bytes == asked && link.TimerRunning(TLinkTimer::TryTime); },
        60000);
    // The reply starts with the request's own four bytes, 0x52 included, followed by 16 data
    // bytes.
    TFrame reply = asked;
    reply.insert(reply.end(), kBlockSize, 0x33);
    engine->OnBytes(reply);
    RunToEnd();
    link.DropFrame = nullptr;
    ASSERT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
    EXPECT_TRUE(engine->Completed());
    EXPECT_EQ(all.Image, ExpectedAfterRead().Image);
}

TEST_F(ReadEngineTest, UnknownModelEndsTheTransferAndKeepsTheWindowOpen)
{
    radio.ModelId = "LP48";
    OpenAndStart();
    // No finish will come, so the test runs for a fixed time instead of RunToEnd.
    link.RunFor(20000);
    EXPECT_EQ(link.SentFrames(),
              (std::vector<TFrame>{Text("PROGRAMa"), Text("PROGRAMc"), Bytes({0x02}), Bytes({0x45})}));
    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ModError});
    EXPECT_EQ(recorder.Messages[0].Text, "Wrong model type.");
    EXPECT_EQ(recorder.FinishCount, 0);
    // Ok stays disabled, so the transfer cannot be started again from this window.
    EXPECT_FALSE(engine->OkEnabled());
    ExpectStateUntouched();
}

TEST_F(ReadEngineTest, FirstLineErrorRestartsTheReadOnceAfter500Ms)
{
    radio.Faults.LineErrorAtBlock = 100;
    double errorAt = -1;
    OpenAndStart();
    // ReTime running marks the moment the line error was taken.
    link.RunUntil([this] { return link.TimerRunning(TLinkTimer::ReTime); }, 60000);
    errorAt = link.Now();
    RunToEnd();

    EXPECT_EQ(CountFrames(Text("PROGRAMa")), 2u);
    // The last request goes out once: the read before the error had reached only block 100.
    EXPECT_EQ(CountFrames(Bytes({0x52, 0x12, 0x80, 0x10})), 1u);
    const auto restart = std::find_if(link.Sent.begin() + 1, link.Sent.end(),
                                      [](const TVirtualLink::TSent& s) { return s.Bytes == Text("PROGRAMa"); });
    ASSERT_NE(restart, link.Sent.end());
    // The restart waits 500 ms, then repeats the first frame's 450 + 50 + 20 timing.
    EXPECT_NEAR(restart->At - errorAt, 500 + 450 + 50 + 20, 0.001);
    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
    EXPECT_TRUE(engine->Completed());
    EXPECT_EQ(all.Image, ExpectedAfterRead().Image);
}

TEST_F(ReadEngineTest, CancelMidTransferStopsSendingAndLeavesTheImage)
{
    OpenAndStart();
    // Cancels while the read is at block 120.
    link.RunUntil([this] { return engine->BlockNo() == 120; }, 60000);
    const size_t sentAtCancel = link.Sent.size();
    engine->Cancel();
    link.RunFor(10000);
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.Sent.size(), sentAtCancel);
    EXPECT_TRUE(recorder.Messages.empty());
    EXPECT_EQ(recorder.FinishCount, 0);
    ExpectStateUntouched();
}

// Replies that come in pieces, with stray bytes before or after, are taken as the radio meant them.
TEST_F(ReadEngineTest, SplitAndPaddedRepliesStillReadEveryBlock)
{
    struct TCase {
        const char* Name;
        TSimFaults Faults;
    };
    TSimFaults split;
    split.SplitReplies = true;
    TSimFaults padded;
    padded.StrayByte = true;
    TSimFaults both = split;
    both.StrayByte = true;
    TSimFaults strayFirst;
    strayFirst.StrayBeforeHandshakeAnswer = true;
    for (const TCase& c : {TCase{"split", split}, TCase{"padded", padded}, TCase{"split and padded", both},
                           TCase{"stray byte before the handshake answer", strayFirst}}) {
        SCOPED_TRACE(c.Name);
        // A completed read changes the image and Modified, so each case starts again from the
        // prepared state.
        PrepareLinkState(all, list);
        MakeEngine();
        radio = TRadioResponder();
        FillRadioMemory(radio, all);
        radio.Faults = c.Faults;
        OpenAndStart();
        RunToEnd();
        EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
        EXPECT_EQ(all.Image, ExpectedAfterRead().Image);
    }
}

TEST_F(ReadEngineTest, ReplyLongerThanTheCollectorEndsInATimeout)
{
    // A data reply of 49 bytes or more fills the collector: no reply is handled until the next frame.
    OpenAndStart();
    // Block 5 with TryTime running means the engine is waiting for that block's reply.
    link.RunUntil([this] { return engine->BlockNo() == 5 && link.TimerRunning(TLinkTimer::TryTime); }, 60000);
    // 60 bytes is more than the 49 the comment above names.
    const std::vector<uint8_t> flood(60, 0x06);
    engine->OnBytes(flood);
    RunToEnd();
    EXPECT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::SilentAtBlock});
    ExpectStateUntouched();
}

} // namespace
