// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a read or a write fails, shown by the virtual radio's faults on the virtual clock: each gets its own
// message naming the port and what it found, with the advice to check the connections under it, in English
// and in Chinese.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "VirtualLink.h"
#include "core/files/LanguageFile.h"
#include "core/link/ReadEngine.h"
#include "core/link/WriteEngine.h"
#include "core/model/Derivations.h"

namespace
{

// Picks whether a case runs the read engine or the write engine.
enum class TSide { Read, Write };

struct TFailureCase {
    const char* Name;
    TSide Side;
    // Sets the faults on the virtual radio, or a frame filter on the link, before the transfer
    // starts.
    std::function<void(TRadioResponder&, TVirtualLink&)> Arrange;
    // The message key the first message must carry.
    TLinkMessageKey Key;
    // What the message fills in after the port.
    std::vector<std::string> Details;
    // The first line of the message in English, as the user reads it.
    std::string English;
};

// One transfer from the window's opening to its first message, against a radio with the case's faults.
TLinkMessage RunToFailure(const TFailureCase& c, const TMessageTexts& language)
{
    TVirtualTransfer transfer;
    // The faults are arranged before Start, so they are in place from the very first exchange.
    c.Arrange(transfer.Radio, transfer.Link);
    TTransferEngine& engine = transfer.Start(c.Side == TSide::Write, language);
    const auto& messages = transfer.Recorder.Messages;
    // Runs the virtual clock until the first message appears or the 120000 limit is reached; later
    // messages are ignored.
    transfer.Link.RunUntil([&] { return !messages.empty(); }, 120000);
    // Cancelling stops the engine before the transfer is destroyed.
    engine.Cancel();
    // A run that ends with no message returns an empty message, which then fails the key check
    // instead of crashing.
    return messages.empty() ? TLinkMessage{} : messages.front();
}

// Loads the message texts from a shipped language file; LoadMessageTexts returns an empty string
// on success, and any other text fails the test.
TMessageTexts ShippedTexts(const std::string& languageName)
{
    TAppState all;
    all.AppDir = QBH52_SOURCE_DIR "/lang/";
    TMessageTexts texts;
    EXPECT_EQ(LoadMessageTexts(texts, all, languageName), "");
    return texts;
}

std::vector<TFailureCase> FailureCases()
{
    // Turns a setter for the radio's fault flags into an Arrange that leaves the link alone.
    const auto faults = [](std::function<void(TSimFaults&)> set) {
        return [set](TRadioResponder& r, TVirtualLink&) { set(r.Faults); };
    };
    // The messages shared by read and write cases are built once and reused.
    const std::string noWake =
        "No radio answers on COM3. Switch the radio on, check that COM3 is the port its cable is plugged into, "
        "turn the volume knob up (or put the radio into programming mode), and push the cable's plug fully into "
        "the radio.";
    const std::string noHandshake = "The radio on COM3 answered the wake-up but not the handshake. Switch the radio "
                                    "off and on again and retry; if it goes on, it may be another model.";
    const std::string wrongIdent =
        "The radio on COM3 identified itself with 06 50 4C 50 34 37 00 FF, which does not start with \"P\" (50): "
        "another model, or a cable that adds bytes. Switch the radio off and on again and retry.";
    const std::string portLost = "The port COM3 went away during the transfer: the cable was pulled or the USB "
                                 "adapter reset. Plug it in again, check that it is still COM3, and retry.";
    // Builds the message for a radio that went silent, naming the block it waited at and the
    // transfer's block count.
    const auto silentAt = [](const std::string& block, const std::string& of) {
        return "The radio on COM3 stopped answering at block " + block + " of " + of +
               ". Check the cable's plug and the radio's battery, keep both still, and retry.";
    };
    // Silence after block N is reported at block N + 1: after 0 at 1, after 150 at 151; a read
    // counts 297 blocks and a write 295.
    return {
        {"read, a radio switched off",
         TSide::Read,
         faults([](TSimFaults& f) { f.Mute = true; }),
         TLinkMessageKey::NoWakeAnswer,
         {},
         noWake},
        {"write, a radio switched off",
         TSide::Write,
         faults([](TSimFaults& f) { f.Mute = true; }),
         TLinkMessageKey::NoWakeAnswer,
         {},
         noWake},
        {"read, only the wake-up answered",
         TSide::Read,
         faults([](TSimFaults& f) { f.WakeOnly = true; }),
         TLinkMessageKey::NoHandshakeAnswer,
         {},
         noHandshake},
        {"write, only the wake-up answered",
         TSide::Write,
         faults([](TSimFaults& f) { f.WakeOnly = true; }),
         TLinkMessageKey::NoHandshakeAnswer,
         {},
         noHandshake},
        {"read, the handshake refused",
         TSide::Read,
         faults([](TSimFaults& f) { f.WrongHandshakeAnswer = true; }),
         TLinkMessageKey::NoHandshakeAnswer,
         {},
         noHandshake},
        {"read, no identification",
         TSide::Read,
         [](TRadioResponder&, TVirtualLink& l) { l.DropFrame = [](const TFrame& f) { return f == TFrame{0x02}; }; },
         TLinkMessageKey::NoIdentAnswer,
         {},
         "The radio on COM3 accepted the handshake but did not identify itself. Switch the radio off and on again "
         "and retry."},
        {"read, an identification without its P",
         TSide::Read,
         faults([](TSimFaults& f) { f.WrongIdent = true; }),
         TLinkMessageKey::WrongIdent,
         {"06 50 4C 50 34 37 00 FF"},
         wrongIdent},
        {"write, an identification without its P",
         TSide::Write,
         faults([](TSimFaults& f) { f.WrongIdent = true; }),
         TLinkMessageKey::WrongIdent,
         {"06 50 4C 50 34 37 00 FF"},
         wrongIdent},
        {"read, the next block's reply at block 50",
         TSide::Read,
         faults([](TSimFaults& f) { f.NextBlockAtBlock = 50; }),
         TLinkMessageKey::WrongReply,
         {"52 03 20 10", "57 03 30 10"},
         "The radio on COM3 answered for another block or with another length: asked 52 03 20 10, answered 57 03 30 "
         "10. Bytes were lost or added on the line; check the cable and retry."},
        {"read, silent from the first block",
         TSide::Read,
         faults([](TSimFaults& f) { f.SilentAfterBlock = 0; }),
         TLinkMessageKey::SilentAtBlock,
         {"1", "297"},
         silentAt("1", "297")},
        {"read, silent from block 150",
         TSide::Read,
         faults([](TSimFaults& f) { f.SilentAfterBlock = 150; }),
         TLinkMessageKey::SilentAtBlock,
         {"151", "297"},
         silentAt("151", "297")},
        // The refused acknowledgement follows block 40's data: the read waits to ask for the block after it.
        {"read, the acknowledgement after block 40 refused",
         TSide::Read,
         faults([](TSimFaults& f) { f.WrongAckAtBlock = 40; }),
         TLinkMessageKey::SilentAtBlock,
         {"42", "297"},
         silentAt("42", "297")},
        {"write, silent from block 101",
         TSide::Write,
         faults([](TSimFaults& f) { f.SilentAfterBlock = 101; }),
         TLinkMessageKey::SilentAtBlock,
         {"102", "295"},
         silentAt("102", "295")},
        {"write, the last block unacknowledged",
         TSide::Write,
         faults([](TSimFaults& f) { f.SilentAfterBlock = kWriteBlockCount - 1; }),
         TLinkMessageKey::SilentAtBlock,
         {"295", "295"},
         silentAt("295", "295")},
        // The read starts again after its first line error and finds the port gone.
        {"read, the radio vanishes at block 60",
         TSide::Read,
         faults([](TSimFaults& f) { f.VanishAtBlock = 60; }),
         TLinkMessageKey::PortLost,
         {},
         portLost},
        {"read, the line fails again after the restart",
         TSide::Read,
         faults([](TSimFaults& f) {
             // The line error at block 60 occurs twice, so the restart after the first one fails
             // too, and the port is reported lost.
             f.LineErrorAtBlock = 60;
             f.LineErrorCount = 2;
         }),
         TLinkMessageKey::PortLost,
         {},
         portLost},
        {"write, the radio vanishes at block 30",
         TSide::Write,
         faults([](TSimFaults& f) { f.VanishAtBlock = 30; }),
         TLinkMessageKey::PortLost,
         {},
         portLost},
    };
}

TEST(FailureMessages, EachFaultIsToldInItsOwnWordsInEnglishAndChinese)
{
    const TMessageTexts english = ShippedTexts("English");
    const TMessageTexts chinese = ShippedTexts("Chinese");
    for (const TFailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.Name);
        const TLinkMessage inEnglish = RunToFailure(c, english);
        EXPECT_EQ(inEnglish.Key, c.Key);
        EXPECT_EQ(inEnglish.Caption, "Error");
        // Every English message is the case's own line followed by the general advice line.
        EXPECT_EQ(inEnglish.Text, c.English + "\nPlease check all connections and communication port settings.");

        // The port comes first among the fills, then the case's details, in the order the message
        // text numbers them.
        std::vector<std::string> args{"COM3"};
        args.insert(args.end(), c.Details.begin(), c.Details.end());
        const TLinkMessage inChinese = RunToFailure(c, chinese);
        EXPECT_EQ(inChinese.Key, c.Key);
        EXPECT_EQ(inChinese.Caption, chinese.Error);
        // The Chinese text is the language's link text filled with the same values, followed by
        // its ComError line.
        EXPECT_EQ(inChinese.Text, FormatText(chinese.LinkText(c.Key), args) + "\n" + chinese.ComError);
        // The translation names the port and the details too.
        for (const std::string& arg : args)
            EXPECT_NE(inChinese.Text.find(arg), std::string::npos) << arg;
    }
}

