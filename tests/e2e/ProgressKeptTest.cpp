// Progress is never lost or paid twice, wherever the app is ended, and nothing runs behind
// a popup or an advertisement: driven through the automation protocol on the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "interface/SavedLevelRow.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {
class ProgressKept : public GameHarness {
protected:
    static std::string Brief(const json& s) {
        json b = json::array();
        for (const auto& x : s["buttons"]) b.push_back(x["name"]);
        return json{{"screens", s["screens"]}, {"popup", s["popup"]}, {"mission", s["missionID"]},
                    {"levelIndex", s["levelIndex"]}, {"stars", s["stars"]}, {"timer", s["timer"]},
                    {"points", s["runwayPoints"]}, {"buttons", b}}
            .dump();
    }
    // The save file as the game left it.
    SaveData OnDisk() {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(save::ReadWholeFile((dataDir / "save.dat").string(), bytes).ok);
        save::DecodeResult d = save::Decode(bytes);
        EXPECT_TRUE(d.data.has_value()) << d.error;
        return d.data.value_or(SaveData{});
    }
    // Stars the recorded grades pay for.
    static int StarsTheGradesPay(const SaveData& d) {
        int sum = 0;
        for (const auto& [world, missions] : d.highestDifficultyCompletedPerMission)
            for (const auto& [index, grade] : missions) sum += grade;
        return sum;
    }
};
} // namespace

