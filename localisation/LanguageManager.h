#pragma once
// The translation table and the current interface language.
//
// Every interface text is looked up by key. The table is compiled in (TranslationTexts.cpp)
// and built once by Initialize(); the language starts as English on every launch and only
// the flag menu changes it for the rest of the run.
#include <map>
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"

class LanguageManager : public Framework::ManagerSingleton<LanguageManager> {
public:
    // --- language ids -----------------------------------------------------------
    static constexpr int ENGLISH = 1;
    static constexpr int SPANISH = 2; // no texts of its own: everything falls back to English
    static constexpr int GERMAN = 3;
    static constexpr int CHINESE = 4; // no texts of its own: everything falls back to English
    static constexpr int HEBREW = 5;  // stored in display order; not offered by the flag menu

    // What GetText shows for a key the table does not know.
    inline static const std::string MISSING_KEY_TEXT = "NA";

    // --- placeholders ------------------------------------------------------------
    inline static const std::string PLACEHOLDER_X = "%X%";
    inline static const std::string PLACEHOLDER_Y = "%Y%";
    inline static const std::string PLACEHOLDER_TIME = "%TIME%";

    // --- translation keys --------------------------------------------------------
    inline static const std::string TITLE_CAMPAIGN = "title_campaign";
    inline static const std::string TITLE_ONE_TOUCH = "title_oneTouch";
    inline static const std::string TITLE_ENDLESS = "title_endless";
    inline static const std::string TITLE_MY_LEVELS = "title_myLevels";
    inline static const std::string TITLE_EDITOR = "title_editor";
    inline static const std::string TITLE_MIXED = "title_mixed";
    inline static const std::string TITLE_RUNWAY = "title_runway";
    inline static const std::string TITLE_REVERSE = "title_reverse";
    inline static const std::string TITLE_OPTIONS = "title_options";
    inline static const std::string GENERAL_SAVE = "general_save";
    inline static const std::string GENERAL_QUIT = "general_quit";
    inline static const std::string GENERAL_OK = "general_ok";
    inline static const std::string GENERAL_CONTINUE = "general_continue";
    inline static const std::string GENERAL_PLAY = "general_play";
    inline static const std::string GENERAL_DELETE = "general_delete";
    inline static const std::string GENERAL_RETRY = "general_retry";
    inline static const std::string GENERAL_PLEASE_WAIT = "general_pleaseWait";
    inline static const std::string GENERAL_PROGRESS_NOT_SAVED = "general_progressNotSaved";
    inline static const std::string MY_LEVELS_PLAY_ALL = "myLevels_playAll";
    inline static const std::string MY_LEVELS_USE_EDITOR_TO_CREATE = "myLevels_useEditorToCreate";
    inline static const std::string MY_LEVELS_INCOMPLETE = "myLevels_incomplete";
    inline static const std::string MY_LEVELS_DAMAGED = "myLevels_damaged";
    inline static const std::string MY_LEVELS_LEVEL_OPTIONS = "myLevels_levelOptions";
    inline static const std::string CONFIRMATION_RESET_PROGRESS = "confirmation_resetProgress";
    inline static const std::string CONFIRMATION_EDITOR_LEVEL_EMPTY = "confirmation_editorLevelEmpty";
    inline static const std::string CONFIRMATION_THANK_YOU_FOR_FEEDBACK = "confirmation_thankYouForFeedback";
    inline static const std::string CONFIRMATION_LEVEL_DAMAGED = "confirmation_levelDamaged";
    inline static const std::string CONFIRMATION_RATE_US = "confirmation_rateUs";
    inline static const std::string CONFIRMATION_SURE = "confirmation_sure";
    inline static const std::string CONFIRMATION_NO_THANKS = "confirmation_noThanks";
    inline static const std::string CONFIRMATION_YES = "confirmation_yes";
    inline static const std::string CONFIRMATION_NO = "confirmation_no";
    inline static const std::string CONFIRMATION_OK = "confirmation_ok";
    inline static const std::string GAME_REVIEW_DESC = "gameReview_desc";
    inline static const std::string GAME_REVIEW_GOOD = "gameReview_good";
    inline static const std::string GAME_REVIEW_MEDIOCRE = "gameReview_mediocre";
    inline static const std::string GAME_REVIEW_BAD = "gameReview_bad";
    inline static const std::string EDITOR_TILE_TYPE = "editor_tileType";
    inline static const std::string EDITOR_MIRROR_TYPE = "editor_mirrorType";
    inline static const std::string EDITOR_ROWS = "editor_rows";
    inline static const std::string EDITOR_COLUMNS = "editor_columns";
    inline static const std::string EDITOR_CREATE = "editor_create";
    inline static const std::string EDITOR_LEVEL_NAME = "editor_levelName";
    inline static const std::string EDITOR_NEW_LEVEL = "editor_newLevel";
    inline static const std::string EDITOR_LEVEL_SIZE_OPTIMAL = "editor_levelSizeOptimal";
    inline static const std::string EDITOR_LEVEL_SIZE_TOO_LARGE = "editor_levelSizeTooLarge";
    inline static const std::string LEVEL_COMPLETE_TITLE0_STARS = "levelComplete_title0Stars";
    inline static const std::string LEVEL_COMPLETE_TITLE1_STARS = "levelComplete_title1Stars";
    inline static const std::string LEVEL_COMPLETE_TITLE2_STARS = "levelComplete_title2Stars";
    inline static const std::string LEVEL_COMPLETE_TITLE3_STARS = "levelComplete_title3Stars";
    inline static const std::string LEVEL_COMPLETE_TIME = "levelComplete_time";
    inline static const std::string LEVEL_COMPLETE_TIME_BEST = "levelComplete_timeBest";
    inline static const std::string LEVEL_COMPLETE_POINTS_BEST = "levelComplete_pointsBest";
    inline static const std::string GUIDE_TITLE_TIP = "guideTitle_tip";
    inline static const std::string GUIDE_TITLE_FEATURE_LOCKED = "guideTitle_featureLocked";
    inline static const std::string GUIDE_TITLE_FEATURE_UNLOCKED = "guideTitle_featureUnlocked";
    inline static const std::string GUIDE_DESC_FIRST_LEVEL = "guideDesc_firstLevel";
    inline static const std::string GUIDE_DESC_FIRST_ONE_TOUCH_LEVEL = "guideDesc_firstOneTouchLevel";
    inline static const std::string GUIDE_DESC_FIRST_MIXED_LEVEL = "guideDesc_firstMixedLevel";
    inline static const std::string GUIDE_DESC_FIRST_RUNWAY_LEVEL = "guideDesc_firstRunwayLevel";
    inline static const std::string GUIDE_DESC_FIRST_REVERSE_LEVEL = "guideDesc_firstReverseLevel";
    inline static const std::string GUIDE_DESC_FIRST_EDITOR_ENTRY = "guideDesc_firstEditorEntry";
    inline static const std::string GUIDE_DESC_FEATURE_LOCKED_STARS_REQUIRED = "guideDesc_featureLockedStarsRequired";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_CUSTOM = "guideDesc_featureUnlockedWorldCustom";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ENDLESS = "guideDesc_featureUnlockedWorldEndless";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ONE_TOUCH = "guideDesc_featureUnlockedWorldOneTouch";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_MIXED = "guideDesc_featureUnlockedWorldMixed";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_RUNWAY = "guideDesc_featureUnlockedWorldRunway";
    inline static const std::string GUIDE_DESC_FEATURE_UNLOCKED_WORLD_REVERSE = "guideDesc_featureUnlockedWorldReverse";
    inline static const std::string LEVEL_FAILED_TIME_UP = "levelFailed_timeUp";
    inline static const std::string LEVEL_FAILED_ONE_TOUCH_FINGER_UP = "levelFailed_oneTouchFingerUp";
    inline static const std::string LEVEL_FAILED_ONE_TOUCH_WRONG_TILE = "levelFailed_oneTouchWrongTile";
    inline static const std::string LEVEL_FAILED_NOT_ENOUGH_POINTS = "levelFailed_notEnoughPoints";
    inline static const std::string LEVEL_LEVEL_X = "level_levelX";
    inline static const std::string LEVEL_LEVEL_XY = "level_levelXY";

