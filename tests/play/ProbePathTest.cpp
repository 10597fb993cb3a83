// The pointer probe against the real boards: a stroke enters exactly the tiles its path
// crosses, in crossing order, on every tile shape and cut, whatever the frame rate, the
// fixed-step phase or the number of samples the front end delivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "interface/InterfaceManager.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;
using platform::Collider2D;
using platform::Vec2;

namespace {

bool IsCut(const std::string& tileType) {
    return tileType == TileTypes::TYPE_TRIANGLE_HALF || tileType == TileTypes::TYPE_HEXAGON_HALF4 ||
           tileType == TileTypes::TYPE_HEXAGON_HALF5 || tileType == TileTypes::TYPE_HEXAGON_QUARTER;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Distance from p to a convex counter-clockwise polygon (0 inside).
float DistanceTo(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = true;
    float best = 1e30f;
    for (size_t i = 0, k = poly.size(); i < k; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % k], e = b - a;
        if (Cross(e, p - a) < 0) inside = false;
        float len2 = Dot(e, e);
        float s = len2 > 0 ? std::clamp(Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + e * s)).length());
    }
    return inside ? 0 : best;
}

struct Shape {
    Cell cell;
    std::string type;
    std::vector<Vec2> poly; // world, as the probe meets it
    float x0, y0, x1, y1;
};

std::vector<Shape> Shapes(const PlayHarness& h) {
    std::vector<Shape> out;
    for (int f = 0; f < h.Fields(); ++f)
        for (const auto& line : h.gameplay->colorFields[static_cast<size_t>(f)]->tiles)
            for (Tile* t : line) {
                if (!t || !t->node()) continue;
                auto* c = t->node()->getComponent<Collider2D>();
                if (!c || !c->isActiveAndEnabled()) continue;
                Shape s{{f, t->row(), t->column()}, t->tileType(), c->worldPolygon(), 0, 0, 0, 0};
                s.x0 = s.x1 = s.poly[0].x;
                s.y0 = s.y1 = s.poly[0].y;
                for (Vec2 p : s.poly) {
                    s.x0 = std::min(s.x0, p.x);
                    s.x1 = std::max(s.x1, p.x);
                    s.y0 = std::min(s.y0, p.y);
                    s.y1 = std::max(s.y1, p.y);
                }
                out.push_back(std::move(s));
            }
    return out;
}

float ProbeRadius(const PlayHarness& h) { return h.ui->mouseCollider->getComponent<Collider2D>()->worldRadius(); }

bool SameCell(Cell a, Cell b) { return a.field == b.field && a.row == b.row && a.column == b.column; }
std::string Name(Cell c) {
    return std::to_string(c.field) + ":" + std::to_string(c.row) + "," + std::to_string(c.column);
}
std::vector<std::string> Names(const std::vector<Cell>& cells) {
    std::vector<std::string> out;
    for (Cell c : cells) out.push_back(Name(c));
    return out;
}

// The entries a probe of radius r makes along a world polyline, found by walking it in
// tiny steps: each time it comes within r of a shape it was not touching, in path order.
struct Walked {
    std::vector<Cell> cells;
    std::vector<float> at; // arc length of each entry
};
Walked Walk(const std::vector<Shape>& shapes, const std::vector<Vec2>& path, float r, float step) {
    Walked w;
    std::vector<bool> on(shapes.size(), false);
    float s = 0;
    auto visit = [&](Vec2 p, float arc) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            const Shape& sh = shapes[i];
            bool now = p.x >= sh.x0 - r && p.x <= sh.x1 + r && p.y >= sh.y0 - r && p.y <= sh.y1 + r &&
                       DistanceTo(sh.poly, p) <= r;
            if (now && !on[i]) {
                w.cells.push_back(sh.cell);
                w.at.push_back(arc);
            }
            on[i] = now;
        }
    };
    visit(path[0], 0);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        Vec2 a = path[k], d = path[k + 1] - a;
        float len = d.length();
        int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int i = 1; i <= n; ++i) visit(a + d * (static_cast<float>(i) / static_cast<float>(n)), s + len * i / n);
        s += len;
    }
    return w;
}

