// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CliLink.h"

#include <QTimer>
#include <algorithm>
#include <clocale>
#include <iostream>
#include <unistd.h>

#include "core/files/StartUp.h"

std::optional<TLinkArgs> ParseLinkArgs(const TCliArgs& args, bool write)
{
    TLinkArgs parsed{args.Values("--port"), {}, args.Has("--force"), args.Has("--verify"), args.Has("--dry-run")};
    // Exactly one operand; no port only with --dry-run; a read (write false) refuses a second
    // --port.
    if (args.Operands.size() != 1 || (parsed.Ports.empty() && !parsed.DryRun) || (!write && parsed.Ports.size() > 1))
        return std::nullopt;
    parsed.File = args.Operands[0];
    return parsed;
}

void TCliObserver::Progress(int position, int maximum)
{
    // Shown starts at -1, so the first position always prints; a repeated position prints nothing,
    // and after the transfer ends nothing prints.
    if (!ShowProgress || position == Shown || Ended)
        return;
    Shown = position;
    // The carriage return moves back to the start of the line, so each count overwrites the one
    // before.
    std::cerr << "\r" << Verb << ": " << position << "/" << maximum << std::flush;
}

void TCliObserver::ShowMessage(const TLinkMessage& message)
{
    // Success messages end the transfer too but leave Error empty; of several failures the first
    // is kept.
    if (!IsLinkSuccess(message.Key) && Error.empty())
        Error = message.Text;
    Stop();
}

bool TCliObserver::Ask(const TLinkMessage& message, TQuestion)
{
    // Without --force the question is answered no and its text becomes the error; with it the
    // answer is yes and no error is set.
    if (!Force && Error.empty())
        Error = message.Text + " (--force writes anyway)";
    return Force;
}

void TCliObserver::Stop()
{
    // std::exchange makes Over run only on the first Stop, though ShowMessage and Finish may both
    // call it.
    if (std::exchange(Ended, true))
        return;
    Over();
}

TEventLoop::TEventLoop() : App(Argc, Argv)
{
    // The body runs after App is built, so this numeric locale is the one in force for the
    // commands.
    std::setlocale(LC_NUMERIC, "C");
}

TCliPort::TCliPort(TAppState& all, const char* verb, bool force, bool progress, std::function<void()> over)
    : All(all), Observer(verb, force, progress && isatty(STDERR_FILENO) == 1, std::move(over)), Ports(all),
      Serial(all, Ports)
{
}

std::string TCliPort::Failure() const
{
    return Observer.Error.empty() ? gLanguage.ComError : Observer.Error;
}

std::string OnOneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TCliPort& TCliLink::AddPort(TAppState& all, const std::string& port, const char* verb, bool force, bool progress)
{
    all.ComPort = port;
    // The callback holds this; the port it is given to is owned by this TCliLink's Ports.
    Ports.push_back(std::make_unique<TCliPort>(all, verb, force, progress, [this] { PortOver(); }));
    return *Ports.back();
}

// The windows open their engines the same way: the port opens when the window shows, then Ok.
void TCliLink::Run(const std::vector<std::pair<TCliPort*, TTransferEngine*>>& transfers)
{
    // Running counts the transfers not yet over; PortOver counts it down.
    Running = transfers.size();
    for (const auto& [port, engine] : transfers) {
        port->Serial.SetEngine(engine);
        engine->Open();
        engine->Start();
    }
    if (Running > 0)
        QCoreApplication::exec();
    bool showed = false;
    for (const auto& [port, engine] : transfers) {
        // Every engine is cancelled and detached after the loop, including those that ended.
        engine->Cancel();
        port->Serial.SetEngine(nullptr);
        showed = showed || port->Observer.ShowedProgress();
    }
    // One line break ends the rewritten progress line, so later output starts on a fresh line.
    if (showed)
        std::cerr << "\n";
}

// The engine goes on with what follows its last message (the read replaces the image) before the loop ends.
void TCliLink::PortOver()
{
    // The guard keeps a later call from wrapping the unsigned count below zero: with two ports the
    // first call goes 2 to 1, the second 1 to 0 and posts the exit.
    if (Running > 0 && --Running == 0)
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}
