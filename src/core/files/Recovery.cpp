// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/Recovery.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/files/DataFile.h"
#include "core/files/Locations.h"
#include "core/files/SafeFile.h"

namespace
{
const char* const kCopyName = "recovery.dat";
const char* const kLockName = "recovery.lock";

// Opens the lock file, never through a symbolic link: a link planted at its name is removed and the file made
// anew in the folder, the owner's only. A regular file another program holds is opened as it is.
int OpenLockFile(const std::string& path)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fchmod(fd, 0600);
            return fd;
        }
        if (errno == EEXIST)
            fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ELOOP)
            return fd;
        unlink(path.c_str());
    }
    return -1;
}

bool Exists(const std::string& path)
{
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0;
}

// Every byte of the copy, or the reason it is not a whole data file.
bool ReadWholeFile(const std::string& path, std::string& reason, const TMessageTexts& texts)
{
    std::string bytes;
    uint64_t size = 0;
    if (!ReadRegularFile(path, kDataFileSize + 1, bytes, size, reason))
        return false;
    if (size == static_cast<uint64_t>(kDataFileSize))
        return true;
    reason = FormatText(texts.RecoverySize, {std::to_string(size), std::to_string(kDataFileSize)});
    return false;
}
} // namespace

std::string RecoveryFolder(const TAppState& all)
{
    return OwnFilesFolder(all, StateFolder());
}

std::string RecoveryFilePath(const TAppState& all)
{
    return RecoveryFolder(all) + kCopyName;
}

bool RecoveryCopyExists(const TAppState& all)
{
    return Exists(RecoveryFilePath(all));
}

bool WriteRecoveryCopy(const TAppState& all, std::string& error)
{
    if (!MakePrivateFolder(RecoveryFolder(all), error))
        return false;
    const std::vector<uint8_t> bytes = DataFileBytes(all);
    const std::string path = RecoveryFilePath(all);
    std::string reason;
    if (WriteFileSafely(path, bytes.data(), bytes.size(), reason, TFileAccess::Private))
        return true;
    error = "Cannot create file \"" + path + "\". " + reason;
    return false;
}

bool ReadRecoveryCopy(const TAppState& all, const TModelCatalogue& list, TAppState& restored, std::string& reason,
                      const TMessageTexts& texts)
{
    const std::string path = RecoveryFilePath(all);
    if (!ReadWholeFile(path, reason, texts))
        return false;
    // Loaded into a copy first: a copy of an unknown model or one that changes under the reading must not
    // leave a mix of two data sets behind.
    TAppState loaded = all;
    std::string error;
    if (OpenDataFile(loaded, list, path, error, texts) != TOpenResult::Ok) {
        reason = error;
        return false;
    }
    restored = std::move(loaded);
    return true;
}

bool SetAsideRecoveryCopy(const TAppState& all, const std::string& stamp, std::string& asidePath, std::string& error)
{
    const std::string path = RecoveryFilePath(all);
    const std::string base = path + ".bad-" + stamp;
    asidePath = base;
    for (int n = 2; Exists(asidePath); ++n)
        asidePath = base + "-" + std::to_string(n);
    if (rename(path.c_str(), asidePath.c_str()) == 0)
        return true;
    error = SystemErrorText(errno);
    return false;
}

bool RemoveRecoveryCopy(const TAppState& all, std::string& error)
{
    const std::string path = RecoveryFilePath(all);
    if (unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = "Cannot remove file \"" + path + "\". " + SystemErrorText(errno);
    return false;
}

TRecoveryLock::~TRecoveryLock()
{
    Release();
}

bool TRecoveryLock::Acquire(const TAppState& all, std::string& error)
{
    HeldElsewhere = false;
    if (Held())
        return true;
    const std::string folder = RecoveryFolder(all);
    if (!MakePrivateFolder(folder, error))
        return false;
    const std::string path = folder + kLockName;
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        error = "Cannot create file \"" + path + "\". " + SystemErrorText(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        Fd = fd;
        return true;
    }
    const int failure = errno;
    close(fd);
    HeldElsewhere = failure == EWOULDBLOCK;
    error = SystemErrorText(failure);
    return false;
}

void TRecoveryLock::Release()
{
    if (Fd < 0)
        return;
    // Closing the only descriptor of the open file lets go of its lock.
    close(Fd);
    Fd = -1;
}