// Records every tile the probe reports entering.
struct EntryRecorder : platform::Component {
    std::vector<Cell>* out = nullptr;
    void onTriggerEnter(Collider2D& other) override {
        if (!out || !other.node()) return;
        if (const Tile* t = other.node()->getComponent<Tile>()) out->push_back({t->colorFieldID(), t->row(), t->column()});
    }
};

// Plays a stroke from screen samples: the press at samples[0], then the rest spread over
// frames `perFrame` at a time, frames of `frameMs`, after `extraFrames` idle frames that
// shift the fixed-step phase. `afterFrame` runs after each frame of moves.
template <class AfterFrame>
void Play(PlayHarness& h, const std::vector<Vec2>& samples, int perFrame, int frameMs, int extraFrames,
          AfterFrame afterFrame) {
    for (int i = 0; i < extraFrames; ++i) h.Frame(frameMs);
    platform::Input::queuePress(samples[0]);
    h.Frame(frameMs);
    afterFrame(size_t{1});
    size_t i = 1;
    while (i < samples.size()) {
        for (int k = 0; k < perFrame && i < samples.size(); ++k, ++i) platform::Input::queueMove(samples[i]);
        h.Frame(frameMs);
        afterFrame(i);
    }
    platform::Input::queueRelease();
    h.Frame(frameMs);
}

// Legs between the points cut into `perLeg` equal moves (the points themselves included).
std::vector<Vec2> Densify(const std::vector<Vec2>& points, int perLeg) {
    std::vector<Vec2> out{points[0]};
    for (size_t k = 1; k < points.size(); ++k)
        for (int s = 1; s <= perLeg; ++s)
            out.push_back(points[k - 1] + (points[k] - points[k - 1]) * (static_cast<float>(s) / static_cast<float>(perLeg)));
    return out;
}

struct Board {
    const char* name;
    std::string mirrorType, tileType;
    int rows, columns;
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.name; }
const Board kBoards[] = {
    {"squares", "1vertical", "square", 4, 4},
    {"triangles", "1vertical", "triangle", 4, 5},
    {"triangles across", "1horizontal", "triangle", 4, 5},
    {"hexagons", "1vertical", "hexagon", 4, 4},
    {"hexagons across", "1horizontal", "hexagon", 4, 4},
    {"hexagons four ways", "2", "hexagon", 4, 4},
};

// A raw level record with the given cells filled (hexagon rows alternate in length).
std::string Raw(const std::string& tileType, int rows, int columns, const std::vector<Cell>& filled = {}) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c) {
            bool on = std::any_of(filled.begin(), filled.end(), [&](Cell x) { return x.row == r && x.column == c; });
            raw += on ? "_b" : "_w";
        }
    return raw;
}

// ---- corners and fast swipes at every phase and density ----------------------------------

// Whether two touch shapes face each other across the gap along a stretch of an edge (not
// only at a corner).
bool ShareEdge(const Shape& a, const Shape& b) {
    const float near = 0.12f * Vec2{a.x1 - a.x0, a.y1 - a.y0}.length();
    for (size_t i = 0, n = a.poly.size(); i < n; ++i) {
        Vec2 a0 = a.poly[i], a1 = a.poly[(i + 1) % n], ea = a1 - a0;
        float la = ea.length();
        if (la <= 0) continue;
        Vec2 u{ea.x / la, ea.y / la}, out{u.y, -u.x};
        for (size_t j = 0, m = b.poly.size(); j < m; ++j) {
            Vec2 b0 = b.poly[j], b1 = b.poly[(j + 1) % m], eb = b1 - b0;
            float lb = eb.length();
            if (lb <= 0 || Dot(u, eb) > -0.99f * lb) continue;
            float d0 = Dot(b0 - a0, out), d1 = Dot(b1 - a0, out);
            if (d0 < 0 || d1 < 0 || d0 > near || d1 > near) continue;
            float s0 = Dot(b0 - a0, u), s1 = Dot(b1 - a0, u);
            float overlap = std::min(la, std::max(s0, s1)) - std::max(0.0f, std::min(s0, s1));
            if (overlap > 0.2f * std::min(la, lb)) return true;
        }
    }
    return false;
}

