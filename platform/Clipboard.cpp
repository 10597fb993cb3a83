/*
 * Keeps the clipboard text in memory and lets a front end install functions that reach another
 * clipboard. Setting updates both, while reading prefers the installed getter and otherwise
 * returns the text kept here.
 */
#include "platform/Clipboard.h"

namespace platform {
namespace {
std::string g_text;
std::function<void(const std::string&)> g_setter;
std::function<std::string()> g_getter;
} // namespace

void Clipboard::set(const std::string& utf8) {
    g_text = utf8;
    if (g_setter) g_setter(utf8);
}

std::string Clipboard::get() { return g_getter ? g_getter() : g_text; }

void Clipboard::install(std::function<void(const std::string&)> setter, std::function<std::string()> getter) {
    g_setter = std::move(setter);
    g_getter = std::move(getter);
}

void Clipboard::reset() {
    g_text.clear();
    g_setter = nullptr;
    g_getter = nullptr;
}

} // namespace platform
