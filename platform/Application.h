#pragma once
// Facts about the running application and the device.
#include <string>

namespace platform {

class Application {
public:
    // The persistent-data folder (created on first use). Linux: $XDG_DATA_HOME/glintpuzzle,
    // default ~/.local/share/glintpuzzle; --data-dir overrides it.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    static std::string version();
    // Two-letter language code of the system ("en", "de", "he", ...), from LANGUAGE/LC_ALL/LC_MESSAGES/LANG.
    static std::string systemLanguage();
    static void setSystemLanguage(const std::string& code); // tests and front ends
    // Opens an https:// link in the user's browser without a shell. Anything else is
    // refused (returns false and logs a warning).
    static bool openURL(const std::string& url);
    // The last URL handed to openURL (tests and automation).
    static const std::string& lastOpenedURL();
    // Front ends that can open links themselves install this (the web build does).
    static void setUrlOpener(bool (*opener)(const std::string&));
    static bool isValidHttpsUrl(const std::string& url);
};

} // namespace platform
