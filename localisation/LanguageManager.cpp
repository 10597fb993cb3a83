/*
 * Keeps the texts in a map from key to language id to text and answers lookups from it. Initialize
 * fills the table and then picks the language. Switching later only changes the id that following
 * lookups use, so a text already on screen must be fetched again.
 */
#include "localisation/LanguageManager.h"

#include "platform/Application.h"
#include "platform/Log.h"

void LanguageManager::Initialize() {
    // Emptied first because AddTranslation refuses a pair that already exists and would log an
    // error for it.
    p_translations.clear();
    AddTranslations();
    // Every launch starts in English; the device language is only reported.
    SetLanguage(ENGLISH);
    CheckLanguage();
}

void LanguageManager::AddTranslation(int languageID, const std::string& key, const std::string& translation) {
    auto& texts = p_translations[key];
    if (!texts.emplace(languageID, translation).second)
        platform::Log::error("translation already exists for " + key + " in languageID " + std::to_string(languageID));
}

void LanguageManager::AddEnglishText(const std::string& key, const std::string& translation) {
    AddTranslation(ENGLISH, key, translation);
}

void LanguageManager::AddGermanText(const std::string& key, const std::string& translation) {
    AddTranslation(GERMAN, key, translation);
}

void LanguageManager::AddHebrewText(const std::string& key, const std::string& translation) {
    AddTranslation(HEBREW, key, translation);
}

std::string LanguageManager::GetText(const std::string& key) const {
    auto entry = p_translations.find(key);
    // An unknown key shows up on screen as "NA", which is how a missing text gets noticed.
    if (entry == p_translations.end()) return MISSING_KEY_TEXT;
    const auto& texts = entry->second;
    if (auto t = texts.find(p_languageID); t != texts.end()) return t->second;
    if (auto t = texts.find(ENGLISH); t != texts.end()) return t->second;
    // Reached only when the key exists but has neither the current language nor English, such as a
    // Hebrew-only text while German is set. The result is then empty, not "NA".
    platform::Log::error("NA");
    return {};
}

std::string LanguageManager::ReplaceStringInText(const std::string& originText, const std::string& replacementCode,
                                                 const std::string& replacementText) {
    // An empty code would match at position 0 and prepend the replacement to every text.
    if (replacementCode.empty()) return originText;
    // For "Level %X%" with code "%X%" and replacement "7", the code is found at 6 and the tail
    // starts at 9, giving "Level 7".
    auto at = originText.find(replacementCode);
    if (at == std::string::npos) return originText;
    return originText.substr(0, at) + replacementText + originText.substr(at + replacementCode.size());
}

void LanguageManager::SetLanguage(int languageID) { p_languageID = languageID; }

std::vector<int> LanguageManager::allLanguages() { return {ENGLISH, SPANISH, GERMAN, CHINESE}; }

void LanguageManager::CheckLanguage() const {
    const std::string system = platform::Application::systemLanguage();
    platform::Log::info("system language: " + (system.empty() ? std::string("unknown") : system));
}
