/*
 * Hands each message to the captures alive at that moment and then, if printing is on and the
 * level is high enough, to stderr. The level shortcuts all go through write, so captures and
 * printing are fed from one place. A capture joins a shared list when built and leaves it when
 * destroyed; its queries scan its own entries in the order written.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {
// The function-local static is built on first use, so it is ready even for a capture made during
// static initialisation.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
LogLevel g_printLevel = LogLevel::Info;
bool g_printing = true;
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    for (LogCapture* c : captures()) c->p_entries.push_back({level, std::string(message)});
    // Relies on the levels being declared in rising order: with the limit at Warning, Info is
    // dropped and Error printed.
    if (g_printing && level >= g_printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

void Log::setPrintLevel(LogLevel level) { g_printLevel = level; }
void Log::setPrinting(bool on) { g_printing = on; }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    // Removes by value, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : p_entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(std::count_if(p_entries.begin(), p_entries.end(),
                                          [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(p_entries.begin(), p_entries.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(p_entries.begin(), p_entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

} // namespace platform