// The app may be ended at any moment after a mission: on its popup, while the stars fly to
// the counter, on the map. Shutdown here ends it without a save, as a kill would.
TEST_F(ProgressKept, TheSaveHoldsTheStarsOfEveryRecordedGradeWhereverTheAppEnds) {
    struct Case {
        const char* moment;
        bool quitToMap;
        int msAfter;
    };
    const Case cases[] = {{"on the level-complete popup", false, 0},
                          {"as the stars leave for the counter", true, 600},
                          {"on the map, before the delayed save", true, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        std::filesystem::remove(dataDir / "save.dat");
        Boot();
        DismissGuide();
        SolveCurrentLevel();
        ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
        Wait(1000);
        if (c.quitToMap) {
            WaitForButton("QuitButton");
            Tap("QuitButton");
        }
        Wait(c.msAfter);
        const SaveData saved = OnDisk();
        ASSERT_EQ(StarsTheGradesPay(saved), 3) << "a quick first mission earns every star";
        EXPECT_EQ(saved.stars, 3);
        Shutdown();
        Boot();
        Wait(3000);
        EXPECT_EQ(State()["stars"], 3) << "and the next start shows them";
        Shutdown();
    }
}

// The counter still counts the stars up as they land, and ends where the file is.
TEST_F(ProgressKept, TheCounterCountsTheStarsUpAsTheyLandAndMatchesTheFile) {
    Boot();
    DismissGuide();
    SolveCurrentLevel();
    ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
    WaitForButton("QuitButton");
    Tap("QuitButton");
    Wait(100);
    EXPECT_EQ(State()["stars"], 0) << "none has landed yet";
    Wait(6000);
    EXPECT_EQ(State()["stars"], 3);
    EXPECT_EQ(OnDisk().stars, 3) << "landing does not add them to the file a second time";
}

// Runway pays its stars after every level and quitting keeps them; a replay of the same
// mission must not pay them again, not after a restart either, nor must finishing it later. The boards slide, so the
// levels' ends come from the gameplay's own call with the points scored; everything else
// is taps.
TEST_F(ProgressKept, ARunwayStarIsPaidOnceHoweverOftenAnUnfinishedMissionIsReplayed) {
    OpenEveryWorld();
    BootReturning();
    Tap("RunwayButton");
    Wait(2000);
    DismissGuide();
    // The gameplay's call at a level's end, with every star's points.
    auto levelEnds = [] { LevelFlowManager::instance()->LevelCompleted(30); };
    levelEnds(); // mission 1, one level, three stars
    WaitForButton("ContinueButton");
    Tap("ContinueButton");
    Wait(2000);
    DismissGuide();
    ASSERT_EQ(State()["missionID"], 2);
    const int paid = 6;

    auto missionTwoButton = [this] {
        int seen = 0;
        const json s = State();
        for (const auto& b : s["buttons"])
            if (b["name"] == "CampaignMissionButton" && ++seen == 2)
                return "tap " + std::to_string(b["x"].get<float>() + b["w"].get<float>() / 2) + " " +
                       std::to_string(b["y"].get<float>() + b["h"].get<float>() / 2);
        return std::string("state");
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        if (attempt == 2) {
            // The app ended and started again in between: the attempts are remembered.
            Shutdown();
            Boot();
            Wait(3000);
            Tap("RunwayButton");
            Wait(2000);
        }
        if (attempt > 0) {
            Cmd(missionTwoButton());
            Wait(2000);
            DismissGuide();
            ASSERT_EQ(State()["missionID"], 2) << Brief(State());
        }
        levelEnds(); // the first of two levels
        Wait(3000);
        ASSERT_EQ(State()["levelIndex"], 1);
        Tap("OptionsButton");
        Wait(1000);
        Tap("QuitButton");
        Wait(8000); // the stars land and are saved
        EXPECT_EQ(State()["stars"], paid);
        EXPECT_EQ(OnDisk().stars, paid);
    }

    // Finishing the mission at last pays nothing more either.
    Cmd(missionTwoButton());
    Wait(2000);
    DismissGuide();
    levelEnds();
    Wait(3000);
    levelEnds();
    WaitForButton("ContinueButton");
    EXPECT_EQ(OnDisk().stars, paid);
    Tap("ContinueButton");
    Wait(8000);
    EXPECT_EQ(State()["stars"], paid);
    EXPECT_EQ(OnDisk().stars, paid);
    EXPECT_EQ(StarsTheGradesPay(OnDisk()), paid);
}

// The campaign's advertisement is asked for with the level-complete popup still open. While
// it loads, its Continue and Quit are under the wait and taps there do nothing; when it has
// been watched the next mission starts exactly once. Every second mission start shows one,
// so the second tap on Continue would be a start without one.
TEST_F(ProgressKept, WhileAnAdvertisementLoadsNothingUnderItTakesATap) {
    WriteSettings({{"ads_campaign_regular_min_mission", 1}, {"ads_campaign_mission_frequency", 2},
                   {"ad_load_delay_ms", 2000}, {"ad_duration_ms", 3000}});
    for (const char* second : {"ContinueButton", "QuitButton"}) {
        SCOPED_TRACE(std::string("then ") + second);
        std::filesystem::remove(dataDir / "save.dat");
        Boot();
        DismissGuide();
        SolveCurrentLevel();
        ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
        WaitForButton("ContinueButton");
        Tap("ContinueButton"); // mission 2 starts without an advertisement
        Wait(2000);
        DismissGuide();
        ASSERT_EQ(State()["missionID"], 2);
        for (int level = 0; level < 5 && PopupName() != "PopupLevelComplete"; ++level) {
            SolveCurrentLevel();
            WaitForPopup(3000);
        }
        ASSERT_EQ(PopupName(), "PopupLevelComplete");
        WaitForButton("QuitButton");
        std::string tapAgain;
        const json s = State();
        for (const auto& b : s["buttons"])
            if (b["name"] == second)
                tapAgain = "tap " + std::to_string(b["x"].get<float>() + b["w"].get<float>() / 2) + " " +
                           std::to_string(b["y"].get<float>() + b["h"].get<float>() / 2);
        ASSERT_FALSE(tapAgain.empty());
        Tap("ContinueButton");
        Wait(500);
        Cmd(tapAgain); // the player taps again while it loads
        Wait(200);
        Cmd(tapAgain);
        json during = State();
        EXPECT_EQ(during["missionID"], 2) << Brief(during);
        EXPECT_FALSE(HasScreen("CampaignDisplayer")) << Brief(during);
        EXPECT_FALSE(during["timer"]["active"].get<bool>()) << Brief(during);
        Wait(2000); // loaded: the card shows
        EXPECT_TRUE(HasButton("AdSkipButton")) << Brief(State());
        Wait(3500); // watched to its end
        json after = State();
        EXPECT_EQ(after["missionID"], 3) << Brief(after);
        EXPECT_EQ(after["levelIndex"], 0);
        EXPECT_FALSE(HasScreen("CampaignDisplayer")) << Brief(after);
        const int secondsLeft = after["timer"]["secondsLeft"];
        Wait(3000);
        json later = State();
        EXPECT_EQ(later["missionID"], 3) << Brief(later);
        EXPECT_EQ(later["levelIndex"], 0) << Brief(later);
        EXPECT_TRUE(later["popup"].is_null()) << Brief(later);
        EXPECT_EQ(later["timer"]["secondsLeft"].get<int>(), secondsLeft - 3) << "one mission, one timer: " << Brief(later);
        Shutdown();
    }
}

// After a rating answer the thank-you message opens over the next mission: its timer waits
// for the message to be closed, as the board does.
TEST_F(ProgressKept, NoTimerRunsUnderThePopupThatThanksForARating) {
    WriteSettings({{"game_review_google_play_link", "https://example.org/glintpuzzle"},
                   {"game_review_campaign_regular_mission_id", 1}});
    for (const char* answer : {"MediocreButton", "BadButton"}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove(dataDir / "save.dat");
        Boot();
        DismissGuide();
        SolveCurrentLevel();
        ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
        WaitForButton("ContinueButton");
        Tap("ContinueButton");
        Wait(1000);
        ASSERT_EQ(PopupName(), "PopupGameReview") << Brief(State());
        WaitForButton(answer);
        Tap(answer);
        Wait(500);
        json open = State();
        ASSERT_EQ(PopupName(), "PopupConfirmation") << Brief(open);
        ASSERT_EQ(open["missionID"], 2);
        const int before = open["timer"]["secondsLeft"];
        Wait(5000);
        EXPECT_EQ(State()["timer"]["secondsLeft"].get<int>(), before) << Brief(State());
        WaitForButton("OKButton");
        Tap("OKButton");
        Wait(500);
        json closed = State();
        EXPECT_TRUE(closed["popup"].is_null()) << Brief(closed);
        Wait(3000);
        EXPECT_LE(State()["timer"]["secondsLeft"].get<int>(), before - 3) << "and runs once it is closed";
        Shutdown();
    }
}

// A saved level the validating reader rejects says so in its row, and a tap on it says why
// nothing opens; the others open as before.
TEST_F(ProgressKept, ADamagedSavedLevelIsShownAsSuchAndATapSaysSo) {
    WriteSettings({{"feature_cost_editor", 0}});
    BootReturning();
    PlayerData* player = GameFlowManager::instance()->playerData();
    player->AddSaveLevelData("Fine", "square", "1horizontal", 4, 4, "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w", 0, 0);
    player->AddSaveLevelData("Torn", "square", "1horizontal", 4, 4, "4_x_w_b", 2, 9000);
    ASSERT_EQ(SavedDataManager::instance()->SaveFile("test"), SavedDataManager::SaveStatus::Saved);
    Reboot();
    Wait(3000);
    Tap("MyLevelsButton");
    Wait(1500);
    ASSERT_TRUE(HasScreen("MyLevelsMenu")) << Brief(State());

    std::vector<SavedLevelRow*> all, rows;
    platform::Engine::instance().root()->getComponentsInChildren<SavedLevelRow>(all, false);
    for (SavedLevelRow* row : all)
        if (row->node()->activeInHierarchy() && row->HitAreaButton && row->HitAreaButton->node()->activeInHierarchy())
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
    EXPECT_EQ(rows[0]->BestTimeText->text, "Incomplete");
    EXPECT_EQ(rows[1]->BestTimeText->text, "Damaged");

    auto tapRow = [this](SavedLevelRow* row) {
        const platform::Vec2 c = row->HitAreaButton->node()->getComponent<platform::RectTransform>()->screenRect().center();
        Cmd("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
        Wait(800);
    };
    tapRow(rows[1]);
    json s = State();
    ASSERT_FALSE(s["popup"].is_null()) << Brief(s);
    EXPECT_EQ(s["popup"]["name"], "PopupConfirmation");
    EXPECT_EQ(s["popup"]["type"], "levelDamaged");
    EXPECT_EQ(s["popup"]["title"], "This level is damaged and cannot be played");
    WaitForButton("OKButton");
    Tap("OKButton");
    Wait(800);
    EXPECT_TRUE(State()["popup"].is_null());
    tapRow(rows[0]);
    EXPECT_EQ(PopupName(), "PopupMyLevelSelected") << "a readable level opens as before";
}
