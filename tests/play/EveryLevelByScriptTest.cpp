// Every built-in level of Basic, One Touch, Jungle and Gems played to the end by a script:
// the automation protocol's `state` says what to paint, `tile` where each tile is, and
// `stroke` plays the strokes through the real input path. Shards of each world run as
// separate tests so they share the machine's cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/CampaignMissionData.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "interface/InterfaceManager.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "play/LevelGameplayManager.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;
using nlohmann::json;
using platform::Collider2D;
using platform::Vec2;

namespace {

// Positive when b points counter-clockwise from a. The polygon helpers below build on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the segment and clamps to its ends: for a = (0, 0), b = (4, 0) and p = (6, 0), s
// is 1.5, clamped to 1, and the distance is 2. A segment of zero length counts as the point a.
float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = Dot(e, e);
    float s = len2 > 0 ? std::clamp(Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + e * s)).length();
}

// Expects a convex polygon wound counter-clockwise. A point on an edge counts as inside, because
// only a negative cross product rejects it.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0, k = poly.size(); i < k; ++i)
        if (Cross(poly[(i + 1) % k] - poly[i], p - poly[i]) < 0) return false;
    return true;
}

// True when each segment's ends lie on different sides of the other. A mere touch may come out
// either way, which SegmentPolygon tolerates because its distance is then 0 anyway.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance between the segment a-b and a convex polygon (0 when they meet).
float SegmentPolygon(Vec2 a, Vec2 b, const std::vector<Vec2>& poly) {
    // A segment wholly inside crosses no edge, so the ends have to be tested first.
    if (Inside(poly, a) || Inside(poly, b)) return 0;
    float best = 1e30f;
    for (size_t i = 0, k = poly.size(); i < k; ++i) {
        Vec2 c = poly[i], d = poly[(i + 1) % k];
        if (SegmentsCross(a, b, c, d)) return 0;
        // Two segments that do not cross are closest at one of their ends. The end d is not
        // measured here because it is the c of the next edge.
        best = std::min({best, PointSegment(c, a, b), PointSegment(a, c, d), PointSegment(b, c, d)});
    }
    return best;
}

// How far inside a convex polygon a point lies (negative outside).
float Depth(const std::vector<Vec2>& poly, Vec2 p) {
    // Takes the smallest signed distance to the edge lines, so the centre of a 2 by 2 square has
    // depth 1. Needs counter-clockwise winding; zero-length edges have no direction and are
    // skipped.
    float depth = 1e30f;
    for (size_t i = 0, k = poly.size(); i < k; ++i) {
        Vec2 a = poly[i], e = poly[(i + 1) % k] - a;
        float len = e.length();
        if (len > 0) depth = std::min(depth, Cross(e, p - a) / len);
    }
    return depth;
}

// Signed area by the shoelace sum, positive for counter-clockwise polygons. ReadBoard takes its
// square root, so the winding matters there too.
float Area(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0, k = poly.size(); i < k; ++i) a += Cross(poly[i], poly[(i + 1) % k]);
    return a / 2;
}

// One tile as the script sees it. The world point is the protocol's screen point taken back
// through the camera, so the geometry checks judge exactly what a stroke will touch.
struct Piece {
    int field, row, column;
    std::vector<Vec2> poly; // the touch shape, world
    Vec2 screen;            // where `tile` says to touch
    Vec2 world;
    float size;             // bounding diagonal
};

// Serves both as the key of the index and as the "field row column" argument of the tile and
// stroke commands.
std::string Key(int f, int r, int c) { return std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(c); }

// Plays one built level through the automation protocol. ReadBoard has to run before Solve, which
// finds tiles through the index, and the cached shapes belong to the board that was read, so a
// rebuilt level needs a new Script.
class Script {
public:
    Script(PlayHarness& h) : h(h), automation(nullptr, h.clock) {}

    json Cmd(const std::string& line) {
        bool quit = false;
        json j = json::parse(automation.handle(line, quit));
        // A refused command marks the test as failed but still returns the reply, so the caller
        // carries on with it.
        EXPECT_TRUE(j.value("ok", false)) << line << " -> " << j.dump();
        return j;
    }

