// SPDX-License-Identifier: GPL-3.0-or-later
// The command line read against the command table: options as --opt=value or --opt value, "--" ending the
// options, "-" an operand (standard input or output), anything else that starts with "-" an option.
#pragma once

#include <string>

#include "app/cli/CliCommands.h"

struct TCliParse {
    TCliArgs Args;
    // --help or -h came before any "--".
    bool Help = false;
    // Why the arguments were refused; empty when they were not.
    std::string Problem;
    // The problem is an option the command does not know (its line is followed by the hint to --help, not by
    // the command's usage).
    bool Unknown = false;
};

TCliParse ParseCliArgs(const TCliEntry& command, int count, char** arguments);
