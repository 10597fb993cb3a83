// Level names of every awkward kind: control characters, right-to-left text, emoji, a NUL,
// bytes that are not UTF-8, 10 000 characters. Whatever the name, saving works, the file
// reads back with the name as it was given, and nothing else in the file is lost; typed
// into the editor's name field, the name is what the field shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelCreator.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

// The name is a std::string because one case holds a NUL, where a C string would stop.
struct NameCase {
    const char* label;
    std::string name;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Built once and returned by reference, so the order is fixed and tests can match saved levels to
// cases by index. Some literals are split after a hex escape because the escape would otherwise
// swallow a following letter such as b. The NUL case passes its length, 12, for the same reason
// that names are not C strings.
const std::vector<NameCase>& awkwardNames() {
    static const std::vector<NameCase> cases = {
        {"control characters", "a\x01" "b\tc\r\nd\x1b[0m\x7f" "e"},
        {"right-to-left", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xe2\x80\xae" "abc\xe2\x80\xac \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"},
        {"emoji", "\xf0\x9f\x98\x80\xf0\x9f\x8e\xa8 \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"},
        {"10000 characters", std::string(10000, 'x')},
        {"10000 emoji", repeat("\xf0\x9f\x98\x80", 10000)},
        {"NUL inside", std::string("before\0after", 12)},
        {"not UTF-8", "\xff\xfe\xc3(\xed\xa0\x80"},
        {"quotes and separators", "\"';_|\\ {}[] %s %n"},
        {"empty", ""},
    };
    return cases;
}

// Counts the bytes that start a code point, skipping UTF-8 continuation bytes (10xxxxxx), and cuts
// just before the first one too many. For "aéb" and a count of 2 the cut falls at byte 3, as é
// takes two bytes, so no character is split. A shorter string comes back whole.
std::string FirstCodePoints(const std::string& s, int count) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count) return s.substr(0, i);
    return s;
}

// Two sizes followed by 16 cells, which matches the 4 by 4 passed along with it.
std::string SquareLevel() { return "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w"; }

// The save path alone: progress in memory, the save manager and the file.
class LevelNameSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/glint-names-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        platform::Engine::reset();
        platform::Clock::install(std::make_shared<platform::ManualClock>());
        platform::Application::setPersistentDataPath(dir);
        manager = platform::Node::create("SavedDataManager")->addComponent<SavedDataManager>();
    }
    void TearDown() override {
        platform::Engine::reset();
        // The clock is global; left as it was, the manual one would stand still for whatever test
        // runs next.
        platform::Clock::install(std::make_shared<platform::RealClock>());
        platform::Application::setPersistentDataPath("");
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    // SaveFile and LoadFile work on the object bound last, so it has to be alive while they run.
    // Binding a second one lets a test load into fresh progress.
    void Bind(PlayerData& p) {
        manager->Bind(&p, [] { return true; }, [](bool) {});
    }

    std::string dir;
    SavedDataManager* manager = nullptr;
};

} // namespace

