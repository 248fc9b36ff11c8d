// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that it is either the old file or the complete new one, never a half-written mix; and
// reading a file without ever waiting on something that is not one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Who may read a file the program creates. Shared: as the umask says (data files, settings, CSV lists); a file
// that is replaced keeps its permissions. Private: the owner only (0600), whatever the umask, for the copies
// of a user's radio data the program keeps by itself (backups, the recovery copy).
enum class TFileAccess { Shared, Private };

// Writes the bytes to a new file with an unpredictable name beside path and renames it over path once every
// byte is written and flushed to the disk. Nothing is opened through the name path, so a symbolic link at path
// is replaced by the file, never followed: whoever can plant a link cannot make the program write elsewhere.
// On failure (a full disk, a file-size limit, a read-only folder) path is left as it was, the temporary file is
// removed and error holds the system's reason.
bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string& error,
                     TFileAccess access = TFileAccess::Shared);

// The same for a name that must not exist yet: the file is renamed into place only while nothing (not even a
// dangling link) lies at path; otherwise false with errno EEXIST and nothing changed.
bool CreateFileSafely(const std::string& path, const void* data, size_t size, std::string& error,
                      TFileAccess access = TFileAccess::Private);

// Creates the folder and the missing folders above it, each new one for the owner only (0700) whatever the
// umask. False with the reason in error (the folder named as in "Cannot create folder ...").
bool MakePrivateFolder(const std::string& folder, std::string& error);

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG and is reported like a full disk, instead
// of the signal ending the program with the user's work. Each executable calls this first.
void IgnoreFileSizeSignal();

// Reads the first limit bytes of path into bytes and its full size into fileSize. Only a regular file is read
// (a FIFO, a device or a folder is refused without waiting on it). False on failure with the reason in reason
// and the error number in errno (EISDIR for a folder, EINVAL for anything else that is not a regular file).
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, uint64_t& fileSize,
                     std::string& reason);

// True when path names an existing regular file (after following links).
bool IsRegularFile(const std::string& path);

// The system's text for an error number.
std::string SystemErrorText(int error);
