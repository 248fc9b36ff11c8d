// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CliStreams.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <unistd.h>

#include "app/cli/CliCommands.h"
#include "core/files/SafeFile.h"
#include "core/model/FormatText.h"

namespace
{
// Beyond this standard input is no longer counted: the command has long known that it is too much.
constexpr uint64_t kCountCeiling = 256u * 1024 * 1024;

// True when standard output is a pipe whose reader has gone: the error a write after the flush would get.
bool ReaderGone()
{
    pollfd out{STDOUT_FILENO, 0, 0};
    return poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0;
}

// Exit status 1, with the reason unless the reader of the pipe has gone.
int OutputFailure(int reason)
{
    if (reason == EPIPE)
        return 1;
    return CliFail("Cannot write the standard output. " +
                   (reason != 0 ? SystemErrorText(reason) : std::string("A write failed.")));
}
} // namespace

bool ReadStandardInput(size_t limit, std::string& bytes, uint64_t& size, std::string& error)
{
    bytes.clear();
    size = 0;
    char buffer[65536];
    while (size < kCountCeiling) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "Cannot read the standard input. " + SystemErrorText(errno);
            return false;
        }
        if (got == 0)
            break;
        const size_t room = limit > bytes.size() ? limit - bytes.size() : 0;
        bytes.append(buffer, std::min(room, static_cast<size_t>(got)));
        size += static_cast<uint64_t>(got);
    }
    return true;
}

int WriteStandardOutput(const std::string& bytes)
{
    // Written at once rather than through the stream's buffer, so that a failure is seen with its reason.
    std::cout.flush();
    std::fflush(stdout);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return OutputFailure(errno);
        written += static_cast<size_t>(put);
    }
    return 0;
}

std::string TerminalOutput(const std::string& text)
{
    return isatty(STDOUT_FILENO) == 1 ? TerminalText(text) : text;
}

void PrepareStandardOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
}

int FinishStandardOutput(int status)
{
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;
    if (flushed && !std::ferror(stdout) && !std::cout.fail())
        return status;
    return OutputFailure(reason == 0 && ReaderGone() ? EPIPE : reason);
}
