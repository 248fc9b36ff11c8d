// SPDX-License-Identifier: GPL-3.0-or-later
// The trace of short sessions on the virtual clock, line for line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "VirtualLink.h"
#include "core/link/LinkTrace.h"
#include "core/link/ReadEngine.h"
#include "core/link/WriteEngine.h"

namespace
{

// One traced session: whether it writes or reads, faults set on the radio or link before the
// engine starts, the steps taken after Ok, and the exact trace lines expected.
struct TTraceCase {
    const char* Name;
    bool Write;
    std::function<void(TRadioResponder&, TVirtualLink&)> Arrange;
    // Runs once the Ok button was pressed, until the session is over.
    std::function<void(TVirtualLink&, TLinkRecorder&)> Run;
    std::vector<std::string> Lines;
};

// Each case gets a fresh transfer, so no fault or clock time carries over from the case before it.
std::vector<std::string> TraceOf(const TTraceCase& c)
{
    TVirtualTransfer transfer;
    // Arrange runs before Start, so a fault is already in place when the first frame goes out.
    c.Arrange(transfer.Radio, transfer.Link);
    // The trace stamps lines with the link's virtual clock, so the times in the expected lines
    // repeat exactly on every run.
    TLinkTrace trace([&transfer] { return transfer.Link.Now(); });
    const TMessageTexts language;
    TTransferEngine& engine = transfer.Start(c.Write, language, &trace);
    c.Run(transfer.Link, transfer.Recorder);
    engine.Cancel();
    return trace.Lines();
}

void RunToMessage(TVirtualLink& link, TLinkRecorder& recorder)
{
    // Stops at the first message shown, or after 60 s of virtual time; in the expected traces the
    // close line carries the same time as the end line.
    link.RunUntil([&] { return !recorder.Messages.empty(); }, 60000);
}

TEST(LinkTrace, ShortSessionsLineForLine)
{
    const std::vector<TTraceCase> cases{
        {"an identification without its P",
         false,
         [](TRadioResponder& r, TVirtualLink&) { r.Faults.WrongIdent = true; },
         RunToMessage,
         {
             "     50.0 open COM3",
             "    570.0 > 8 50 52 4F 47 52 41 4D 61 |PROGRAMa|",
             "    590.6 < 1 06 |.|",
             "    790.0 > 8 50 52 4F 47 52 41 4D 63 |PROGRAMc|",
             "    810.6 < 1 06 |.|",
             "    830.6 > 1 02 |.|",
             "    851.3 < 8 06 50 4C 50 34 37 00 FF |.PLP47..|",
             "    851.3 end WrongIdent: The radio on COM3 identified itself with 06 50 4C 50 34 37 00 FF, which does "
             "not start with \"P\" (50): another model, or a cable that adds bytes. Switch the radio off and on again "
             "and retry.",
             "    851.3 close",
         }},
        {"no identification",
         false,
         [](TRadioResponder&, TVirtualLink& l) { l.DropFrame = [](const TFrame& f) { return f == TFrame{0x02}; }; },
         RunToMessage,
         {
             "     50.0 open COM3",
             "    570.0 > 8 50 52 4F 47 52 41 4D 61 |PROGRAMa|",
             "    590.6 < 1 06 |.|",
             "    790.0 > 8 50 52 4F 47 52 41 4D 63 |PROGRAMc|",
             "    810.6 < 1 06 |.|",
             "    830.6 > 1 02 |.|",
             "   2330.6 time-out handshake",
             "   4830.6 end NoIdentAnswer: The radio on COM3 accepted the handshake but did not identify itself. "
             "Switch the radio off and on again and retry.",
             "   4830.6 close",
         }},
        {"a write whose line fails in the wake-up gap",
         true,
         [](TRadioResponder&, TVirtualLink&) {},
         [](TVirtualLink& link, TLinkRecorder&) {
             // In the expected trace the timer is already running at 570.0, when the first frame
             // went out, so after the further 100 ms the error lands at 670.0.
             link.RunUntil([&] { return link.TimerRunning(TLinkTimer::XTimer); }, 5000);
             link.RunFor(100);
             // As the serial adapter does: the port is closed, then the engine hears of the error.
             link.ClosePort();
             // The port is already closed when the error arrives, so the expected trace ends with
             // the end line and no close line.
             link.RaiseLineError();
         },
         {
             "     50.0 open COM3",
             "    570.0 > 8 50 52 4F 47 52 41 4D 61 |PROGRAMa|",
             "    590.6 < 1 06 |.|",
             "    670.0 line error",
             "    670.0 end PortLost: The port COM3 went away during the transfer: the cable was pulled or the USB "
             "adapter reset. Plug it in again, check that it is still COM3, and retry.",
         }},
    };
    for (const TTraceCase& c : cases) {
        // Names the failing case in the assertion output.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TraceOf(c), c.Lines);
    }
}

TEST(LinkTrace, TheTextHoldsEveryLineEndedByABreak)
{
    // The lambda captures now by reference, so each later assignment moves the trace's clock.
    // Times print relative to this first value: 1012.25 gives 12.3 and 2500 gives 1500.0.
    double now = 1000;
    TLinkTrace trace([&now] { return now; });
    now = 1012.25;
    // Printed as the byte count, the bytes in hex, then the printable text between bars: 0x45
    // shows as E.
    trace.Sent(std::vector<uint8_t>{0x45});
    now = 2500;
    trace.PortClosed();
    EXPECT_EQ(trace.Text(), "     12.3 > 1 45 |E|\n   1500.0 close\n");
}

} // namespace
