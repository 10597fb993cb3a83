#pragma once
// The flag menu on the main menu: a root flag showing the current language which drops down
// one flag per offered language. This class holds the menu's behaviour and state; the screen
// that draws it implements View and forwards the taps.
#include <vector>

// One flag of the menu: the root (current language) or a dropped-down entry.
class LanguageSelection {
public:
    explicit LanguageSelection(bool isRoot = false) : p_isRoot(isRoot) {}

    // Stores the id; the view shows FlagSpriteIndex(id).
    void Initialize(int languageID) { p_languageID = languageID; }
    int languageID() const { return p_languageID; }
    int flagIndex() const;
    bool isRoot() const { return p_isRoot; }

    // Index into the layout's flag sprites: 0 English, 1 German, 2 Spanish, 3 Chinese.
    // Hebrew has no flag of its own and shows the English one.
    static int FlagSpriteIndex(int languageID);

private:
    bool p_isRoot;
    int p_languageID = 1;
};

class LanguageSelectionMenu {
public:
    static constexpr float ENTRY_SPACING = 75.0f;           // canvas units between flags
    static constexpr float ENTRY_BOUNCE_DELAY_STEP = 0.02f; // seconds between entries popping in

    // A dropped-down entry as the screen must show it.
    struct Entry {
        LanguageSelection selection;
        float offsetY = 0; // below the root: -75, -150, ... (x equals the root's)
        bool shown = false;
    };

    // What the screen does for the menu. Every call is made at the moment the menu changes.
    class View {
    public:
        virtual ~View() = default;
        // The whole menu object, entries included (their own shown flags are kept).
        virtual void SetMenuShown(bool shown) = 0;
        virtual void SetRootFlag(int flagIndex) = 0;
        virtual void BounceRoot() = 0;
        // Build entry `index` from the "LanguageSelection" template inside the menu, scale 1,
        // at the root's x and the root's y + entry.offsetY, showing its flag; wire its tap to
        // LanguageSelectionMenu::EntryClicked(index).
        virtual void CreateEntry(int index, const Entry& entry) = 0;
        // The bounce shows the entry (after `delay` seconds when delay > 0).
        virtual void BounceEntry(int index, float delay) = 0;
        // Must also cancel a pending delayed bounce of the entry, or a quick second tap would
        // fold the list while its late entries still pop in.
        virtual void HideEntry(int index) = 0;
        // InterfaceManager::LanguageChanged: the main menu sets its world buttons again.
        virtual void LanguageChanged() = 0;
    };

    explicit LanguageSelectionMenu(View* view = nullptr) : p_view(view) {}
    void setView(View* view) { p_view = view; }

    // Show the menu, bounce the root in at once and show the current language's flag.
    void Activate();
    // Hide the whole menu. The open flag survives: the list comes back as it was.
    void Deactivate();
    void UpdateMenuRoot();
    // Root tapped: fold up when open, else drop down.
    void MenuRootClicked();
    // Entry `index` tapped.
    void EntryClicked(int index);
    // Sets the language for the run, folds up, updates the root and refreshes the main menu,
    // also when `languageID` is already the current one.
    void LanguageSelected(int languageID);
    void OpenLanguageSelections();
    void CloseLanguageSelections();

    bool isShown() const { return p_shown; }
    bool languageSelectionOpened() const { return p_languageSelectionOpened; }
    const LanguageSelection& MenuRoot() const { return p_menuRoot; }
    const std::vector<Entry>& languageSelections() const { return p_languageSelections; }

private:
    View* p_view;
    LanguageSelection p_menuRoot{true};
    bool p_shown = false;
    bool p_languageSelectionOpened = false;
    std::vector<Entry> p_languageSelections;
};
