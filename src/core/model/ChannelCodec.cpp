// SPDX-License-Identifier: GPL-3.0-or-later
// The 32-byte channel record shared by the memory channels and the two VFO channels.
#include <cstdlib>

#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"

namespace
{
// The two VFO records at kVfoA and kVfoB always count as used and never touch the channel maps.
bool IsVfo(int index)
{
    return index == kVfoA || index == kVfoB;
}

// Memory channels run from 1 up to, but not including, kVfoA. Any other index is neither a memory
// channel nor a VFO, so the setters ignore it.
bool IsMemory(int index)
{
    return index >= 1 && index < kVfoA;
}

// Writable reference to byte k of a record, found through ChannelByte. k stays within the 32 bytes
// of one record.
uint8_t& RecordByte(TAppState& all, int index, int k)
{
    return all.Image[static_cast<size_t>(ChannelByte(index, k))];
}

// Read-only twin for the decoders, which take the state as const.
uint8_t RecordByte(const TAppState& all, int index, int k)
{
    return all.Image[static_cast<size_t>(ChannelByte(index, k))];
}

// The first count characters of a UTF-8 text, each character kept whole.
std::vector<std::string> SplitCharacters(const std::string& text, size_t count)
{
    std::vector<std::string> characters;
    // A character is its lead byte plus every following byte of the form 10xxxxxx, so "é" (two
    // bytes) gives one entry of length 2. The loop stops after count characters and never scans
    // the rest.
    for (size_t i = 0; i < text.size() && characters.size() < count;) {
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// For a VFO, the receive word is rounded with the step class of the stored offset. The offset is
// then stored again so that it is rounded with the class of the new receive frequency. text comes
// back as the formatted frequency.
void SetRxFrequency(TAppState& all, int index, std::string& text)
{
    double f = ParseFreqText(text);
    if (IsVfo(index)) {
        // A text that gives no frequency (-1) cannot empty a VFO; the frequency is replaced by the
        // band edge that NearestBandEdge picks.
        if (f == -1.0)
            f = NearestBandEdge(all, false, f);
        std::string offsetText = FormatFreq(ReadChannelFreq(all, index, TFreqWord::Offset));
        int code = VfoStepCode(all, ParseDouble(offsetText));
        WriteChannelFreq(all, index, static_cast<uint32_t>(RoundToStep(all, f, code)), TFreqWord::Rx);
        SetChannelField(all, index, TChannelField::Offset, offsetText);
        text = FormatFreq(f);
        return;
    }
    // Erasing a memory channel marks it empty and sets its scan-skip bit, because SetChannelUsed
    // stores the inverse of used. All 32 bytes then go to 0xFF, so no field of the old channel
    // survives.
    if (f == -1.0) {
        SetChannelUsed(all, kChannelEmptyMap, index, false);
        SetChannelUsed(all, kScanSkipMap, index, false);
        for (int k = 0; k < 32; ++k)
            RecordByte(all, index, k) = 0xFF;
        text.clear();
        return;
    }
    // A memory channel always rounds with class 2, whatever the step setting.
    int code = 2;
    WriteChannelFreq(all, index, static_cast<uint32_t>(RoundToStep(all, f, code)), TFreqWord::Rx);
    SetChannelUsed(all, kChannelEmptyMap, index, true);
    text = FormatFreq(f);
}

// No frequency stores 0xFFFFFFFF. The set top bit of byte 7 is what DecodeMemoryTransmit reads as
// a channel without TX.
void SetTxFrequency(TAppState& all, int index, std::string& text)
{
    double f = ParseFreqText(text);
    if (f == -1.0) {
        WriteChannelFreq(all, index, 0xFFFFFFFFu, TFreqWord::Tx);
        text.clear();
        return;
    }
    int code = 2;
    WriteChannelFreq(all, index, static_cast<uint32_t>(RoundToStep(all, f, code)), TFreqWord::Tx);
    text = FormatFreq(f);
}

void SetOffset(TAppState& all, int index, std::string& text)
{
    double f = ParseFreqText(text);
    // An offset is never negative and at most 99.995 MHz; anything else means no offset.
    if (f < 0 || f > 99.995)
        f = 0;
    // The offset is rounded with the step class of the receive frequency stored in the same
    // record.
    int code = VfoStepCode(all, ReadChannelFreq(all, index, TFreqWord::Rx));
    // Only three bytes are written, so the duplex bits in byte 7 survive. 99.995 MHz is 9,999,500
    // units of 10 Hz, which fits below the three-byte limit of 16,777,215.
    WriteChannelFreq(all, index, static_cast<uint32_t>(RoundToStep(all, f, code)), TFreqWord::Offset);
    text = FormatFreq(f);
}

void SetName(TAppState& all, int index, std::string& text)
{
    std::vector<std::string> characters = SplitCharacters(text, 7);
    characters.resize(7, " ");
    uint8_t codes[7];
    for (int i = 0; i < 7; ++i) {
        const std::string& c = characters[static_cast<size_t>(i)];
        // A multi-byte character is stored as code 32. The padding above fills a short name to
        // seven with spaces.
        codes[i] = static_cast<uint8_t>(c.size() == 1 ? NameCode(c[0]) : 32);
        RecordByte(all, index, 18 + i) = codes[i];
    }
    // What the radio will show, not what was typed: a character it cannot show has been replaced.
    text = NameText(codes, 7);
}

// The channel's ID code: six DTMF digits in record bytes 15 to 17.
constexpr int kIdCodeByte = 15;
constexpr size_t kIdCodeBytes = 3;

std::span<uint8_t> IdCodeBytes(TAppState& all, int index)
{
    return {&RecordByte(all, index, kIdCodeByte), kIdCodeBytes};
}

void SetIdCode(TAppState& all, int index, std::string& text)
{
    // A code shorter than three digits is padded with zeros on the right, so "7" becomes "700".
    // Longer text is passed on as typed.
    if (text.size() < 3)
        text = (text + "000").substr(0, 3);
    WriteDigitCodes(IdCodeBytes(all, index), text);
}

int ItemNumber(const std::string& text)
{
    return static_cast<int>(ParseInt(text));
}

void SetTone(TAppState& all, int index, int firstByte, const std::string& text)
{
    // The tone takes two record bytes from firstByte on: 8 and 9 for the RX tone, 10 and 11 for
    // the TX tone in the field table.
    const auto [b0, b1] = ToneBytes(text);
    RecordByte(all, index, firstByte) = b0;
    RecordByte(all, index, firstByte + 1) = b1;
}

void SetOptionBits(TAppState& all, int index, const TOptionBits& bits, const std::string& text)
{
    // The item number is XORed with the row's inversion before it goes into the masked bits. For
    // Voice Mode (inversion 3), "Off" (item 0) is stored as 3 and "Both" (item 3) as 0.
    SetField(RecordByte(all, index, bits.Byte), bits.Mask, ItemNumber(text) ^ bits.Inversion);
}

// The list index held in the bits of a list field. A value past the last item (only the duplex direction's
// two bits can hold one) reads as item 0.
uint8_t DecodeOptionBits(const TAppState& all, int index, const TChannelFieldRow& row)
{
    const TOptionBits& bits = *row.Bits;
    const int last = static_cast<int>(row.Items.size()) - 1;
    return static_cast<uint8_t>(GetField(RecordByte(all, index, bits.Byte), bits.Mask, last, 0) ^ bits.Inversion);
}

std::string DecodeIdCode(const TAppState& all, int index)
{
    // A decoded code of fewer than three digits reads as "000", the same value SetIdCode writes
    // for such a code.
    const std::string code = DigitText({all.Image.data() + ChannelByte(index, kIdCodeByte), kIdCodeBytes}, 6, 9);
    return code.size() < 3 ? "000" : code;
}

// Each tone is written back as decoded, which clears the bits a tone word does not use.
void DecodeTones(TAppState& all, int index, TChannel& channel)
{
    for (const TChannelField field : {TChannelField::RxTone, TChannelField::TxTone}) {
        const TChannelFieldRow& row = FieldRow(field);
        // The row's pointer to member picks the TChannel text that receives the tone.
        std::string& tone = channel.*row.Text;
        tone = ToneText(RecordByte(all, index, row.ToneWord), RecordByte(all, index, row.ToneWord + 1));
        SetChannelField(all, index, field, tone);
    }
}

// The duplex direction is left to the transmit part: a memory channel derives it from its frequencies.
void DecodeOptions(const TAppState& all, int index, TChannel& channel)
{
    for (const TChannelFieldRow& row : ChannelFieldTable())
        if (row.Bits && row.Field != TChannelField::Duplex)
            channel.*row.Index = DecodeOptionBits(all, index, row);
    // Reverse has no bits in the record, so a decoded channel always starts at its item 0.
    channel.Reverse = 0;
}

void DecodeVfoTransmit(TAppState& all, int index, TChannel& channel)
{
    // The offset word is three bytes, read without byte 7.
    double offset = ReadChannelFreq(all, index, TFreqWord::Offset);
    if (offset > 99.995)
        offset = 0;
    std::string text = FormatFreq(offset);
    // The offset is stored back through SetChannelField, so one above 99.995 MHz is cleared in the
    // image too and text comes back formatted.
    SetChannelField(all, index, TChannelField::Offset, text);
    channel.Offset = ParseDouble(text);
    channel.Duplex = DecodeOptionBits(all, index, FieldRow(TChannelField::Duplex));
    // Item 1 ("+") adds the offset and item 2 ("-") subtracts it: 145.0 with "-" and 0.6 gives
    // 144.4.
    channel.TxFreq = channel.Duplex == 1   ? channel.RxFreq + channel.Offset
                     : channel.Duplex == 2 ? channel.RxFreq - channel.Offset
                                           : channel.RxFreq;
}

void DecodeMemoryTransmit(TAppState& all, int index, TChannel& channel)
{
    channel.Offset = 0;
    channel.Duplex = 0;
    // This is the top bit of byte 7, set by the 0xFFFFFFFF that SetTxFrequency writes for no TX. A
    // TxFreq of -1 then shows as an empty cell.
    if (RecordByte(all, index, 7) & 0x80) {
        channel.TxFreq = -1;
        return;
    }
    std::string text = FormatFreq(ReadChannelFreq(all, index, TFreqWord::Tx));
    SetChannelField(all, index, TChannelField::TxFrequency, text);
    channel.TxFreq = ParseDouble(text);
    // The difference in 10 Hz units, so that 145.0 and 144.4 give an offset of exactly 0.6.
    const int64_t difference = FreqToUnits(channel.TxFreq) - FreqToUnits(channel.RxFreq);
    // The direction follows the sign: TX above RX is item 1 ("+"), TX below RX is item 2 ("-"),
    // and equal is Off.
    channel.Duplex = difference > 0 ? 1 : difference < 0 ? 2 : 0;
    channel.Offset = static_cast<double>(std::llabs(difference)) / 100000.0;
}
} // namespace

// The rounding class of the VFO fields: the step setting, or for the automatic step the class of the
// companion frequency (the offset for the receive frequency and the other way round).
int VfoStepCode(const TAppState& all, double companion)
{
    const int code = SettingStepClass(all);
    return code == 2 ? FreqStepClass(companion) : code;
}

TSlot ChannelSlot(int index, int k)
{
    // Splits the image offset into a block number and the offset inside a block of kBlockSize
    // bytes.
    const int p = ChannelByte(index, k);
    return {p / kBlockSize, p % kBlockSize};
}

int ChannelByte(int index, int k)
{
    // Record 1 starts at image byte 16, and each later record starts 32 bytes on. For example,
    // byte 5 of channel 2 is 32 + 16 + 5 = 53.
    return 32 * (index - 1) + 16 + k;
}

double ReadChannelFreq(const TAppState& all, int index, TFreqWord word)
{
    // The receive word is at record bytes 0 to 3; the transmit and offset words both start at 4.
    // The offset reads its fourth byte as 0, so the duplex bits in byte 7 never enter it.
    const int first = word == TFreqWord::Rx ? 0 : 4;
    const uint8_t top = word == TFreqWord::Offset ? 0 : RecordByte(all, index, first + 3);
    const uint32_t n = ReadLe32(RecordByte(all, index, first), RecordByte(all, index, first + 1),
                                RecordByte(all, index, first + 2), top);
    // Values are little-endian units of 10 Hz, so 14,520,000 is 145.2 MHz.
    return static_cast<double>(n) / 100000.0;
}

void WriteChannelFreq(TAppState& all, int index, uint32_t n, TFreqWord word)
{
    uint8_t bytes[4];
    WriteLe32(bytes, n);
    const int first = word == TFreqWord::Rx ? 0 : 4;
    // An offset writes only three of the four bytes, leaving byte 7 alone.
    const int count = word == TFreqWord::Offset ? 3 : 4;
    for (int i = 0; i < count; ++i)
        RecordByte(all, index, first + i) = bytes[i];
}

bool IsChannelUsed(const TAppState& all, int index)
{
    if (IsVfo(index))
        return true;
    // A memory channel is in use when its bit in the empty map is clear. Any index outside the
    // memory and VFO ranges is unused.
    return IsMemory(index) && !GetMapBit(all, kChannelEmptyMap, index);
}

int UsedChannelCount(const TAppState& all)
{
    int count = 0;
    for (int channel = 1; channel <= all.ChannelCount; ++channel)
        count += IsChannelUsed(all, channel) ? 1 : 0;
    return count;
}

void SetChannelUsed(TAppState& all, int mapOffset, int index, bool used)
{
    // Each map bit holds the inverse of used, so a set bit means empty or skipped. A VFO has no
    // bit and is left out.
    if (IsMemory(index))
        SetMapBit(all, mapOffset, index, !used);
}

bool DecodeChannel(TAppState& all, int index, TChannel& channel)
{
    // An unused channel leaves channel as it was.
    if (!IsChannelUsed(all, index))
        return false;
    double f = ReadChannelFreq(all, index, TFreqWord::Rx);
    CheckFreqRange(all, "", f);
    std::string text = FormatFreq(f);
    // Each field is formatted and stored back through SetChannelField, which rounds it into the
    // image. This is why the state is not const.
    SetChannelField(all, index, TChannelField::RxFrequency, text);
    channel.RxFreq = ParseDouble(text);
    // The receive frequency is decoded first because both transmit paths derive their values from
    // channel.RxFreq.
    if (IsVfo(index))
        DecodeVfoTransmit(all, index, channel);
    else
        DecodeMemoryTransmit(all, index, channel);
    DecodeTones(all, index, channel);
    DecodeOptions(all, index, channel);
    uint8_t name[7];
    // The name is in record bytes 18 to 24.
    for (int i = 0; i < 7; ++i)
        name[i] = RecordByte(all, index, 18 + i);
    channel.Name = NameText(name, 7);
    channel.IdCode = DecodeIdCode(all, index);
    // Only memory channels have a scan-skip bit; a VFO keeps whatever ScanSkip the caller passed
    // in.
    if (IsMemory(index))
        channel.ScanSkip = GetMapBit(all, kScanSkipMap, index) ? 1 : 0;
    return true;
}

std::string ChannelCellText(const TChannel& channel, int number, TChannelField field)
{
    const TChannelFieldRow& row = FieldRow(field);
    switch (row.Kind) {
    case TFieldKind::ChannelNumber:
        return std::to_string(number);
    case TFieldKind::Frequency: {
        // A negative frequency is a channel without a TX frequency.
        const double frequency = channel.*row.Frequency;
        return frequency < 0 ? "" : FormatFreq(frequency);
    }
    case TFieldKind::Tone: {
        const std::string& tone = channel.*row.Text;
        // A channel without a tone shows the first item of the tone list.
        return tone.empty() ? ToneList().front() : tone;
    }
    case TFieldKind::List: {
        const int index = ChannelListValue(channel, field);
        // An index outside the list shows as an empty cell.
        return index >= 0 && index < static_cast<int>(row.Items.size()) ? row.Items[static_cast<size_t>(index)] : "";
    }
    case TFieldKind::NameText:
    case TFieldKind::DtmfCode:
        return channel.*row.Text;
    case TFieldKind::More:
        // The More column has no text.
        break;
    }
    return "";
}

void SetChannelField(TAppState& all, int index, TChannelField field, std::string& text)
{
    // An index outside both ranges is ignored and text is left unchanged.
    if (!IsMemory(index) && !IsVfo(index))
        return;
    const TChannelFieldRow& row = FieldRow(field);
    // Every field with bits in the record, Duplex included, is settled here and never reaches the
    // switch.
    if (row.Bits)
        return SetOptionBits(all, index, *row.Bits, text);
    switch (field) {
    case TChannelField::RxFrequency:
        SetRxFrequency(all, index, text);
        break;
    case TChannelField::TxFrequency:
        SetTxFrequency(all, index, text);
        break;
    case TChannelField::Offset:
        SetOffset(all, index, text);
        break;
    case TChannelField::RxTone:
    case TChannelField::TxTone:
        SetTone(all, index, row.ToneWord, text);
        break;
    case TChannelField::ScanAdd:
        // Item "0" (Add) clears the scan-skip bit; any other text sets it.
        SetChannelUsed(all, kScanSkipMap, index, text == "0");
        break;
    case TChannelField::Name:
        SetName(all, index, text);
        break;
    case TChannelField::IdCode:
        SetIdCode(all, index, text);
        break;
    default:
        // The number, reverse and "More..." fields are not in the record.
        break;
    }
}

// A new channel at the given frequency: transmit on receive, and every other field as the table's new-channel
// text sets it, in field order.
void ResetChannel(TAppState& all, int index, const std::string& frequencyText)
{
    std::string text = frequencyText;
    // The receive frequency goes first. For a memory channel it marks the record used, or erases
    // it when the text gives no frequency.
    SetChannelField(all, index, TChannelField::RxFrequency, text);
    // Storing the same text as TX makes the new channel simplex.
    SetChannelField(all, index, TChannelField::TxFrequency, text);
    for (const TChannelFieldRow& row : ChannelFieldTable()) {
        if (!row.NewChannelText)
            continue;
        // An empty text still sets its field: the name becomes seven spaces and the ID code "000".
        text = row.NewChannelText;
        SetChannelField(all, index, row.Field, text);
    }
}
