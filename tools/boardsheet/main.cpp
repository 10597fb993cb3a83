// boardsheet: renders the tile templates and one sample board per tile type and mirror
// type through the headless front end, so the board's art can be looked at and kept in
// docs/board. Usage: boardsheet [OUTDIR]   (default: docs/board of the source tree)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/ColorField.h"
#include "board/ColorFieldsCreator.h"
#include "board/FieldGeometry.h"
#include "board/Tile.h"
#include "board/TileArt.h"
#include "board/TileTemplates.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Templates.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"

using namespace platform;

namespace {

struct Theme {
    Color fill, blank, back;
    std::string gem;
};
const std::vector<Theme> kThemes = {
    {ColorsDB::FILL_BLUE, ColorsDB::BLANK_BLUE, ColorsDB::BACK_BLUE, "orange"},
    {ColorsDB::FILL_PURPLE, ColorsDB::BLANK_PURPLE, ColorsDB::BACK_PURPLE, "green"},
    {ColorsDB::FILL_ORANGE, ColorsDB::BLANK_ORANGE, ColorsDB::BACK_ORANGE, "blue"},
    {ColorsDB::FILL_PINK, ColorsDB::BLANK_PINK, ColorsDB::BACK_PINK, "purple"},
    {ColorsDB::FILL_GREEN, ColorsDB::BLANK_GREEN, ColorsDB::BACK_GREEN, "red"},
};

// The order here is the order of the rows, top to bottom, in the tiles and orientations sheets.
const std::vector<std::string> kTypes = {"square",       "triangle",     "triangleHalf",  "hexagon",
                                         "hexagonHalf4", "hexagonHalf5", "hexagonQuarter"};

// Holds the camera and tile holder of the picture being made. Begin starts an empty scene, the
// caller fills it and runs Frames, and Shoot writes it out. Begin must come first: until then
// holder() and the camera are null, and each later Begin replaces both.
class Sheet {
public:
    Sheet(headless::HeadlessFrontEnd& fe, std::shared_ptr<ManualClock> clock) : p_fe(fe), p_clock(std::move(clock)) {}

    void Begin(const Theme& theme, int width, int height) {
        Engine::reset();
        p_fe.init(width, height);
        p_camera = Node::create("Camera")->addComponent<Camera>();
        p_camera->backgroundColor = theme.back;
        p_holder = Node::create("ColorFieldsHolder");
        BoardContext ctx;
        // The callbacks stay in the installed context after Begin returns, so they capture copies
        // of the name and the holder pointer, not references to the theme or to locals.
        const std::string gem = theme.gem;
        ctx.gemColor = [gem] { return gem; };
        Node* holder = p_holder;
        ctx.colorFieldsHolder = [holder] { return holder; };
        BoardContext::install(ctx);
        Frames(1);
    }

    Node* holder() const { return p_holder; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // 20 ms a frame on the manual clock, so a picture does not depend on how fast the
            // machine runs.
            p_clock->advance(20);
            Engine::instance().frame();
        }
    }

    // Frames the world box (with a margin) and writes the picture.
    bool Shoot(float x0, float y0, float x1, float y1, const std::string& path) {
        const float margin = 0.35f;
        x0 -= margin;
        y0 -= margin;
        x1 += margin;
        y1 += margin;
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
        p_camera->node()->setPosition({(x0 + x1) / 2, (y0 + y1) / 2, -10});
        // orthographicSize is half the visible height, so the box's width is turned into a height
        // through the aspect and the larger need wins. The orientations sheet is 5.9 x 10.1 units
        // with its margin on 560 x 980 pixels: the height needs 5.05, the width 2.95 / 0.571 =
        // 5.16, so 5.16 is used.
        p_camera->orthographicSize = std::max((y1 - y0) / 2, (x1 - x0) / 2 / aspect);
        std::string err = p_fe.screenshot(path);
        if (!err.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), err.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }

private:
    headless::HeadlessFrontEnd& p_fe;
    std::shared_ptr<ManualClock> p_clock;
    Camera* p_camera = nullptr;
    Node* p_holder = nullptr;
};

