// Playing with the keyboard alone: the arrows walk a cursor over the player's fields and
// Space paints the tile under it, until the level is complete; in One Touch, Space held
// while the arrows move is one stroke that completes the level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {
// Plays levels by sending key commands to the running game and reading the board back as JSON.
// WalkTo compares the cursor's tile with the target's on screen and presses one arrow at a time;
// the tests then paint with Space, pressed once per tile or held along a whole path. WalkTo needs
// a visible cursor, so each test sends an arrow key first. Its asserts leave only WalkTo itself,
// so the loops that call it check HasFatalFailure before going on.
class KeyboardPlay : public GameHarness {
protected:
    json Centre(int f, int r, int c) { return Cmd("tile " + std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(c)); }
    // Arrow presses, each towards the target on screen, until the cursor is on it.
    void WalkTo(int f, int r, int c) {
        const json target = Centre(f, r, c);
        ASSERT_TRUE(target["exists"].get<bool>());
        // The position is tested before each press, so a walk has 59 presses to arrive; the bound
        // turns a stuck cursor into a failure instead of an endless loop.
        for (int step = 0; step < 60; ++step) {
            const json cur = State()["level"]["cursor"];
            ASSERT_TRUE(cur.is_object());
            if (cur["field"] == f && cur["row"] == r && cur["column"] == c) return;
            const json at = Centre(cur["field"], cur["row"], cur["column"]);
            const double dx = target["x"].get<double>() - at["x"].get<double>();
            const double dy = target["y"].get<double>() - at["y"].get<double>();
            // The longer distance goes first, a tie moves sideways, and y grows upwards: with dx
            // 40 and dy -100 the key is Down.
            Cmd(std::fabs(dx) >= std::fabs(dy) ? (dx > 0 ? "key Right" : "key Left") : (dy > 0 ? "key Up" : "key Down"));
        }
        FAIL() << "the cursor did not reach " << f << " " << r << " " << c;
    }
};
} // namespace

TEST_F(KeyboardPlay, ArrowsAndSpaceFinishTheFirstLevel) {
    Boot();
    Wait(3500);
    DismissGuide(800);
    json level = State()["level"];
    ASSERT_TRUE(level.is_object()) << State().dump();
    EXPECT_TRUE(level["cursor"].is_null()) << "no cursor until a key is used";
    Cmd("key Down");
    level = State()["level"];
    ASSERT_TRUE(level["cursor"].is_object()) << "the first key shows the cursor";
    EXPECT_EQ(level["cursor"]["field"], 0);

    int painted = 0;
    const int fields = static_cast<int>(level["player"].size());
    for (int f = 0; f < fields && !HasScreen("PopupLevelComplete"); ++f)
        for (int r = 0; r < static_cast<int>(level["answer"].size()); ++r)
            for (int c = 0; c < static_cast<int>(level["answer"][r].size()); ++c) {
                // Both grids come from the snapshot taken when the cursor appeared. The answer is
                // a single grid that every field is compared with.
                if (level["player"][f][r][c] == level["answer"][r][c]) continue;
                WalkTo(f, r, c);
                if (HasFatalFailure()) return;
                Cmd("key Space");
                Wait(100);
                ++painted;
                const json now = State()["level"];
                // The level can be gone once the last tile is painted, leaving no board to read.
                if (now.is_null()) break;
                EXPECT_EQ(now["player"][f][r][c], level["answer"][r][c]) << "Space painted " << f << " " << r << " " << c;
            }
    ASSERT_GT(painted, 0);
    for (int t = 0; t < 4000 && PopupName() != "PopupLevelComplete"; t += 250) Wait(250);
    EXPECT_EQ(PopupName(), "PopupLevelComplete");
}

TEST_F(KeyboardPlay, InOneTouchSpaceHeldWhileTheArrowsMoveIsOneStroke) {
    WriteSettings({{"feature_cost_one_touch", 0}});
    Boot();
    Wait(500);
    Reboot();
    Wait(3000);
    ASSERT_TRUE(HasButton("OneTouchButton")) << State().dump();
    Tap("OneTouchButton");
    Wait(2500);
    DismissGuide(800);
    json level = State()["level"];
    ASSERT_TRUE(level.is_object()) << State().dump();
    ASSERT_EQ(State()["world"], "campaignOneTouch");

    // The cells the stroke must cover in field 0, in an order where each one touches the
    // last (nearest next).
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < static_cast<int>(level["answer"].size()); ++r)
        for (int c = 0; c < static_cast<int>(level["answer"][r].size()); ++c)
            if (level["answer"][r][c] != "blank") cells.emplace_back(r, c);
    ASSERT_FALSE(cells.empty());
    // Starts at the first cell in reading order and keeps appending the nearest one left, by rows
    // plus columns apart. The strict comparison lets the earlier cell win a tie: from (1,1), cell
    // (1,2) is taken before (2,1).
    std::vector<std::pair<int, int>> path{cells.front()};
    cells.erase(cells.begin());
    while (!cells.empty()) {
        auto best = cells.begin();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (std::abs(it->first - path.back().first) + std::abs(it->second - path.back().second) <
                std::abs(best->first - path.back().first) + std::abs(best->second - path.back().second))
                best = it;
        path.push_back(*best);
        cells.erase(best);
    }

    Cmd("key Down"); // shows the cursor
    WalkTo(0, path[0].first, path[0].second);
    Cmd("key-down Space");
    for (std::size_t i = 1; i < path.size(); ++i) {
        WalkTo(0, path[i].first, path[i].second);
        if (HasFatalFailure()) return;
    }
    Wait(100);
    const json mid = State()["level"];
    // The stroke may have ended the level already, so the tiles are checked only while there is
    // one.
    if (mid.is_object()) {
        for (const auto& [r, c] : path) EXPECT_NE(mid["player"][0][r][c], "blank") << r << " " << c;
    }
    Cmd("key-up Space");
    // Any popup ends this wait, so a failed level shows up by name in the check below.
    for (int t = 0; t < 4000 && PopupName().empty(); t += 250) Wait(250);
    EXPECT_EQ(PopupName(), "PopupLevelComplete") << "one stroke over the shape completes it";
}
