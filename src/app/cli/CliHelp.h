// SPDX-License-Identifier: GPL-3.0-or-later
// What qbh52-cli prints about itself, made from the command table: the overview of every command, one command's
// help with its options, wrapped to 80 columns, and the completion scripts of bash, zsh and fish.
#pragma once

#include <string>

#include "app/cli/CliCommands.h"

// "qbh52-cli new [--force] OUT.dat".
std::string UsageLine(const TCliEntry& command);
// Every command with what it does.
std::string Overview();
// The usage, what the command does and every option it takes.
std::string CommandHelp(const TCliEntry& command);
// The completion script for shell ("bash", "zsh", "fish"); empty for another shell.
std::string CompletionScript(const std::string& shell);
