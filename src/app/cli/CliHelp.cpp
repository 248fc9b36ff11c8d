// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CliHelp.h"

#include <iostream>

namespace
{
constexpr size_t kWidth = 80;
constexpr const char* kProgram = "qbh52-cli";

// text in lines of at most kWidth columns (a longer word stands alone), the first after first, the others
// after indent spaces.
std::string Wrapped(const std::string& text, const std::string& first, size_t indent)
{
    std::string out = first;
    size_t column = first.size();
    // lineEmpty starts true even when first is not empty, so the first word follows first with no
    // space and is never pushed to a new line; any word wider than the line stays alone on its
    // line.
    bool lineEmpty = true;
    size_t start = 0;
    while (start < text.size()) {
        // With no further space find gives npos, clamped to the text's end; start then passes the
        // end and the loop stops. Runs of spaces give empty words, which are skipped, so they
        // never reach the output.
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        // A break comes only when the space and the word would pass kWidth: at column 75 a
        // 4-letter word ends at 80 and stays, a 5-letter word would reach 81 and moves to the next
        // line.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        out += (lineEmpty ? "" : " ") + word;
        column += (lineEmpty ? 0 : 1) + word.size();
        lineEmpty = false;
    }
    // An empty text still yields first and a newline.
    return out + "\n";
}

std::string OptionUsage(const TCliOption& option)
{
    return std::string(option.Name) + (option.ValueName ? std::string(" ") + option.ValueName : "");
}

// What a shell offers for each kind of value: its name in the scripts, a fixed list of words or the suffix of
// the files it names (a port: the names and devices 'ports' prints).
struct TValueKind {
    TCliValue Value;
    const char* Name;
    const char* Words;
    const char* Suffix;
};
// Each Name becomes a case label in the bash script, so the names must differ; TCliValue::None has
// no entry.
constexpr TValueKind kValueKinds[] = {
    {TCliValue::DataFile, "dat", nullptr, "dat"},        {TCliValue::CsvFile, "csv", nullptr, "csv"},
    {TCliValue::PdfFile, "pdf", nullptr, "pdf"},         {TCliValue::Port, "port", nullptr, nullptr},
    {TCliValue::Format, "format", "text json", nullptr}, {TCliValue::Shell, "shell", "bash zsh fish", nullptr},
    {TCliValue::Text, "text", nullptr, nullptr},
};

const TValueKind& KindOf(TCliValue value)
{
    for (const TValueKind& kind : kValueKinds)
        if (kind.Value == value)
            return kind;
    // A value with no entry, such as TCliValue::None, gets the last entry, Text: no words and no
    // suffix, so no shell offers anything for it.
    return kValueKinds[std::size(kValueKinds) - 1];
}

const char* FixedWords(TCliValue value)
{
    return KindOf(value).Words;
}

const char* FileSuffix(TCliValue value)
{
    return KindOf(value).Suffix;
}

const char* KindName(TCliValue value)
{
    return KindOf(value).Name;
}

std::string CommandNames()
{
    std::string names;
    for (const TCliEntry& command : CliCommandTable())
        names += std::string(names.empty() ? "" : " ") + command.Name;
    return names;
}

// bash: what each kind of value offers, which options take a value of which kind, and per command its options
// and the kinds of its operands (the last one for any further operands).
std::string BashValues()
{
    std::string cases;
    for (const TValueKind& kind : kValueKinds) {
        const TCliValue value = kind.Value;
        std::string offer;
        // Text offers nothing; its name falls through to the script's *) case, which empties
        // COMPREPLY.
        if (value == TCliValue::Text)
            continue;
        // Words are checked before suffixes; of the remaining kinds only Port has neither, so the
        // last branch asks qbh52-cli ports for the names at completion time.
        if (const char* words = FixedWords(value))
            offer = std::string("COMPREPLY=($(compgen -W '") + words + "' -- \"$2\"))";
        else if (const char* suffix = FileSuffix(value))
            offer = std::string("compopt -o filenames 2>/dev/null\n        COMPREPLY=($(compgen -f -X '!*.") + suffix +
                    "' -- \"$2\") $(compgen -d -- \"$2\"))";
        else
            offer = std::string("COMPREPLY=($(compgen -W \"$(") + kProgram + " ports 2>/dev/null)\" -- \"$2\"))";
        cases += std::string("    ") + kind.Name + ")\n        " + offer + " ;;\n";
    }
    return "_qbh52_cli_value()\n{\n    case $1 in\n" + cases + "    *) COMPREPLY=() ;;\n    esac\n}\n";
}

std::string BashScript()
{
    std::string optionKinds;
    std::string commands;
    for (const TCliEntry& command : CliCommandTable()) {
        // --help is offered for every command, whatever its options.
        std::string options = "--help";
        for (const TCliOption& option : command.Options) {
            options += std::string(" ") + option.Name;
            const std::string kind = std::string("    ") + option.Name + ") echo " + KindName(option.Value) + " ;;\n";
            // Only options with a value get a case line, so the function echoes nothing for a
            // switch; the find keeps an option shared by several commands to one line, and when
            // two commands give one name different kinds, bash's case takes the line of the
            // command listed first.
            if (option.ValueName && optionKinds.find(kind) == std::string::npos)
                optionKinds += kind;
        }
        std::string kinds;
        for (const TCliValue value : command.Operands)
            kinds += std::string(kinds.empty() ? "" : " ") + KindName(value);
        commands += std::string("    ") + command.Name + ") options='" + options + "' kinds=(" + kinds + ") ;;\n";
    }
    // In the script the word at position 1 is the command; after an option that takes a value the
    // word is completed as that kind; a word starting with - is completed from the command's
    // options; otherwise the operands before the cursor are counted, skipping option values given
    // apart or after '=', and a lone - counts as an operand since -?* needs a second character.
    // Past the last kind the count is held at it.
    return std::string("# bash completion for ") + kProgram + ", made from its command table by '" + kProgram +
           " completion bash'.\n" + BashValues() +
           "# The kind of value an option takes; nothing for a switch.\n_qbh52_cli_option_kind()\n{\n"
           "    case $1 in\n" +
           optionKinds +
           "    esac\n}\n"
           "_qbh52_cli()\n{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options kinds kind i operand=0\n"
           "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
           "        COMPREPLY=($(compgen -W '" +
           CommandNames() +
           " --help --version' -- \"$cur\"))\n        return\n    fi\n"
           "    case ${COMP_WORDS[1]} in\n" +
           commands +
           "    *) return ;;\n    esac\n"
           "    # bash splits --option=value at the '='.\n"
           "    [[ $cur == = ]] && cur=\n"
           "    [[ $prev == = ]] && prev=${COMP_WORDS[COMP_CWORD-2]}\n"
           "    kind=$(_qbh52_cli_option_kind \"$prev\")\n"
           "    if [[ -n $kind ]]; then\n"
           "        _qbh52_cli_value \"$kind\" \"$cur\"\n        return\n    fi\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n        return\n    fi\n"
           "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
           "        case ${COMP_WORDS[i]} in\n"
           "        = | --) ;;\n"
           "        -?*) [[ -n $(_qbh52_cli_option_kind \"${COMP_WORDS[i]}\") && ${COMP_WORDS[i+1]} != = ]] && "
           "((i++)) ;;\n"
           "        *) [[ ${COMP_WORDS[i-1]} == = ]] || ((operand++)) ;;\n"
           "        esac\n    done\n"
           "    ((${#kinds[@]})) || return\n"
           "    ((operand < ${#kinds[@]})) || operand=$((${#kinds[@]} - 1))\n"
           "    _qbh52_cli_value \"${kinds[operand]}\" \"$cur\"\n"
           "}\ncomplete -F _qbh52_cli " +
           kProgram + "\n";
}

// zsh and fish take the texts in single quotes.
std::string SingleQuoted(const std::string& text, const std::string& escaped)
{
    std::string quoted;
    for (const char c : text) {
        // A quote becomes '\'' (the quoted text closed, an escaped quote, a new quote opened);
        // each character in escaped gets a backslash, as ':' in zsh's name:description pairs and
        // '[', ']' and ':' in _arguments specs.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += (escaped.find(c) != std::string::npos ? "\\" : "") + std::string(1, c);
    }
    return quoted;
}

std::string ZshValue(TCliValue value)
{
    if (const char* words = FixedWords(value))
        return std::string("(") + words + ")";
    // The (-.) glob qualifier keeps regular files, following symbolic links, so directories are
    // not offered as files.
    if (const char* suffix = FileSuffix(value))
        return std::string("_files -g \"*.") + suffix + "(-.)\"";
    if (value == TCliValue::Port)
        return "_qbh52_cli_ports";
    // A single space tells _arguments that a value follows with nothing to offer for it.
    return " ";
}

std::string ZshScript()
{
    std::string script = std::string("#compdef ") + kProgram + "\n# zsh completion for " + kProgram +
                         ", made from its command table by '" + kProgram +
                         " completion zsh'.\n"
                         "_qbh52_cli_ports() {\n    compadd -- ${=\"$(" +
                         kProgram +
                         " ports 2>/dev/null)\"}\n}\n"
                         "_qbh52_cli() {\n    if (( CURRENT == 2 )); then\n        local -a commands\n"
                         "        commands=(\n";
    for (const TCliEntry& command : CliCommandTable())
        script += std::string("            '") + command.Name + ":" + SingleQuoted(command.Summary, ":") + "'\n";
    // After the command word, words is shifted and CURRENT lowered, so _arguments sees the command
    // as if it were the program and counts operands from 1.
    script += "        )\n        _describe command commands\n        return\n    fi\n"
              "    local command=$words[2]\n    shift words\n    (( CURRENT-- ))\n    case $command in\n";
    for (const TCliEntry& command : CliCommandTable()) {
        // -S stops option parsing at --; the brace pair expands to specs for -h and --help, and
        // '(- *)' rules out every other option and operand after either.
        script += std::string("    ") + command.Name + ")\n        _arguments -S '(- *)'{-h,--help}'[show the help]'";
        for (const TCliOption& option : command.Options) {
            const std::string help = SingleQuoted(option.Help, "[]:");
            // The leading * lets an option repeat and the = accepts both --opt=value and --opt
            // value; a switch gets neither the = nor a value part.
            script += std::string(" '*") + option.Name + (option.ValueName ? "=" : "") + "[" + help + "]" +
                      (option.ValueName ? std::string(":") + option.ValueName + ":" + ZshValue(option.Value) : "") +
                      "'";
        }
        // Operands are numbered from 1 except the last, which becomes * and takes every further
        // operand; a command with one operand gets only the * spec.
        for (size_t i = 0; i < command.Operands.size(); ++i)
            script += " '" + (i + 1 == command.Operands.size() ? std::string("*") : std::to_string(i + 1)) + ":" +
                      "operand:" + ZshValue(command.Operands[i]) + "'";
        script += "\n        ;;\n";
    }
    return script + "    esac\n}\n_qbh52_cli \"$@\"\n";
}

std::string FishValue(TCliValue value)
{
    if (const char* words = FixedWords(value))
        return std::string(" -a '") + words + "'";
    if (const char* suffix = FileSuffix(value))
        return std::string(" -k -a '(__fish_complete_suffix .") + suffix + ")'";
    if (value == TCliValue::Port)
        return std::string(" -a '(") + kProgram + " ports 2>/dev/null | string split \" \")'";
    return "";
}

std::string FishScript()
{
    const std::string complete = std::string("complete -c ") + kProgram;
    // -f turns off fish's default file names, so files are offered only where a suffix kind asks
    // for them.
    std::string script = std::string("# fish completion for ") + kProgram + ", made from its command table by '" +
                         kProgram + " completion fish'.\n" + complete + " -f\n";
    for (const TCliEntry& command : CliCommandTable())
        script += complete + " -n __fish_use_subcommand -a " + command.Name + " -d '" +
                  SingleQuoted(command.Summary, "") + "'\n";
    for (const TCliEntry& command : CliCommandTable()) {
        const std::string when = std::string(" -n '__fish_seen_subcommand_from ") + command.Name + "'";
        for (const TCliOption& option : command.Options)
            script += complete + when + " -l " + std::string(option.Name).substr(2) +
                      (option.ValueName ? " -x" + FishValue(option.Value) : "") + " -d '" +
                      SingleQuoted(option.Help, "") + "'\n";
        // Operand lines carry no position, so fish offers every operand kind of the command at
        // each operand; kinds with nothing to offer are left out.
        for (const TCliValue value : command.Operands)
            if (!FishValue(value).empty())
                script += complete + when + FishValue(value) + "\n";
    }
    return script;
}
} // namespace

