/*
 * Runs a drop-down list of language flags, keeping its state here and passing changes to an
 * optional View. A root tap toggles the list; an entry tap sets the language, folds the list and
 * refreshes the root flag. Entries are built at the first opening and reused, so the view must be
 * set before then to receive CreateEntry.
 */
#include "localisation/LanguageSelectionMenu.h"

#include <string>

#include "localisation/LanguageManager.h"
#include "platform/Log.h"

// Sprite order differs from id order: German is id 3 but sprite 1. An unlisted id gets sprite 0.
int LanguageSelection::FlagSpriteIndex(int languageID) {
    switch (languageID) {
    case LanguageManager::SPANISH: return 2;
    case LanguageManager::GERMAN: return 1;
    case LanguageManager::CHINESE: return 3;
    default: return 0;
    }
}

int LanguageSelection::flagIndex() const { return FlagSpriteIndex(p_languageID); }

void LanguageSelectionMenu::Activate() {
    p_shown = true;
    if (p_view) {
        p_view->SetMenuShown(true);
        p_view->BounceRoot();
    }
    UpdateMenuRoot();
}

void LanguageSelectionMenu::Deactivate() {
    p_shown = false;
    if (p_view) p_view->SetMenuShown(false);
}

void LanguageSelectionMenu::UpdateMenuRoot() {
    auto* lm = LanguageManager::instance();
    p_menuRoot.Initialize(lm ? lm->languageID() : LanguageManager::ENGLISH);
    if (p_view) p_view->SetRootFlag(p_menuRoot.flagIndex());
}

void LanguageSelectionMenu::MenuRootClicked() {
    if (p_languageSelectionOpened)
        CloseLanguageSelections();
    else
        OpenLanguageSelections();
}

void LanguageSelectionMenu::EntryClicked(int index) {
    // Checked while still signed, since -1 cast to size_t would become a huge index. Before the
    // first opening the list is empty and every index is refused.
    if (index < 0 || index >= static_cast<int>(p_languageSelections.size())) {
        platform::Log::error("invalid index");
        return;
    }
    LanguageSelected(p_languageSelections[static_cast<std::size_t>(index)].selection.languageID());
}

void LanguageSelectionMenu::LanguageSelected(int languageID) {
    if (auto* lm = LanguageManager::instance())
        lm->setLanguageID(languageID);
    else
        platform::Log::error("LanguageManager is not available");
    CloseLanguageSelections();
    UpdateMenuRoot();
    // Told last, so a view that fetches its texts again already gets the new language.
    if (p_view) p_view->LanguageChanged();
}

void LanguageSelectionMenu::OpenLanguageSelections() {
    p_languageSelectionOpened = true;
    if (p_languageSelections.empty()) {
        const auto ids = LanguageManager::allLanguages();
        for (std::size_t k = 0; k < ids.size(); ++k) {
            Entry entry;
            entry.selection.Initialize(ids[k]);
            // k + 1 leaves the root's own place free: entry 0 sits at -75 and entry 3 at -300.
            entry.offsetY = -ENTRY_SPACING * static_cast<float>(k + 1);
            p_languageSelections.push_back(entry);
            if (p_view) p_view->CreateEntry(static_cast<int>(k), p_languageSelections.back());
        }
    }
    for (std::size_t k = 0; k < p_languageSelections.size(); ++k) {
        p_languageSelections[k].shown = true;
        // Entry 0 gets no delay and entry 3 waits 0.06 seconds, so the flags appear one after
        // another.
        if (p_view) p_view->BounceEntry(static_cast<int>(k), ENTRY_BOUNCE_DELAY_STEP * static_cast<float>(k));
    }
}

void LanguageSelectionMenu::CloseLanguageSelections() {
    p_languageSelectionOpened = false;
    for (std::size_t k = 0; k < p_languageSelections.size(); ++k) {
        // Entries are hidden, not erased, so the next opening can show them without building them
        // again.
        p_languageSelections[k].shown = false;
        if (p_view) p_view->HideEntry(static_cast<int>(k));
    }
}
