// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/TransferEngine.h"

#include <algorithm>
#include <utility>

#include "core/link/Frames.h"

namespace
{

// BeginSession waits this long after Ok before it opens the port and discards its buffers; a
// further 50 ms later the wake-up frame goes out.
constexpr int kOkPauseMs = 450;
constexpr int kDiscardPauseMs = 50;
constexpr int kOpenPauseMs = 50;
// The XTimer fires this long after the wake-up frame. Whatever arrived by then sets WakeAnswered,
// and the real handshake follows either way.
constexpr int kWakeupGapMs = 200;
// HeadTime limits the wait both for the handshake's acknowledgement and for the identification
// reply.
constexpr int kHeadTimeMs = 1500;
constexpr int kCloseTimeMs = 300;
// A silent radio's message waits this extra pause, then closes the window.
constexpr int kSilentRadioPauseMs = 2500;
// The reply collector of the read and write, as large as the radio's own programmer had it.
constexpr int kReceiveCapacity = 49;

} // namespace

// progressMax is the last block index, so the bar runs from 0 to block count - 1.
TTransferEngine::TTransferEngine(TAppState& all, const TModelCatalogue& list, const TMessageTexts& language,
                                 TLinkTransport& transport, TLinkObserver& observer, int progressMax, int drainLimitMs)
    : TLinkEngine(all, language, transport, observer, kReceiveCapacity), List(list), ProgressMax(progressMax),
      DrainLimitMs(drainLimitMs)
{
}

// Ignored after the window closed or while Ok is disabled. A Start during OpenAfterPause is
// remembered and runs once the port is open.
void TTransferEngine::Start()
{
    if (Closed || !OkOn)
        return;
    if (Opening) {
        StartWhenOpen = true;
        return;
    }
    // The subclass clears its per-attempt results, and MsgShown is reset, so each attempt can show
    // one failure message.
    ResetAttempt();
    StateNow = TTransferState::Idle;
    MsgShown = false;
    SetProgress(0);
    SetOkEnabled(false);
    BeginSession();
}

void TTransferEngine::BeginSession()
{
    PauseThen(kOkPauseMs, [this] {
        // Clearing the collector makes WakeAnswered reflect only replies to this session's wake-up
        // frame.
        RxLen = 0;
        if (!EnsureOpen())
            return;
        Transport.DiscardBuffers();
        PauseThen(kDiscardPauseMs, [this] { SendWakeup(); });
    });
}

void TTransferEngine::OpenAfterPause(bool discard)
{
    Opening = true;
    PauseThen(kOpenPauseMs, [this, discard] {
        Opening = false;
        StateNow = TTransferState::Idle;
        // A port that cannot be opened shows its message and closes the window after CloseTime.
        if (!EnsureOpen()) {
            StartClose();
            return;
        }
        if (discard)
            Transport.DiscardBuffers();
        // The flag is cleared before Start runs, so a deferred Start runs only once.
        if (std::exchange(StartWhenOpen, false))
            Start();
    });
}

bool TTransferEngine::EnsureOpen()
{
    std::string reason;
    // When the ComPort setting gives no port number, reason stays empty and no open is tried.
    if (const auto n = PortNumber(All.ComPort)) {
        PortNo = *n;
        // An already open port is reused. LineLost is cleared only on success, so a failed reopen
        // after a line error reports PortLost.
        if (Transport.IsPortOpen() || OpenPort(reason)) {
            LineLost = false;
            return true;
        }
    }
    if (!MsgShown) {
        MsgShown = true;
        TellPortFailure(reason);
    }
    return false;
}

// A port lost to a line error that cannot be used again went away; any other one could not be opened.
void TTransferEngine::TellPortFailure(const std::string& reason)
{
    if (LineLost)
        TellFailure(TLinkMessageKey::PortLost, {});
    else
        Show(TLinkMessageKey::PortError, reason);
}

void TTransferEngine::SetOkEnabled(bool on)
{
    OkOn = on;
    Observer.Changed();
}

