// Runway's first mission played to its end by a script, through the whole game: the
// protocol's `state` says what to paint, `stroke` goes where `tile` says, while the board moves.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {
class ScriptedRunway : public GameHarness {
protected:
};
} // namespace

TEST_F(ScriptedRunway, TheFirstMissionIsCompletedByStrokesThroughTilePoints) {
    WriteSettings({{"feature_cost_runway", 0}});
    Boot();
    Wait(500);
    Reboot(); // a returning player: the main menu
    Wait(3000);
    Tap("RunwayButton");
    Wait(2000);
    ASSERT_EQ(PopupName(), "PopupGuide");
    WaitForButton("OKButton");
    Tap("OKButton");
    Wait(500);

    json s = State();
    ASSERT_EQ(s["world"], "campaignRunway");
    ASSERT_EQ(s["missionID"], 1);
    int levelsPlayed = 0, lastLevel = -1;
    std::string popup;
    // Paint what the board shows as it moves in; the mission ends with its popup.
    for (int t = 0; t < 240000; t += 100) {
        popup = PopupName();
        if (!popup.empty()) break;
        s = State();
        if (s["level"].is_object()) {
            if (s["levelID"] != lastLevel) ++levelsPlayed;
            lastLevel = s["levelID"];
            SolveCurrentLevel();
        }
        Wait(100);
    }
    EXPECT_EQ(popup, "PopupLevelComplete") << State().dump();
    const json missions = Cmd("catalogue campaignRunway")["missions"];
    EXPECT_EQ(levelsPlayed, static_cast<int>(missions[0]["levelIDs"].size()));
    EXPECT_GT(State()["runwayPoints"].get<int>(), 0);
}