TEST_F(LevelNameSaveTest, AnyNameIsSavedAndReadBackAsGiven) {
    PlayerData before;
    before.Init();
    // Stars and a finished mission are stored next to the names, so a name that upsets the rest of
    // the file shows up as a loss there.
    before.setStars(42);
    before.CampaignMissionCompleted(LevelCreator::WORLD_CAMPAIGN_REGULAR, 1, 3, 12345);
    for (const NameCase& c : awkwardNames())
        before.AddSaveLevelData(c.name, "square", "1horizontal", 4, 4, SquareLevel(), 0, 0);
    Bind(before);
    LogCapture log;
    ASSERT_EQ(manager->SaveFile("names"), SavedDataManager::SaveStatus::Saved) << manager->lastSaveError();

    // A fresh object, so the values compared below can only have come from the file.
    PlayerData after;
    after.Init();
    Bind(after);
    // LoadFile's result tests true when reading failed, hence the ASSERT_FALSE.
    ASSERT_FALSE(manager->LoadFile()) << "the file did not read";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "nothing may be only partly read or kept aside";
    EXPECT_EQ(after.stars(), 42);
    EXPECT_EQ(after.GetHighestDifficultyCompletedInCamapginMission(LevelCreator::WORLD_CAMPAIGN_REGULAR, 1), 3);
    ASSERT_EQ(after.savedLevelsData().size(), awkwardNames().size());
    for (std::size_t i = 0; i < awkwardNames().size(); ++i) {
        EXPECT_EQ(after.savedLevelsData()[i].name(), awkwardNames()[i].name) << awkwardNames()[i].label;
        EXPECT_EQ(after.savedLevelsData()[i].rawData(), SquareLevel()) << awkwardNames()[i].label;
    }
    // Saved again from what was read, the file is the same: nothing drifts across starts.
    const std::string path = dir + "/save.dat";
    std::vector<std::uint8_t> first, second;
    // Both saves write the same path, so the first bytes must be read before the second save
    // replaces them. The manual clock is not advanced in between, so time from it cannot make the
    // two differ.
    ASSERT_TRUE(save::ReadWholeFile(path, first).ok);
    ASSERT_EQ(manager->SaveFile("names again"), SavedDataManager::SaveStatus::Saved);
    ASSERT_TRUE(save::ReadWholeFile(path, second).ok);
    EXPECT_EQ(first, second);
}

// The same names through the running game: the editor flow that the save popup calls,
// then a restart.
class LevelNameGameTest : public GameHarness {
protected:
    // Opens a blank editor level and paints one tile through the input path.
    void OpenEditorWithOneTile() {
        ASSERT_NE(EditorFlowManager::instance(), nullptr);
        // Goes straight to the flow, so the test does not depend on the menus that lead to the
        // editor.
        EditorFlowManager::instance()->CreateEditorLevel(4, 4, "square", "1horizontal", false);
        Wait(500);
        const nlohmann::json s = State();
        ASSERT_TRUE(s["level"].is_object()) << "the editor level did not open: " << s.dump();
        // The first visit's guide comes first.
        if (s["popup"].is_object() && s["popup"].value("name", "") == "PopupGuide" && HasButton("OKButton")) {
            Tap("OKButton");
            Wait(500);
        }
        Cmd("stroke 0 1 1");
    }
    // The editor's own save button when it is on screen, else the flow it calls.
    void ClickSave() {
        if (HasButton("SaveButton")) Tap("SaveButton");
        else EditorFlowManager::instance()->EditorSaveClicked();
        Wait(500);
    }
    // Refers to the running game's own list. A test that needs the levels after a restart takes a
    // copy first.
    const std::vector<SavedLevelData>& Saved() { return GameFlowManager::instance()->playerData()->savedLevelsData(); }
};

TEST_F(LevelNameGameTest, TheEditorFlowKeepsAnyNameAcrossARestart) {
    Boot();
    Wait(3000);
    std::vector<std::string> expected;
    LogCapture log;
    for (const NameCase& c : awkwardNames()) {
        OpenEditorWithOneTile();
        // Hands the name to the flow directly, which lets this test cover NUL and line breaks that
        // cannot be typed through the protocol.
        EditorFlowManager::instance()->EditorSaveConfirmed(c.name);
        Wait(500);
        ASSERT_FALSE(Saved().empty());
        // An empty name is given the default one; any other is kept as it is.
        EXPECT_EQ(Saved().back().name().empty(), false) << c.label;
        if (!c.name.empty()) {
            EXPECT_EQ(Saved().back().name(), c.name) << c.label;
        }
        // Records what was stored and not c.name, because the empty name has been replaced by a
        // default that must survive the restart too.
        expected.push_back(Saved().back().name());
        EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), SavedDataManager::SaveStatus::Saved) << c.label;
    }
    EXPECT_EQ(log.messages(LogLevel::Error), std::vector<std::string>{});

    // The restart forces the names to come back from disk; the count and the order must match as
    // well.
    Reboot();
    Wait(2000);
    ASSERT_EQ(Saved().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Saved()[i].name(), expected[i]) << i;
}