void TTransferEngine::SetProgress(int position)
{
    // The position is clamped to the range. For example, with ProgressMax 296, asking for 297
    // shows 296, and asking for -1 shows 0.
    Position = std::clamp(position, 0, ProgressMax);
    Observer.Progress(Position, ProgressMax);
}

// Every frame of a transfer: a port that refuses it ends the attempt with PortError.
void TTransferEngine::Send(TFrame frame, int replyLength, bool ack, std::function<void()> then)
{
    // AckSent is recorded before sending; BlockAwaited and HandleReadBlock use it to tell whether
    // an acknowledgement or a data reply comes next.
    AckSent = ack;
    if (SendFrame(std::move(frame), replyLength, DrainLimitMs, std::move(then)))
        return;
    // A refused frame leaves then unrun. The state goes Idle, so later replies are ignored.
    StateNow = TTransferState::Idle;
    if (!MsgShown) {
        MsgShown = true;
        TellPortFailure({});
    }
}

void TTransferEngine::SendEnd(std::function<void()> then)
{
    Send({kEndByte}, 0, false, std::move(then));
}

void TTransferEngine::SendAckThenTry()
{
    Send({kAckByte}, 1, true, [this] { Transport.StartTimer(TLinkTimer::TryTime, kTryTimeMs); });
}

void TTransferEngine::StartClose()
{
    Transport.StartTimer(TLinkTimer::CloseTime, kCloseTimeMs);
}

std::string TTransferEngine::ReplyIdentifier() const
{
    const auto first = RxBuf.begin() + kIdentModelOffset;
    return std::string(first, first + kIdentModelLength);
}

void TTransferEngine::SendWakeup()
{
    Send(BuildHandshake(1, 0), 1, false, [this] { Transport.StartTimer(TLinkTimer::XTimer, kWakeupGapMs); });
}

void TTransferEngine::SendHandshake()
{
    StateNow = TTransferState::WaitAck;
    Send(BuildHandshake(PortNo, RandomLetter()), 1, false,
         [this] { Transport.StartTimer(TLinkTimer::HeadTime, kHeadTimeMs); });
}

void TTransferEngine::HandleReply()
{
    // In Idle, replies such as late bytes after a failure are dropped.
    switch (StateNow) {
    case TTransferState::Idle:
        break;
    case TTransferState::WaitAck:
        // Anything but an acknowledgement at byte 0 or 1 is ignored, and HeadTime keeps running.
        if (!AckAtByte0Or1())
            break;
        Transport.StopTimer(TLinkTimer::HeadTime);
        StateNow = TTransferState::WaitIdent;
        Send({kIdentifyByte}, kIdentLength, false, [this] { Transport.StartTimer(TLinkTimer::HeadTime, kHeadTimeMs); });
        break;
    case TTransferState::WaitIdent:
        Transport.StopTimer(TLinkTimer::HeadTime);
        if (RxByte(0) == 'P')
            HandleIdent();
        else
            ReplyMismatch(TLinkMessageKey::WrongIdent, {HexText(std::span(RxBuf).first(static_cast<size_t>(RxLen)))});
        break;
    case TTransferState::Blocks:
        HandleBlockReply();
        break;
    }
}

void TTransferEngine::HandleTimer(TLinkTimer id)
{
    Transport.StopTimer(id);
    switch (id) {
    case TLinkTimer::XTimer:
        // Any reply byte since RxLen was cleared counts as an answer to the wake-up frame.
        WakeAnswered = RxLen > 0;
        SendHandshake();
        break;
    case TLinkTimer::HeadTime:
        HeadTimeout();
        break;
    case TLinkTimer::TryTime:
        TryTimeout();
        break;
    case TLinkTimer::CloseTime:
        Observer.Finish();
        break;
    default:
        break;
    }
}