// A route of neighbouring tiles in field 0 with turns and as many cut tiles as it can get:
// each step to a tile across an edge, on a straight line that touches no other tile.
std::vector<Cell> CornerRoute(const PlayHarness& h, const std::vector<Shape>& shapes, float r) {
    std::vector<size_t> field0;
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].cell.field == 0) field0.push_back(i);
    auto point = [&](size_t i) { return h.TileAt(shapes[i].cell)->touchCentre(); };
    std::map<std::pair<size_t, size_t>, bool> near;
    for (size_t a : field0)
        for (size_t b : field0)
            if (a < b)
                near[{a, b}] = ShareEdge(shapes[a], shapes[b]) &&
                               Walk(shapes, {point(a), point(b)}, r * 1.5f, r / 4).cells.size() == 2;
    auto neighbours = [&](size_t a, size_t b) { return near[{std::min(a, b), std::max(a, b)}]; };
    std::mt19937 rng(11);
    std::vector<Cell> best;
    int bestScore = -1;
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::vector<size_t> route{field0[rng() % field0.size()]};
        std::set<size_t> used{route[0]};
        while (route.size() < 7) {
            std::vector<size_t> next;
            for (size_t j : field0)
                if (!used.count(j) && neighbours(route.back(), j)) next.push_back(j);
            if (next.empty()) break;
            size_t j = next[rng() % next.size()];
            route.push_back(j);
            used.insert(j);
        }
        int turns = 0, cuts = 0;
        for (size_t k = 0; k < route.size(); ++k) cuts += IsCut(shapes[route[k]].type);
        for (size_t k = 2; k < route.size(); ++k) {
            Vec2 d1 = point(route[k - 1]) - point(route[k - 2]), d2 = point(route[k]) - point(route[k - 1]);
            if (std::fabs(Cross(d1, d2)) > 0.2f * d1.length() * d2.length()) ++turns;
        }
        int score = static_cast<int>(route.size()) * 10 + turns * 3 + cuts * 4 + (IsCut(shapes[route[0]].type) ? 5 : 0);
        if (score > bestScore) {
            bestScore = score;
            best.clear();
            for (size_t k : route) best.push_back(shapes[k].cell);
        }
    }
    return best;
}

class CornersAndSwipes : public ::testing::TestWithParam<Board> {};

