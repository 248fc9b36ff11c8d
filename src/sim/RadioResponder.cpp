// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RadioResponder.h"

#include <algorithm>
#include <utility>

namespace
{

// Receive compares each byte after a pending 'P' with the letter at the same position here, so a
// handshake frame is only completed by these letters in order.
constexpr char kProgram[] = "PROGRAM";
// The one extra byte that both StrayByte and StrayBeforeHandshakeAnswer put into a reply.
constexpr uint8_t kStray = 0x00;

// The block address is big-endian in frame bytes 1 and 2: bytes 0x01 and 0x20 give 0x0120, that is
// 288.
int FrameAddress(const TFrame& frame)
{
    return (frame[1] << 8) | frame[2];
}

// Bytes from a table at an address, 0xFF where the table ends.
template <size_t N> std::vector<uint8_t> TableBytes(const std::array<uint8_t, N>& table, int address)
{
    // The block starts as all 0xFF and only positions inside the table are overwritten. An address
    // 8 bytes before the table's end takes those 8 bytes and leaves the rest at 0xFF.
    std::vector<uint8_t> bytes(kBlockSize, 0xFF);
    for (int i = 0; i < kBlockSize && address + i < static_cast<int>(N); ++i)
        bytes[i] = table[address + i];
    return bytes;
}

} // namespace

// Only the first kPowerRows * kBlockSize bytes are filled: row r starts at r * kBlockSize. Row 1,
// byte 2 holds 1 * 7 + 2 * 13 = 33.
void FillPowerPattern(std::array<uint8_t, kPowerTableSize>& table)
{
    for (int r = 0; r < kPowerRows; ++r) {
        for (int k = 0; k < kBlockSize; ++k)
            table[r * kBlockSize + k] = static_cast<uint8_t>((r * 7 + k * 13) % 256);
    }
}

// Memory starts zeroed from its initialiser; only the power table gets a pattern.
TRadioResponder::TRadioResponder()
{
    FillPowerPattern(PowerTable);
}

// Zero means the byte starts no frame. Receive uses the length twice: to skip such bytes between
// frames, and to know when the pending frame is complete.
int TRadioResponder::FrameLength(uint8_t first) const
{
    switch (first) {
    case 'P':
        return kHandshakeLength;
    case kIdentifyByte:
    case kAckByte:
    case kEndByte:
        return 1;
    case kReadCommand:
    case kPowerReadCommand:
        return kBlockRequestLength;
    case kWriteCommand:
        return kWriteFrameLength;
    case kPowerWriteCommand:
        return kPowerWriteLength;
    default:
        return 0;
    }
}

// The loop stops at the first line error, so every byte after the frame that caused it is dropped.
TSimOutput TRadioResponder::Receive(std::span<const uint8_t> bytes)
{
    TSimOutput out;
    for (size_t i = 0; i < bytes.size() && !out.LineError; ++i) {
        const uint8_t b = bytes[i];
        // A handshake that breaks off after "PROGRAM"'s first letters: the byte may start a new frame.
        if (!Pending.empty() && Pending[0] == 'P' && Pending.size() < 7 && b != kProgram[Pending.size()])
            Pending.clear();
        // After a broken handshake is cleared, the same byte is tested as a frame start of its
        // own. After "PRO", a 'P' fails the match with 'G' and begins a new handshake.
        if (Pending.empty() && FrameLength(b) == 0)
            continue;
        Pending.push_back(b);
        // The after value passed on is i + 1, the count of input bytes up to this frame's last
        // one. A one-byte frame at index 3 gives 4, and the host reads the arrival time at index 3
        // of its list.
        if (static_cast<int>(Pending.size()) == FrameLength(Pending[0])) {
            // Pending is emptied before the frame is handled, so the next byte is tested as the
            // start of a fresh frame.
            const TFrame frame = std::exchange(Pending, {});
            HandleFrame(frame, i + 1, out);
        }
    }
    // A half-received frame must not carry over past the failed line into the next device.
    if (out.LineError)
        Pending.clear();
    return out;
}

