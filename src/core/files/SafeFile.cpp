// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kNotRegular = "Not a regular file";
constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

// Letters and digits from the system's random source: a name nobody can guess in advance and plant a link at.
std::string RandomSuffix()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[12] = {};
    size_t have = 0;
    while (have < sizeof random) {
        const ssize_t got = getrandom(random + have, sizeof random - have, 0);
        if (got < 0 && errno != EINTR)
            break;
        have += got > 0 ? static_cast<size_t>(got) : 0;
    }
    std::string suffix;
    for (unsigned char byte : random)
        suffix += kLetters[byte % (sizeof kLetters - 1)];
    return suffix;
}

// Creates a new temporary file beside path; O_EXCL and O_NOFOLLOW make sure it is a file nobody else made.
// A shared file gets the permissions the umask allows, a private one only the owner's.
int CreateTemporary(const std::string& path, TFileAccess access, std::string& temporary)
{
    const mode_t mode = access == TFileAccess::Private ? kPrivateFile : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + RandomSuffix();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, p, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

bool IsRegularFile(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string SystemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

namespace
{
// Writes the bytes to a new temporary file beside path, flushed to the disk; the mode of the file it is to
// replace (when given) is kept for a shared file. False with errno set and nothing left behind on failure.
bool WriteTemporary(const std::string& path, const void* data, size_t size, TFileAccess access,
                    const struct stat* replaced, std::string& temporary)
{
    const int fd = CreateTemporary(path, access, temporary);
    if (fd < 0)
        return false;
    // A private file is the owner's alone even under a umask that would leave the owner out.
    if (access == TFileAccess::Private)
        fchmod(fd, kPrivateFile);
    else if (replaced)
        fchmod(fd, replaced->st_mode & 07777);
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = failure;
    }
    return ok;
}

// Moves the temporary file to a name nothing lies at, never replacing what appeared there meanwhile.
bool RenameIfAbsent(const std::string& temporary, const std::string& path)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link fails the same way on any existing name.
    if (link(temporary.c_str(), path.c_str()) != 0)
        return false;
    unlink(temporary.c_str());
    return true;
}
} // namespace

bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string& error, TFileAccess access)
{
    // lstat: a symbolic link at path is replaced like a file, the file it points to is never touched; anything
    // else that is not a regular file (a folder, a device) is never replaced.
    struct stat old = {};
    const bool exists = lstat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
        error = S_ISDIR(old.st_mode) ? SystemErrorText(EISDIR) : kNotRegular;
        return false;
    }
    std::string temporary;
    const bool regular = exists && S_ISREG(old.st_mode);
    if (!WriteTemporary(path, data, size, access, regular ? &old : nullptr, temporary)) {
        error = SystemErrorText(errno);
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemErrorText(errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool CreateFileSafely(const std::string& path, const void* data, size_t size, std::string& error, TFileAccess access)
{
    std::string temporary;
    if (!WriteTemporary(path, data, size, access, nullptr, temporary)) {
        error = SystemErrorText(errno);
        return false;
    }
    if (RenameIfAbsent(temporary, path))
        return true;
    const int failure = errno;
    error = SystemErrorText(failure);
    unlink(temporary.c_str());
    errno = failure;
    return false;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool MakePrivateFolder(const std::string& folder, std::string& error)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), kPrivateFolder) == 0)
            chmod(part.c_str(), kPrivateFolder);
        else if (!part.empty() && errno != EEXIST) {
            error = "Cannot create folder \"" + folder + "\". " + SystemErrorText(errno);
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    struct stat info = {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    error = "Cannot create folder \"" + folder + "\". " + SystemErrorText(ENOTDIR);
    return false;
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, uint64_t& fileSize, std::string& reason)
{
    bytes.clear();
    fileSize = 0;
    // Opening a FIFO without O_NONBLOCK waits for a writer; with it the open returns at once and fstat tells.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    struct stat info = {};
    int failure = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : !S_ISREG(info.st_mode) ? EINVAL : 0;
    if (failure == 0) {
        fileSize = static_cast<uint64_t>(info.st_size);
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(fileSize, limit)));
        size_t have = 0;
        while (have < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                failure = got < 0 ? errno : 0;
                break;
            }
            have += static_cast<size_t>(got);
        }
        bytes.resize(have);
    }
    close(fd);
    if (failure != 0) {
        bytes.clear();
        reason = failure == EINVAL ? kNotRegular : SystemErrorText(failure);
        errno = failure;
        return false;
    }
    return true;
}