// One Touch with the route as the answer: the exactly right stroke must complete the level
// however it is sampled and whenever it starts, and each tile colours in the frame the
// finger reaches it.
TEST_P(CornersAndSwipes, TheRightStrokeCompletesOneTouchAtEveryPhaseAndDensity) {
    const Board& b = GetParam();
    std::vector<Cell> route;
    std::vector<Vec2> routePoints;
    {
        PlayHarness h;
        h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
        h.UseLevel(b.mirrorType, b.tileType, Raw(b.tileType, b.rows, b.columns, {{0, 0, 0}}));
        h.Build();
        const std::vector<Shape> shapes = Shapes(h);
        route = CornerRoute(h, shapes, ProbeRadius(h));
        for (Cell c : route) routePoints.push_back(h.TileAt(c)->touchCentre());
        // Where the board has cut tiles, the route takes some.
        const bool boardHasCuts = std::any_of(shapes.begin(), shapes.end(), [](const Shape& s) { return s.cell.field == 0 && IsCut(s.type); });
        const bool routeHasCuts = std::any_of(route.begin(), route.end(), [&](Cell c) { return IsCut(h.TileAt(c)->tileType()); });
        EXPECT_EQ(routeHasCuts, boardHasCuts) << b.name;
    }
    ASSERT_GE(route.size(), 5u) << b.name;
    const std::string raw = Raw(b.tileType, b.rows, b.columns, route);

    struct Sampling {
        const char* name;
        int perLeg, perFrame, frameMs;
    };
    const Sampling samplings[] = {
        {"one sample per tile, a frame each (fast swipe)", 1, 1, 16},
        {"two per tile at 60 Hz", 2, 1, 17},
        {"three per tile, two a frame", 3, 2, 16},
        {"seven per tile at 144 Hz", 7, 1, 7},
        {"one per tile at 30 Hz", 1, 1, 33},
        {"the whole stroke in one frame", 4, 1000, 16},
    };
    for (const Sampling& s : samplings)
        for (int extra = 0; extra <= 5; ++extra) {
            SCOPED_TRACE(std::string(b.name) + ", " + s.name + ", extra frames " + std::to_string(extra));
            PlayHarness h;
            h.SetWorld(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
            h.UseLevel(b.mirrorType, b.tileType, raw);
            h.Build();
            std::vector<Vec2> screen;
            for (Cell c : route) screen.push_back(platform::Camera::main()->worldToScreen(h.TileAt(c)->touchCentre()));
            for (size_t k = 0; k < route.size(); ++k)
                ASSERT_LT((h.TileAt(route[k])->touchCentre() - routePoints[k]).length(), 1e-4f) << "same board";
            const std::vector<Vec2> samples = Densify(screen, s.perLeg);
            Play(h, samples, s.perFrame, s.frameMs, extra, [&](size_t taken) {
                // Every tile whose point the finger has reached is coloured already.
                const size_t reached = (taken - 1) / static_cast<size_t>(s.perLeg) + 1;
                for (size_t k = 0; k < reached && k < route.size(); ++k)
                    EXPECT_EQ(h.Player(route[k]), ColorsDB::COLOR_TYPE_FILL) << Name(route[k]) << " after " << taken << " samples";
            });
            ASSERT_EQ(h.reports.size(), 1u) << (h.reports.empty() ? "" : h.reports[0].reason);
            EXPECT_EQ(h.reports[0].kind, "completed") << h.reports[0].reason;
        }
}

// Boards with one player field: the route's stroke is the whole answer.
const Board kOneFieldBoards[] = {kBoards[0], kBoards[1], kBoards[2], kBoards[3], kBoards[4]};
INSTANTIATE_TEST_SUITE_P(Boards, CornersAndSwipes, ::testing::ValuesIn(kOneFieldBoards),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// The corner stroke on Basic's second mission board: a square turned three times, fast.
TEST(CornersAndSwipes, TheSnakeOnASquareBoardLeavesNoCornerBlank) {
    for (int extra = 0; extra <= 5; ++extra)
        for (int perLeg : {1, 2, 5}) {
            SCOPED_TRACE("extra frames " + std::to_string(extra) + ", moves per tile " + std::to_string(perLeg));
            PlayHarness h;
            h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
            h.UseLevel("1vertical", "square", "3_3_b_b_b_b_b_b_b_b_b");
            h.Build();
            std::vector<Vec2> screen;
            for (Cell c : std::vector<Cell>{{0, 0, 1}, {0, 0, 2}, {0, 1, 2}, {0, 1, 1}, {0, 2, 1}})
                screen.push_back(h.ScreenOf(c));
            Play(h, Densify(screen, perLeg), 1, 17, extra, [](size_t) {});
            EXPECT_EQ(h.Grid(0), (std::vector<std::string>{"wbb", "wbb", "wbw"}));
        }
}

// ---- random polylines ---------------------------------------------------------------------

class RandomPolylines : public ::testing::TestWithParam<Board> {};

// The editor paints without ever finishing a level, so a stroke runs its whole length.
TEST_P(RandomPolylines, TheTilesEnteredAreTheTilesThePathCrossesInOrder) {
    const Board& b = GetParam();
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_EDITOR);
    h.UseLevel(b.mirrorType, b.tileType, Raw(b.tileType, b.rows, b.columns));
    h.Build();
    std::vector<Cell> entered;
    h.ui->mouseCollider->addComponent<EntryRecorder>()->out = &entered;
    const std::vector<Shape> shapes = Shapes(h);
    ASSERT_FALSE(shapes.empty());
    const float r = ProbeRadius(h);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Shape& s : shapes) {
        x0 = std::min(x0, s.x0);
        y0 = std::min(y0, s.y0);
        x1 = std::max(x1, s.x1);
        y1 = std::max(y1, s.y1);
    }
    platform::Camera* cam = platform::Camera::main();

    std::mt19937 rng(1234u + static_cast<unsigned>(b.rows * 31 + b.tileType.size()));
    std::uniform_real_distribution<float> ux(x0 - 0.2f, x1 + 0.2f), uy(y0 - 0.2f, y1 + 0.2f), unit(0, 1);
    std::set<std::string> typesCrossed;
    int checked = 0, ambiguous = 0;
    for (int trial = 0; trial < 40; ++trial) {
        // A polyline of a few corners, some legs short and sharp-turning.
        std::vector<Vec2> corners{{ux(rng), uy(rng)}};
        const int n = 3 + static_cast<int>(rng() % 6);
        for (int k = 0; k < n; ++k) {
            if (rng() % 3 == 0) {
                float a = unit(rng) * 6.2832f, len = 0.1f + unit(rng) * 0.8f;
                Vec2 p = corners.back() + Vec2{std::cos(a) * len, std::sin(a) * len};
                corners.push_back({std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1)});
            } else {
                corners.push_back({ux(rng), uy(rng)});
            }
        }
        // The press must land on the board, not on a bar.
        Vec2 pressScreen = cam->worldToScreen(corners[0]);
        if (pressScreen.y >= h.ui->topBarYStartPos()) continue;

        // What the path crosses, for a slightly smaller and a slightly larger probe: where
        // they differ the path only grazes a shape and either answer would be right.
        const float step = r / 16;
        Walked lo = Walk(shapes, corners, r * 0.9f, step), hi = Walk(shapes, corners, r * 1.1f, step);
        bool clear = Names(lo.cells) == Names(hi.cells);
        for (size_t k = 1; clear && k < hi.at.size(); ++k) clear = hi.at[k] - hi.at[k - 1] > 4 * step;
        if (!clear) {
            ++ambiguous;
            continue;
        }

        std::vector<Vec2> screenCorners;
        for (Vec2 p : corners) screenCorners.push_back(cam->worldToScreen(p));
        const int perLeg = 1 + static_cast<int>(rng() % 4);
        const int perFrame = 1 + static_cast<int>(rng() % 4);
        const int frameMs = 5 + static_cast<int>(rng() % 36);
        const int extra = static_cast<int>(rng() % 6);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(perLeg) + " moves a leg, " +
                     std::to_string(perFrame) + " a frame, frames of " + std::to_string(frameMs) + " ms, " +
                     std::to_string(extra) + " extra frames");
        entered.clear();
        Play(h, Densify(screenCorners, perLeg), perFrame, frameMs, extra, [](size_t) {});
        EXPECT_EQ(Names(entered), Names(hi.cells));
        for (Cell c : hi.cells)
            for (const Shape& s : shapes)
                if (SameCell(s.cell, c)) typesCrossed.insert(s.type);
        ++checked;
        h.gameplay->ClearColorFields();
        h.Frame(16);
    }
    EXPECT_GE(checked, 25) << ambiguous << " grazing paths left out";
    // Every shape on the board was crossed somewhere, the cut ones included.
    std::set<std::string> onBoard;
    for (const Shape& s : shapes) onBoard.insert(s.type);
    EXPECT_EQ(typesCrossed, onBoard);
}

INSTANTIATE_TEST_SUITE_P(Boards, RandomPolylines, ::testing::ValuesIn(kBoards),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

} // namespace