// Makes one tile from its template under the current holder, with its visible middle on (x, y).
// Sheet::Begin must have run, since it supplies the holder and installs the context.
Tile* MakeTile(Sheet& sheet, const std::string& type, float x, float y, bool flipH, bool flipV, const Theme& theme) {
    Node* n = Templates::instantiate(FieldGeometry::GetResourceNameByType(type), sheet.holder());
    // Place the visible middle of the cut shapes on the grid point, as a field would
    // place their neighbours around them.
    Vec2 c = FieldGeometry::ShapeInnerCentre(type);
    // A flip mirrors the shape about its origin, so the offset of its middle changes sign too.
    // With a middle at x = 0.2 the tile is moved left by 0.2, and when flipped right by 0.2.
    if (flipH) c.x = -c.x;
    if (flipV) c.y = -c.y;
    n->setPosition({x - c.x, y - c.y, 0});
    Tile* t = n->getComponent<Tile>();
    // These three types pass 0.5 to Init and the other four, hexagonHalf5 among them, pass 1.
    const bool half = type == "triangleHalf" || type == "hexagonHalf4" || type == "hexagonQuarter";
    t->Init(type, true, theme.blank, false, 0, 0, 0, half ? 0.5f : 1.0f, 1, false, flipH, flipV, 0);
    return t;
}

// Every template in each of its looks: blank, filled, gem, given (marker), hint flash,
// Runway's judged covers.
bool TilesSheet(Sheet& sheet, const std::string& dir) {
    const Theme& theme = kThemes[0];
    // One column for each case of the switch below, so the two must change together.
    const int states = 7;
    // 140 pixels a cell matches the 1.4 unit spacing of the tiles; changing one without the other
    // alters the scale of the picture.
    sheet.Begin(theme, 140 * states, 140 * static_cast<int>(kTypes.size()));
    std::vector<Tile*> flashing;
    for (size_t r = 0; r < kTypes.size(); ++r)
        for (int s = 0; s < states; ++s) {
            const float x = static_cast<float>(s) * 1.4f, y = -static_cast<float>(r) * 1.4f;
            Tile* t = MakeTile(sheet, kTypes[r], x, y, false, false, theme);
            switch (s) {
            case 0: break;
            case 1: t->SetFillColor(theme.fill, false, true, false, false); break;
            case 2: t->SetFillColor(theme.fill, false, true, false, true); break;
            case 3: t->SetFillColor(theme.fill, false, true, true, false); break;
            // Only noted here: the flash is started after the frames below, so that they do not
            // use up part of it.
            case 4: flashing.push_back(t); break;
            case 5:
                t->SetFillColor(theme.fill, false, true, false, false);
                t->SetWhiteFillWithAlpha(0.5f);
                break;
            case 6:
                t->SetFillColor(theme.blank, false, false, false, false);
                t->SetBlackFillWithAlpha(0.25f);
                break;
            }
        }
    sheet.Frames(2);
    for (Tile* t : flashing) {
        t->ShowColorEffect(Color(1, 1, 1, 1));
        // The effect is stepped by hand and no frame runs before the shot, so the picture shows it
        // after exactly twelve steps.
        for (int i = 0; i < 12; ++i) t->fixedUpdate();
    }
    // The box reaches half a unit past the centres of the outermost tiles; rows run downwards, so
    // the last one has the lowest y.
    return sheet.Shoot(-0.5f, -1.4f * static_cast<float>(kTypes.size() - 1) - 0.5f, 1.4f * (states - 1) + 0.5f, 0.5f,
                       dir + "/tiles.png");
}

// Every template in its four orientations, filled with a gem: the light must stay on the
// upper left and the gem upright whatever the flips.
bool OrientationsSheet(Sheet& sheet, const std::string& dir) {
    const Theme& theme = kThemes[3];
    sheet.Begin(theme, 140 * 4, 140 * static_cast<int>(kTypes.size()));
    for (size_t r = 0; r < kTypes.size(); ++r)
        for (int s = 0; s < 4; ++s) {
            // The column number's two bits are the flips: 0 none, 1 horizontal, 2 vertical, 3
            // both.
            Tile* t = MakeTile(sheet, kTypes[r], static_cast<float>(s) * 1.4f, -static_cast<float>(r) * 1.4f, s & 1,
                               s & 2, theme);
            t->SetFillColor(theme.fill, false, true, false, true);
        }
    sheet.Frames(2);
    return sheet.Shoot(-0.5f, -1.4f * static_cast<float>(kTypes.size() - 1) - 0.5f, 1.4f * 3 + 0.5f, 0.5f,
                       dir + "/orientations.png");
}

