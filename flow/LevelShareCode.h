#pragma once
// A My Levels level as a short text to pass around, and back.
//
// The code is "GL" + format version + "-" + base64url of: tile shape and mirror type (one
// byte), rows, columns, the name (length byte + UTF-8), two bits per cell (blank, fill,
// fill with gem), and a CRC-32 of everything before it. A link is the web page with
// "#level=CODE". Reading checks the version, the checksum and the level itself with the
// validating level reader, so a code that reads is a level the game can play.
#include <optional>
#include <string>

#include "flow/SavedLevelData.h"

namespace LevelShareCode {

inline constexpr int VERSION = 1;
// Empty when the level cannot be written (an unreadable raw string, a name over 255 bytes).
std::string Encode(const SavedLevelData& level);
// The web page with the code; by default the page the game is published on, and in the
// browser the page it runs on (SetWebPage).
std::string Link(const std::string& code);
std::string Link(const std::string& code, const std::string& page);
void SetWebPage(const std::string& page);

// Accepts a code or a link holding one (surrounding blanks are ignored). On failure answers
// nothing and says why in `error`, in words for the player.
std::optional<SavedLevelData> Decode(const std::string& text, std::string& error);

// Whether `text` looks like a code or a link to one at all (before it is checked), so a
// name field can tell a pasted code from a level name.
bool LooksLikeCode(const std::string& text);

} // namespace LevelShareCode