// Some radios answer a read with the request's own command byte: the read and the power table take it, since
// the address and the length still say which block came.
TEST(FailureMessages, RepliesWithTheRequestsOwnCommandAreTaken)
{
    TAppState all;
    TModelCatalogue list;
    // Sets up the state and model list the link engines need.
    PrepareLinkState(all, list);
    TRadioResponder radio;
    // The radio's memory is filled from the state, so a good read has known bytes to expect.
    FillRadioMemory(radio, all);
    radio.Faults.EchoCommand = true;
    // The expected result is CompleteRead applied to the first kReadBlockCount blocks of the
    // radio's memory with its model id and band byte, the image a successful read should produce.
    TAppState expected = all;
    CompleteRead(expected, list,
                 std::vector<uint8_t>(radio.Memory.begin(), radio.Memory.begin() + kReadBlockCount * kBlockSize),
                 radio.ModelId, radio.BandByte);
    TVirtualLink link{radio};
    TLinkRecorder recorder{link};
    const TMessageTexts language;
    TReadEngine engine(all, list, language, link, recorder);
    // Attaching the engine lets the link's virtual clock deliver the radio's replies to it.
    link.Attach(engine);
    engine.Open();
    // The read is started only once the port is open; 1000 bounds the wait on the virtual clock.
    link.RunUntil([&] { return link.IsPortOpen(); }, 1000);
    engine.Start();
    link.RunUntil([&] { return recorder.FinishCount > 0; }, 120000);
    // ReadOk is the only message, so no echoed reply was taken for an error.
    ASSERT_EQ(recorder.MessageKeys(), std::vector{TLinkMessageKey::ReadOk});
    EXPECT_TRUE(engine.Completed());
    EXPECT_EQ(all.Image, expected.Image);
}

} // namespace
