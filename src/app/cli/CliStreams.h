// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input and output where a command reads or writes a file ("-"), and the check at the end that
// everything printed was written: a full disk, /dev/full or a closed pipe is a failure, not a success.
#pragma once

#include <cstdint>
#include <string>

// Reads standard input whole, keeping at most limit bytes in bytes and counting all of them in size (up to a
// ceiling far beyond any file a command reads, where it stops). False with the reason in error.
bool ReadStandardInput(size_t limit, std::string& bytes, uint64_t& size, std::string& error);
// Puts bytes on standard output, after everything the command printed there before: 0, or 1 after one line
// with the reason (none for a pipe whose reader has gone).
int WriteStandardOutput(const std::string& bytes);

// The text for standard output: a terminal gets the control characters of names escaped (a channel name may hold
// DEL and C1 controls), a file or a pipe every byte as it is, so that what a script keeps reads back the same.
std::string TerminalOutput(const std::string& text);
// Ignores SIGPIPE, so that writing into a closed pipe is an error the end of the command sees.
void PrepareStandardOutput();
// Flushes standard output; the command's status when that and every earlier write went through, otherwise 1
// after one line with the reason (none for a pipe whose reader left, as head(1) users expect).
int FinishStandardOutput(int status);
