// SPDX-License-Identifier: GPL-3.0-or-later
// Memory channels in and out as CSV in CHIRP's column layout.
#include "core/model/ChirpCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/model/ChannelCodec.h"
#include "core/model/CsvText.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"
#include "core/model/SettingTexts.h"
#include "core/model/SettingsTable.h"

namespace
{
using F = TChannelField;

// The columns in CHIRP's order; the enum is each one's index.
enum class TColumn {
    // Location is column 0 and DvCode column 20. The order must match ChirpColumns, which gives
    // each column its header name.
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    UrCall,
    Rpt1Call,
    Rpt2Call,
    DvCode,
};
// This must equal both the number of TColumn values and the number of ChirpColumns entries, so a
// new column changes all three.
constexpr size_t kColumnCount = 21;

// What CHIRP writes into the tone columns a row does not use; it reads a file only with them filled.
constexpr const char* kDefaultTone = "88.5";
constexpr const char* kDefaultDtcs = "023";
constexpr const char* kDefaultPolarity = "NN";
constexpr const char* kDefaultCross = "Tone->Tone";
// An export writes 5.0W for High and 1.0W for Low. ImportPower reads these back as the same items,
// since 5.0 is at least 2.0 and 1.0 is below it.
constexpr const char* kHighPower = "5.0W";
constexpr const char* kLowPower = "1.0W";
// Watts from which a row's power is the radio's high power.
constexpr double kHighPowerWatts = 2.0;
// The widest transmit offset written as "+" or "-" (in 10 Hz units); a wider one is a split.
constexpr int64_t kMaxOffsetUnits = 70 * 100000;
// The longest name the radio holds, counted in characters.
constexpr size_t kNameLength = 7;
constexpr int kSkippedItem = 1; // Scan Add "Del"
constexpr int kHighItem = 1;    // TX Power "High"
constexpr int kWideItem = 1;    // W/N "Wide"

std::string& Cell(std::vector<std::string>& row, TColumn column)
{
    // row must already hold kColumnCount cells.
    return row[static_cast<size_t>(column)];
}

std::string Mhz6(double mhz)
{
    // MHz are written with six decimals, so 145.5 becomes 145.500000.
    return FormatFixed(mhz, 6);
}

std::string Trim(std::string_view text)
{
    // Only spaces and tabs are trimmed; an all-blank text becomes empty.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "";
    // For example, "  88.5 " gives "88.5".
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// ---- Tones ----

// One side (transmit or receive) of a channel's tones in CHIRP's terms.
struct TToneSide {
    // None means no tone on this side.
    enum TKind { None, Tone, Dtcs } Kind = None;
    std::string Value;   // the CTCSS frequency or the three DCS digits
    char Polarity = 'N'; // N normal, R inverted
};

TToneSide SideOf(const std::string& tone)
{
    if (tone.empty())
        return {};
    // "D023N" reads as DCS 023 with normal polarity, and "D023I" as 023 inverted. The digits are
    // the three characters after the D.
    if (tone[0] == 'D')
        return {TToneSide::Dtcs, tone.substr(1, 3), tone.size() > 4 && tone[4] == 'I' ? 'R' : 'N'};
    // Any other non-empty text is taken as a CTCSS frequency, as written.
    return {TToneSide::Tone, tone, 'N'};
}

// The tone text of the channel table for one side.
std::string ToneOf(const TToneSide& side)
{
    switch (side.Kind) {
    case TToneSide::Tone:
        return side.Value;
    case TToneSide::Dtcs:
        // This is the inverse of SideOf: DCS 023 with polarity R gives "D023I".
        return "D" + side.Value + (side.Polarity == 'R' ? "I" : "N");
    case TToneSide::None:
        break;
    }
    return "";
}

const char* CrossPart(TToneSide::TKind kind)
{
    // A side with no tone gives an empty part, so a receive-only CTCSS row exports as "->Tone".
    return kind == TToneSide::Tone ? "Tone" : kind == TToneSide::Dtcs ? "DTCS" : "";
}

bool SameTone(const TToneSide& a, const TToneSide& b)
{
    // Polarity counts, so DCS 023 N on one side and 023 R on the other are not the same tone.
    return a.Kind == b.Kind && a.Value == b.Value && a.Polarity == b.Polarity;
}

void ExportTones(const TChannel& channel, std::vector<std::string>& row)
{
    const TToneSide tx = SideOf(channel.TxTone);
    const TToneSide rx = SideOf(channel.RxTone);
    // Every tone cell gets CHIRP's default first. The cases below overwrite only the cells their
    // mode uses.
    Cell(row, TColumn::RToneFreq) = kDefaultTone;
    Cell(row, TColumn::CToneFreq) = kDefaultTone;
    Cell(row, TColumn::DtcsCode) = kDefaultDtcs;
    Cell(row, TColumn::DtcsPolarity) = kDefaultPolarity;
    Cell(row, TColumn::RxDtcsCode) = kDefaultDtcs;
    Cell(row, TColumn::CrossMode) = kDefaultCross;
    // With no tone on either side, the Tone column stays empty.
    if (tx.Kind == TToneSide::None && rx.Kind == TToneSide::None)
        return;
    // A CTCSS tone is sent and nothing is decoded: this is CHIRP's "Tone" mode, with the frequency
    // in rToneFreq.
    if (tx.Kind == TToneSide::Tone && rx.Kind == TToneSide::None) {
        Cell(row, TColumn::Tone) = "Tone";
        Cell(row, TColumn::RToneFreq) = tx.Value;
    } else if (tx.Kind == TToneSide::Tone && SameTone(tx, rx)) {
        // The same CTCSS tone both ways is "TSQL", with the frequency in cToneFreq.
        Cell(row, TColumn::Tone) = "TSQL";
        Cell(row, TColumn::CToneFreq) = tx.Value;
    } else if (tx.Kind == TToneSide::Dtcs && SameTone(tx, rx)) {
        // The same DCS code and polarity both ways is "DTCS", so DtcsPolarity is then "NN" or
        // "RR".
        Cell(row, TColumn::Tone) = "DTCS";
        Cell(row, TColumn::DtcsCode) = tx.Value;
        Cell(row, TColumn::DtcsPolarity) = std::string{tx.Polarity, rx.Polarity};
    } else {
        // Every other pair is "Cross", including a receive tone without a transmit tone.
        Cell(row, TColumn::Tone) = "Cross";
        Cell(row, TColumn::CrossMode) = std::string(CrossPart(tx.Kind)) + "->" + CrossPart(rx.Kind);
        // The transmit side goes to DtcsCode for DCS and to rToneFreq otherwise; with no transmit
        // tone, the cell keeps its default. TX "D023N" with RX "88.5" gives "DTCS->Tone", DtcsCode
        // 023 and cToneFreq 88.5.
        Cell(row, tx.Kind == TToneSide::Dtcs ? TColumn::DtcsCode : TColumn::RToneFreq) =
            tx.Kind == TToneSide::None ? Cell(row, TColumn::RToneFreq) : tx.Value;
        Cell(row, rx.Kind == TToneSide::Dtcs ? TColumn::RxDtcsCode : TColumn::CToneFreq) =
            rx.Kind == TToneSide::None ? Cell(row, TColumn::CToneFreq) : rx.Value;
        Cell(row, TColumn::DtcsPolarity) = std::string{tx.Polarity, rx.Polarity};
    }
}

// ---- Export ----

void ExportTransmit(const TChannel& channel, std::vector<std::string>& row)
{
    // Offset stays 0.000000 unless a shift or split is written below.
    Cell(row, TColumn::Offset) = Mhz6(0);
    if (channel.TxFreq < 0) {
        // A channel without TX is CHIRP's "off".
        Cell(row, TColumn::Duplex) = "off";
        return;
    }
    const int64_t difference = FreqToUnits(channel.TxFreq) - FreqToUnits(channel.RxFreq);
    // Simplex leaves Duplex empty.
    if (difference == 0)
        return;
    // A gap of up to 70 MHz is a shift: RX 145.0 and TX 144.4 give "-" with 0.600000.
    if (std::llabs(difference) <= kMaxOffsetUnits) {
        Cell(row, TColumn::Duplex) = difference > 0 ? "+" : "-";
        Cell(row, TColumn::Offset) = Mhz6(static_cast<double>(std::llabs(difference)) / 100000.0);
        return;
    }
    // A wider gap puts the TX frequency itself in Offset. RX 145.0 and TX 435.0 are 290 MHz apart,
    // giving "split" and 435.000000.
    Cell(row, TColumn::Duplex) = "split";
    Cell(row, TColumn::Offset) = Mhz6(channel.TxFreq);
}

std::vector<std::string> ExportRow(int number, const TChannel& channel, const std::string& step)
{
    // Cells not set below, among them Tone, Comment and the call-sign columns, stay empty.
    std::vector<std::string> row(kColumnCount);
    Cell(row, TColumn::Location) = std::to_string(number);
    Cell(row, TColumn::Name) = channel.Name;
    Cell(row, TColumn::Frequency) = Mhz6(channel.RxFreq);
    ExportTransmit(channel, row);
    ExportTones(channel, row);
    Cell(row, TColumn::Mode) = channel.Wide == kWideItem ? "FM" : "NFM";
    // The same step text, from the VFO step setting, goes into every row.
    Cell(row, TColumn::TStep) = step;
    Cell(row, TColumn::Skip) = channel.ScanSkip == kSkippedItem ? "S" : "";
    Cell(row, TColumn::Power) = channel.Power == kHighItem ? kHighPower : kLowPower;
    return row;
}

// ---- Import ----

// A row's values by column, each an empty text where the file has no such column or the row ends early.
class TRowValues
{
  public:
    TRowValues(const std::vector<std::string>& fields, const std::array<int, kColumnCount>& place)
        : Fields(fields), Place(place)
    {
    }
    // Surrounding spaces do not count.
    std::string operator[](TColumn column) const { return Trim(Raw(column)); }
    // As the file has it: a name keeps its leading spaces.
    std::string Raw(TColumn column) const
    {
        // A column the header lacks (-1), or a row shorter than the column's place, reads as
        // empty.
        const int at = Place[static_cast<size_t>(column)];
        return at >= 0 && static_cast<size_t>(at) < Fields.size() ? Fields[static_cast<size_t>(at)] : "";
    }

  private:
    // Both members are references, so a TRowValues must not outlive the record and the place array
    // it was built from.
    const std::vector<std::string>& Fields;
    const std::array<int, kColumnCount>& Place;
};

// Why a row cannot be held: thrown by a check, caught for the row.
struct TRowRefused {
    TCsvReason Reason;
};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A CTCSS tone from the radio's list, as the list writes it.
TToneSide CtcssSide(const std::string& text, const char* column)
{
    const auto value = TryParseDouble(text);
    // A parsed value is written back with one decimal, so "88.50" becomes "88.5", the form the
    // tone list holds.
    const std::string tone = value ? FormatFixed(*value, 1) : text;
    const auto& list = ToneList();
    // A tone between two of the list's tenths is no tone of the radio's.
    const bool tenths = value && std::fabs(*value * 10.0 - static_cast<double>(RoundHalfAway(*value * 10.0))) < 1e-6;
    // "88.55" fails the tenths test. Text that does not parse is never matched.
    if (!tenths || std::find(list.begin(), list.end(), tone) == list.end())
        throw TRowRefused{{&TCsvTexts::NotCtcss, {column, Quoted(text)}}};
    return {TToneSide::Tone, tone, 'N'};
}

TToneSide DcsSide(const std::string& code, char polarity, const char* column)
{
    std::string digits = code;
    // An all-digit code shorter than three is zero-padded, so "23" becomes "023". Letters or an
    // empty code stay as given and then fail the list lookup.
    if (digits.size() < 3 && !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
        digits.insert(0, 3 - digits.size(), '0');
    const auto& list = ToneList();
    // The list is searched for the normal form only, and polarity is kept apart, so any listed
    // code is taken with either polarity.
    if (std::find(list.begin(), list.end(), "D" + digits + "N") == list.end())
        throw TRowRefused{{&TCsvTexts::NotDcs, {column, Quoted(code)}}};
    return {TToneSide::Dtcs, digits, polarity};
}

// The DtcsPolarity letters: empty reads as "NN".
std::pair<char, char> Polarities(const std::string& text)
{
    if (text.empty())
        return {'N', 'N'};
    // Exactly two letters, each N or R, are accepted: the first for transmit and the second for
    // receive.
    if (text.size() != 2 || text.find_first_not_of("NR") != std::string::npos)
        throw TRowRefused{{&TCsvTexts::NotPolarity, {Quoted(text)}}};
    return {text[0], text[1]};
}

TToneSide CrossSide(const std::string& part, const TRowValues& values, bool transmit, char polarity)
{
    // An empty part means no tone on that side, as CrossPart writes for None.
    if (part.empty())
        return {};
    // Transmit reads the columns ExportTones writes for transmit (rToneFreq, DtcsCode) and receive
    // reads the other pair, so an exported Cross row reads back unchanged.
    if (part == "Tone")
        return CtcssSide(values[transmit ? TColumn::RToneFreq : TColumn::CToneFreq],
                         transmit ? "rToneFreq" : "cToneFreq");
    if (part == "DTCS")
        return DcsSide(values[transmit ? TColumn::DtcsCode : TColumn::RxDtcsCode], polarity,
                       transmit ? "DtcsCode" : "RxDtcsCode");
    // Any part other than Tone, DTCS or empty refuses the row.
    throw TRowRefused{{&TCsvTexts::NotCrossMode, {Quoted(values[TColumn::CrossMode])}}};
}

// The transmit and receive tones of a row, by the inverse of the export's rules.
std::pair<TToneSide, TToneSide> ImportTones(const TRowValues& values)
{
    const std::string mode = values[TColumn::Tone];
    // An empty Tone column means no tones on either side, whatever the tone columns hold.
    if (mode.empty())
        return {};
    if (mode == "Tone")
        return {CtcssSide(values[TColumn::RToneFreq], "rToneFreq"), {}};
    if (mode == "TSQL") {
        const TToneSide side = CtcssSide(values[TColumn::CToneFreq], "cToneFreq");
        return {side, side};
    }
    if (mode == "DTCS") {
        // Both sides share DtcsCode, but each gets its own polarity letter.
        const auto [tx, rx] = Polarities(values[TColumn::DtcsPolarity]);
        const TToneSide side = DcsSide(values[TColumn::DtcsCode], tx, "DtcsCode");
        return {side, {TToneSide::Dtcs, side.Value, rx}};
    }
    if (mode == "Cross") {
        const std::string cross = values[TColumn::CrossMode];
        // The text is split at the first "->", so "Tone->DTCS" gives "Tone" and "DTCS".
        const size_t arrow = cross.find("->");
        if (arrow == std::string::npos)
            throw TRowRefused{{&TCsvTexts::NotCrossMode, {Quoted(cross)}}};
        const auto [tx, rx] = Polarities(values[TColumn::DtcsPolarity]);
        return {CrossSide(cross.substr(0, arrow), values, true, tx),
                CrossSide(cross.substr(arrow + 2), values, false, rx)};
    }
    // Any other mode text refuses the row.
    throw TRowRefused{{&TCsvTexts::NotToneMode, {Quoted(mode)}}};
}

// A frequency in MHz inside one of the enabled bands.
double BandFrequency(const TAppState& all, const std::string& text, const char* what)
{
    const auto value = TryParseDouble(text);
    // A text that does not parse refuses the row, naming the column.
    if (!value)
        throw TRowRefused{{&TCsvTexts::NotANumber, {what, Quoted(text)}}};
    double frequency = *value;
    // A true result from CheckFreqRange refuses the row. The frequency it gets is a copy, and the
    // value returned is the one parsed.
    if (CheckFreqRange(all, FormatFreq(frequency), frequency))
        throw TRowRefused{{&TCsvTexts::OutsideBands, {what, Mhz6(*value), all.ModelName}}};
    return *value;
}

// The transmit frequency, or -1 for none.
double ImportTransmit(const TAppState& all, const TRowValues& values, double rx)
{
    const std::string duplex = values[TColumn::Duplex];
    // No duplex is simplex, so TX equals RX.
    if (duplex.empty())
        return rx;
    // "off" gives -1, which is stored as a channel without TX.
    if (duplex == "off")
        return -1;
    if (duplex != "+" && duplex != "-" && duplex != "split")
        throw TRowRefused{{&TCsvTexts::NotDuplex, {Quoted(duplex)}}};
    const std::string offsetText = values[TColumn::Offset];
    // An empty offset counts as 0 for "+" and "-"; for "split" it is parsed as given.
    const auto offset = TryParseDouble(offsetText.empty() && duplex != "split" ? "0" : offsetText);
    if (!offset)
        throw TRowRefused{{&TCsvTexts::NotANumber, {"Offset", Quoted(offsetText)}}};
    // Split takes the Offset column as the TX frequency itself. "-" with RX 145.5 and offset 0.6
    // gives 144.9, which must then lie in a band too.
    const double tx = duplex == "split" ? *offset : duplex == "+" ? rx + *offset : rx - *offset;
    // The TX frequency is formatted to six decimals before the band check, and that six-decimal
    // value parsed again is what is returned.
    return BandFrequency(all, FormatFixed(tx, 6), "TX frequency");
}

int ImportBandwidth(const TRowValues& values)
{
    const std::string mode = values[TColumn::Mode];
    // An empty Mode counts as FM, which is Wide.
    if (mode.empty() || mode == "FM")
        return kWideItem;
    // 1 - kWideItem is the other W/N item, Narrow.
    if (mode == "NFM")
        return 1 - kWideItem;
    throw TRowRefused{{&TCsvTexts::NotMode, {Quoted(mode)}}};
}

// High or Low, and the note when the text is neither a level nor watts.
int ImportPower(const std::string& text, std::vector<TCsvReason>& changes)
{
    // An empty Power column counts as High.
    if (text.empty() || text == "High" || text == "H")
        return kHighItem;
    if (text == "Low" || text == "L")
        return 1 - kHighItem;
    std::string number = text;
    // A trailing W or w is dropped, so "5.0W" gives 5.0 (high) and "0.5w" gives low.
    if (!number.empty() && (number.back() == 'W' || number.back() == 'w'))
        number.pop_back();
    if (const auto watts = TryParseDouble(number))
        return *watts >= kHighPowerWatts ? kHighItem : 1 - kHighItem;
    // Anything else, such as "Max", is stored as High with a note.
    changes.push_back({&TCsvTexts::PowerAsHigh, {Quoted(text)}});
    return kHighItem;
}

bool ImportScanned(const std::string& skip, std::vector<TCsvReason>& changes)
{
    // "S" means skipped. The return value is true for a scanned channel.
    if (skip == "S")
        return false;
    // "P" and any other non-empty text still scan, each with its own note.
    if (skip == "P")
        changes.push_back({&TCsvTexts::PriorityScan, {}});
    else if (!skip.empty())
        changes.push_back({&TCsvTexts::SkipAsScanned, {Quoted(skip)}});
    return true;
}

// The first seven characters of a UTF-8 text, each kept whole.
std::string FirstCharacters(const std::string& text, size_t count, bool& shortened)
{
    size_t end = 0;
    // Each step takes one lead byte and its continuation bytes. "Repeater1" with count 7 ends
    // after "Repeate" and sets shortened.
    for (size_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    // shortened is set only when bytes remain after count characters, so a text of exactly count
    // characters is not shortened.
    shortened = end < text.size();
    return text.substr(0, end);
}

std::string StoreText(TAppState& all, int channel, TChannelField field, std::string text)
{
    // text is taken by value, so the normalised text that SetChannelField writes back is returned
    // without touching the caller's copy.
    SetChannelField(all, channel, field, text);
    return text;
}

int64_t StoredUnits(const TAppState& all, int channel, TFreqWord word)
{
    // The value is read back from the image, so the comparison sees it after rounding.
    return FreqToUnits(ReadChannelFreq(all, channel, word));
}

// Stores a checked row into channel of scratch as the channel table would have it typed: erased, a new
// channel at the frequency, then field by field. Returns the notes on what the radio holds differently.
std::vector<TCsvReason> StoreRow(TAppState& scratch, int channel, const TRowValues& values, double rx, double tx,
                                 const std::pair<TToneSide, TToneSide>& tones, int wide)
{
    std::vector<TCsvReason> changes;
    // Storing an empty RX first erases the channel, so nothing of the scratch channel's earlier
    // contents remains before ResetChannel writes the defaults.
    StoreText(scratch, channel, F::RxFrequency, "");
    ResetChannel(scratch, channel, FormatFixed(rx, 6));
    // This overwrites the TX that ResetChannel set equal to RX; an empty text stores no TX.
    StoreText(scratch, channel, F::TxFrequency, tx < 0 ? "" : FormatFixed(tx, 6));
    // The values are compared in 10 Hz units, so only a change made by rounding to the step is
    // noted.
    if (StoredUnits(scratch, channel, TFreqWord::Rx) != FreqToUnits(rx))
        changes.push_back({&TCsvTexts::RxRounded, {Mhz6(ReadChannelFreq(scratch, channel, TFreqWord::Rx))}});
    // A TX equal to RX, or no TX, is not checked, so a simplex row gets at most the RX note.
    if (tx >= 0 && tx != rx && StoredUnits(scratch, channel, TFreqWord::Tx) != FreqToUnits(tx))
        changes.push_back({&TCsvTexts::TxRounded, {Mhz6(ReadChannelFreq(scratch, channel, TFreqWord::Tx))}});
    StoreText(scratch, channel, F::TxTone, ToneOf(tones.first));
    StoreText(scratch, channel, F::RxTone, ToneOf(tones.second));
    StoreText(scratch, channel, F::Bandwidth, std::to_string(wide));
    StoreText(scratch, channel, F::Power, std::to_string(ImportPower(values[TColumn::Power], changes)));
    // A scanned row stores item "0" (Add) and a skipped one stores "1" (Del).
    StoreText(scratch, channel, F::ScanAdd, ImportScanned(values[TColumn::Skip], changes) ? "0" : "1");
    bool shortened = false;
    // The raw cell is used, so leading spaces stay part of the name.
    const std::string name = FirstCharacters(values.Raw(TColumn::Name), kNameLength, shortened);
    const std::string stored = StoreText(scratch, channel, F::Name, name);
    TChannel decoded;
    // Decoding gives the name as the radio shows it, after any characters it cannot show have been
    // replaced.
    DecodeChannel(scratch, channel, decoded);
    // Trailing spaces are not a change, so "AB   " compares as "AB". An all-space name compares as
    // empty, because npos + 1 wraps to 0.
    if (shortened)
        changes.push_back({&TCsvTexts::NameShortened, {Quoted(decoded.Name)}});
    else if (decoded.Name != name.substr(0, name.find_last_not_of(' ') + 1))
        changes.push_back({&TCsvTexts::NameStoredAs, {Quoted(decoded.Name)}});
    return changes;
}

// Where each column stands in the header; -1 for a column the file lacks.
std::array<int, kColumnCount> HeaderPlaces(const std::vector<std::string>& header)
{
    std::array<int, kColumnCount> place;
    // Every column starts as missing.
    place.fill(-1);
    // Names are matched after trimming, with exact case. When a header names a column twice, the
    // later position wins.
    for (size_t c = 0; c < kColumnCount; ++c)
        for (size_t i = 0; i < header.size(); ++i)
            if (Trim(header[i]) == ChirpColumns()[c])
                place[c] = static_cast<int>(i);
    return place;
}

std::array<int, kColumnCount> ChirpOrder()
{
    // Without a header, fields are read in CHIRP's column order.
    std::array<int, kColumnCount> place;
    for (size_t c = 0; c < kColumnCount; ++c)
        place[c] = static_cast<int>(c);
    return place;
}

bool IsHeader(const std::vector<std::string>& fields)
{
    // A record is a header when any field, once trimmed, is Location or Frequency.
    return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
        return Trim(field) == "Location" || Trim(field) == "Frequency";
    });
}

class TImporter
{
  public:
    // Scratch is a copy of the state. Rows are stored into it and All is only read, so the
    // caller's image stays as it was.
    TImporter(const TAppState& all, const TCsvSource& source, const TCsvTexts& texts)
        : All(all), Scratch(all), Source(source), Texts(texts)
    {
    }

    TCsvImport Run(std::string_view text)
    {
        TCsvParse parse = ParseCsv(text, Source.Separator, Texts);
        // A CSV syntax error fails the whole import before any row is read.
        if (!parse.Error.empty())
            return Failed(parse.Error);
        auto record = parse.Records.begin();
        std::array<int, kColumnCount> place = ChirpOrder();
        // The first record is read as a header when it looks like one, or whenever the source does
        // not make the header optional.
        if (record != parse.Records.end() && (IsHeader(record->Fields) || !Source.HeaderOptional)) {
            place = HeaderPlaces(record->Fields);
            // Location may be missing when the source gives a first channel, as a paste does;
            // Frequency is always needed.
            for (const TColumn needed : {TColumn::Location, TColumn::Frequency})
                if (place[static_cast<size_t>(needed)] < 0 && !(needed == TColumn::Location && Source.FirstChannel))
                    return Failed(FormatText(Texts.NoColumn, {ChirpColumns()[static_cast<size_t>(needed)]}));
            // The header's field count is kept so that rows with more fields than the header can
            // be noted.
            HeaderWidth = record->Fields.size();
            ++record;
        }
        // A file with no rows fails, except for a paste, which may have none.
        if (!Source.FirstChannel && record == parse.Records.end())
            return Failed(Texts.NoRows);
        for (; record != parse.Records.end(); ++record)
            ImportRecord(*record, place);
        // Lines is ordered by channel, so channels come out in ascending order. Each is taken once
        // from the scratch state, however many rows went to it.
        for (const auto& [channel, line] : Lines)
            Result.Channels.push_back({channel, TakeChannel(Scratch, channel)});
        return std::move(Result);
    }

  private:
    TCsvImport Failed(const std::string& error)
    {
        Result.Error = error;
        // Result is moved out, and the run returns straight after.
        return std::move(Result);
    }

    void Note(int line, const std::string& location, bool skipped, const TCsvReason& reason)
    {
        Result.Notes.push_back({line, location, skipped, CsvReasonText(Texts, reason)});
    }

    int ChannelOf(const TRowValues& values)
    {
        // A paste puts rows into consecutive channels. Rows has already counted this row, so with
        // first channel 10 the third row goes to 12.
        if (Source.FirstChannel) {
            const int channel = *Source.FirstChannel + Result.Rows - 1;
            if (channel > All.ChannelCount)
                throw TRowRefused{{&TCsvTexts::NoChannelAfter, {std::to_string(All.ChannelCount)}}};
            return channel;
        }
        // Otherwise the Location column must hold a channel number from 1 to ChannelCount.
        const std::string text = values[TColumn::Location];
        const auto location = TryParseInt(text);
        if (!location)
            throw TRowRefused{{&TCsvTexts::NotANumber, {"Location", Quoted(text)}}};
        if (*location < 1 || *location > All.ChannelCount)
            throw TRowRefused{{&TCsvTexts::NotAChannel, {text, std::to_string(All.ChannelCount)}}};
        return static_cast<int>(*location);
    }

    void ImportRecord(const TCsvRecord& record, const std::array<int, kColumnCount>& place)
    {
        // Each row is counted before any check, so refused rows count towards the total in the
        // report.
        ++Result.Rows;
        const TRowValues values(record.Fields, place);
        // A pasted row is reported by the channel it goes to.
        const std::string location =
            Source.FirstChannel ? std::to_string(*Source.FirstChannel + Result.Rows - 1) : values[TColumn::Location];
        try {
            // The checks run in this order, and the first one to throw refuses the row. StoreRow
            // runs only after all of them pass, so a refused row leaves Scratch untouched.
            const int channel = ChannelOf(values);
            const double rx = BandFrequency(All, values[TColumn::Frequency], "Frequency");
            const double tx = ImportTransmit(All, values, rx);
            const int wide = ImportBandwidth(values);
            const auto tones = ImportTones(values);
            std::vector<TCsvReason> changes = StoreRow(Scratch, channel, values, rx, tx, tones, wide);
            // HeaderWidth is 0 without a header, so headerless rows are never noted for extra
            // fields.
            if (HeaderWidth && record.Fields.size() > HeaderWidth)
                changes.push_back({&TCsvTexts::FieldsIgnored, {std::to_string(HeaderWidth)}});
            const auto earlier = Lines.find(channel);
            // A later row for the same channel overwrites the earlier one in Scratch, and its
            // notes name the line it replaces.
            if (earlier != Lines.end())
                changes.push_back({&TCsvTexts::Replaces, {std::to_string(earlier->second)}});
            // Only stored rows update Lines, so a refused row never replaces an earlier one.
            Lines[channel] = record.Line;
            for (const TCsvReason& change : changes)
                Note(record.Line, location, false, change);
        } catch (const TRowRefused& refused) {
            // A refused row gets a single note, marked skipped.
            Note(record.Line, location, true, refused.Reason);
        }
    }

    const TAppState& All;
    // This is the copy that rows are stored into; the result channels are taken from it.
    TAppState Scratch;
    TCsvSource Source;
    const TCsvTexts& Texts;
    TCsvImport Result;
    // The field count of the header record, or 0 when the file has no header.
    size_t HeaderWidth = 0;
    // The line each imported channel came from.
    std::map<int, int> Lines;
};
} // namespace

const std::vector<std::string>& ChirpColumns()
{
    // Each name sits at the index of its TColumn. Header matching is exact after trimming, so
    // "URCALL" must be upper case.
    static const std::vector<std::string> columns = {
        "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
        "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
    return columns;
}

std::string ExportChirpCsv(const TAppState& all, const std::vector<int>& channels, char separator)
{
    // Decoding puts out-of-range values back into range, as the table does when it shows them; an export
    // leaves the image alone.
    TAppState copy = all;
    // The trimmed text of the VFO step setting, used as every row's TStep.
    const std::string step = Trim(SettingValueText(all, SettingRow(TSetting::VfoStep)));
    // The header line is always written, even when no channel is exported.
    std::string text = CsvLine(ChirpColumns(), separator);
    for (int number = 1; number <= all.ChannelCount; ++number) {
        // An empty list exports every channel. Otherwise only the listed numbers are exported,
        // still in ascending order.
        if (!channels.empty() && std::find(channels.begin(), channels.end(), number) == channels.end())
            continue;
        TChannel channel;
        // An empty channel decodes to false and gets no row.
        if (DecodeChannel(copy, number, channel))
            text += CsvLine(ExportRow(number, channel, step), separator);
    }
    return text;
}

TCsvImport ImportChirpCsv(const TAppState& all, std::string_view text, const TCsvSource& source, const TCsvTexts& texts)
{
    // The importer works on its own copy, so an import leaves all unchanged until ApplyCsvImport.
    return TImporter(all, source, texts).Run(text);
}

void ApplyCsvImport(TAppState& all, const TCsvImport& import, bool replace)
{
    // Replacing first clears every channel with an empty TChannel. Without replace, channels the
    // file does not name keep their contents.
    if (replace)
        for (int channel = 1; channel <= all.ChannelCount; ++channel)
            PutChannel(all, channel, {});
    for (const TCsvChannel& channel : import.Channels)
        PutChannel(all, channel.Location, channel.Channel);
}

std::string CsvReportText(const TCsvImport& import, const TCsvTexts& texts)
{
    // A failed import reports only its error.
    if (!import.Error.empty())
        return import.Error + "\n";
    const auto skipped =
        std::count_if(import.Notes.begin(), import.Notes.end(), [](const TCsvNote& n) { return n.Skipped; });
    // The summary takes rows held, rows read, channels imported and rows skipped. Ten rows with
    // two skipped, where two of the other eight go to the same channel, give 8, 10, 7 and 2.
    std::string text = FormatText(texts.Summary, {std::to_string(import.Rows - skipped), std::to_string(import.Rows),
                                                  std::to_string(import.Channels.size()), std::to_string(skipped)}) +
                       "\n";
    // Each note becomes one line with its CSV line number and location.
    for (const TCsvNote& note : import.Notes)
        text += FormatText(note.Skipped ? texts.SkippedLine : texts.ChangedLine,
                           {std::to_string(note.Line), note.Location, note.Reason}) +
                "\n";
    return text;
}