// A radio that never answered the handshake or the identification: the message comes after a further pause.
void TTransferEngine::HeadTimeout()
{
    // No wake-up answer gives NoWakeAnswer, and a wake-up answer without a handshake
    // acknowledgement gives NoHandshakeAnswer. A time-out in WaitIdent gives NoIdentAnswer instead
    // of both.
    TLinkMessageKey key = WakeAnswered ? TLinkMessageKey::NoHandshakeAnswer : TLinkMessageKey::NoWakeAnswer;
    if (StateNow == TTransferState::WaitIdent)
        key = TLinkMessageKey::NoIdentAnswer;
    StateNow = TTransferState::Idle;
    if (MsgShown)
        return;
    PauseThen(kSilentRadioPauseMs, [this, key] {
        // Checked again because another failure may have shown its message during the 2500 ms
        // pause.
        if (MsgShown)
            return;
        MsgShown = true;
        TellFailure(key, {});
        StartClose();
    });
}

// Block numbers are shown from 1. For example, with ProgressMax 296, a silence while block 0 is
// awaited reads block 1 of 297.
void TTransferEngine::TryTimeout()
{
    if (LineLost)
        EndAttempt(TLinkMessageKey::PortLost, {});
    else
        EndAttempt(TLinkMessageKey::SilentAtBlock,
                   {std::to_string(BlockAwaited() + 1), std::to_string(ProgressMax + 1)});
}

// After an acknowledgement the next block is awaited (the first acknowledgement, at block -1, awaits block 0);
// after a block frame its own answer is.
int TTransferEngine::BlockAwaited() const
{
    // Example: after the first acknowledgement Block is -1 and AckSent is true, so block 0 is
    // awaited.
    return AckSent ? Block + 1 : Block;
}

void TTransferEngine::EndAttempt(TLinkMessageKey key, std::initializer_list<std::string> details)
{
    StateNow = TTransferState::Idle;
    if (MsgShown)
        return;
    BeforeTryMessage();
    MsgShown = true;
    TellFailure(key, details);
    StartClose();
}

void TTransferEngine::TellFailure(TLinkMessageKey key, std::initializer_list<std::string> details)
{
    ShowFailure(key, details);
}

void TTransferEngine::ReplyMismatch(TLinkMessageKey key, std::initializer_list<std::string> details)
{
    StopTimers({TLinkTimer::HeadTime, TLinkTimer::TryTime});
    EndAttempt(key, details);
}

void TTransferEngine::HandleReadBlock(std::vector<uint8_t>& blocks, int count, const std::function<void()>& finished)
{
    // While an acknowledgement is awaited, other bytes are ignored and TryTime keeps running.
    if (AckSent) {
        if (RxByte(0) != kAckByte)
            return;
        Transport.StopTimer(TLinkTimer::TryTime);
        // The first acknowledgement moves Block from -1 to 0 and asks for block 0. Reaching count
        // means blocks 0 to count - 1 are all stored and acknowledged.
        if (++Block == count) {
            finished();
            return;
        }
        Send(BuildReadRequest(Block), kDataReplyLength, false,
             [this] { Transport.StartTimer(TLinkTimer::TryTime, kTryTimeMs); });
        return;
    }
    const TFrame request = BuildReadRequest(Block);
    const auto reply = std::span(RxBuf).first(static_cast<size_t>(RxLen));
    if (!ReplyAnswers(request, reply)) {
        // The header shown is the reply's first bytes, at most the request's length, so a short
        // reply is shown whole.
        const auto header = reply.first(std::min(reply.size(), static_cast<size_t>(kBlockRequestLength)));
        ReplyMismatch(TLinkMessageKey::WrongReply, {HexText(request), HexText(header)});
        return;
    }
    Transport.StopTimer(TLinkTimer::TryTime);
    // Block n's data lands at n * kBlockSize in blocks; with 16-byte blocks, block 3 starts at
    // offset 48.
    std::copy_n(RxBuf.begin() + kReplyDataOffset, kBlockSize, blocks.begin() + Block * kBlockSize);
    SetProgress(Position + 1);
    SendAckThenTry();
}
