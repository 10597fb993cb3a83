// iconrender: the program's icon, drawn by the engine from the game's own vector art. Two
// three-by-three square fields face each other across a vertical mirror; the filled cells
// of the left field and their reflection in the right one make a pyramid on the mirror.
// The picture is flattened into a draw list like any frame and filled onto a transparent
// surface, so the rounded corners stay see-through.
// Usage: iconrender [OUTDIR]   (default: packaging/icons of the source tree)
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/FieldGeometry.h"
#include "board/Tile.h"
#include "board/TileTemplates.h"
#include "content/ColorsDB.h"
#include "content/TileTypes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Templates.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/Rasterizer.h"

using namespace platform;

namespace {

constexpr float SIDE = 7.9f;   // the rounded square, world units (a tile is 1)
constexpr float PITCH = 1.1f;  // tile spacing
constexpr float FIELD_GAP = 0.55f;

// Filled cells of the left field, top row first; the right field shows their reflection.
constexpr bool LEFT_FIELD[3][3] = {{false, false, true}, {false, true, true}, {true, true, true}};

void BuildLogo() {
    Node* cam = Node::create("Camera");
    cam->setLocalPosition({0, 0, -10});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = SIDE / 2 + 0.05f;

    Node* back = Node::create("Back");
    auto* backRenderer = back->addComponent<SpriteRenderer>();
    backRenderer->sprite = Sprite::roundedRect("iconBack", SIDE, SIDE, 1.6f, ColorsDB::BACK_BLUE, 10);
    backRenderer->sortingLayer = -10;

    Node* mirror = Node::create("Mirror");
    auto* mirrorRenderer = mirror->addComponent<SpriteRenderer>();
    mirrorRenderer->sprite = Sprite::roundedRect("iconMirror", 0.16f, 3 * PITCH + 0.9f, 0.08f, Color(1, 1, 1, 0.9f));
    mirrorRenderer->sortingLayer = -1;

    Node* holder = Node::create("ColorFieldsHolder");
    BoardContext ctx;
    ctx.gemColor = [] { return std::string("orange"); };
    ctx.colorFieldsHolder = [holder] { return holder; };
    BoardContext::install(ctx);

    const std::string type = TileTypes::TYPE_SQUARE;
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Column 0 is the outer edge on both sides: the right field is the mirror image.
                const float fromMirror = FIELD_GAP / 2 + 0.5f + float(2 - c) * PITCH;
                const float x = side == 0 ? -fromMirror : fromMirror;
                const float y = (1 - float(r)) * PITCH;
                Node* n = Templates::instantiate(FieldGeometry::GetResourceNameByType(type), holder);
                n->setPosition({x, y, 0});
                Tile* t = n->getComponent<Tile>();
                t->Init(type, false, ColorsDB::BLANK_BLUE, false, side, r, c, 1, 1, false, side == 1, false, 0);
                if (LEFT_FIELD[r][c]) t->SetFillColor(ColorsDB::FILL_BLUE, false, true, false, false);
            }
}

// Draws the current frame at size x size onto a transparent surface and writes it.
bool Write(int size, const std::string& path, std::shared_ptr<ManualClock>& clock) {
    Screen::set(size, size);
    for (int i = 0; i < 3; ++i) {
        clock->advance(20);
        Engine::instance().frame();
    }
    DrawList list;
    Renderer::buildDrawList(list);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::fprintf(stderr, "iconrender: %s\n", SDL_GetError());
        return false;
    }
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect clip{};
    bool clipped = false;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Clip) {
            clip = SDL_Rect{int(cmd.clip.x), int(cmd.clip.y), int(cmd.clip.w + 0.999f), int(cmd.clip.h + 0.999f)};
            clipped = true;
        } else if (cmd.kind == DrawCommand::NoClip) {
            clipped = false;
        } else if (cmd.kind == DrawCommand::Triangles && cmd.vertices.size() >= 3) {
            headless::fillTriangles(s, cmd.vertices.data(), cmd.vertices.size(), clipped ? &clip : nullptr);
        }
    }
    // Filling "over" a transparent start leaves premultiplied colour: undo it for the PNG.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            const Uint32 p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            auto straight = [a](unsigned v) {
                return static_cast<std::uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            };
            out[0] = straight((p >> 16) & 255);
            out[1] = straight((p >> 8) & 255);
            out[2] = straight(p & 255);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    SDL_FreeSurface(s);
    std::string err = headless::writePng(rgba.data(), size, size, size * 4, path);
    if (!err.empty()) {
        std::fprintf(stderr, "iconrender: %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : std::string(GLINT_SOURCE_DIR) + "/packaging/icons";
    std::filesystem::create_directories(dir);
    Log::setPrintLevel(LogLevel::Warning);
    auto clock = std::make_shared<ManualClock>();
    Clock::install(clock);
    TileTemplates::Register();
    Engine::reset();
    BuildLogo();
    bool ok = true;
    for (int size : {64, 128, 256}) ok = Write(size, dir + "/glintpuzzle-" + std::to_string(size) + ".png", clock) && ok;
    Engine::reset();
    return ok ? 0 : 1;
}
