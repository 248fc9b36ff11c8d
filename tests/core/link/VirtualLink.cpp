// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualLink.h"

#include <algorithm>
#include <ostream>

#include "core/files/StartUp.h"
#include "core/link/ReadEngine.h"
#include "core/link/WriteEngine.h"
#include "core/model/Derivations.h"

void PrepareLinkState(TAppState& all, TModelCatalogue& list)
{
    // InitState gets a directory that does not exist.
    InitState(all, list, "/nonexistent/");
    PrepareFirstImage(all, list);
    all.ComPort = "COM3";
    // Cleared, so a test can see that a completed read sets it.
    all.Modified = false;
}

void FillRadioMemory(TRadioResponder& radio, const TAppState& all)
{
    // Bytes outside the overwritten ranges keep the prepared image's values.
    radio.Memory = all.Image;
    // Channel records and the FM memories: every byte of blocks 0 to 280 changes.
    for (int i = 0; i < 0x1190; ++i)
        radio.Memory[i] = static_cast<uint8_t>(i * 31 + 7);
    // The serial number area, beyond what the write sends.
    for (int i = kSerialNumber; i < kSerialNumber + 16; ++i)
        radio.Memory[i] = static_cast<uint8_t>(0xA0 + i % 16);
}

// Keyed by time and then an increasing sequence number, so events at the same time run in the
// order they were scheduled.
void TVirtualLink::Schedule(double at, std::function<void()> action)
{
    Events.emplace(std::make_pair(at, Sequence++), std::move(action));
}

void TVirtualLink::RunUntil(const std::function<bool()>& done, double limitMs)
{
    const double end = Clock + limitMs;
    // Events scheduled by a running action are picked up in the same loop if they fall within the
    // limit.
    while (!done() && !Events.empty() && Events.begin()->first.first <= end) {
        auto node = Events.extract(Events.begin());
        // The clock jumps straight to each event's time; nothing runs in between.
        Clock = node.key().first;
        node.mapped()();
    }
    // On success the clock stays at the event that met the condition; otherwise it moves to the
    // limit, and max keeps it from going backwards.
    if (!done())
        Clock = std::max(Clock, end);
}

void TVirtualLink::RunFor(double ms)
{
    RunUntil([] { return false; }, ms);
}

bool TVirtualLink::OpenPort(std::string& reason)
{
    // Counts every attempt, failed ones too.
    ++OpenCount;
    if (FailOpen) {
        reason = FailReason;
        return false;
    }
    PortOpen = true;
    return true;
}

void TVirtualLink::ClosePort()
{
    PortOpen = false;
    // Bumping both epochs makes every pending send, arrival and delivery from the old port do
    // nothing.
    ++PortEpoch;
    ++SendEpoch;
}

void TVirtualLink::DiscardBuffers()
{
    // Only frames still waiting out their 20 ms pacing are dropped; frames already on the wire and
    // the radio's replies still arrive.
    ++SendEpoch;
}

// 20 ms pacing, then the write; a pseudo-terminal or driver takes the bytes at once, so the output has
// drained right after the write while the bytes still spend their wire time on the line.
bool TVirtualLink::Send(const TFrame& frame, int, int)
{
    // Nothing is scheduled on a closed port.
    if (!PortOpen)
        return false;
    const unsigned sendEpoch = SendEpoch;
    const unsigned portEpoch = PortEpoch;
    // Both epochs are captured now and compared when the event fires, so a close or discard in
    // between cancels this frame.
    Schedule(Clock + 20, [this, frame, sendEpoch, portEpoch] {
        if (sendEpoch != SendEpoch || portEpoch != PortEpoch)
            return;
        Sent.push_back({Clock, frame});
        // The frame reaches the radio after its wire time of ByteMs per byte; DropFrame is asked
        // only at arrival, so a dropped frame still shows in Sent.
        Schedule(Clock + ByteMs * frame.size(), [this, frame, portEpoch] {
            if (portEpoch == PortEpoch && !(DropFrame && DropFrame(frame)))
                RadioReceives(frame);
        });
        // Called right after the frame is recorded, before its wire time has passed.
        Engine->OnSent();
    });
    return true;
}

