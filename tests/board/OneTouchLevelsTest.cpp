#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/FieldGeometry.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "content/TileTypes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"

using namespace FieldGeometry;

namespace {

bool Filled(const LevelData& level, int row, int column) {
    const auto& cells = level.colorsPerTile();
    if (row < 0 || row >= static_cast<int>(cells.size())) return false;
    const auto& line = cells[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(line.size()) && ColorsDB::IsFillType(line[static_cast<size_t>(column)]);
}

// Why a One Touch level cannot be drawn in one stroke, or the empty string.
std::string OneStrokeProblem(const LevelData& level) {
    const std::string axis = FieldAxes(level.mirrorsType(), false).front();
    const FieldSpec field{level.tileType(), level.rows(), level.columns(), axis};
    if (!IsEdgeConnected(field, [&](int r, int c) { return Filled(level, r, c); }))
        return "the shape falls apart into pieces that only meet at corners";
    if (level.mirrorsType() != LevelData::MIRRORS_TYPE_2) return {};
    // Three player fields: the stroke passes from field to field straight across a
    // mirror, leaving a cell that lies flat against it and entering its mirror image.
    bool acrossHorizontal = false, acrossVertical = false;
    for (const CellLayout& cell : LayoutField(field)) {
        if (!Filled(level, cell.row, cell.column)) continue;
        if (cell.row == 0 && !(TileTypes::IsTriangle(cell.info.finalTileType) && cell.info.flipVertically))
            acrossHorizontal = true;
        if (cell.column == 0) acrossVertical = true;
    }
    if (!acrossHorizontal) return "the shape does not reach the horizontal mirror with a flat side";
    if (!acrossVertical) return "the shape does not reach the vertical mirror";
    return {};
}

} // namespace

// Every One Touch level must be drawable without lifting the finger: its shape is one
// edge-joined group (a stroke may run over filled tiles again), and with two mirrors it
// reaches both mirrors so the stroke can cross into every player field.
TEST(OneTouchLevels, EachCanBeDrawnInOneStroke) {
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::install(clock);
    platform::Engine::reset();
    Worlds::Enter(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
    auto* creator = platform::Node::create("LevelCreator")->addComponent<LevelCreator>();
    creator->Initiate();
    const auto& levels = creator->levelsData(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
    if (levels.empty()) {
        Worlds::Enter(Worlds::NONE);
        platform::Engine::reset();
        GTEST_SKIP() << "no One Touch levels in the catalogue";
    }
    for (const LevelDataPtr& level : levels) {
        const std::string problem = OneStrokeProblem(*level);
        EXPECT_TRUE(problem.empty()) << "One Touch level " << level->levelID() << " (" << level->mirrorsType() << " "
                                     << level->tileType() << " " << level->rows() << "x" << level->columns()
                                     << "): " << problem;
    }
    Worlds::Enter(Worlds::NONE);
    platform::Engine::reset();
}

TEST(OneTouchLevels, TheCheckCatchesBrokenShapes) {
    LevelData split;
    split.SetData("", "1horizontal", "square", false, "4_4_b_w_w_w_w_b_w_w_w_w_w_w_w_w_w_w");
    EXPECT_FALSE(OneStrokeProblem(split).empty());
    LevelData joined;
    joined.SetData("", "1horizontal", "square", false, "4_4_b_b_w_w_w_b_w_w_w_w_w_w_w_w_w_w");
    EXPECT_TRUE(OneStrokeProblem(joined).empty());
    LevelData offMirror; // two mirrors, but the shape never reaches row 0
    offMirror.SetData("", "2", "square", false, "6_3_w_w_w_b_b_w_w_b_w_w_w_w_w_w_w_w_w_w");
    EXPECT_FALSE(OneStrokeProblem(offMirror).empty());
    LevelData corner;
    corner.SetData("", "2", "square", false, "6_3_b_b_w_w_b_w_w_w_w_w_w_w_w_w_w_w_w_w");
    EXPECT_TRUE(OneStrokeProblem(corner).empty());
}
