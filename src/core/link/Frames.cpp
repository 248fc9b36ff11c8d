// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/Frames.h"

#include <algorithm>

#include "core/model/Numbers.h"

namespace
{

void PutAddress(TFrame& frame, int address)
{
    // High byte first, and only the low 16 bits are kept, so address 0x0170 goes out as 01 70.
    frame.push_back(static_cast<uint8_t>((address >> 8) & 0xFF));
    frame.push_back(static_cast<uint8_t>(address & 0xFF));
}

TFrame BlockFrame(uint8_t command, int address)
{
    // Command, address and block length: the four bytes that ReplyAnswers expects a data reply to
    // repeat.
    TFrame frame{command};
    PutAddress(frame, address);
    frame.push_back(kBlockSize);
    return frame;
}

} // namespace

TFrame BuildHandshake(int n, int random04)
{
    TFrame frame{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
    // For n = 7 the letter is 0x67, 'g'; for n = 0 or 12 it is 0x65 plus the draw, so 'e' to 'i'.
    const int letter = (n >= 1 && n <= 9) ? 0x60 + n : 0x65 + random04;
    frame.push_back(static_cast<uint8_t>(letter));
    return frame;
}

TFrame BuildReadRequest(int block)
{
    // Block 7 sits at address 112, giving the frame 52 00 70 10.
    return BlockFrame(kReadCommand, block * kBlockSize);
}

TFrame BuildWriteFrame(const uint8_t* image, int block)
{
    TFrame frame = BlockFrame(kWriteCommand, block * kBlockSize);
    // The image must hold (block + 1) * 16 bytes; the frame is 4 + 16 = 20 bytes,
    // kWriteFrameLength.
    frame.insert(frame.end(), image + block * kBlockSize, image + (block + 1) * kBlockSize);
    return frame;
}

TFrame BuildPowerRead(int row)
{
    return BlockFrame(kPowerReadCommand, row * kBlockSize);
}

TFrame BuildPowerWrite(int address, uint8_t value)
{
    TFrame frame{kPowerWriteCommand};
    PutAddress(frame, address);
    frame.push_back(1);
    frame.push_back(value);
    return frame;
}

bool ReplyAnswers(const TFrame& request, std::span<const uint8_t> reply)
{
    if (request.size() < kBlockRequestLength || reply.size() < kBlockRequestLength)
        return false;
    // 'R' (0x52) is answered by 0x57, 'W', or by 'R' itself.
    const bool command = reply[0] == request[0] + kReplyCommandStep || reply[0] == request[0];
    return command && std::equal(request.begin() + 1, request.begin() + kBlockRequestLength, reply.begin() + 1);
}

std::string HexText(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::optional<int> PortNumber(const std::string& portName)
{
    if (portName.find('/') != std::string::npos)
        return 0;
    // The first three characters are skipped without being checked, so at least one character must
    // follow them.
    if (portName.size() < 4)
        return std::nullopt;
    const auto n = TryParseInt(std::string_view(portName).substr(3));
    if (!n || *n < 0 || *n > 9999)
        return std::nullopt;
    return static_cast<int>(*n);
}
