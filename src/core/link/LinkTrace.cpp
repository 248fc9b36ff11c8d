// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/LinkTrace.h"

#include <chrono>
#include <utility>

#include "core/link/Frames.h"
#include "core/model/Numbers.h"

namespace
{

// The time column: milliseconds with one decimal, right-aligned so that the columns after it line up.
constexpr size_t kTimeWidth = 9;

std::string Printable(std::span<const uint8_t> bytes)
{
    // One character per byte, printable ASCII as it is and anything else as a dot, so this column
    // is as long as the byte count.
    std::string text;
    for (uint8_t b : bytes)
        text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    return text;
}

// The time-outs by what they wait for; nullptr for the timers that pace the protocol.
const char* TimerName(TLinkTimer timer)
{
    // The pacing timers fall to nullptr, and TimerExpired then writes no line for them.
    switch (timer) {
    case TLinkTimer::HeadTime:
        return "handshake";
    case TLinkTimer::TryTime:
        return "block";
    case TLinkTimer::TryTimer:
        return "step";
    default:
        return nullptr;
    }
}

} // namespace

// Origin is read through Now, which is declared before it and so is already set when Origin is
// initialised.
TLinkTrace::TLinkTrace(std::function<double()> now) : Now(std::move(now)), Origin(Now()) {}

double TLinkTrace::SteadyMilliseconds()
{
    using namespace std::chrono;
    // The steady clock never jumps with the wall clock, so the difference between two calls stays
    // true.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void TLinkTrace::Add(const std::string& event)
{
    std::string time = FormatFixed(Now() - Origin, 1);
    // 12.5 ms becomes "12.5", padded to "     12.5"; a text of nine or more characters is left as
    // it is and pushes the columns after it to the right.
    if (time.size() < kTimeWidth)
        time.insert(0, kTimeWidth - time.size(), ' ');
    // Lines are only appended here and never written out; Lines and Text read them.
    TraceLines.push_back(time + " " + event);
}

void TLinkTrace::AddBytes(const char* direction, std::span<const uint8_t> bytes)
{
    // A sent frame 52 00 70 10 makes "> 4 52 00 70 10 |R.p.|".
    Add(std::string(direction) + " " + std::to_string(bytes.size()) + " " + HexText(bytes) + " |" + Printable(bytes) +
        "|");
}

void TLinkTrace::PortOpened(const std::string& port)
{
    Add("open " + port);
}

void TLinkTrace::PortNotOpened(const std::string& port, const std::string& reason)
{
    Add("open " + port + " failed: " + reason);
}

void TLinkTrace::PortClosed()
{
    Add("close");
}

void TLinkTrace::Sent(std::span<const uint8_t> frame)
{
    AddBytes(">", frame);
}

void TLinkTrace::Received(std::span<const uint8_t> bytes)
{
    AddBytes("<", bytes);
}

void TLinkTrace::TimerExpired(TLinkTimer timer)
{
    if (const char* name = TimerName(timer))
        Add(std::string("time-out ") + name);
}

void TLinkTrace::LineError()
{
    Add("line error");
}

void TLinkTrace::Outcome(TLinkMessageKey key, const std::string& text)
{
    // Only the first line of the text is kept; without a line break, find gives npos and the whole
    // text stays.
    Add(std::string("end ") + LinkMessageName(key) + ": " + text.substr(0, text.find('\n')));
}

void TLinkTrace::Question(TLinkMessageKey key, const std::string& text)
{
    Add(std::string("ask ") + LinkMessageName(key) + ": " + text.substr(0, text.find('\n')));
}

std::string TLinkTrace::Text() const
{
    std::string text;
    // An empty trace gives an empty string.
    for (const std::string& line : TraceLines)
        text += line + "\n";
    return text;
}

const char* LinkMessageName(TLinkMessageKey key)
{
    switch (key) {
    case TLinkMessageKey::PortError:
        return "PortError";
    case TLinkMessageKey::ComError:
        return "ComError";
    case TLinkMessageKey::ModError:
        return "ModError";
    case TLinkMessageKey::ReadOk:
        return "ReadOk";
    case TLinkMessageKey::WriteOk:
        return "WriteOk";
    case TLinkMessageKey::Modforce:
        return "Modforce";
    case TLinkMessageKey::VerifyOk:
        return "VerifyOk";
    case TLinkMessageKey::VerifyFailed:
        return "VerifyFailed";
    case TLinkMessageKey::VerifyNoAnswer:
        return "VerifyNoAnswer";
    case TLinkMessageKey::NoWakeAnswer:
        return "NoWakeAnswer";
    case TLinkMessageKey::NoHandshakeAnswer:
        return "NoHandshakeAnswer";
    case TLinkMessageKey::NoIdentAnswer:
        return "NoIdentAnswer";
    case TLinkMessageKey::WrongIdent:
        return "WrongIdent";
    case TLinkMessageKey::WrongReply:
        return "WrongReply";
    case TLinkMessageKey::SilentAtBlock:
        return "SilentAtBlock";
    case TLinkMessageKey::PortLost:
        return "PortLost";
    }
    // A value outside the named keys gives an empty name.
    return "";
}
