// SPDX-License-Identifier: GPL-3.0-or-later
// Comma- (or tab-) separated text as RFC 4180 has it.
#include "core/model/CsvText.h"

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Walks the text once, record by record, counting lines as it goes.
class TCsvReader
{
  public:
    TCsvReader(std::string_view text, char separator, const TCsvTexts& texts)
        : Text(text), Separator(separator), Texts(texts)
    {
    }

    // Drops a leading byte-order mark, refuses the whole text if any NUL byte appears, then reads
    // records until the text ends; on any failure no records are returned, only the error.
    TCsvParse Parse()
    {
        TCsvParse parse;
        if (Text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            At = kByteOrderMark.size();
        if (Text.find('\0') != std::string_view::npos) {
            parse.Error = FormatText(Texts.NulByte, {std::to_string(LineOf(Text.find('\0')))});
            return parse;
        }
        while (At < Text.size()) {
            const int line = Line;
            // The line number is taken before skipping, so each record carries the line it starts
            // on even after blank or comment lines.
            if (SkipsLine()) {
                SkipLine();
                continue;
            }
            TCsvRecord record{line, {}};
            if (!ReadRecord(record.Fields)) {
                parse.Error = FormatText(Texts.QuoteOpen, {std::to_string(line)});
                parse.Records.clear();
                return parse;
            }
            parse.Records.push_back(std::move(record));
        }
        return parse;
    }

  private:
    bool AtLineEnd() const
    {
        // A lone CR is not a line end, so "a\rb" stays one field holding the CR.
        return Text[At] == '\n' || (Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n');
    }

    // A line with nothing on it (spaces aside) or a comment.
    bool SkipsLine() const
    {
        size_t i = At;
        while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t'))
            ++i;
        // Only a '#' in the very first column makes a comment; a line of spaces and tabs counts as
        // blank.
        return i >= Text.size() || Text[i] == '\n' || Text[i] == '\r' || Text[At] == '#';
    }

    void SkipLine()
    {
        while (At < Text.size() && Text[At] != '\n')
            ++At;
        EndLine();
    }

    void EndLine()
    {
        // Line only advances when a newline was actually consumed, so a last line without a break
        // keeps its number.
        if (At < Text.size()) {
            ++At;
            ++Line;
        }
    }

    bool ReadRecord(std::vector<std::string>& fields)
    {
        std::string field;
        while (true) {
            // A quote opens a quoted field only as the field's first character; a quote anywhere
            // else is kept as plain text.
            if (At < Text.size() && Text[At] == '"') {
                if (!ReadQuoted(field))
                    return false;
            }
            while (At < Text.size() && Text[At] != Separator && !AtLineEnd())
                field += Text[At++];
            fields.push_back(std::move(field));
            field.clear();
            // Text ending right after a separator still yields a last empty field: "a," gives "a"
            // and "".
            if (At >= Text.size())
                return true;
            if (Text[At] == Separator) {
                ++At;
                continue;
            }
            // AtLineEnd has already checked that a CR is followed by LF, so stepping two skips the
            // whole CRLF.
            At += Text[At] == '\r' ? 2 : 1;
            ++Line;
            return true;
        }
    }

    // After the closing quote, anything up to the separator joins the field as it stands.
    bool ReadQuoted(std::string& field)
    {
        ++At;
        while (At < Text.size()) {
            const char c = Text[At++];
            if (c == '"') {
                // A doubled quote inside the field is one literal quote; a single one closes the
                // field.
                if (At < Text.size() && Text[At] == '"') {
                    field += '"';
                    ++At;
                    continue;
                }
                return true;
            }
            // Line breaks inside quotes are counted so that later records report their true line.
            if (c == '\n')
                ++Line;
            field += c;
        }
        // The text ended before a closing quote.
        return false;
    }

    int LineOf(size_t position) const
    {
        // Counts from 1, adding one per LF before position; the byte-order mark does not change
        // the count.
        int line = 1;
        for (size_t i = 0; i < position; ++i)
            line += Text[i] == '\n' ? 1 : 0;
        return line;
    }

    std::string_view Text;
    char Separator;
    const TCsvTexts& Texts;
    size_t At = 0;
    int Line = 1;
};

bool NeedsQuotes(const std::string& field, char separator)
{
    // For example, say "hi" becomes "say ""hi""" on output.
    return field.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}
} // namespace

TCsvParse ParseCsv(std::string_view text, char separator, const TCsvTexts& texts)
{
    return TCsvReader(text, separator, texts).Parse();
}

char GuessSeparator(std::string_view text)
{
    // Without any LF the whole text counts as the first line.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

std::string CsvLine(const std::vector<std::string>& fields, char separator)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += separator;
        if (!NeedsQuotes(fields[i], separator)) {
            line += fields[i];
            continue;
        }
        line += '"';
        for (const char c : fields[i]) {
            line += c;
            if (c == '"')
                line += '"';
        }
        line += '"';
    }
    // Even an empty field list yields a line, "\r\n".
    return line + "\r\n";
}
