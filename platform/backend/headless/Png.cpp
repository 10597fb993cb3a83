/*
 * Writes pictures to PNG files and reads them back through libpng's simplified interface,
 * reporting errors as strings. Both forms of writePng end in writeBytes: a surface in one of two
 * 32-bit byte orders is passed on directly, and other formats go through a temporary RGBA copy.
 */
#include "platform/backend/headless/Png.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace platform::headless {

namespace {
// libpng counts the stride in components. In the 8-bit formats used here a component is one byte,
// so SDL's pitch fits unchanged.
std::string writeBytes(const std::uint8_t* pixels, png_uint_32 format, int width, int height, int stride,
                       const std::string& path) {
    if (!pixels || width <= 0 || height <= 0) return "nothing to write";
    png_image image;
    // libpng expects the structure zeroed apart from the version before its first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.flags = PNG_IMAGE_FLAG_FAST; // screenshots are taken mid-session: speed over size
    // libpng removes a half-written file itself when it fails.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, stride, nullptr)) {
        std::string why = image.message[0] ? image.message : "write failed";
        png_image_free(&image);
        return "cannot write " + path + ": " + why;
    }
    return {};
}
} // namespace

std::string writePng(const std::uint8_t* rgba, int width, int height, int stride, const std::string& path) {
    return writeBytes(rgba, PNG_FORMAT_RGBA, width, height, stride, path);
}

std::string writePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return "nothing to write";
    // The canvas's own 32-bit layouts go out as they are: a converted copy of a full-screen
    // picture would be as big as the canvas itself.
    const Uint32 f = surface->format->format;
    const bool rgbaBytes = f == SDL_PIXELFORMAT_RGBA32, bgraBytes = f == SDL_PIXELFORMAT_BGRA32;
    // If the lock fails, control falls through to the conversion below, which makes a second
    // attempt on a copy.
    if ((rgbaBytes || bgraBytes) && SDL_LockSurface(surface) == 0) {
        std::string err = writeBytes(static_cast<const std::uint8_t*>(surface->pixels),
                                     rgbaBytes ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA, surface->w, surface->h,
                                     surface->pitch, path);
        SDL_UnlockSurface(surface);
        return err;
    }
    // The copy belongs to this function and is freed below whether or not the write worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    std::string err;
    if (SDL_LockSurface(rgba) == 0) {
        err = writePng(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, path);
        SDL_UnlockSurface(rgba);
    } else {
        err = std::string("cannot read the picture: ") + SDL_GetError();
    }
    SDL_FreeSurface(rgba);
    return err;
}

std::string readPng(const std::string& path, PngImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return "cannot read " + path + ": " + image.message;
    // Choosing the format makes libpng convert the file's own layout, and PNG_IMAGE_SIZE depends
    // on it, so it is set before the buffer is sized: a 2 by 3 picture needs 2 * 3 * 4 = 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows, which PngImage::at relies on. On failure `out`
    // already has the new size, so its pixels count only when the returned string is empty.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return "cannot read " + path + ": " + why;
    }
    return {};
}

} // namespace platform::headless
