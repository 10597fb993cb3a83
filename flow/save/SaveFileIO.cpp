/*
 * Sets a save file aside under a free name next to the original, either by renaming it or by
 * writing its bytes to a new file. Both ways take the name from the same search and report it to
 * the caller only once the operation has succeeded.
 */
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
} // namespace

namespace {
// The first of path.corrupt-<seconds>, path.corrupt-<seconds>-2, ... that is free.
std::string freeAsideName(const std::string& path, std::int64_t unixSeconds) {
    const std::string base = path + ".corrupt-" + std::to_string(unixSeconds);
    // Gives up after 100 names; the empty string then tells the callers that none was free.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        struct stat st {};
        // lstat does not follow links, so a dangling link counts as taken too.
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
    // rename replaces an existing file without asking, hence the search for a free name first.
    if (::rename(path.c_str(), target.c_str()) != 0) return failure("cannot rename " + path, errno);
    movedTo = target;
    IoResult r;
    r.ok = true;
    return r;
}

IoResult CopyAside(const std::string& path, std::span<const std::uint8_t> bytes, std::int64_t unixSeconds,
                   std::string& copiedTo) {
    const std::string target = freeAsideName(path, unixSeconds);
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
