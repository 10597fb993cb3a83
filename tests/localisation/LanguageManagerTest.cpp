/*
 * Checks LanguageManager against a freshly built table: which keys exist, which languages have
 * texts for them, how a lookup falls back, what gets logged and how placeholders are filled. The
 * fixture creates and initializes the manager before each test, so a test may add texts or change
 * the language without affecting the next. Lookups depend on the manager's current language, which
 * stays set until something changes it. Expected English texts and key sets are kept as shared
 * constants, while the last tests walk the whole table to check placeholders and the stored order
 * of Hebrew.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localisation/LanguageManager.h"
#include "localisation/TextArrangement.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

class LanguageManagerTest : public ::testing::Test {
protected:
    // Initialize is called by hand here because the tests need a filled table and English as the
    // starting language. The component is created after the engine reset, so it starts from fresh
    // state.
    void SetUp() override {
        platform::Clock::install(std::make_shared<platform::ManualClock>());
        platform::Engine::reset();
        lm = platform::Node::create("LanguageManager")->addComponent<LanguageManager>();
        lm->Initialize();
    }
    // The system language is set outside the fixture object, so it has to be put back here or the
    // value from one test would carry over into the next.
    void TearDown() override {
        platform::Application::setSystemLanguage("");
        platform::Engine::reset();
    }
    // Looks at the table itself instead of calling GetText, because GetText falls back to English
    // and would hide a missing translation.
    std::set<std::string> keysWith(int languageID) const {
        std::set<std::string> out;
        for (const auto& [key, texts] : lm->translations())
            if (texts.count(languageID)) out.insert(key);
        return out;
    }
    // Leaves the manager in the given language afterwards. A later plain GetText in the same test
    // therefore answers in that language, unless SetLanguage is called again.
    std::string textIn(int languageID, const std::string& key) {
        lm->SetLanguage(languageID);
        return lm->GetText(key);
    }
    LanguageManager* lm = nullptr;
};

// Every key with its English text, exactly as players see it.
const std::vector<std::pair<std::string, std::string>> kEnglish = {
    {"title_campaign", "Basic"},
    {"title_oneTouch", "One Touch"},
    {"title_endless", "Endless"},
    {"title_myLevels", "My Levels"},
    {"title_editor", "Editor"},
    {"title_mixed", "Jungle"},
    {"title_runway", "Runway"},
    {"title_reverse", "Gems"},
    {"title_options", "Options"},
    {"general_save", "Save"},
    {"general_quit", "Quit"},
    {"general_ok", "OK"},
    {"general_continue", "Continue"},
    {"general_play", "Play"},
    {"general_delete", "Delete"},
    {"general_retry", "Retry"},
    {"general_pleaseWait", "Please wait..."},
    {"general_progressNotSaved", "Progress cannot be saved"},
    {"myLevels_playAll", "Play All"},
    {"myLevels_useEditorToCreate", "Use the Editor to create new levels"},
    {"myLevels_incomplete", "Incomplete"},
    {"myLevels_damaged", "Damaged"},
    {"confirmation_levelDamaged", "This level is damaged and cannot be played"},
    {"myLevels_levelOptions", "Level Options"},
    {"confirmation_resetProgress", "Reset progress?"},
    {"confirmation_editorLevelEmpty", "Cannot save an empty level"},
    {"confirmation_thankYouForFeedback", "Thank you for your feedback!"},
    {"confirmation_rateUs", "Would you like to rate us in the store?"},
    {"confirmation_sure", "Sure!"},
    {"confirmation_noThanks", "No thanks"},
    {"confirmation_yes", "Yes"},
    {"confirmation_no", "No"},
    {"confirmation_ok", "OK"},
    {"gameReview_desc", "How do you like Glintpuzzle so far?"},
    {"gameReview_good", "Great!"},
    {"gameReview_mediocre", "Mediocre"},
    {"gameReview_bad", "Boring"},
    {"editor_tileType", "Shape"},
    {"editor_mirrorType", "Mirrors"},
    {"editor_rows", "Rows"},
    {"editor_columns", "Columns"},
    {"editor_create", "Create"},
    {"editor_levelName", "Level Name"},
    {"editor_newLevel", "New Level"},
    {"editor_levelSizeOptimal", "Level size optimal"},
    {"editor_levelSizeTooLarge", "Best to play on a tablet"},
    {"levelComplete_title0Stars", "Nice!"},
    {"levelComplete_title1Stars", "Great!"},
    {"levelComplete_title2Stars", "Excellent!"},
    {"levelComplete_title3Stars", "Amazing!"},
    {"levelComplete_time", "Time: %TIME%"},
    {"levelComplete_timeBest", "(best)"},
    {"levelComplete_pointsBest", "(best)"},
    {"guideTitle_tip", "Tip"},
    {"guideTitle_featureLocked", "Feature locked"},
    {"guideTitle_featureUnlocked", "Feature unlocked"},
    {"guideDesc_firstLevel", "Create a reflection of the shape below"},
    {"guideDesc_firstOneTouchLevel", "Complete levels without lifting your finger"},
    {"guideDesc_firstMixedLevel", "Fill both sides of the level"},
    {"guideDesc_firstRunwayLevel", "Create the correct reflection on the right side of the runway"},
    {"guideDesc_firstReverseLevel", "Click once to remove a gem. Click again to remove the shape."},
    {"guideDesc_firstEditorEntry", "When you are done designing your level click the Save button"},
    {"guideDesc_featureLockedStarsRequired", "Stars required:"},
    {"guideDesc_featureUnlockedWorldCustom", "You can now create your own levels!"},
    {"guideDesc_featureUnlockedWorldEndless", "Endless mode unlocked!"},
    {"guideDesc_featureUnlockedWorldOneTouch", "One Touch mode unlocked!"},
    {"guideDesc_featureUnlockedWorldMixed", "Jungle mode unlocked!"},
    {"guideDesc_featureUnlockedWorldRunway", "Runway mode unlocked!"},
    {"guideDesc_featureUnlockedWorldReverse", "Gems mode unlocked!"},
    {"levelFailed_timeUp", "Time is up"},
    {"levelFailed_oneTouchFingerUp", "You missed a spot"},
    {"levelFailed_oneTouchWrongTile", "Incorrect selection"},
    {"levelFailed_notEnoughPoints", "Not enough points"},
    {"level_levelX", "Level %X%"},
    {"level_levelXY", "Level %X% / %Y%"},
};

// The exact set of keys with a German text of their own. A German text added to the built-in table
// needs its key here too, or the comparison in the table test fails.
const std::set<std::string> kGermanKeys = {
    "title_campaign", "title_oneTouch", "title_endless", "title_myLevels", "title_editor", "general_save",
    "general_quit", "general_ok", "general_continue", "general_play", "general_delete", "general_progressNotSaved",
    "myLevels_playAll",
    "confirmation_resetProgress", "confirmation_editorLevelEmpty", "guideTitle_tip", "guideTitle_featureLocked",
    "guideTitle_featureUnlocked", "guideDesc_firstLevel", "guideDesc_firstOneTouchLevel",
    "guideDesc_firstEditorEntry", "guideDesc_featureLockedStarsRequired", "guideDesc_featureUnlockedWorldCustom",
    "guideDesc_featureUnlockedWorldEndless", "guideDesc_featureUnlockedWorldOneTouch", "levelFailed_timeUp",
    "levelFailed_oneTouchFingerUp", "levelFailed_oneTouchWrongTile"};

// The ten exceptions, listed because they are fewer than the 65 keys that do have Hebrew. When one
// of them gains a Hebrew text it must leave this set, and the expected count of 65 must rise with
// it.
const std::set<std::string> kKeysWithoutHebrew = {
    "title_runway", "title_reverse", "guideDesc_firstRunwayLevel", "guideDesc_firstReverseLevel",
    "guideDesc_featureUnlockedWorldRunway", "guideDesc_featureUnlockedWorldReverse", "levelFailed_notEnoughPoints",
    "general_progressNotSaved", "myLevels_damaged", "confirmation_levelDamaged"};

// Collects the codes grouped by kind, not by position, with one entry per occurrence. "%Y% / %X%"
// and "%X% / %Y%" both give {"%X%", "%Y%"}, so a translation may reorder its codes, but a dropped
// or doubled one changes the result.
std::vector<std::string> placeholdersIn(const std::string& text) {
    std::vector<std::string> out;
    for (const char* p : {"%X%", "%Y%", "%TIME%"}) {
        // Searching on from at + 1 steps past the match just found; starting from at again would
        // find the same one forever.
        for (auto at = text.find(p); at != std::string::npos; at = text.find(p, at + 1)) out.emplace_back(p);
    }
    return out;
}

} // namespace

TEST_F(LanguageManagerTest, TableHoldsEveryKeyWithItsEnglishTextAndTheLanguageCounts) {
    // The size and the loop below work together: 75 listed keys all match and the table holds 75,
    // so there can be no extra key. The size alone would miss a renamed key, and the loop alone
    // would miss an added one.
    EXPECT_EQ(lm->translations().size(), 75u);
    lm->SetLanguage(LanguageManager::ENGLISH);
    for (const auto& [key, english] : kEnglish) EXPECT_EQ(lm->GetText(key), english) << key;
    EXPECT_EQ(keysWith(LanguageManager::ENGLISH).size(), 75u);
    EXPECT_EQ(keysWith(LanguageManager::GERMAN), kGermanKeys);
    auto hebrew = keysWith(LanguageManager::HEBREW);
    // 75 keys minus the ten exceptions gives 65. With both the count and the absences checked, the
    // set of Hebrew keys is fixed without being written out.
    EXPECT_EQ(hebrew.size(), 65u);
    for (const auto& key : kKeysWithoutHebrew) EXPECT_FALSE(hebrew.count(key)) << key;
    // Both languages can be selected but have no texts, so what they show comes entirely from the
    // English fallback.
    EXPECT_TRUE(keysWith(LanguageManager::SPANISH).empty());
    EXPECT_TRUE(keysWith(LanguageManager::CHINESE).empty());
    // The constants name the keys in upper-case words.
    EXPECT_EQ(LanguageManager::TITLE_ONE_TOUCH, "title_oneTouch");
    EXPECT_EQ(LanguageManager::GUIDE_DESC_FIRST_LEVEL, "guideDesc_firstLevel");
}

TEST_F(LanguageManagerTest, QuotedGermanAndHebrewTextsAreExact) {
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "title_campaign"), "Kampagne");
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "levelFailed_timeUp"), "Zeit ist um");
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "guideTitle_tip"), "Tipp");
    // The German text equals the English one, so this line would also pass through the fallback.
    // That German has its own entry is proved by the key set comparison in the table test.
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "title_editor"), "Editor");
    // The Hebrew letters are stored reversed, but the placeholder keeps its left-to-right
    // spelling. If it were reversed too, a search for "%TIME%" would not find it.
    EXPECT_EQ(textIn(LanguageManager::HEBREW, "levelComplete_time"), "%TIME% :ןמז");
    EXPECT_EQ(textIn(LanguageManager::HEBREW, "level_levelXY"), "%X% / %Y% בלש");
    // This key is not among the Hebrew exceptions: its Hebrew entry exists and holds the English
    // words. The display order test has to skip it for that reason.
    EXPECT_EQ(textIn(LanguageManager::HEBREW, "confirmation_resetProgress"), "Reset progress?");
}

TEST_F(LanguageManagerTest, MissingTextsFallBackToEnglish) {
    // Besides the two languages without texts, 0 and 9 are IDs for which the table has nothing.
    // Setting them must still give readable English.
    for (int id : {LanguageManager::SPANISH, LanguageManager::CHINESE, 0, 9}) {
        lm->SetLanguage(id);
        for (const auto& [key, english] : kEnglish) ASSERT_EQ(lm->GetText(key), english) << key << " in " << id;
    }
    // The fallback works per key: in the same language one key shows English while the next shows
    // its own German text.
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "general_retry"), "Retry");
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "levelFailed_timeUp"), "Zeit ist um");
    for (const auto& key : kKeysWithoutHebrew) {
        lm->SetLanguage(LanguageManager::ENGLISH);
        // The English text is copied before textIn switches the language, so the comparison does
        // not depend on the manager's later state.
        const std::string english = lm->GetText(key);
        EXPECT_EQ(textIn(LanguageManager::HEBREW, key), english) << key;
    }
}

// Two different failures are told apart. An unknown key returns "NA" and logs nothing, while a
// known key with neither the current language nor English returns an empty text and logs "NA" as
// an error.
TEST_F(LanguageManagerTest, UnknownKeyShowsNAWithoutLoggingAndAKeyWithoutEnglishLogsNA) {
    LogCapture log;
    EXPECT_EQ(lm->GetText("no_such_key"), "NA");
    EXPECT_EQ(lm->GetText(""), "NA");
    EXPECT_TRUE(log.entries().empty());

    lm->AddGermanText("germanOnly", "Nur Deutsch");
    EXPECT_EQ(textIn(LanguageManager::GERMAN, "germanOnly"), "Nur Deutsch");
    EXPECT_EQ(textIn(LanguageManager::ENGLISH, "germanOnly"), "");
    // Exactly one error is expected, so the German lookup, which found its text, must not have
    // logged anything.
    EXPECT_EQ(log.messages(LogLevel::Error), std::vector<std::string>{"NA"});
}

// The built-in table is already loaded, so both additions meet an existing pair of key and
// language. The messages carry the numeric language IDs, 1 for English and 5 for Hebrew.
TEST_F(LanguageManagerTest, RepeatedTranslationKeepsTheFirstAndLogs) {
    LogCapture log;
    lm->AddEnglishText("general_ok", "Okay");
    lm->AddHebrewText("level_levelX", "x");
    EXPECT_EQ(textIn(LanguageManager::ENGLISH, "general_ok"), "OK");
    EXPECT_EQ(textIn(LanguageManager::HEBREW, "level_levelX"), "%X% בלש");
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"translation already exists for general_ok in languageID 1",
                                        "translation already exists for level_levelX in languageID 5"}));
}

TEST_F(LanguageManagerTest, EveryLaunchStartsInEnglishWhateverTheSystemLanguage) {
    for (const std::string system : {"de", "he", "es", ""}) {
        platform::Application::setSystemLanguage(system);
        // Moving away from English first makes the check meaningful: Initialize has to set the
        // language back itself, not merely leave it alone.
        lm->SetLanguage(LanguageManager::GERMAN);
        // Created anew in each round and just before Initialize, so the checks below see only what
        // that one call logs.
        LogCapture log;
        lm->Initialize();
        EXPECT_EQ(lm->languageID(), LanguageManager::ENGLISH) << system;
        EXPECT_EQ(lm->GetText("title_campaign"), "Basic");
        // Rebuilding the table is clean (no repeated pairs) and the system language is only reported.
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        if (!system.empty()) {
            EXPECT_TRUE(log.contains(LogLevel::Info, "system language: " + system));
        }
        EXPECT_EQ(lm->translations().size(), 75u);
    }
    // Hebrew, ID 5, has texts but is not in this list. The selection menu test correspondingly
    // expects four entries, for IDs 1 to 4.
    EXPECT_EQ(LanguageManager::allLanguages(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LanguageManagerTest, ReplaceStringInTextReplacesTheFirstOccurrenceOnly) {
    struct Case {
        std::string text, code, with, expected;
    };
    // The empty code is the special case: std::string::find reports an empty string at position 0,
    // so a plain find and replace would turn "abc" into "zzabc". The text must come back
    // unchanged, as it does when the code is not found.
    const std::vector<Case> cases = {
        {"Level %X% / %Y%", "%X%", "3", "Level 3 / %Y%"},
        {"Level %X% / %Y%", "%Z%", "3", "Level %X% / %Y%"},
        {"%X% and %X%", "%X%", "1", "1 and %X%"},
        {"Time: %TIME%", "%TIME%", "", "Time: "},
        {"abc", "", "zz", "abc"},
        {"", "%X%", "1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageManager::ReplaceStringInText(c.text, c.code, c.with), c.expected) << c.text << " " << c.code;

    // Filled one after the other, as the top bar does, in either language.
    for (int id : {LanguageManager::ENGLISH, LanguageManager::HEBREW}) {
        // Each call returns a new string, so its result must be passed to the next one. Hebrew
        // goes from "%X% / %Y% בלש" to "3 / %Y% בלש" and then "3 / 5 בלש".
        std::string label = textIn(id, "level_levelXY");
        label = LanguageManager::ReplaceStringInText(label, "%X%", "3");
        label = LanguageManager::ReplaceStringInText(label, "%Y%", "5");
        EXPECT_EQ(label, id == LanguageManager::ENGLISH ? "Level 3 / 5" : "3 / 5 בלש");
    }
    // The inserted value goes in as it is, after the text has been put in display order, so the
    // digits of "01:05" and "12" keep their normal order.
    EXPECT_EQ(LanguageManager::ReplaceStringInText(textIn(LanguageManager::HEBREW, "levelComplete_time"), "%TIME%", "01:05"),
              "01:05 :ןמז");
    EXPECT_EQ(LanguageManager::ReplaceStringInText(textIn(LanguageManager::HEBREW, "level_levelX"), "%X%", "12"),
              "12 בלש");
}

// Each translation carries exactly the placeholders of its English text, so no caller is
// left with an unreplaced code or a lost number in some language.
TEST_F(LanguageManagerTest, TranslationsKeepTheEnglishPlaceholders) {
    for (const auto& [key, texts] : lm->translations()) {
        // The at call throws if a key has no English text, which also fails the test. The built-in
        // table gives every key one, but a key like "germanOnly" in the earlier test would not
        // pass here.
        const auto english = placeholdersIn(texts.at(LanguageManager::ENGLISH));
        for (const auto& [id, text] : texts) EXPECT_EQ(placeholdersIn(text), english) << key << " in " << id;
    }
}

// Hebrew is stored reversed. In reading order the final letter forms (ך ם ן ף ץ) close a
// word and the plain forms (כ מ נ פ צ) never do; a text stored unreversed, or reversed twice,
// breaks that at once.
TEST_F(LanguageManagerTest, HebrewTextsAreStoredInDisplayOrder) {
    const std::set<std::string> finals = {"ך", "ם", "ן", "ף", "ץ"};
    const std::set<std::string> plainOfFinals = {"כ", "מ", "נ", "פ", "צ"};
    // Strings compare byte by byte as unsigned values, and in UTF-8 the letters א to ת are
    // consecutive two-byte codes, so a range check is enough. The size test keeps out longer
    // strings that would sort between them.
    auto isHebrewLetter = [](const std::string& ch) { return ch >= "א" && ch <= "ת" && ch.size() == 2; };
    int checked = 0;
    for (const auto& [key, texts] : lm->translations()) {
        auto it = texts.find(LanguageManager::HEBREW);
        // Keys without Hebrew have nothing to check, and the skipped key holds English words,
        // which would fail the anyHebrew check below.
        if (it == texts.end() || key == "confirmation_resetProgress") continue;
        // The stored text is already in display order, so applying the conversion once more brings
        // back reading order, where the rule about final letters can be tested.
        const std::string reading = TextArrangement::ToVisualOrder(it->second);
        std::vector<std::string> chars;
        for (std::size_t i = 0; i < reading.size();) {
            // A UTF-8 lead byte of 0xC0 or above is taken to start a two-byte character, which
            // fits Hebrew mixed with ASCII. The cast is needed because char may be signed, and a
            // Hebrew lead byte would then be negative and fail the comparison.
            std::size_t len = (static_cast<unsigned char>(reading[i]) >= 0xC0) ? 2 : 1;
            chars.push_back(reading.substr(i, len));
            i += len;
        }
        bool anyHebrew = false;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (!isHebrewLetter(chars[i])) continue;
            anyHebrew = true;
            // A space, a digit, punctuation or the end of the text closes a word. In "זמן" the ן
            // comes last and passes; read as "ןמז" it would be followed by a letter and fail.
            const bool wordEnds = i + 1 == chars.size() || !isHebrewLetter(chars[i + 1]);
            if (finals.count(chars[i])) {
                EXPECT_TRUE(wordEnds) << key << ": final letter inside a word";
            }
            if (plainOfFinals.count(chars[i])) {
                EXPECT_FALSE(wordEnds) << key << ": plain form ends a word";
            }
        }
        // Without this, a text with no Hebrew letters would pass unnoticed, since the loop above
        // would skip all its characters.
        EXPECT_TRUE(anyHebrew) << key;
        ++checked;
    }
    // 65 Hebrew texts less the one skipped by name. The count shows that the loop really reached
    // them and did not pass by checking nothing.
    EXPECT_EQ(checked, 64);
}
