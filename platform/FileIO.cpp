#include "platform/FileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fileio {
namespace {

IoResult failure(const std::string& what, int error) {
    IoResult r;
    r.error = what + ": " + std::strerror(error);
    return r;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens without waiting (a named pipe with no writer would otherwise hold the open
// forever) and accepts only a regular file. Returns the descriptor or -1 with `r` set.
int openRegular(const std::string& path, int flags, IoResult& r, struct stat& st) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        r = failure("cannot open " + path, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        r = failure("cannot inspect " + path, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r = IoResult{};
        r.error = path + " is not a regular file (a pipe, device or folder is never read or written)";
        return -1;
    }
    // Regular files never wait anyway; clear the flag so reads and writes behave as usual.
    const int current = ::fcntl(fd, F_GETFL);
    if (current >= 0) ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
    return fd;
}

} // namespace

IoResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    bytes.clear();
    IoResult r;
    struct stat st {};
    const int fd = openRegular(path, O_RDONLY, r, st);
    if (fd < 0) return r;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            bytes.clear();
            return failure("cannot read " + path, e);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            bytes.clear();
            r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            return r;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    r.ok = true;
    return r;
}

IoResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    // A leftover of a crashed save, or anything else under our temporary name (a pipe
    // would block the open below): it goes, and the new file is created afresh.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return failure("cannot create " + temporary, errno);
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure("cannot write " + temporary, e);
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temporary.c_str());
        return failure("cannot write " + temporary, e);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temporary.c_str());
        return failure("cannot replace " + path, e);
    }

    IoResult r;
    r.ok = true;
    // The rename itself lives in the folder: flush it too, or a power cut could bring
    // back the old name.
    const std::string folder = folderOf(path);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        r.warning = "cannot open " + folder + " to flush it: " + std::strerror(errno);
        return r;
    }
    if (::fsync(dir) != 0 && errno != EINVAL) // some file systems cannot flush folders
        r.warning = "cannot flush " + folder + ": " + std::strerror(errno);
    ::close(dir);
    return r;
}

IoResult AppendLine(const std::string& path, const std::string& line) {
    IoResult r;
    struct stat st {};
    const int fd = openRegular(path, O_RDWR | O_CREAT | O_APPEND, r, st);
    if (fd < 0) return r;
    std::string text;
    if (st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text += '\n';
    }
    text += line;
    text += '\n';
    if (!writeAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
        const int e = errno;
        // Take back whatever part made it, so the file still ends in a whole line.
        const bool cutBack = ::ftruncate(fd, st.st_size) == 0;
        ::close(fd);
        r = failure("cannot write " + path, e);
        if (!cutBack) r.error += "; its last line may be cut short";
        return r;
    }
    if (::close(fd) != 0) return failure("cannot write " + path, errno);
    r.ok = true;
    return r;
}

} // namespace platform::fileio
