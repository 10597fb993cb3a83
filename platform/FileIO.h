#pragma once
// Whole-file reads and writes for the files the game keeps in its data folder. Reading
// never blocks on a special file (a named pipe, a device, a link to one): it opens
// without waiting and refuses anything that is not a regular file. Writing replaces a
// file so that a crash or a full disk at any moment leaves either the old or the new one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::fileio {

struct IoResult {
    bool ok = false;
    std::string error;   // what failed, with the system's reason
    std::string warning; // set when the file is in place but may not survive power loss
};

// Reads the whole of a regular file; a special file, or one above `maxBytes`, is an error.
IoResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

// Writes `bytes` to path + ".tmp" in the same folder (removing whatever had that name:
// it is only ever ours), flushes it to the disk, renames it over `path` and flushes the
// folder. On failure the temporary file is removed and `path` is untouched.
IoResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Appends one whole line to a regular file: if the write is cut short (a full disk), the
// file is cut back to its old length, so it never ends in half a line. A file that ends
// without a newline (an earlier run stopped mid-write) gets one first, so the broken
// line stays on its own and the new one reads whole.
IoResult AppendLine(const std::string& path, const std::string& line);

} // namespace platform::fileio