// Frames are logged before any fault is applied, so a muted radio still records what it heard.
// Every frame other than a handshake resets the handshake run, and under WakeOnly only end frames
// reach the session handler.
void TRadioResponder::HandleFrame(const TFrame& frame, size_t after, TSimOutput& out)
{
    if (LogFrames)
        Frames.push_back(frame);
    if (Faults.Mute)
        return;
    if (frame[0] == 'P') {
        HandleHandshake(after, out);
        return;
    }
    HandshakesInARow = 0;
    if (Silent || !InSession || (Faults.WakeOnly && frame[0] != kEndByte))
        return;
    HandleSessionFrame(frame, after, out);
}

// Each handshake restarts the session counters even when no answer follows. This includes the
// block count that StrikesAt and the faults key on, and the one-per-session wrong acknowledgement.
void TRadioResponder::HandleHandshake(size_t after, TSimOutput& out)
{
    InSession = true;
    SessionBlocks = 0;
    WrongAckGiven = false;
    if (Silent && Faults.SilenceEndsAtHandshake) {
        Silent = false;
        // Setting the block to -1 uses the fault up, so BlockFrame never sets Silent again.
        Faults.SilentAfterBlock = -1;
    }
    // The wake-up and the handshake come in a row: only the wake-up is heard.
    if (Silent || (Faults.WakeOnly && ++HandshakesInARow % 2 == 0))
        return;
    std::vector<uint8_t> answer;
    // The stray byte goes first, so it precedes the answer within the same reply.
    if (Faults.StrayBeforeHandshakeAnswer)
        answer.push_back(kStray);
    answer.push_back(Faults.WrongHandshakeAnswer ? kRefusal : kAckByte);
    Reply(answer, after, out);
}

// Every read and write kind calls BlockFrame first, which counts the frame and may suppress the
// answer. An end frame raises EndCount, which the host's run loop watches to end a session in its
// once mode.
void TRadioResponder::HandleSessionFrame(const TFrame& frame, size_t after, TSimOutput& out)
{
    switch (frame[0]) {
    case kEndByte:
        ++EndCount;
        InSession = false;
        break;
    case kIdentifyByte:
        Reply(IdentReply(), after, out);
        break;
    case kAckByte:
        Ack(after, out);
        break;
    case kReadCommand:
        if (BlockFrame(after, out))
            Reply(DataReply(frame, ReplyCommand(frame), FrameAddress(frame) + NextBlockSkip()), after, out);
        break;
    case kWriteCommand:
        // The write is acknowledged even when UnstoredAtBlock skipped the store.
        if (BlockFrame(after, out)) {
            if (!StrikesAt(Faults.UnstoredAtBlock))
                StoreBlock(frame);
            Ack(after, out);
        }
        break;
    case kPowerReadCommand:
        if (BlockFrame(after, out))
            Reply(DataReply(frame, ReplyCommand(frame), FrameAddress(frame) + NextBlockSkip()), after, out);
        break;
    case kPowerWriteCommand:
        if (BlockFrame(after, out)) {
            // A power write stores the single byte frame[4]. An address beyond the table is
            // ignored, but the write is still acknowledged.
            if (FrameAddress(frame) < kPowerTableSize)
                PowerTable[FrameAddress(frame)] = frame[4];
            Ack(after, out);
        }
        break;
    default:
        break;
    }
}

// The byte arithmetic wraps modulo 256.
uint8_t TRadioResponder::ReplyCommand(const TFrame& request) const
{
    return Faults.EchoCommand ? request[0] : static_cast<uint8_t>(request[0] + kReplyCommandStep);
}

// Adding one block size makes the reply carry the address and bytes of the following block.
int TRadioResponder::NextBlockSkip() const
{
    return StrikesAt(Faults.NextBlockAtBlock) ? kBlockSize : 0;
}

// Up to one block is copied from frame byte 4 on, cut off at the image's end. Only a block-aligned
// address below kWriteBlockCount marks Written. An address of 3 * kBlockSize marks block 3, and an
// unaligned one stores bytes but marks nothing.
void TRadioResponder::StoreBlock(const TFrame& frame)
{
    const int address = FrameAddress(frame);
    for (int i = 0; i < kBlockSize && address + i < kImageSize; ++i)
        Memory[address + i] = frame[4 + i];
    if (address % kBlockSize == 0 && address / kBlockSize < kWriteBlockCount)
        Written[address / kBlockSize] = true;
}