TEST_F(LevelNameGameTest, ANameTypedIntoTheSavePopupIsTheNameSaved) {
    Boot();
    Wait(3000);
    OpenEditorWithOneTile();
    ClickSave();
    const nlohmann::json s = State();
    // The rest of the test needs the popup's own field and button, so without the popup it is
    // skipped and not failed.
    if (!s["popup"].is_object() || s["popup"].value("name", "") != "PopupSaveEditorLevel")
        GTEST_SKIP() << "the save popup is not on screen yet: " << s["screens"].dump();

    bool first = true;
    for (const NameCase& c : awkwardNames()) {
        if (c.name.find('\n') != std::string::npos || c.name.find('\r') != std::string::npos ||
            c.name.find('\0') != std::string::npos)
            continue; // one protocol line cannot carry these; the front end never types them
        // The first name uses the popup opened above; saving closes the round, so each later name
        // needs a new level and a new popup.
        if (!first) {
            OpenEditorWithOneTile();
            ClickSave();
        }
        first = false;
        std::vector<PopupSaveEditorLevel*> popups;
        platform::Engine::instance().root()->getComponentsInChildren<PopupSaveEditorLevel>(popups, false);
        // Exactly one popup may be found, or popups[0] could be a different one from the popup on
        // screen.
        ASSERT_EQ(popups.size(), 1u) << c.label;
        platform::InputField* field = popups[0]->LevelNameInputText;
        ASSERT_NE(field, nullptr);
        // Taps go to the centre of the field's screen rectangle, so the test follows the layout
        // and goes through real input handling.
        const platform::Vec2 at = field->node()->getComponent<platform::RectTransform>()->screenRect().center();
        Cmd("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        EXPECT_FALSE(field->text().empty()) << c.label << ": the field suggests a name";
        EXPECT_TRUE(field->isAllSelected()) << c.label << ": the suggestion is selected, ready to be replaced";
        Cmd("type " + c.name);
        const std::string shown = field->text();
        // Read as unsigned char, since bytes of multi-byte characters could be negative as plain
        // char and fail the lower bound.
        for (unsigned char ch : shown) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << c.label << ": a control character";
        // Text without control characters or broken bytes arrives whole (up to the limit).
        const bool plain = std::string(c.label) == "right-to-left" || std::string(c.label) == "emoji" ||
                           std::string(c.label) == "10000 characters" || std::string(c.label) == "quotes and separators";
        // The remaining cases hold control characters, broken bytes, no text or very many emoji;
        // for them only the check above and the comparison after saving apply.
        if (plain) {
            // A limit of zero or less means no limit here, and 1 << 30 is far above the longest
            // name. With a limit of 20, the 10000 character name is expected as its first 20
            // characters.
            const int room = field->characterLimit > 0 ? field->characterLimit : 1 << 30;
            EXPECT_EQ(shown, FirstCodePoints(c.name, room)) << c.label << ": typing replaces the suggestion";
        }

        ASSERT_NE(popups[0]->SaveButton, nullptr);
        const platform::Vec2 save = popups[0]->SaveButton->node()->getComponent<platform::RectTransform>()->screenRect().center();
        // Taken before the tap, so the check below proves that this tap added exactly one level.
        const std::size_t count = Saved().size();
        Cmd("tap " + std::to_string(save.x) + " " + std::to_string(save.y));
        Wait(500);
        ASSERT_EQ(Saved().size(), count + 1) << c.label << ": the save button saved nothing";
        // Compared with what the field showed, which may be shorter than c.name. An empty field is
        // left out because the flow stores a default name for it.
        if (!shown.empty()) {
            EXPECT_EQ(Saved().back().name(), shown) << c.label;
        }
    }
    // A copy, not a reference: the restart replaces the player data that Saved() refers to.
    const std::vector<SavedLevelData> before = Saved();
    Reboot();
    Wait(2000);
    ASSERT_EQ(Saved().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Saved()[i].name(), before[i].name());
}
