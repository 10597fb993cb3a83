// The span fill against the bounding-box fill it replaced (BoxFill.h), on the draw lists
// of every screen and popup, on the largest boards with their theme backgrounds, and on
// awkward triangles: the pictures must stay within a small per-pixel tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/PlayScene.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "platform/Render.h"
#include "platform/backend/headless/Rasterizer.h"
#include "platform/backend/headless/SoftwareFrame.h"
#include "tests/screens/BoxFill.h"
#include "tests/screens/ScreenGallery.h"

using platform::DrawCommand;
using platform::DrawList;

namespace {

// Largest difference of one channel (out of 255) the span fill may make at a pixel.
constexpr int TOLERANCE = 1;

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
};

// The triangles of a list with its clips, the way the presenter fills them (text is drawn
// by the font renderer, not the fill, so it is left out of both pictures).
template <typename Fill> void fillList(const DrawList& list, SDL_Surface* s, Fill fill) {
    SDL_FillRect(s, nullptr, 0xFF000000u);
    bool hidden = false, clipped = false;
    SDL_Rect clip{};
    for (const DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
        case DrawCommand::Triangles:
            if (!hidden) fill(s, cmd.vertices.data(), cmd.vertices.size(), clipped ? &clip : nullptr);
            break;
        case DrawCommand::Clip: {
            const int x0 = static_cast<int>(std::floor(cmd.clip.x)), y0 = static_cast<int>(std::floor(cmd.clip.y));
            const int x1 = static_cast<int>(std::ceil(cmd.clip.xMax())), y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
            hidden = x1 <= x0 || y1 <= y0;
            clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
            clipped = !hidden;
            break;
        }
        case DrawCommand::NoClip: hidden = clipped = false; break;
        case DrawCommand::Text: break;
        }
    }
}

// Fills `list` both ways; fails naming the worst pixel when they differ by more than the
// tolerance. Returns how many pixels differ at all.
long comparePictures(const DrawList& list, const std::string& name) {
    Surface box(list.width, list.height), span(list.width, list.height);
    fillList(list, box.s, boxfill::fillTriangles);
    fillList(list, span.s, platform::headless::fillTriangles);
    long differing = 0;
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < list.height; ++y)
        for (int x = 0; x < list.width; ++x) {
            const Uint32 a = box.at(x, y), b = span.at(x, y);
            if (a == b) continue;
            ++differing;
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
                if (d > worst) worst = d, wx = x, wy = y;
            }
        }
    EXPECT_LE(worst, TOLERANCE) << name << ": pixel (" << wx << ", " << wy << ") was " << std::hex << box.at(wx, wy)
                                << ", now " << span.at(wx, wy) << std::dec << "; " << differing << " pixels differ";
    return differing;
}

class FillPictures : public ScreenGallery {
protected:
    bool WritesFiles() const override { return false; }
    void Look(const std::string& name) override {
        DrawList list = platform::Renderer::buildDrawList();
        ASSERT_GT(list.commands.size(), 0u) << name;
        comparePictures(list, name);
        ++looked;
    }
    int looked = 0;
};

TEST_P(FillPictures, EveryScreenAsTheBoxFillDrewIt) {
    WalkEveryScreen();
    EXPECT_GE(looked, 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FillPictures,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1920, 1080),
                                           std::make_pair(360, 780)));

// The boards with the most tiles of each mirror type, in each theme's background (its rays
// and rings are the long thin triangles), built and past their show-up animation.
TEST(FillPictures, LargestBoardsInEveryTheme) {
    struct Case {
        const char* world;
        const char* mirror;
        const char* tile;
        int rows, columns;
    };
    const Case cases[] = {
        {"campaignRegular", "2", "square", 18, 10},
        {"campaignRegular", "1vertical", "square", 30, 8},
        {"endless", "1horizontal", "hexagon", 14, 14},
        {"campaignRunway", "1vertical", "hexagon", 24, 5},
    };
    for (const Case& c : cases) {
        bench::PlayScene scene(c.world, c.mirror, c.tile, c.rows, c.columns);
        scene.gameplay->CreateLevel(false);
        for (int i = 0; i < 120; ++i) scene.Frame(16);
        comparePictures(platform::Renderer::buildDrawList(),
                        std::string(c.world) + " mirror " + c.mirror + " " + c.tile);
    }
}

