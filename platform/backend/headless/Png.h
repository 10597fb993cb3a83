#pragma once
// PNG files through libpng: screenshots out, and reading them back (tests, tools).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform::headless {

// Writes 8-bit RGBA rows (`stride` bytes apart). Returns an empty string or the error.
std::string writePng(const std::uint8_t* rgba, int width, int height, int stride, const std::string& path);
// Writes any SDL surface (converted to RGBA on the way).
std::string writePng(SDL_Surface* surface, const std::string& path);

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes per pixel
    // Channel values of the pixel at (x, y), y from the top.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};
// Reads any PNG as 8-bit RGBA. Returns an empty string or the error.
std::string readPng(const std::string& path, PngImage& out);

} // namespace platform::headless