std::string UsageLine(const TCliEntry& command)
{
    // Without arguments the usage ends at the command name, with no trailing space.
    return std::string(kProgram) + " " + command.Name + (*command.Arguments ? " " : "") + command.Arguments;
}

std::string Overview()
{
    std::string text = "usage:\n";
    for (const TCliEntry& command : CliCommandTable())
        text += Wrapped(UsageLine(command), "  ", 8) + Wrapped(command.Summary, "      ", 6);
    return text + "  qbh52-cli COMMAND --help\n  qbh52-cli --version\n" +
           Wrapped("A file name \"-\" stands for the standard input or output; \"--\" ends the options, so that a "
                   "file name may start with \"-\" after it. --opt=value and --opt value are the same.",
                   "", 0);
}

std::string CommandHelp(const TCliEntry& command)
{
    std::string text = Wrapped(UsageLine(command), "usage: ", 11) + Wrapped(command.Summary, "", 0) + "options:\n";
    // The help column sits 4 past the widest option usage, at least at 14, which leaves the
    // 12-character "  -h, --help" two spaces of padding; a widest "--port PORT" (11) puts help at
    // column 15 and pads "  --force" with 6 spaces. Every head is at most width + 2 long, so the
    // padding count never wraps below zero.
    size_t width = 10;
    for (const TCliOption& option : command.Options)
        width = std::max(width, OptionUsage(option).size());
    for (const TCliOption& option : command.Options) {
        const std::string head = "  " + OptionUsage(option);
        text += Wrapped(option.Help, head + std::string(width + 4 - head.size(), ' '), width + 4);
    }
    const std::string help = "  -h, --help";
    return text + Wrapped("Shows this help.", help + std::string(width + 4 - help.size(), ' '), width + 4);
}

std::string CompletionScript(const std::string& shell)
{
    if (shell == "bash")
        return BashScript();
    if (shell == "zsh")
        return ZshScript();
    // Any other shell name gives an empty script, which CmdCompletion reports as a usage error.
    return shell == "fish" ? FishScript() : std::string();
}

int CmdCompletion(const TCliArgs& args)
{
    // Zero or several operands also give an empty script and the same usage error, exit status 2.
    const std::string script = args.Operands.size() == 1 ? CompletionScript(args.Operands[0]) : std::string();
    if (script.empty())
        return CliUsage("completion", "completion needs one of the shells bash, zsh and fish");
    std::cout << script;
    return 0;
}
