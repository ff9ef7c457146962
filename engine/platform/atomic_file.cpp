/*
 * Replaces a file so that a reader opening the path finds the old content or the new, never a
 * part. The bytes go to a temporary file beside the target, are flushed with fsync and only then
 * renamed over it; the folder is synced last so that the rename itself reaches the disk. A failure
 * up to the rename leaves the target untouched.
 */
#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

// The result is false in every case, so a caller can report and return in one statement.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so each round resumes at done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename happened; only its durability across a power cut is weaker
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    // One temporary name per process, so two writers never share a half-written file.
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temporary.string());
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !written) {
        errno = written ? errno : savedErrno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot write " + temporary.string());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which may change errno.
        const bool result = Fail(error, "cannot rename " + temporary.string());
        ::unlink(temporary.c_str());
        return result;
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace eng
