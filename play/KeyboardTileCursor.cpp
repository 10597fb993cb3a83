/*
 * Turns arrow keys and Space into a tile cursor and queued pointer events. Each frame Step checks
 * that the level takes input, reads the keys, settles on a tile, draws the ring around it and
 * queues a press, move or release at its centre. Positions are worked out afresh from the camera,
 * so the ring follows a board that moves or rescales. p_pressing marks a queued press that still
 * needs its release, and Reset sends that release when play is interrupted.
 */
#include "play/KeyboardTileCursor.h"

#include <cmath>
#include <limits>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/LevelData.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelGameplayManager.h"

using platform::Input;
using platform::Key;
using platform::Vec2;

namespace {
// The ring: bright, a little larger than the tile, drawn under the interface.
constexpr float RING_THICKNESS_PX = 5.0f;
const platform::Color RING_COLOUR{1.0f, 0.82f, 0.2f, 1};

platform::Canvas* mainCanvas() {
    for (platform::Canvas* c : platform::Canvas::all())
        if (c->isRootCanvas() && c->node() && c->node()->activeInHierarchy()) return c;
    return nullptr;
}

// Fields the player paints: all but the last (the answer).
int playerFields(const LevelGameplayManager& gm) { return static_cast<int>(gm.colorFields.size()) - 1; }

// The ring is found by name each time: the canvas owns it and may be torn down first.
platform::Node* findRing() {
    platform::Canvas* canvas = mainCanvas();
    return canvas ? canvas->node()->find("KeyboardTileCursor") : nullptr;
}
} // namespace

// Succeeds for an active tile on a player field and gives its centre and size in screen pixels.
// The size is twice the distance from the centre to the projected corner: centre x 300 and corner
// x 340 make 80. On failure both outputs stay as they were.
bool KeyboardTileCursor::TileCentre(LevelGameplayManager& gm, int field, int row, int column, Vec2& centre,
                                    Vec2& size) const {
    platform::Camera* cam = platform::Camera::main();
    if (!cam || field < 0 || field >= playerFields(gm) || !gm.colorFields[static_cast<std::size_t>(field)]) return false;
    Tile* t = gm.colorFields[static_cast<std::size_t>(field)]->GetTileInRowColumn(row, column);
    if (!t || !t->node() || !t->node()->activeInHierarchy()) return false;
    const platform::Bounds b = t->tileBounds();
    centre = cam->worldToScreen({b.center.x, b.center.y});
    const Vec2 corner = cam->worldToScreen({b.center.x + b.extents.x, b.center.y + b.extents.y});
    size = {std::fabs(corner.x - centre.x) * 2, std::fabs(corner.y - centre.y) * 2};
    return true;
}

bool KeyboardTileCursor::FirstTile(LevelGameplayManager& gm) {
    LevelDataPtr data = gm.currentLevelData();
    if (!data || playerFields(gm) < 1) return false;
    // The top-left tile of the first field on screen.
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int r = 0; r < data->rows(); ++r)
        for (int c = 0; c < data->columns(); ++c) {
            Vec2 p, s;
            if (!TileCentre(gm, 0, r, c, p, s)) continue;
            // Screen y grows upward, so the lowest score is the tile furthest up and left, with
            // height weighing four times as much: (300, 800) scores -2900 and beats (100, 700) at
            // -2700.
            const float score = p.x - p.y * 4;
            if (score < best) {
                best = score;
                p_field = 0;
                p_row = r;
                p_column = c;
                found = true;
            }
        }
    return found;
}

// The cursor fields change only once a target is found, so at the edge of the board the cursor
// stays where it is.
bool KeyboardTileCursor::MoveTowards(LevelGameplayManager& gm, Vec2 d) {
    LevelDataPtr data = gm.currentLevelData();
    Vec2 from, size;
    if (!data || !TileCentre(gm, p_field, p_row, p_column, from, size)) return false;
    // The nearest tile ahead, preferring ones straight ahead over ones off to the side.
    float best = std::numeric_limits<float>::max();
    int bf = -1, br = 0, bc = 0;
    // A tile must lie at least a quarter of the smaller side ahead, 20 px for an 80 px tile. This
    // keeps tiles in the same row from counting as above or below through small differences in
    // position.
    const float minAhead = std::min(size.x, size.y) * 0.25f;
    for (int f = 0; f < playerFields(gm); ++f)
        for (int r = 0; r < data->rows(); ++r)
            for (int c = 0; c < data->columns(); ++c) {
                Vec2 p, s;
                if ((f == p_field && r == p_row && c == p_column) || !TileCentre(gm, f, r, c, p, s)) continue;
                const Vec2 v{p.x - from.x, p.y - from.y};
                // As d has length 1, the dot product is the distance along the key's direction,
                // and the cross product below is the distance off to the side.
                const float ahead = v.x * d.x + v.y * d.y;
                if (ahead < minAhead) continue;
                const float side = std::fabs(v.x * d.y - v.y * d.x);
                // A tile 80 px straight ahead scores 80; one 40 px ahead and 70 px aside scores 40
                // + 175 = 215 and loses, although it is less far ahead.
                const float score = ahead + side * 2.5f;
                if (score < best) {
                    best = score;
                    bf = f;
                    br = r;
                    bc = c;
                }
            }
    if (bf < 0) return false;
    p_field = bf;
    p_row = br;
    p_column = bc;
    return true;
}