    // Reads every tile's touch shape and asks the protocol where to touch it; the answer
    // must lie well inside the shape, for the cut shapes too.
    void ReadBoard() {
        pieces.clear();
        index.clear();
        platform::Camera* cam = platform::Camera::main();
        for (int f = 0; f < h.Fields(); ++f)
            for (const auto& line : h.gameplay->colorFields[static_cast<size_t>(f)]->tiles)
                for (Tile* t : line) {
                    if (!t || !t->node()) continue;
                    Piece p{f, t->row(), t->column(), t->node()->getComponent<Collider2D>()->worldPolygon(), {}, {}, 0};
                    json at = Cmd("tile " + Key(f, p.row, p.column));
                    EXPECT_TRUE(at.value("exists", false));
                    p.screen = {at.value("x", 0.0f), at.value("y", 0.0f)};
                    p.world = cam->screenToWorld(p.screen);
                    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                    for (Vec2 v : p.poly) {
                        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                    }
                    p.size = Vec2{x1 - x0, y1 - y0}.length();
                    // The required depth scales with the tile: a square of side 1 has depth 0.5 at
                    // its centre and must be touched at least 0.25 inside.
                    EXPECT_GE(Depth(p.poly, p.world), 0.25f * std::sqrt(Area(p.poly)))
                        << t->tileType() << " tile " << Key(f, p.row, p.column) << " is touched near its edge";
                    index[Key(f, p.row, p.column)] = pieces.size();
                    pieces.push_back(std::move(p));
                }
        // The world radius of the collider that follows the touch; Clear uses it to keep moves
        // away from other tiles.
        probe = h.ui->mouseCollider->getComponent<Collider2D>()->worldRadius();
    }

    // A straight move between two tiles' points that brushes no other tile.
    bool Clear(size_t a, size_t b) const {
        const Piece &pa = pieces[a], &pb = pieces[b];
        // Limits moves to near neighbours. For unit squares the diagonal is 1.41 and the reach
        // 1.84, so a tile two columns away at distance 2 is refused.
        if ((pa.world - pb.world).length() > 1.3f * std::max(pa.size, pb.size)) return false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i == a || i == b) continue;
            // Half a radius of margin on top of the touch itself, since brushing a third tile
            // would paint it as well.
            if (SegmentPolygon(pa.world, pb.world, pieces[i].poly) <= probe * 1.5f) return false;
        }
        return true;
    }

    // Paints the answer with as few strokes as the board allows: tiles that the same kind of
    // stroke changes (paint from blank, take a gem off, clear) and that can be reached one
    // from another without brushing a third go into one stroke, walked depth first.
    int Solve() {
        int strokes = 0;
        // The state is read afresh in each pass, so a cell that is still wrong after its stroke is
        // grouped again by its new code. Four passes bound the loop if the board never comes
        // right.
        for (int pass = 0; pass < 4; ++pass) {
            json s = Cmd("state");
            if (!s["level"].is_object() || !h.reports.empty()) return strokes;
            const json& answer = s["level"]["answer"];
            const json& players = s["level"]["player"];
            const json& locked = s["level"]["locked"];
            std::map<std::string, std::vector<size_t>> groups; // by the code the stroke starts on
            for (size_t f = 0; f < players.size(); ++f)
                for (size_t r = 0; r < answer.size() && r < players[f].size(); ++r)
                    for (size_t c = 0; c < answer[r].size() && c < players[f][r].size(); ++c) {
                        const std::string want = answer[r][c], have = players[f][r][c];
                        if (want == have) continue;
                        // Locked is an array in some worlds and null in others, so its type is
                        // checked before indexing. Locked cells are left as they are.
                        if (locked.is_array() && locked[f][r][c].get<bool>()) continue;
                        auto it = index.find(Key(static_cast<int>(f), static_cast<int>(r), static_cast<int>(c)));
                        if (it == index.end()) continue;
                        groups[have].push_back(it->second);
                    }
            if (groups.empty()) return strokes;
            for (const auto& [code, cells] : groups) {
                std::vector<bool> seen(cells.size(), false);
                // A start not reached by an earlier walk opens another stroke, so a group in two
                // separate parts takes two.
                for (size_t start = 0; start < cells.size(); ++start) {
                    if (seen[start]) continue;
                    std::vector<size_t> walk;
                    Visit(cells, start, seen, walk);
                    std::string line = "stroke";
                    for (size_t k = 0; k < walk.size(); ++k) {
                        const Piece& p = pieces[cells[walk[k]]];
                        // The first tile follows the command after a space and later ones after ";
                        // ", as in "stroke 0 0 0; 0 0 1".
                        line += (k ? "; " : " ") + Key(p.field, p.row, p.column);
                    }
                    Cmd(line);
                    ++strokes;
                    // A report means the level has ended, so the remaining groups must not be
                    // played.
                    if (!h.reports.empty()) return strokes;
                }
            }
        }
        return strokes;
    }

    PlayHarness& h;
    app::Automation automation;
    std::vector<Piece> pieces;
    std::map<std::string, size_t> index;
    float probe = 0;

private:
    // Depth first, stepping back along the way it came, so every move is between neighbours.
    void Visit(const std::vector<size_t>& cells, size_t at, std::vector<bool>& seen, std::vector<size_t>& walk) {
        // Marked before going deeper, so that the recursion cannot enter this cell again.
        seen[at] = true;
        walk.push_back(at);
        for (size_t next = 0; next < cells.size(); ++next) {
            if (seen[next] || !Clear(cells[at], cells[next])) continue;
            Visit(cells, next, seen, walk);
            // Returning to this cell keeps the next move between neighbours: if A can reach B and
            // C but those cannot reach each other, the walk is A B A C A.
            walk.push_back(at);
        }
    }
};

