// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the CSV import report, in English; a language file replaces them (keys "Csv" and the member's
// name, in its [Language] section). Column names (Location, Duplex, ...) are CHIRP's and stay as they are.
#pragma once

#include <string>
#include <vector>

#include "core/model/FormatText.h"

struct TCsvTexts {
    // Why nothing could be read: %1 the line.
    std::string NulByte = "line %1: a NUL byte; this is not a text file";
    std::string QuoteOpen = "line %1: a quoted field is not closed";
    // %1 the column missing.
    std::string NoColumn = "the header has no %1 column";
    std::string NoRows = "the file holds no channel rows";
    // Why a row is skipped: %1 a column, %2 its value in quotes (or the value alone where the text has no %2).
    std::string NotCtcss = "%1 %2 is not one of the radio's CTCSS tones";
    std::string NotDcs = "%1 %2 is not one of the radio's DCS codes";
    std::string NotPolarity = "DtcsPolarity %1 is not two of N and R";
    std::string NotCrossMode = "CrossMode %1 is not one the radio has";
    std::string NotToneMode = "tone mode %1 is not one the radio has";
    std::string NotANumber = "%1 %2 is not a number";
    // %3 the model's name.
    std::string OutsideBands = "%1 %2 MHz lies outside the bands of %3";
    std::string NotDuplex = "Duplex %1 is not one of +, -, split, off";
    std::string NotMode = "Mode %1 is not FM or NFM";
    // %1 the last channel.
    std::string NoChannelAfter = "no channel after %1";
    std::string NotAChannel = "Location %1 is not a channel 1 to %2";
    // What a row was imported with otherwise than it reads.
    std::string PowerAsHigh = "Power %1 read as High";
    std::string PriorityScan = "priority scan (Skip P) is not a channel setting; the channel is scanned";
    std::string SkipAsScanned = "Skip %1 read as scanned";
    std::string RxRounded = "Frequency rounded to %1";
    std::string TxRounded = "TX frequency rounded to %1";
    std::string NameShortened = "Name shortened to %1";
    std::string NameStoredAs = "Name stored as %1: the radio shows only ASCII from space to z";
    // %1 the number of fields the header has.
    std::string FieldsIgnored = "the fields after the header's %1 are ignored";
    std::string Replaces = "replaces line %1";
    // The report: rows imported, rows, channels, rows skipped; then one line per note.
    std::string Summary = "%1 of %2 rows imported into %3 channels, %4 skipped.";
    std::string SkippedLine = "line %1, Location %2: skipped: %3";
    std::string ChangedLine = "line %1, Location %2: changed: %3";
};

// A report text chosen from the table, with the values for its places.
struct TCsvReason {
    std::string TCsvTexts::*Text;
    std::vector<std::string> Args;
};

// The reason in the texts given.
inline std::string CsvReasonText(const TCsvTexts& texts, const TCsvReason& reason)
{
    return FormatText(texts.*reason.Text, reason.Args);
}
