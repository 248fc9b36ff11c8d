// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CliParse.h"

#include <algorithm>

namespace
{
const TCliOption* FindOption(const TCliEntry& command, const std::string& name)
{
    // Names must match whole: "--form" finds nothing, with no prefix abbreviations.
    const auto found = std::find_if(command.Options.begin(), command.Options.end(),
                                    [&name](const TCliOption& option) { return name == option.Name; });
    return found == command.Options.end() ? nullptr : &*found;
}

// "--into --replace" lacks the value rather than naming a file "--replace"; "-" is standard input or output.
bool TakesNextAsValue(int left, char** next)
{
    // left counts the arguments after the option; *next[0] is the first character of the next
    // argument, so "--into -" takes "-" and "--into --replace" is refused.
    return left > 0 && (std::string(*next) == "-" || *next[0] != '-');
}

// --format takes one of the words the command's output comes in.
bool ValueAllowed(const TCliOption& option, const std::string& value)
{
    // Only a Format option has its value checked; other valued options take any text.
    return option.Value != TCliValue::Format || value == "text" || value == "json";
}
} // namespace

TCliParse ParseCliArgs(const TCliEntry& command, int count, char** arguments)
{
    TCliParse parse;
    bool optionsEnded = false;
    // The loop stops at the first problem, so later arguments are not looked at.
    for (int i = 0; i < count && parse.Problem.empty(); ++i) {
        const std::string argument = arguments[i];
        // After "--" every argument, "--help" included, is an operand.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            parse.Args.Operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            parse.Help = true;
        } else {
            // The split is at the first '=': "--into=a=b.dat" gives name "--into" and value
            // "a=b.dat"; with no '=' the name is the whole argument.
            const size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            const TCliOption* option = FindOption(command, name);
            if (!option) {
                parse.Problem = std::string(command.Name) + ": unknown option '" + name + "'";
                parse.Unknown = true;
            } else if (!option->ValueName && equals != std::string::npos) {
                parse.Problem = "option '" + name + "' takes no value";
            } else if (option->ValueName && equals == std::string::npos &&
                       !TakesNextAsValue(count - i - 1, arguments + i + 1)) {
                parse.Problem = "option '" + name + "' needs a value (" + option->ValueName + ")";
            } else {
                // ++i consumes the next argument, so the loop does not read it again as an
                // operand.
                const std::string value = !option->ValueName            ? std::string()
                                          : equals != std::string::npos ? argument.substr(equals + 1)
                                                                        : std::string(arguments[++i]);
                // A repeated option is appended each time; Values returns every occurrence, Value
                // the last.
                if (ValueAllowed(*option, value))
                    parse.Args.Options.emplace_back(name, value);
                else
                    parse.Problem = "option '" + name + "' takes text or json, not '" + value + "'";
            }
        }
    }
    return parse;
}