// One slice of a world's levels: shard 3 of 8 plays the list positions 3, 11, 19 and so on, so the
// slices 0 to 7 cover the list without overlap.
struct Shard {
    std::string world;
    int shard, of;
};
// GoogleTest finds this by argument lookup and prints a failing parameter as the world and its
// slice instead of raw bytes.
void PrintTo(const Shard& s, std::ostream* os) { *os << s.world << " " << s.shard << "/" << s.of; }

class EveryLevelByScript : public ::testing::TestWithParam<Shard> {};

TEST_P(EveryLevelByScript, ScriptedStrokesThroughTilePointsCompleteIt) {
    const Shard& shard = GetParam();
    PlayHarness h;
    h.SetWorld(shard.world);
    h.UseCatalogueLevel(1, 1);
    std::map<int, int> missionOf;
    // emplace keeps the first mission that lists a level id; a level in no mission is played as
    // part of mission 1 below.
    for (const CampaignMissionData& m : h.catalogue->campaignMissionsData(shard.world))
        for (int id : m.levelIDs()) missionOf.emplace(id, m.missionID());
    const auto& levels = h.catalogue->levelsData(shard.world);
    ASSERT_FALSE(levels.empty());
    int played = 0;
    for (size_t i = static_cast<size_t>(shard.shard); i < levels.size(); i += static_cast<size_t>(shard.of)) {
        const LevelDataPtr& level = levels[i];
        const int id = level->levelID();
        SCOPED_TRACE("level " + std::to_string(id) + " (" + level->tileType() + ", " + level->mirrorsType() + ", " +
                     std::to_string(level->rows()) + "x" + std::to_string(level->columns()) + ")");
        h.UseCatalogueLevel(id, missionOf.count(id) ? missionOf[id] : 1);
        h.reports.clear();
        h.Build();
        Script script(h);
        script.ReadBoard();
        const int strokes = script.Solve();
        // Exactly one report is required, so both a level left unfinished and one reported twice
        // stop the shard here.
        ASSERT_EQ(h.reports.size(), 1u) << "after " << strokes << " strokes";
        EXPECT_EQ(h.reports[0].kind, "completed") << h.reports[0].reason;
        if (shard.world == LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH) {
            // The whole answer has to be reachable in a single walk, so a second stroke is a
            // failure even if the level completes.
            EXPECT_EQ(strokes, 1);
        }
        h.Remove();
        h.Frame(16);
        ++played;
    }
    // Fails a shard that got no level, which happens if a world is split into more shards than it
    // has levels.
    EXPECT_GT(played, 0);
}

std::vector<Shard> Shards() {
    std::vector<Shard> out;
    // The number is how many tests a world is split into. Changing it moves levels between tests
    // but drops none.
    const std::pair<std::string, int> worlds[] = {{LevelCreator::WORLD_CAMPAIGN_REGULAR, 8},
                                                  {LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH, 2},
                                                  {LevelCreator::WORLD_CAMPAIGN_MIXED, 8},
                                                  {LevelCreator::WORLD_CAMPAIGN_REVERSE, 3}};
    for (const auto& [world, n] : worlds)
        for (int i = 0; i < n; ++i) out.push_back({world, i, n});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Worlds, EveryLevelByScript, ::testing::ValuesIn(Shards()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores here and needs unique names, so the
    // world strings must keep to that.
    return info.param.world + "_" + std::to_string(info.param.shard);
});

// Only Jungle locks tiles: a Gems level after a Jungle one shows no grid left from it.
TEST(ScriptState, LockedIsAGridInJungleOnlyAndNullElsewhere) {
    PlayHarness h;
    // One Script can span the rebuilds because only the state command is used, which needs no tile
    // cache.
    Script script(h);
    const std::string worlds[] = {LevelCreator::WORLD_CAMPAIGN_MIXED, LevelCreator::WORLD_CAMPAIGN_REVERSE,
                                  LevelCreator::WORLD_CAMPAIGN_MIXED, LevelCreator::WORLD_CAMPAIGN_REGULAR,
                                  LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH};
    // The order matters: the locking world comes right before two different ones, so a grid left
    // behind would show up in both.
    for (const std::string& world : worlds) {
        SCOPED_TRACE(world);
        h.SetWorld(world);
        h.UseCatalogueLevel(3, 1);
        h.Build();
        const json level = script.Cmd("state")["level"];
        ASSERT_TRUE(level.is_object());
        if (world == LevelCreator::WORLD_CAMPAIGN_MIXED) {
            ASSERT_TRUE(level["locked"].is_array());
            EXPECT_EQ(level["locked"].size(), level["player"].size());
        } else {
            EXPECT_TRUE(level["locked"].is_null()) << level["locked"].dump();
        }
        h.Remove();
        h.Frame(16);
    }
}

} // namespace