// Slivers, needles, huge and sub-pixel triangles, shared edges and fans, with gradients and
// see-through colours, at random sub-pixel positions: the span limits are solved per row,
// so every rounding at their ends is exercised here.
TEST(FillPictures, AwkwardTriangles) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(-40.0f, 300.0f), unit(0.0f, 1.0f), tiny(-0.6f, 0.6f);
    DrawList list;
    list.width = 257;
    list.height = 203;
    auto colour = [&] { return platform::Color(unit(rng), unit(rng), unit(rng), unit(rng) < 0.3f ? 1.0f : unit(rng)); };
    auto tri = [&](DrawCommand& cmd, platform::Vec2 a, platform::Vec2 b, platform::Vec2 c, bool flat) {
        const platform::Color k = colour();
        cmd.vertices.push_back({a, k});
        cmd.vertices.push_back({b, flat ? k : colour()});
        cmd.vertices.push_back({c, flat ? k : colour()});
    };
    for (int round = 0; round < 40; ++round) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Triangles;
        for (int i = 0; i < 30; ++i) {
            const platform::Vec2 a{pos(rng), pos(rng)};
            switch (i % 5) {
            case 0: tri(cmd, a, {pos(rng), pos(rng)}, {pos(rng), pos(rng)}, round % 2 == 0); break;
            case 1: tri(cmd, a, {a.x + tiny(rng), a.y + tiny(rng)}, {pos(rng), pos(rng)}, true); break; // needle
            case 2: tri(cmd, a, {a.x + tiny(rng), a.y + tiny(rng)}, {a.x + tiny(rng), a.y + tiny(rng)}, false); break;
            case 3: { // two halves of a quad on whole and half pixels: the shared edge is filled once
                const platform::Vec2 p{std::round(a.x * 2) / 2, std::round(a.y * 2) / 2};
                const platform::Vec2 q{p.x + 37, p.y + 0.5f}, r{p.x + 36.5f, p.y + 21}, t{p.x, p.y + 20.5f};
                tri(cmd, p, q, r, true);
                tri(cmd, p, r, t, true);
                break;
            }
            default: tri(cmd, {-1e7f, a.y}, {1e7f, a.y + 0.7f}, {a.x, pos(rng)}, false); break; // clamped far off
            }
        }
        if (round % 3 == 1) {
            DrawCommand clip;
            clip.kind = DrawCommand::Clip;
            clip.clip = platform::Rect{pos(rng) / 2, pos(rng) / 2, 60.3f, 80.7f};
            list.commands.push_back(clip);
        }
        list.commands.push_back(std::move(cmd));
        if (round % 3 == 1) {
            DrawCommand noClip;
            noClip.kind = DrawCommand::NoClip;
            list.commands.push_back(noClip);
        }
    }
    EXPECT_EQ(comparePictures(list, "awkward triangles"), 0);
}

} // namespace

namespace {

// Whether two kept frames hold the same pixels.
bool sameFrame(const platform::headless::SoftwareFrame& a, const platform::headless::SoftwareFrame& b) {
    SDL_Surface *x = a.surface(), *y = b.surface();
    for (int row = 0; row < x->h; ++row)
        if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch,
                        static_cast<const char*>(y->pixels) + row * y->pitch, std::size_t(x->w) * 4) != 0)
            return false;
    return true;
}

// The kept picture of the list's start (see-through rays over an opaque ground) is made once
// the start has stayed the same, is used for changed areas and for a frame filled whole, and
// is dropped the frame the start changes: every frame equals the same list filled whole.
TEST(FillPictures, TheKeptBackgroundGivesTheSamePixels) {
    auto frameList = [](float squareAt, float rayAlpha, const char* text = "3") {
        const float squareSize = 40;
        DrawList l;
        l.width = 400;
        l.height = 300;
        l.clearColor = platform::Color(0.1f, 0.2f, 0.3f);
        std::vector<platform::DrawVertex>& v = l.commands.emplace_back().vertices;
        auto tri = [&](platform::Vec2 a, platform::Vec2 b, platform::Vec2 c, platform::Color k) {
            v.push_back({a, k});
            v.push_back({b, k});
            v.push_back({c, k});
        };
        tri({0, 0}, {400, 0}, {0, 300}, platform::Color(0.3f, 0.1f, 0.2f));
        tri({400, 0}, {400, 300}, {0, 300}, platform::Color(0.3f, 0.1f, 0.2f));
        for (int i = 0; i < 24; ++i)
            tri({200, -40}, {float(i) * 17.3f - 10, 330}, {float(i) * 17.3f + 4.5f, 330},
                platform::Color(1, 1, 0.9f, i == 7 ? rayAlpha : 0.12f));
        const platform::Color square(0.9f, 0.4f, 0.1f, 0.8f);
        tri({squareAt, 100}, {squareAt + squareSize, 100}, {squareAt + squareSize, 100 + squareSize}, square);
        tri({squareAt, 100}, {squareAt + squareSize, 100 + squareSize}, {squareAt, 100 + squareSize}, square);
        DrawCommand& t = l.commands.emplace_back();
        t.kind = DrawCommand::Text;
        t.text = text;
        return l;
    };
    platform::headless::SoftwareFrame kept(nullptr), whole(nullptr);
    DrawList shown;
    bool have = false;
    auto show = [&](const DrawList& next, const std::string& when) {
        kept.update(next, have ? &shown : nullptr);
        whole.update(next, nullptr);
        EXPECT_TRUE(sameFrame(kept, whole)) << when;
        shown = next;
        have = true;
    };
    for (int i = 0; i < 14; ++i) show(frameList(20.5f + float(i) * 7.25f, 0.12f), "square moving, frame " + std::to_string(i));
    EXPECT_EQ(kept.backgroundTriangles(), 26u) << "the ground and the rays";
    EXPECT_FALSE(kept.wasFull());
    EXPECT_EQ(whole.backgroundTriangles(), 0u) << "a frame never compared keeps none";
    show(frameList(150, 0.12f, "4"), "a changed text without metrics: filled whole");
    EXPECT_TRUE(kept.wasFull());
    EXPECT_EQ(kept.backgroundTriangles(), 26u);
    show(frameList(150, 0.5f, "4"), "a ray brightens");
    EXPECT_EQ(kept.backgroundTriangles(), 0u);
    for (int i = 0; i < 14; ++i) show(frameList(150 - float(i) * 3.5f, 0.5f, "4"), "moving again, frame " + std::to_string(i));
    EXPECT_EQ(kept.backgroundTriangles(), 26u) << "made again";
}