// The twenty gem sprites on plain filled squares: colour by row, orientation by column.
bool GemsSheet(Sheet& sheet, const std::string& dir) {
    const std::vector<std::string>& colors = TileArt::GemColorNames();
    sheet.Begin(kThemes[4], 120 * 4, 120 * static_cast<int>(colors.size()));
    for (size_t r = 0; r < colors.size(); ++r) {
        Theme theme = kThemes[r % kThemes.size()];
        theme.gem = colors[r];
        // Starts from the context Begin installed so that the holder callback is kept and only the
        // gem colour changes. It is installed before the row's tiles are made and filled, so each
        // row is built under its own colour.
        BoardContext ctx = BoardContext::current();
        ctx.gemColor = [g = colors[r]] { return g; };
        BoardContext::install(ctx);
        for (int s = 0; s < 4; ++s) {
            Tile* t = MakeTile(sheet, "square", static_cast<float>(s) * 1.2f, -static_cast<float>(r) * 1.2f, s & 1,
                               s & 2, theme);
            t->SetFillColor(theme.fill, false, true, false, true);
        }
    }
    sheet.Frames(2);
    return sheet.Shoot(-0.5f, -1.2f * static_cast<float>(colors.size() - 1) - 0.5f, 1.2f * 3 + 0.5f, 0.5f,
                       dir + "/gems.png");
}

// A small heart-like blob: filled when the cell is near one of two centres or below them.
bool InShape(int r, int c, int rows, int columns) {
    // Cell centres as fractions of the board, with 0 in the middle: column 0 of 5 gives 0.5 / 5 -
    // 0.5 = -0.4.
    const float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(columns) - 0.5f;
    const float v = (static_cast<float>(r) + 0.5f) / static_cast<float>(rows) - 0.5f;
    // An ellipse reaching about 0.35 of the width and 0.30 of the height from the middle, with the
    // side towards row 0, column 0 cut off by a slanted line. The cut makes the shape lopsided.
    return u * u * 1.6f + v * v * 2.2f < 0.2f && (u * 7 + v * 5) > -2.4f;
}

