// SPDX-License-Identifier: GPL-3.0-or-later
// A trace of one radio-link session, for whoever has to find out why a transfer failed: one line per frame sent
// and per piece of a reply received, with the time in milliseconds since the trace began, the direction, the
// length, the bytes in hex and as characters, and lines for the port opening and closing, time-outs, line
// errors and the message that ended the session. An engine given a trace (TLinkEngine::Trace) records into it;
// the lines stay in memory, so that keeping a trace never waits on a disk during a transfer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/files/MessageTexts.h"
#include "core/link/LinkTransport.h"

class TLinkTrace
{
  public:
    // now gives a time in milliseconds on any fixed origin (the virtual clock of the tests, or the steady clock
    // by default); the trace counts from its value when the trace is made.
    explicit TLinkTrace(std::function<double()> now = SteadyMilliseconds);

    void PortOpened(const std::string& port);
    void PortNotOpened(const std::string& port, const std::string& reason);
    void PortClosed();
    // A frame that has left the program for the radio.
    void Sent(std::span<const uint8_t> frame);
    // Bytes from the radio, as the port delivered them.
    void Received(std::span<const uint8_t> bytes);
    // A timer of the engine ran out; only the time-outs (handshake, block, step) make a line.
    void TimerExpired(TLinkTimer timer);
    void LineError();
    // The message that ended the session, by its language-file key and its first line; a question likewise.
    void Outcome(TLinkMessageKey key, const std::string& text);
    void Question(TLinkMessageKey key, const std::string& text);

    const std::vector<std::string>& Lines() const { return TraceLines; }
    // Every line, each ended by a line break.
    std::string Text() const;

    static double SteadyMilliseconds();

  private:
    void Add(const std::string& event);
    void AddBytes(const char* direction, std::span<const uint8_t> bytes);

    std::function<double()> Now;
    double Origin = 0;
    std::vector<std::string> TraceLines;
};

// The language-file key of a link message ("ReadOk", "SilentAtBlock", ...).
const char* LinkMessageName(TLinkMessageKey key);