    // Builds the table and starts in English. Called once by the game flow at start-up;
    // calling it again rebuilds the same table.
    void Initialize();
    // The compiled-in texts: English, then German, then Hebrew.
    void AddTranslations();
    // Keeps the first text of a (key, language) pair; a repeat is logged as an error.
    void AddTranslation(int languageID, const std::string& key, const std::string& translation);
    void AddEnglishText(const std::string& key, const std::string& translation);
    void AddGermanText(const std::string& key, const std::string& translation);
    void AddHebrewText(const std::string& key, const std::string& translation);

    // The key's text in the current language, else English; "NA" for an unknown key.
    std::string GetText(const std::string& key) const;
    // Replaces the first occurrence of `replacementCode` only.
    static std::string ReplaceStringInText(const std::string& originText, const std::string& replacementCode,
                                           const std::string& replacementText);

    void SetLanguage(int languageID);
    void setLanguageID(int languageID) { SetLanguage(languageID); }
    int languageID() const { return p_languageID; }
    // The languages the flag menu offers, in menu order (a new list each time).
    static std::vector<int> allLanguages();
    // Logs the device language; the game never switches to it by itself.
    void CheckLanguage() const;

    // key -> language id -> text
    using Table = std::map<std::string, std::map<int, std::string>>;
    const Table& translations() const { return p_translations; }

private:
    int p_languageID = ENGLISH;
    Table p_translations;
};