// Counts a block frame of the session and applies the faults that strike at it; false: no answer.
bool TRadioResponder::BlockFrame(size_t after, TSimOutput& out)
{
    // n is the index before the increment, so afterwards SessionBlocks equals n + 1, the condition
    // StrikesAt tests. The checks run in order: vanishing wins over a line error, and a line error
    // over silence.
    const int n = SessionBlocks++;
    if (Faults.VanishAtBlock == n) {
        out.LineError = out.Vanished = true;
        out.LineErrorAfter = after;
        return false;
    }
    // LineErrorsGiven is never reset here, so the count limits line errors over the responder's
    // whole life, not per session.
    if (Faults.LineErrorAtBlock == n && LineErrorsGiven < Faults.LineErrorCount) {
        ++LineErrorsGiven;
        out.LineError = true;
        out.LineErrorAfter = after;
        return false;
    }
    // Once Silent is set, HandleFrame drops every later non-handshake frame. Handshakes go
    // unanswered until one arrives with SilenceEndsAtHandshake.
    if (Faults.SilentAfterBlock >= 0 && n >= Faults.SilentAfterBlock) {
        Silent = true;
        return false;
    }
    return true;
}

void TRadioResponder::Ack(size_t after, TSimOutput& out)
{
    // WrongAckGiven is reset only at a handshake, so at most one wrong acknowledgement is given
    // per session.
    const bool wrong = !WrongAckGiven && StrikesAt(Faults.WrongAckAtBlock);
    WrongAckGiven = WrongAckGiven || wrong;
    Reply({wrong ? kRefusal : kAckByte}, after, out);
}

void TRadioResponder::Reply(std::vector<uint8_t> bytes, size_t after, TSimOutput& out)
{
    // SessionBlocks > GarbageFromBlock holds from block index GarbageFromBlock on. It also
    // scrambles later identification replies and acknowledgements. Each byte has its high bit set:
    // with i = 0 and SessionBlocks = 3 the byte is 0x80 | 33 = 0xA1.
    if (Faults.GarbageFromBlock >= 0 && SessionBlocks > Faults.GarbageFromBlock) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(0x80 | ((i * 37 + static_cast<size_t>(SessionBlocks) * 11) & 0x7F));
    }
    // The stray byte is added after scrambling, so it stays intact, and it falls into the second
    // half of a split reply.
    if (Faults.StrayByte)
        bytes.push_back(kStray);
    if (!Faults.SplitReplies || bytes.size() < 2) {
        out.Pieces.push_back({std::move(bytes), after});
        return;
    }
    // The first half rounds down: 5 bytes split into 2 and 3. Both pieces carry the same after
    // count.
    const auto half = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2);
    out.Pieces.push_back({std::vector<uint8_t>(bytes.begin(), half), after});
    out.Pieces.push_back({std::vector<uint8_t>(half, bytes.end()), after});
}

// The command, the address and the request's length byte, then the 16 bytes of the table at address.
std::vector<uint8_t> TRadioResponder::DataReply(const TFrame& frame, uint8_t command, int address) const
{
    // The request's length byte frame[3] is echoed unchanged.
    std::vector<uint8_t> reply{command, static_cast<uint8_t>((address >> 8) & 0xFF),
                               static_cast<uint8_t>(address & 0xFF), frame[3]};
    // The table is chosen by the request's command, not the reply's, so EchoCommand does not
    // change which bytes are served.
    const auto data = frame[0] == kReadCommand ? TableBytes(Memory, address) : TableBytes(PowerTable, address);
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
}

std::vector<uint8_t> TRadioResponder::IdentReply() const
{
    // The identifier is padded with spaces and cut to four characters: "AB" becomes "AB  ".
    const std::string id = (ModelId + "    ").substr(0, 4);
    // The wrong form drops the trailing 0x00, so both replies are the same length.
    if (Faults.WrongIdent)
        return {kAckByte,
                'P',
                static_cast<uint8_t>(id[0]),
                static_cast<uint8_t>(id[1]),
                static_cast<uint8_t>(id[2]),
                static_cast<uint8_t>(id[3]),
                0x00,
                BandByte};
    return {'P',
            static_cast<uint8_t>(id[0]),
            static_cast<uint8_t>(id[1]),
            static_cast<uint8_t>(id[2]),
            static_cast<uint8_t>(id[3]),
            0x00,
            BandByte,
            0x00};
}
