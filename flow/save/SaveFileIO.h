#pragma once
// File handling for the save file: reading with a size cap, replacing a file so that a
// crash at any moment leaves either the old or the new one, and keeping an unreadable
// file aside instead of overwriting it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/FileIO.h"

namespace save {

// A save file holds a few kilobytes per hundred levels; anything near this is not one.
inline constexpr std::size_t MAX_SAVE_FILE_BYTES = 64u * 1024u * 1024u;

using platform::fileio::IoResult;

// Never blocks on a special file, and refuses one (see platform/FileIO.h).
inline IoResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                              std::size_t maxBytes = MAX_SAVE_FILE_BYTES) {
    return platform::fileio::ReadWholeFile(path, bytes, maxBytes);
}

// Writes `bytes` to path + ".tmp" in the same folder, flushes it to the disk, renames it
// over `path` and flushes the folder. On failure the temporary file is removed and
// `path` is untouched.
inline IoResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return platform::fileio::WriteFileAtomically(path, bytes);
}

// Renames `path` to path + ".corrupt-<unixSeconds>" (with "-2", "-3" ... when that name
// is taken) and reports the new name in `movedTo`.
IoResult MoveAside(const std::string& path, std::int64_t unixSeconds, std::string& movedTo);
// The same name, for a copy of a file that was read only in part and stays in use:
// `bytes` are the file's contents as read, written there whole.
IoResult CopyAside(const std::string& path, std::span<const std::uint8_t> bytes, std::int64_t unixSeconds,
                   std::string& copiedTo);

} // namespace save
