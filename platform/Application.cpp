/*
 * Answers where data is stored, which version and language apply, and passes web links on. Values
 * given through the setters stay in process-wide variables and win over the environment and the
 * defaults. A link must pass the https check, is then recorded, and goes to the installed opener
 * or, outside the web build, to xdg-open.
 */
#include "platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

#if !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace platform {
namespace {
std::string g_dataPath;
std::string g_language;
bool g_languageSet = false;
std::string g_lastUrl;
bool (*g_opener)(const std::string&) = nullptr;

// An empty variable counts as unset; with neither set, the folder is relative to the working
// directory.
std::string defaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/glintpuzzle";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/glintpuzzle";
    return "./glintpuzzle-data";
}
} // namespace

const std::string& Application::persistentDataPath() {
    // An empty path means none was chosen, so setting an empty one brings the default back.
    if (g_dataPath.empty()) g_dataPath = defaultDataPath();
    std::error_code ec;
    // Done on each call, so a folder removed meanwhile is made again. A failure lands in ec
    // instead of throwing, and the path is returned either way.
    std::filesystem::create_directories(g_dataPath, ec);
    return g_dataPath;
}

void Application::setPersistentDataPath(const std::string& path) { g_dataPath = path; }

std::string Application::version() {
#ifdef GLINT_VERSION
    return GLINT_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Application::systemLanguage() {
    if (g_languageSet) return g_language;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        std::string code;
        // Stops at the first non-letter: "de_AT.UTF-8" gives "de", and a list such as "he:en"
        // gives its first entry.
        for (char ch : s) {
            if (!std::isalpha(static_cast<unsigned char>(ch))) break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        if (code.size() >= 2) return code.substr(0, 2);
    }
    return "en";
}

void Application::setSystemLanguage(const std::string& code) {
    g_language = code;
    g_languageSet = !code.empty();
}

bool Application::isValidHttpsUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false; // no spaces or control characters
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isValidHttpsUrl(url)) {
        Log::warning("refusing to open a link that is not https: " + url);
        return false;
    }
    // Recorded before the attempt, so an accepted link stays here even if opening it fails.
    g_lastUrl = url;
    if (g_opener) return g_opener(url);
#if !defined(__EMSCRIPTEN__)
    if (std::getenv("GLINT_NO_BROWSER")) return true;
    // xdg-open with the URL as a plain argument: no shell ever sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::warning("could not start xdg-open for " + url);
        return false;
    }
    // Reaped once it has handed the link over, so no finished opener is left behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#else
    return false;
#endif
}

const std::string& Application::lastOpenedURL() { return g_lastUrl; }
void Application::setUrlOpener(bool (*opener)(const std::string&)) { g_opener = opener; }

} // namespace platform