// Builds the ring on first use and afterwards only shows, resizes and moves it.
void KeyboardTileCursor::ShowRing(Vec2 centre, Vec2 size) {
    platform::Canvas* canvas = mainCanvas();
    if (!canvas) return;
    platform::Node* ring = findRing();
    if (!ring) {
        ring = platform::Node::create("KeyboardTileCursor", canvas->node());
        ring->addComponent<platform::RectTransform>();
        // Each side is anchored to one edge of the ring, in the order top, bottom, left, right, so
        // the bars follow when the ring is resized.
        const struct {
            Vec2 min, max;
            bool horizontal;
        } sides[] = {{{0, 1}, {1, 1}, true}, {{0, 0}, {1, 0}, true}, {{0, 0}, {0, 1}, false}, {{1, 0}, {1, 1}, false}};
        for (const auto& side : sides) {
            platform::Node* bar = platform::Node::create(side.horizontal ? "SideH" : "SideV", ring);
            auto* rt = bar->addComponent<platform::RectTransform>();
            rt->anchorMin = side.min;
            rt->anchorMax = side.max;
            rt->anchoredPosition = {0, 0};
            auto* img = bar->addComponent<platform::Image>();
            img->color = RING_COLOUR;
            // The ring must not catch the pointer, since the cursor's own presses land in its
            // middle.
            img->raycastTarget = false;
        }
        // Under every screen and popup on the canvas, over the board (which is not on it).
        ring->setAsFirstSibling();
    }
    ring->setActive(true);
    auto* rt = ring->getComponent<platform::RectTransform>();
    // Canvas units per screen pixel, from the canvas's own size.
    const platform::Rect canvasRect = canvas->rect();
    // On a canvas 1080 units wide and a screen of 540 pixels, units is 2, so an 80 px tile gets a
    // ring of (80 + 8) * 2 = 176 units.
    const float units = platform::Screen::width() > 0 ? canvasRect.w / float(platform::Screen::width()) : 1;
    rt->sizeDelta = {(size.x + 8) * units, (size.y + 8) * units};
    rt->setPosition(centre);
    const float t = RING_THICKNESS_PX * units;
    for (const auto& bar : ring->children()) {
        auto* b = bar->getComponent<platform::RectTransform>();
        // Zero along the edge leaves the bar's length to its anchors; only the thickness is set
        // here.
        b->sizeDelta = bar->name() == "SideH" ? Vec2{0, t} : Vec2{t, 0};
    }
}

void KeyboardTileCursor::HideRing() {
    if (platform::Node* ring = findRing()) ring->setActive(false);
}

void KeyboardTileCursor::Reset() {
    // An open press has to be lifted before the flag is cleared, or the pointer would stay held
    // with nothing left to release it.
    if (p_pressing) Input::queueRelease();
    p_pressing = false;
    p_shown = false;
    HideRing();
}

void KeyboardTileCursor::Step(LevelGameplayManager& gm) {
    platform::EventSystem* events = platform::EventSystem::current();
    const bool playing = gm.isLevelActive && gm.isLevelInteractable() && playerFields(gm) >= 1;
    // Written ahead of the early returns, so the flag drops to false in the first frame in which
    // play is interrupted.
    if (events) events->boardTakesArrowKeys = playing;
    LevelDataPtr data = gm.currentLevelData();
    if (!playing || !data) {
        if (p_shown || p_pressing) Reset();
        return;
    }
    // A different level record means a new board. Field, row and column are kept, and the tile
    // check further down decides whether they still fit.
    if (p_level != data.get()) {
        Reset();
        p_level = data.get();
    }
    // A real pointer press puts the keyboard aside until a key is used again.
    if (Input::getMouseButtonDown() && !p_pressing) {
        p_shown = false;
        HideRing();
    }
    // Later keys overwrite earlier ones, so Up and Down in the same frame move down, and no
    // diagonal arises.
    Vec2 dir{0, 0};
    if (Input::getKeyDown(Key::Left)) dir = {-1, 0};
    if (Input::getKeyDown(Key::Right)) dir = {1, 0};
    if (Input::getKeyDown(Key::Up)) dir = {0, 1};
    if (Input::getKeyDown(Key::Down)) dir = {0, -1};
    const bool spaceDown = Input::getKeyDown(Key::Space);
    const bool moved = dir.x != 0 || dir.y != 0;
    if ((moved || spaceDown) && !p_shown) {
        Vec2 p, s;
        // The cursor comes back on its last tile if that is still visible, otherwise on the first
        // one; with no visible tile it stays hidden.
        if (!TileCentre(gm, p_field, p_row, p_column, p, s) && !FirstTile(gm)) return;
        p_shown = true;
        // Only the arrow is used up by showing the cursor. Space goes on to press the tile below.
        if (moved) dir = {0, 0}; // the first key shows where the cursor is
    }
    if (!p_shown) return;
    if (dir.x != 0 || dir.y != 0) MoveTowards(gm, dir);
    Vec2 centre, size;
    // The tile may have gone since the last frame, so the first tile is tried before giving up.
    if (!TileCentre(gm, p_field, p_row, p_column, centre, size) && !(FirstTile(gm) && TileCentre(gm, p_field, p_row, p_column, centre, size))) {
        Reset();
        return;
    }
    ShowRing(centre, size);
    // Space is the finger: down presses on the tile, moves drag it along, up lifts it.
    if (spaceDown && !p_pressing) {
        // The move has already been made, so an arrow and Space in the same frame press the new
        // tile.
        Input::queuePress(centre);
        p_pressing = true;
    } else if (p_pressing && !Input::getKey(Key::Space)) {
        Input::queueRelease(centre);
        p_pressing = false;
    } else if (p_pressing && (dir.x != 0 || dir.y != 0)) {
        Input::queueMove(centre);
    }
}