void TVirtualLink::RadioReceives(const TFrame& frame)
{
    TSimOutput out = Radio.Receive(frame);
    for (TSimPiece& piece : out.Pieces) {
        // A piece starts when the radio's line is free, so pieces queue back to back: with the
        // line busy until time T, a piece of n bytes ends at T + n × ByteMs.
        const double start = std::max(Clock, RadioSendsUntil);
        RadioSendsUntil = start + ByteMs * piece.Bytes.size();
        const unsigned portEpoch = PortEpoch;
        Schedule(RadioSendsUntil, [this, bytes = std::move(piece.Bytes), portEpoch] {
            if (portEpoch == PortEpoch)
                Deliver(bytes);
        });
    }
    if (out.LineError) {
        // Scheduled at the current time, so it runs after events already queued for that same
        // moment.
        Schedule(Clock, [this, gone = out.Vanished] {
            // A radio that vanished takes its device with it: the port closes and cannot be opened again.
            if (gone) {
                ClosePort();
                FailOpen = true;
                FailReason = "No such file or directory";
            }
            Engine->OnLineError();
        });
    }
}

void TVirtualLink::Deliver(std::vector<uint8_t> bytes)
{
    // Bytes that arrive after the port closed are dropped.
    if (PortOpen)
        Engine->OnBytes(bytes);
}

void TVirtualLink::StartTimer(TLinkTimer id, int intervalMs)
{
    TTimer& timer = Timers[static_cast<int>(id)];
    // Starting a running timer keeps its first deadline.
    if (timer.Running)
        return;
    timer.Running = true;
    // The generation lets a stopped-and-restarted timer ignore the event from its earlier start.
    const unsigned generation = ++timer.Generation;
    Schedule(Clock + intervalMs, [this, id, generation] {
        TTimer& t = Timers[static_cast<int>(id)];
        if (!t.Running || t.Generation != generation)
            return;
        t.Running = false;
        Engine->OnTimer(id);
    });
}

void TVirtualLink::StopTimer(TLinkTimer id)
{
    TTimer& timer = Timers[static_cast<int>(id)];
    timer.Running = false;
    ++timer.Generation;
}

std::vector<TFrame> TVirtualLink::SentFrames() const
{
    std::vector<TFrame> frames;
    for (const TSent& sent : Sent)
        frames.push_back(sent.Bytes);
    return frames;
}

void TLinkRecorder::Progress(int position, int maximum)
{
    ProgressPosition = position;
    ProgressMaximum = maximum;
    // The peak keeps the highest position reached, even if a restart moves progress back.
    ProgressPeak = std::max(ProgressPeak, position);
}

void TLinkRecorder::ShowMessage(const TLinkMessage& message)
{
    Messages.push_back(message);
    if (OnMessage)
        OnMessage(message);
}

bool TLinkRecorder::Ask(const TLinkMessage& message, TQuestion question)
{
    // Every question is recorded; the reply comes from the Answer callback.
    Questions.emplace_back(message, question);
    return Answer(message, question);
}

std::vector<TLinkMessageKey> TLinkRecorder::MessageKeys() const
{
    std::vector<TLinkMessageKey> keys;
    for (const TLinkMessage& message : Messages)
        keys.push_back(message.Key);
    return keys;
}

// Makes Google Test print a message key as its text in failure output.
void PrintTo(TLinkMessageKey key, std::ostream* out)
{
    *out << '"' << TMessageTexts().LinkText(key) << '"';
}

TVirtualTransfer::TVirtualTransfer()
{
    PrepareLinkState(All, List);
    FillRadioMemory(Radio, All);
}

TTransferEngine& TVirtualTransfer::Start(bool write, const TMessageTexts& language, TLinkTrace* trace)
{
    if (write)
        Engine = std::make_unique<TWriteEngine>(All, List, language, Link, Recorder);
    else
        Engine = std::make_unique<TReadEngine>(All, List, language, Link, Recorder);
    // Fixed letter source, as in the read fixture.
    Engine->RandomLetter = [] { return 2; };
    // The trace is set before Open, so the opening is already recorded.
    Engine->Trace = trace;
    Link.Attach(*Engine);
    Engine->Open();
    // Waits up to 1 s of virtual time for the port, then presses Ok.
    Link.RunUntil([this] { return Link.IsPortOpen(); }, 1000);
    Engine->Start();
    return *Engine;
}
