// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/DataFile.h"

#include "core/files/SafeFile.h"
#include "core/model/Derivations.h"

namespace
{
// The header is "P", two 4-character model fields and four spaces: 13 bytes, so header bytes 13 to
// 15 keep the 0xFF fill and file bytes from 16 on are image data.
constexpr int kHeaderSize = 16;
constexpr int kFirstBlockOffset = kBlockSize; // image block 1: block 0 is not kept in files

// A 4-character header field: the text padded with spaces or cut.
std::string HeaderField(const std::string& text)
{
    // The five spaces make even an empty text long enough: "AB" gives "AB  ", while "ABCDEF" is
    // cut to "ABCD".
    return (text + "     ").substr(0, 4);
}
} // namespace

std::vector<uint8_t> DataFileBytes(const TAppState& all)
{
    // Any byte the two copies below do not write keeps 0xFF, including the three header bytes
    // after the 13 written ones.
    std::vector<uint8_t> bytes(kDataFileSize, 0xFF);
    const std::string header = "P" + HeaderField(all.ModelId) + HeaderField(all.BuiltInModelId) + "    ";
    std::copy(header.begin(), header.end(), bytes.begin());
    // Image block 0 is skipped; image bytes from kFirstBlockOffset onward are shifted down so that
    // block 1 starts right after the header.
    std::copy(all.Image.begin() + kFirstBlockOffset, all.Image.begin() + kDataFileSize, bytes.begin() + kHeaderSize);
    return bytes;
}

bool SaveDataFile(TAppState& all, const std::string& path, std::string& error)
{
    const std::vector<uint8_t> bytes = DataFileBytes(all);
    std::string reason;
    if (!WriteFileSafely(path, bytes.data(), bytes.size(), reason)) {
        error = "Cannot create file \"" + path + "\". " + reason;
        return false;
    }
    // Modified is cleared only once the write has succeeded, so a failed save still counts as
    // unsaved.
    all.Modified = false;
    return true;
}

TOpenResult OpenDataFile(TAppState& all, const TModelCatalogue& list, const std::string& path, std::string& error,
                         const TMessageTexts& texts)
{
    std::string bytes, reason;
    uint64_t fileSize = 0;
    // At most kDataFileSize bytes are read into bytes, while fileSize gets the file's full length,
    // which is later used for the Oversized warning.
    if (!ReadRegularFile(path, kDataFileSize, bytes, fileSize, reason)) {
        error = "Cannot open file \"" + path + "\". " + reason;
        return TOpenResult::CannotOpen;
    }
    return OpenDataFileBytes(all, list, bytes, fileSize, error, texts);
}

TOpenResult OpenDataFileBytes(TAppState& all, const TModelCatalogue& list, const std::string& bytes, uint64_t fileSize,
                              std::string& error, const TMessageTexts& texts)
{
    // A file shorter than the header has no model identifier.
    if (bytes.size() < static_cast<size_t>(kHeaderSize)) {
        error = texts.FileTooShort;
        return TOpenResult::TooShort;
    }
    // The model identifier is taken from bytes 1 to 4, right after the leading "P"; the "P" itself
    // is not checked.
    const std::string modelId = bytes.substr(1, 4);
    if (!list.FindById(modelId)) {
        error = texts.ModError;
        return TOpenResult::ModelUnknown;
    }
    const bool incomplete = bytes.size() < static_cast<size_t>(kDataFileSize);
    if (incomplete) {
        // The file's model is stored and a fresh image built before the copy, so the blocks past
        // the file's end come from a new data set and not from the previous one.
        all.ModelId = modelId;
        NewModelImage(all, list);
    }
    // Only the bytes that were read are copied, so a short file overwrites only the start of the
    // new image.
    std::copy(bytes.begin() + kHeaderSize, bytes.end(), all.Image.begin() + kFirstBlockOffset);
    ValidateSettings(all);
    SelectModel(all, list, modelId, false);
    DeriveBands(all, list);
    StoreBandLimits(all);
    // This is set before the warning returns, so Incomplete and Oversized loads also count as
    // unmodified.
    all.Modified = false;
    if (incomplete) {
        error = FormatText(texts.FileShort, {std::to_string(bytes.size()), std::to_string(kDataFileSize)});
        return TOpenResult::Incomplete;
    }
    // This is checked only for a complete read, since a file that ends early cannot also be longer
    // than a data file.
    if (fileSize > static_cast<uint64_t>(kDataFileSize)) {
        error = FormatText(texts.FileLong, {std::to_string(kDataFileSize), std::to_string(fileSize)});
        return TOpenResult::Oversized;
    }
    return TOpenResult::Ok;
}