// Builds a level as text, has the real creator lay out its fields, colours the first and last of
// them and shoots the result with its mirror lines. Returns false when the pair of types has no
// constraints, when no fields are made or when the picture cannot be written.
bool BoardSheet(Sheet& sheet, const std::string& dir, const std::string& mirrorType, const std::string& tileType,
                const Theme& theme) {
    auto limits = ColorFieldsCreator::GetLevelConstraints(mirrorType, tileType);
    if (!limits) return false;
    // A little above the smallest board allowed, but never past the largest: limits of 4 to 6 rows
    // give min(6, 7) = 6.
    const int rows = std::min(limits->rowsMax, limits->rowsMin + 3);
    const int columns = std::min(limits->columnsMax, limits->columnsMin + 2);
    // The level text is the rows and columns, then one code per cell, row by row, such as
    // 5_4_w_b_g. Rows can differ in length by tile type, so the loop asks for each row's own
    // count. A filled cell is a gem when r + 2c is a multiple of 7, for example row 1, column 3.
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c)
            raw += InShape(r, c, rows, columns) ? ((r + 2 * c) % 7 == 0 ? "_g" : "_b") : "_w";
    LevelData level;
    level.SetData("", mirrorType, tileType, false, raw);

    // Has to come before the fields are created, because it resets the engine and installs the new
    // holder. The level above is only data.
    sheet.Begin(theme, 560, 560);
    ColorFieldsCreator creator;
    auto fields = creator.GetLevelColorFields(level, theme.blank, false);
    if (!fields) return false;
    const auto& cells = level.colorsPerTile();
    // The answer in the last field, the player's drawing half done in field 0.
    ColorField& answer = *fields->back();
    ColorField& player = *fields->front();
    int done = 0;
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const std::string& code = cells[r][c];
            const bool fill = ColorsDB::IsFillType(code);
            const bool gem = code == ColorsDB::COLOR_TYPE_FILL_GEM;
            answer.ColorTile(static_cast<int>(r), static_cast<int>(c), fill ? theme.fill : theme.blank, fill, false, gem);
            // Counts filled cells and leaves out every third: 0 and 1 are drawn, 2 is not, 3 and 4
            // are. The count has already gone up when the call below reads it, so done == 1 holds
            // for the very first filled cell alone.
            if (fill && (done++ % 3) != 2)
                player.ColorTile(static_cast<int>(r), static_cast<int>(c), theme.fill, true, done == 1, gem);
        }
    // Three seconds of manual time, so that whatever the colouring started can run on before the
    // shot.
    sheet.Frames(150);

    // Starting from zero keeps the origin, where the mirror lines are drawn, inside the box.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& f : *fields) {
        Vec3 p = f->GetCornerPosition();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The corners of one side stand for both sides of a mirror: the board is symmetric.
    if (mirrorType != LevelData::MIRRORS_TYPE_1_VERTICAL) {
        // Takes the larger reach on either side of the horizontal mirror and uses it for both: y
        // from -4 to 0 becomes -4 to 4. The x block below does the same for the vertical mirror,
        // and a board with both mirrors goes through both.
        y1 = std::max(-y0, y1);
        y0 = -y1;
    }
    if (mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL) {
        x1 = std::max(-x0, x1);
        x0 = -x1;
    }

    // Thin mirror lines for orientation.
    const float w = x1 - x0 + 0.4f, h = y1 - y0 + 0.4f;
    auto line = [&](float lw, float lh) {
        Node* n = Node::create("Mirror");
        auto* sr = n->addComponent<SpriteRenderer>();
        sr->sprite = Sprite::rect("mirror", lw, lh, Color(1, 1, 1, 0.35f));
        sr->sortingOrder = -1;
    };
    if (mirrorType != LevelData::MIRRORS_TYPE_1_VERTICAL) line(w, 0.025f);
    if (mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL) line(0.025f, h);
    const bool ok = sheet.Shoot(x0, y0, x1, y1, dir + "/board_" + mirrorType + "_" + tileType + ".png");
    // Only after the shot, since the fields must still be there to be drawn.
    for (auto& f : *fields) f->RemoveMe();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : std::string(GLINT_SOURCE_DIR) + "/docs/board";
    std::filesystem::create_directories(dir);
    Log::setPrintLevel(LogLevel::Warning);
    auto clock = std::make_shared<ManualClock>();
    Clock::install(clock);
    // Must run before the first sheet, as MakeTile creates its tiles from these templates.
    TileTemplates::Register();
    headless::HeadlessFrontEnd fe;
    // The sheet keeps a reference to the front end, so the front end is declared first and
    // outlives it.
    Sheet sheet(fe, clock);
    bool ok = TilesSheet(sheet, dir);
    // The call stands left of the && so that a failed sheet does not stop the later ones; the
    // failure still reaches the exit code.
    ok = OrientationsSheet(sheet, dir) && ok;
    ok = GemsSheet(sheet, dir) && ok;
    // Counts boards to rotate the themes: nine boards share five, so the sixth starts again with
    // the first theme.
    int t = 0;
    for (const std::string& mirror : {LevelData::MIRRORS_TYPE_1_HORIZONTAL, LevelData::MIRRORS_TYPE_1_VERTICAL,
                                      LevelData::MIRRORS_TYPE_2})
        for (const std::string& tile : {TileTypes::TYPE_SQUARE, TileTypes::TYPE_TRIANGLE, TileTypes::TYPE_HEXAGON})
            ok = BoardSheet(sheet, dir, mirror, tile, kThemes[static_cast<size_t>(t++) % kThemes.size()]) && ok;
    Engine::reset();
    return ok ? 0 : 1;
}
