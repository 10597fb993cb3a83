#pragma once
// The developer log: three levels, written to stderr and capturable in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // Lines below this level are not printed (captures still see everything).
    static void setPrintLevel(LogLevel level);
    static void setPrinting(bool on);
};

// Collects every log line written while it is alive (nested captures all see them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return p_entries; }
    std::vector<std::string> messages(LogLevel level) const;
    int count(LogLevel level) const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear() { p_entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> p_entries;
};

} // namespace platform
