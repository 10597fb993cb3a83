#include "flow/save/SaveFileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace save {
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

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

IoResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open " + path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return failure("cannot inspect " + path, e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        IoResult r;
        r.error = path + " is not a regular file";
        return r;
    }
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return failure("cannot read " + path, e);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            bytes.clear();
            IoResult r;
            r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            return r;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    IoResult r;
    r.ok = true;
    return r;
}

IoResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failure("cannot create " + temporary, errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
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

namespace {
// The first of path.corrupt-<seconds>, path.corrupt-<seconds>-2, ... that is free.
std::string freeAsideName(const std::string& path, std::int64_t unixSeconds) {
    const std::string base = path + ".corrupt-" + std::to_string(unixSeconds);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) return candidate;
    }
    return {};
}
} // namespace

IoResult MoveAside(const std::string& path, std::int64_t unixSeconds, std::string& movedTo) {
    const std::string target = freeAsideName(path, unixSeconds);
    if (target.empty()) {
        IoResult r;
        r.error = "cannot rename " + path + ": every name for it is taken";
        return r;
    }
    if (::rename(path.c_str(), target.c_str()) != 0) return failure("cannot rename " + path, errno);
    movedTo = target;
    IoResult r;
    r.ok = true;
    return r;
}

IoResult CopyAside(const std::string& path, std::int64_t unixSeconds, std::string& copiedTo) {
    const std::string target = freeAsideName(path, unixSeconds);
    std::vector<std::uint8_t> bytes;
    IoResult read = ReadWholeFile(path, bytes);
    if (!read.ok) return read;
    if (target.empty()) {
        IoResult r;
        r.error = "cannot copy " + path + ": every name for it is taken";
        return r;
    }
    IoResult written = WriteFileAtomically(target, bytes);
    if (written.ok) copiedTo = target;
    return written;
}

} // namespace save
