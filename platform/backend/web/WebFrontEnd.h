#pragma once
// The browser front end: presents the engine's draw list on a 2D canvas sized to the
// viewport in device pixels, measures text with the canvas, feeds pointer, keyboard and
// text input to the engine, reports page focus, plays the mixer through Web Audio and keeps
// the data folder in IndexedDB. The browser half lives in glint.js; this half reaches it
// through EM_JS. Emscripten only.
#include <string>

namespace platform::web {

// The data folder, kept in IndexedDB (read back before main() runs).
inline constexpr const char* DATA_PATH = "/data";

// Wires the page (canvas, input, focus, sound), installs the canvas fonts, the data path
// and the link opener, and sizes the screen. Call once before building the scene.
void start();

// Resizes the canvas when the viewport or the pixel ratio changed (Screen::set follows).
void fitScreen();

// Draws the current frame on the canvas; unless `always`, only when it differs from what
// the canvas shows. Returns whether it drew.
bool present(bool always = false);

// `wake` is called whenever the page hands the game something to see: input, a command,
// a resize, a change of focus or visibility (the frame loop rests on a still screen).
void setWake(void (*wake)());
// An automation command is waiting or being answered.
bool busy();

// Hands the engine this frame's share of typed text and editing keys (call before
// each engine frame).
void feedInput();

// Keeps the page's hidden text box focused while a game text field holds the selection,
// so typed text (and the phone's keyboard) reach it.
void syncTextFocus();

// Presents the current frame and writes it as PNG to `path` in the in-memory file system;
// returns "" or the error.
std::string screenshot(const std::string& path);

// Automation through window.glint.command: the next queued line (false when none is
// waiting or one is still being answered), and the answer to it.
bool takeCommand(std::string& line);
void answerCommand(const std::string& json, long long waitMs);
// Tells the page a frame was presented (first-frame time, pending answers).
void afterFrame();

} // namespace platform::web
