// Flattening a full board into the draw list: 720 tiles of six images each (frame, fill
// under a mask, light, shadow, marker, gem), the size of the largest levels.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Render.h"

using namespace platform;

namespace {
// Leaves the board in the global engine, so the caller resets it when done.
void buildBoard(int columns, int rows) {
    Engine::reset();
    Clock::install(std::make_shared<ManualClock>());
    Screen::set(1080, 1920);
    Node::create("Camera")->addComponent<Camera>();
    // Each sprite is made once and shared by all the tiles; only nodes and components are created
    // per tile.
    auto frame = Sprite::roundedRect("frame", 1, 1, 0.15f, Color::hex(0x303850));
    auto fill = Sprite::regularPolygon("fill", 6, 0.45f, 30);
    auto light = Sprite::make("light", {Polygon{{{-0.4f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.4f}, {-0.4f, 0.4f}}, Color(1, 1, 1, 0.4f), {}}});
    auto shadow = Sprite::make("shadow", {Polygon{{{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, -0.1f}, {-0.4f, -0.1f}}, Color(0, 0, 0, 0.1f), {}}});
    auto marker = Sprite::circle("marker", 0.12f, Color(1, 1, 1, 0.3f), 16);
    auto gem = Sprite::regularPolygon("gem", 5, 0.2f, 90, Color::hex(0xd04060));
    auto maskShape = Sprite::rect("mask", 0.9f, 0.9f);
    Node* holder = Node::create("Holder");
    // Shrinks the 1.05 spacing to 0.21 units, so 24 columns take about 5 units and 30 rows about
    // 6.3.
    holder->setLocalScale({0.2f, 0.2f, 1});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Node* tile = Node::create("Tile", holder);
            // Puts the grid around the holder's origin: with 24 columns, x runs from -12.6 to
            // 11.55 before the holder's scale.
            tile->setLocalPosition({(static_cast<float>(c) - columns / 2.0f) * 1.05f, (static_cast<float>(r) - rows / 2.0f) * 1.05f, 0});
            auto add = [&](const char* name, const SpritePtr& s, int order) {
                auto* sr = Node::create(name, tile)->addComponent<SpriteRenderer>();
                sr->sprite = s;
                sr->sortingOrder = order;
                return sr;
            };
            add("Frame", frame, 0);
            auto* f = add("Fill", fill, 1);
            // The zero alpha goes with ZeroMeansOpaque below; without that mode the fill would
            // count as transparent.
            f->color = Color::hex(0x4fc3a1, 0);
            f->alphaMode = AlphaMode::ZeroMeansOpaque;
            f->maskInteraction = MaskInteraction::VisibleInsideMask;
            add("Light", light, 10);
            add("Shadow", shadow, 10);
            add("Marker", marker, 10);
            add("Gem", gem, 11);
            auto* m = Node::create("Mask", tile)->addComponent<SpriteMask>();
            m->sprite = maskShape;
            // The range 0 to 2 takes in the fill at order 1 and leaves out the images at 10 and
            // 11.
            m->isCustomRangeActive = true;
            m->backSortingOrder = 0;
            m->frontSortingOrder = 2;
        }
}

void BM_DrawList720Tiles(benchmark::State& state) {
    buildBoard(24, 30);
    // Declared outside the loop, so each pass refills the same list and can reuse its storage.
    DrawList list;
    for (auto _ : state) {
        Renderer::buildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // Counted after the timed loop, from the list the last pass left.
    std::size_t vertices = 0;
    for (const auto& c : list.commands) vertices += c.vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    Engine::reset();
}
BENCHMARK(BM_DrawList720Tiles)->Unit(benchmark::kMicrosecond);

// The counterpart of the case above: each pass makes and destroys its own list, so that cost is
// timed too, and the gap between the two shows what reuse saves.
void BM_DrawList720TilesFreshList(benchmark::State& state) {
    buildBoard(24, 30);
    for (auto _ : state) {
        DrawList list = Renderer::buildDrawList();
        benchmark::DoNotOptimize(list.commands.data());
    }
    Engine::reset();
}
BENCHMARK(BM_DrawList720TilesFreshList)->Unit(benchmark::kMicrosecond);
} // namespace