// A frame brought up to date area by area must equal the same frame filled whole: strokes
// over the largest board of each mirror type (tiles gain markers and gems, their fills are
// raised above their neighbours; the second stroke takes the colour off again), then the
// victory ripple over every tile. No frame of a stroke needs filling whole.
struct BoardCase {
    const char* mirror;
    const char* tile;
    int rows, columns;
};
void PrintTo(const BoardCase& b, std::ostream* os) { *os << b.mirror << " " << b.tile << " " << b.rows << "x" << b.columns; }
class RedrawingWhatChanged : public ::testing::TestWithParam<BoardCase> {};

TEST_P(RedrawingWhatChanged, EqualsFillingTheWholeFrame) {
    const BoardCase& board = GetParam();
    bench::PlayScene scene("campaignRegular", board.mirror, board.tile, board.rows, board.columns, 360, 640);
    scene.gameplay->CreateLevel(false);
    for (int i = 0; i < 120; ++i) scene.Frame(16);
    // Row by row, every other row backwards: one long stroke over every tile.
    std::vector<platform::Vec2> path;
    platform::Camera* cam = platform::Camera::main();
    for (ColorField* f : scene.gameplay->colorFields)
        for (std::size_t r = 0; r < f->tiles.size(); ++r) {
            std::vector<platform::Vec2> row;
            for (Tile* t : f->tiles[r])
                if (t && t->interactable()) row.push_back(cam->worldToScreen({t->tileBounds().center.x, t->tileBounds().center.y}));
            if (r % 2) std::reverse(row.begin(), row.end());
            path.insert(path.end(), row.begin(), row.end());
        }
    ASSERT_GT(path.size(), 100u);

    platform::headless::SoftwareFrame kept(nullptr), whole(nullptr);
    DrawList shown, next;
    bool have = false;
    int partial = 0, filledWhole = 0;
    auto check = [&](const std::string& when) {
        platform::Renderer::buildDrawList(next);
        kept.update(next, have ? &shown : nullptr);
        whole.update(next, nullptr);
        partial += kept.wasFull() ? 0 : 1;
        filledWhole += have && kept.wasFull() ? 1 : 0;
        SDL_Surface *a = kept.surface(), *b = whole.surface();
        for (int y = 0; y < a->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                  static_cast<const char*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4), 0)
                << when << ": row " << y << " differs";
        std::swap(next, shown);
        have = true;
    };
    for (int stroke = 0; stroke < 2; ++stroke) {
        platform::Input::queuePress(path[0]);
        for (std::size_t i = 0; i < path.size(); i += 4) {
            platform::Input::queueMove(path[i]);
            scene.Frame(16);
            check("stroke " + std::to_string(stroke) + " at tile " + std::to_string(i));
        }
        platform::Input::queueRelease();
        scene.Frame(16);
        check("stroke " + std::to_string(stroke) + " released");
    }
    EXPECT_EQ(filledWhole, 0) << "stroke frames filled whole";
    EXPECT_GT(kept.backgroundTriangles(), 0u) << "the theme background is kept";
    for (ColorField* f : scene.gameplay->colorFields) f->ActivateVictoryAnimation();
    for (int i = 0; i < 30; ++i) {
        scene.Frame(16);
        check("ripple frame " + std::to_string(i));
    }
    EXPECT_GT(partial, 30) << "most frames are brought up to date in part";
}

INSTANTIATE_TEST_SUITE_P(LargestBoards, RedrawingWhatChanged,
                         ::testing::Values(BoardCase{"2", "square", 18, 10}, BoardCase{"1vertical", "square", 30, 8},
                                           BoardCase{"1horizontal", "hexagon", 14, 14}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return std::string(info.param.tile) + "_" + (info.param.mirror[0] == '2' ? "TwoMirrors" : info.param.mirror + 1);
                         });

} // namespace
