/*
 * Turns one line of text into an action on the running game and one line of JSON. handle() splits
 * the line into words and picks a branch by the first one; the branch either queues input and runs
 * frames so that the engine takes it, or copies the managers' present values into the answer. With
 * a manual clock, frames() and wait() move time themselves and share one frame counter. Without
 * one they return at once, and the caller's loop has to run the frames that take the queued input.
 * runScript() repeats handle() over a stream until it is told to end.
 */
#include "app/Automation.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "content/Worlds.h"
#include "platform/ManagerSingleton.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/LevelShareCode.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedLevelData.h"
#include "flow/Utils.h"
#include "interface/InterfaceManager.h"
#include "interface/ScreenBase.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelFailed.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "interface/LevelTimer.h"
#include "play/RunwayManager.h"

namespace app {
using nlohmann::json;
using platform::Vec2;

namespace {
json fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// True only when the whole string is one number: "12" passes, while "12x" stores 12 and still
// returns false because characters are left over. Use `out` only after true.
bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// std::stof throws when there is no number or it does not fit, and the catch turns both into
// false. It also stops quietly at the first foreign character, so `used` has to reach the end:
// "1.5px" uses 3 of 5 characters and is refused.
bool parseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Splits at any run of white space, so doubled blanks give no empty words and a blank string gives
// an empty vector.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// Every component of type T on an active node below `root`.
template <class T>
std::vector<T*> activeComponents() {
    std::vector<T*> all;
    platform::Engine::instance().root()->getComponentsInChildren<T>(all, false);
    // Drops components that are switched off themselves, even where their node is active.
    std::erase_if(all, [](T* c) { return !c->isActiveAndEnabled(); });
    return all;
}

// The name that state() reports for a screen. typeid on the dereferenced pointer gives the class
// of the object itself, not the static type ScreenBase; `screen` must not be null.
std::string screenClassName(ScreenBase* screen) {
    std::string name = Framework::demangledTypeName(typeid(*screen));
    if (name == "ScreenBase") {
        // A plain screen base on a manager's object (the campaign map) takes the manager's name.
        for (const auto& c : screen->node()->components()) {
            const platform::Component& other = *c;
            // typeid's raw name is in mangled form here: N opens a nested name and 8 is the length
            // of "platform", so this prefix marks types inside that namespace. They are passed
            // over because they would say nothing about which screen it is.
            bool engineType = std::string(typeid(other).name()).rfind("N8platform", 0) == 0;
            if (c.get() != screen && !engineType) return Framework::demangledTypeName(typeid(other));
        }
    }
    return name;
}

// Lays out every canvas once, so that the probes of many buttons need not each do it:
// nothing moves between them.
void layOutCanvases() {
    for (platform::Canvas* c : platform::Canvas::all())
        if (c->isRootCanvas()) c->layout();
}

// The canvases must be laid out for this frame (layOutCanvases).
bool buttonUsable(platform::Button* b) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) return false;
    auto* rt = b->node()->getComponent<platform::RectTransform>();
    if (!rt) return false;
    platform::Rect r = rt->screenRect();
    // An empty rectangle has nothing to press, whatever the later tests say.
    if (r.w <= 0 || r.h <= 0) return false;
    // On screen at all.
    if (!(r.xMax() > 0 && r.yMax() > 0 && r.x < platform::Screen::width() && r.y < platform::Screen::height()))
        return false;
    // And not covered: a press at its centre reaches it (a splash or cover in front takes it).
    if (platform::EventSystem* es = platform::EventSystem::current()) {
        // Reads the rectangles of the current layout, hence the need for layOutCanvases first.
        // With no event system this test is left out and the button counts as usable.
        platform::Node* hit = es->raycast(r.center(), false);
        // A hit on a child, such as a label on the button, counts as the button. A hit on nothing,
        // or on a node outside the button, does not.
        if (!hit || (hit != b->node() && !hit->isDescendantOf(b->node()))) return false;
    }
    return true;
}

json gridToJson(const std::vector<std::vector<std::string>>& g) { return json(g); }
} // namespace

Automation::Automation(FrontEnd* frontEnd, std::shared_ptr<platform::ManualClock> clock)
    : p_frontEnd(frontEnd), p_clock(std::move(clock)) {}

void Automation::frames(int count) {
    if (!p_clock) return; // real time: the window's loop runs the frames
    // The clock counts whole milliseconds and a 60 Hz frame is 16.67 of them; 17 + 17 + 16 makes
    // 50 ms for three frames, which is exactly that rate.
    static const long long pattern[3] = {17, 17, 16};
    for (int i = 0; i < count; ++i) {
        // The index lives in the object, so commands that run a single frame still go through the
        // pattern in turn. The clock moves before the frame, so the frame already sees the new
        // time.
        p_clock->advance(pattern[p_frameIndex++ % 3]);
        platform::Engine::instance().frame();
    }
}

void Automation::wait(long long ms) {
    if (!p_clock) return;
    static const long long pattern[3] = {17, 17, 16};
    long long done = 0;
    while (done < ms) {
        // The last step is cut so that the clock moves by exactly `ms`. From the start of the
        // pattern, a wait of 40 runs steps of 17, 17 and 6. A wait of 0 runs no frame.
        long long step = std::min(pattern[p_frameIndex++ % 3], ms - done);
        p_clock->advance(step);
        done += step;
        platform::Engine::instance().frame();
    }
}

// Finds the screen point to touch for a tile. Whatever is missing on the way (manager, camera,
// field, tile or its node) gives false and leaves `out` as it was.
bool Automation::tileCenter(int field, int row, int column, Vec2& out) const {
    LevelGameplayManager* gm = LevelGameplayManager::instance();
    platform::Camera* cam = platform::Camera::main();
    if (!gm || !cam) return false;
    const auto& fields = gm->colorFields;
    // The range test has to come before the index into `fields`. Row and column are not tested
    // here; a null tile from the lookup is handled below.
    if (field < 0 || field >= static_cast<int>(fields.size()) || !fields[field]) return false;
    Tile* t = fields[field]->GetTileInRowColumn(row, column);
    if (!t || !t->node()) return false;
    out = cam->worldToScreen(t->touchCentre());
    return true;
}

std::vector<Vec2> Automation::strokeMoves(const std::vector<Vec2>& points) {
    std::vector<Vec2> moves;
    // Starts at 1 because the press already stands on points[0]. Points (0,0), (10,0), (10,20)
    // give the moves (5,0), (10,0), (10,10), (10,20); a single point gives none, which leaves just
    // a press and a release.
    for (size_t i = 1; i < points.size(); ++i) {
        moves.push_back((points[i - 1] + points[i]) * 0.5f);
        moves.push_back(points[i]);
    }
    return moves;
}

json Automation::tile(int field, int row, int column) const {
    Vec2 p;
    // A missing tile is an answer and not a failure, so `ok` stays true; callers have to look at
    // `exists` as well, as the window's stroke planning does.
    if (!tileCenter(field, row, column, p)) return {{"ok", true}, {"exists", false}};
    return {{"ok", true}, {"exists", true}, {"x", p.x}, {"y", p.y}};
}

// A snapshot that can be asked for at any moment: a manager that does not exist yet gives a
// neutral value (NONE, -1, 0 or null), and every top-level key is written on each call, so a
// reader need not test for keys.
json Automation::state() const {
    json s = {{"ok", true}};
    GameFlowManager* gf = GameFlowManager::instance();
    s["world"] = gf ? gf->currentWorld() : Worlds::NONE;

    json screens = json::array();
    json popup = nullptr;
    for (ScreenBase* screen : activeComponents<ScreenBase>()) {
        std::string name = screenClassName(screen);
        // Two active screens can yield the same name; it is listed once.
        if (std::find(screens.begin(), screens.end(), name) == screens.end()) screens.push_back(name);
        // Popups are told apart by their class name's prefix. The keys start as null and are
        // filled only for the classes that have such a value, so each popup has the same shape.
        if (name.rfind("Popup", 0) == 0) {
            json p = {{"name", name}, {"type", nullptr}, {"reason", nullptr}, {"title", nullptr}};
            if (auto* c = dynamic_cast<PopupConfirmation*>(screen)) p["type"] = c->confirmationType();
            if (auto* g = dynamic_cast<PopupGuide*>(screen)) p["type"] = g->guideType;
            if (auto* f = dynamic_cast<PopupLevelFailed*>(screen)) p["reason"] = f->reason();
            if (platform::Text* title = screen->titleText()) p["title"] = title->text;
            popup = p; // the last one found is the topmost in scene order
        }
    }
    s["screens"] = screens;
    s["popup"] = popup;

    LevelFlowManager* lf = LevelFlowManager::instance();
    s["missionID"] = lf ? lf->currentCampaignMissionID() : -1;
    s["levelIndex"] = lf ? lf->currentCampaignLevelIndex() : -1;
    s["levelID"] = lf ? lf->currentLevelID() : -1;
    s["stars"] = (gf && gf->playerData()) ? gf->playerData()->stars() : 0;

    InterfaceManager* im = InterfaceManager::instance();
    LevelTimer* timer = im ? im->levelTimer : nullptr;
    // The timer counts as active only if its component is enabled and its own flag is set. The
    // seconds left are reported in either case.
    bool timerActive = timer && timer->isActiveAndEnabled() && timer->timerActive;
    s["timer"] = {{"active", timerActive}, {"secondsLeft", timer ? timer->secondsLeft : 0}};
    RunwayManager* rw = RunwayManager::instance();
    s["runwayPoints"] = rw ? rw->playerPoints : 0;

    LevelGameplayManager* gm = LevelGameplayManager::instance();
    LevelProgressChecker* pc = LevelProgressChecker::instance();
    // Outside an active level the whole entry is null, so no grids of an earlier level show up in
    // the answer.
    if (gm && gm->isLevelActive && pc) {
        LevelDataPtr data = gm->currentLevelData();
        // `answer` is the single solution grid, while `player` below holds one grid for each entry
        // of playerSelectedColors. Missing level data gives zeros and empty strings instead of
        // dropping the keys.
        json level = {{"rows", data ? data->rows() : 0},
                      {"columns", data ? data->columns() : 0},
                      {"tileType", data ? data->tileType() : std::string()},
                      {"mirrorType", data ? data->mirrorsType() : std::string()},
                      {"fields", gm->colorFields.size()},
                      {"answer", gridToJson(pc->correctColorTypes)}};
        json player = json::array();
        for (const auto& g : pc->playerSelectedColors) player.push_back(gridToJson(g));
        level["player"] = player;
        const KeyboardTileCursor& cursor = gm->keyboardCursor();
        level["cursor"] = cursor.shown() ? json{{"field", cursor.field()}, {"row", cursor.row()}, {"column", cursor.column()}}
                                         : json(nullptr);
        // Only Jungle locks tiles.
        if (!Worlds::current().lockedCells || pc->lockedTilesInColorFields.empty()) level["locked"] = nullptr;
        else level["locked"] = pc->lockedTilesInColorFields;
        s["level"] = level;
    } else {
        s["level"] = nullptr;
    }

    {
        platform::EventSystem* es = platform::EventSystem::current();
        platform::Button* f = es ? es->keyboardFocus() : nullptr;
        s["focus"] = f && f->node() ? json(f->node()->name()) : json(nullptr);
    }
    json buttons = json::array();
    // Has to come before the loop, since buttonUsable and the rectangles read below depend on the
    // layout.
    layOutCanvases();
    for (platform::Button* b : activeComponents<platform::Button>()) {
        if (!buttonUsable(b)) continue;
        // The RectTransform needs no null test here: buttonUsable has already refused a button
        // without one.
        platform::Rect r = b->node()->getComponent<platform::RectTransform>()->screenRect();
        // x and y are the rectangle's lower bounds, not its middle. To tap the button by position,
        // add half the size: x 100 with w 40 means 120.
        buttons.push_back({{"name", b->node()->name()}, {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
    }
    s["buttons"] = buttons;
    return s;
}

json Automation::catalogue(const std::string& world) const {
    LevelCreator* lc = LevelCreator::instance();
    if (!lc) return fail("the level catalogue is not ready");
    const std::vector<std::string> worlds = Worlds::campaignWorlds();
    // The world is checked against the campaign's own list before the creator is asked, and the
    // error names the accepted ones.
    if (std::find(worlds.begin(), worlds.end(), world) == worlds.end()) {
        std::string names;
        for (const std::string& w : worlds) names += " " + w;
        return fail("catalogue wants one of" + names);
    }
    json levels = json::array();
    for (const LevelDataPtr& d : lc->levelsData(world)) {
        // Null entries are passed over, so positions in `levels` need not match those in
        // levelsData; use the id to find a level.
        if (!d) continue;
        levels.push_back({{"id", d->levelID()}, {"category", d->category()}, {"mirrorType", d->mirrorsType()},
                          {"tileType", d->tileType()}, {"rows", d->rows()}, {"columns", d->columns()},
                          {"colored", d->totalColoredTiles()}, {"raw", d->ToRawString()}});
    }
    json missions = json::array();
    for (const CampaignMissionData& m : lc->campaignMissionsData(world))
        missions.push_back({{"id", m.missionID()}, {"levelIDs", m.levelIDs()}});
    return {{"ok", true}, {"passes", lc->orderingPasses(world)}, {"levels", levels}, {"missions", missions}};
}

// `quit` is only ever set to true here, so the caller has to start it as false. Every line with a
// word in it gets an answer, also when the command fails.
std::string Automation::handle(const std::string& rawLine, bool& quit, long long& waitMs) {
    waitMs = 0;
    // Works on a copy without trailing blanks and carriage returns, so scripts with Windows line
    // ends give the same last word.
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::vector<std::string> w = words(line);
    if (w.empty()) return {};
    const std::string& cmd = w[0];
    json out;
    // Wants exactly two numbers after the command. On failure p may be half written, so it is used
    // only after true.
    auto point = [&](Vec2& p) {
        return w.size() == 3 && parseFloat(w[1], p.x) && parseFloat(w[2], p.y);
    };
    Vec2 p;
    if (cmd == "quit") {
        quit = true;
        out = {{"ok", true}};
    } else if (cmd == "wait") {
        long long ms = -1;
        if (w.size() != 2 || !parseInt(w[1], ms) || ms < 0 || ms > 86400000) out = fail("wait wants milliseconds (0 to 86400000)");
        else {
            // Either the time passes here or it is handed to the caller, not both: with a manual
            // clock waitMs stays 0.
            if (p_clock) wait(ms);
            else waitMs = ms;
            out = {{"ok", true}};
        }
    } else if (cmd == "press" || cmd == "move" || cmd == "tap") {
        if (!point(p)) out = fail(cmd + " wants X Y in screen pixels");
        else {
            // The comma keeps queueing and frame in one statement, so the else chain holds without
            // braces.
            if (cmd == "press") platform::Input::queuePress(p), frames(1);
            else if (cmd == "move") platform::Input::queueMove(p), frames(1);
            else {
                // Press and release each get a frame of their own, so the engine sees the button
                // down before it goes up. Without a manual clock both are merely queued here, and
                // the window's driver holds the answer for two frames.
                platform::Input::queuePress(p);
                frames(1);
                platform::Input::queueRelease(p);
                frames(1);
            }
            out = {{"ok", true}};
        }
    } else if (cmd == "release") {
        platform::Input::queueRelease();
        frames(1);
        out = {{"ok", true}};
    } else if (cmd == "tap-button") {
        std::string name = w.size() == 2 ? w[1] : "";
        platform::Button* found = nullptr;
        layOutCanvases();
        // The search does not stop at the first match: when several usable buttons share the name,
        // the last one found is tapped.
        for (platform::Button* b : activeComponents<platform::Button>())
            if (b->node()->name() == name && buttonUsable(b)) found = b;
        if (!found) out = fail("no visible, interactable button named " + name);
        else {
            // The point is taken before any frame runs. The press may move or remove the button,
            // so `found` is not touched again and the release goes to the same place.
            Vec2 c = found->node()->getComponent<platform::RectTransform>()->screenRect().center();
            platform::Input::queuePress(c);
            frames(1);
            platform::Input::queueRelease(c);
            frames(1);
            out = {{"ok", true}, {"x", c.x}, {"y", c.y}};
        }
    } else if (cmd == "type") {
        // Cut from the line and not put together from the words, so runs of blanks inside the text
        // survive: "type a  b" types both spaces.
        std::string text = line.size() > 5 ? line.substr(5) : "";
        platform::Input::queueText(text);
        frames(1);
        out = {{"ok", true}};
    } else if (cmd == "tile") {
        long long f, r, c;
        if (w.size() != 4 || !parseInt(w[1], f) || !parseInt(w[2], r) || !parseInt(w[3], c))
            out = fail("tile wants FIELD ROW COL");
        else out = tile(int(f), int(r), int(c));
    } else if (cmd == "stroke") {
        // "stroke F R C; F R C; ..."
        std::vector<Vec2> points;
        std::string rest = line.substr(6);
        std::istringstream parts(rest);
        std::string part;
        bool bad = false;
        // All tiles are turned into points before any input is queued, so a wrong tile ends the
        // command with no stroke half played.
        while (std::getline(parts, part, ';')) {
            std::vector<std::string> t = words(part);
            // An empty part, as after a closing semicolon, adds no point and is no error.
            if (t.empty()) continue;
            long long f, r, c;
            Vec2 q;
            if (t.size() != 3 || !parseInt(t[0], f) || !parseInt(t[1], r) || !parseInt(t[2], c) ||
                !tileCenter(int(f), int(r), int(c), q)) {
                out = fail("stroke: no tile at '" + part + "'");
                bad = true;
                break;
            }
            points.push_back(q);
        }
        // `bad` keeps the more exact message set in the loop from being replaced by this one.
        if (!bad && points.empty()) out = fail("stroke wants F R C; F R C; ...");
        else if (!bad) {
            // One frame per sample. Two tiles take four frames: the press, the half-way move, the
            // move onto the second tile and the release.
            platform::Input::queuePress(points.front());
            frames(1);
            for (Vec2 m : strokeMoves(points)) {
                platform::Input::queueMove(m);
                frames(1);
            }
            platform::Input::queueRelease(points.back());
            frames(1);
            out = {{"ok", true}, {"tiles", points.size()}};
        }
    } else if (cmd == "state") {
        out = state();
    } else if (cmd == "catalogue") {
        out = w.size() == 2 ? catalogue(w[1]) : fail("catalogue wants WORLD");
    } else if (cmd == "key" || cmd == "key-down" || cmd == "key-up") {
        // "key NAME": a key pressed and let go, as the keyboard (or a controller) gives it;
        // key-down / key-up hold it (Space held while the arrows move is one stroke).
        static const std::pair<const char*, platform::Key> names[] = {
            {"Escape", platform::Key::Escape}, {"Enter", platform::Key::Enter},   {"Space", platform::Key::Space},
            {"Tab", platform::Key::Tab},       {"BackTab", platform::Key::BackTab}, {"Up", platform::Key::Up},
            {"Down", platform::Key::Down},     {"Left", platform::Key::Left},     {"Right", platform::Key::Right},
            {"Backspace", platform::Key::Backspace}};
        // The array's end stands for "not found", both for an unknown name and for a wrong number
        // of words, so one test covers both. Names must match in upper and lower case.
        const auto* found = w.size() == 2 ? std::find_if(std::begin(names), std::end(names),
                                                         [&](const auto& n) { return w[1] == n.first; })
                                          : std::end(names);
        if (found == std::end(names)) out = fail("key wants Escape Enter Space Tab BackTab Up Down Left Right or Backspace");
        else {
            // "key" queues the key down here and its release after a frame; "key-down" stops after
            // the first half, and "key-up" does only the second.
            if (cmd != "key-up") platform::Input::queueKey(found->second);
            if (cmd == "key-up") platform::Input::queueKeyUp(found->second);
            frames(1);
            if (cmd == "key") {
                platform::Input::queueKeyUp(found->second);
                frames(1);
            }
            // Read after the frames, so that with a manual clock the answer tells where the key
            // has taken the focus.
            platform::EventSystem* es = platform::EventSystem::current();
            platform::Button* f = es ? es->keyboardFocus() : nullptr;
            out = {{"ok", true}, {"focus", f && f->node() ? json(f->node()->name()) : json(nullptr)}};
        }
    } else if (cmd == "scroll") {
        // "scroll X Y PIXELS": the wheel with the pointer at X Y (+ moves the content up).
        float pixels = 0;
        if (w.size() != 4 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) || !parseFloat(w[3], pixels))
            out = fail("scroll wants X Y PIXELS");
        else {
            // The pointer gets a frame to arrive before the wheel turns, so that the scroll
            // applies at X Y and not where the pointer was before.
            platform::Input::queueMove(p);
            frames(1);
            platform::Input::queueScroll(pixels);
            frames(1);
            out = {{"ok", true}};
        }
    } else if (cmd == "my-levels") {
        json levels = json::array();
        // Without player data the list is simply empty and the answer still ok.
        if (const PlayerData* player = Utils::playerData())
            for (const SavedLevelData& l : player->savedLevelsData())
                levels.push_back({{"name", l.name()}, {"tileType", l.tileType()}, {"mirrorType", l.mirrorType()},
                                  {"rows", l.rows()}, {"columns", l.columns()}, {"raw", l.rawData()}});
        out = {{"ok", true}, {"levels", levels}};
    } else if (cmd == "level-code") {
        long long index = -1;
        std::string code;
        // The limits are tested on the wide integer before it is narrowed to int. A bad word or
        // index leaves the code empty, which gives the same error as a level that cannot be read.
        if (w.size() == 2 && parseInt(w[1], index) && index >= 0 && index < 1000000)
            code = MyLevelsFlowManager::SavedLevelCode(int(index));
        if (code.empty()) out = fail("level-code wants the index of a readable saved level");
        else out = {{"ok", true}, {"code", code}, {"link", LevelShareCode::Link(code)}};
    } else if (cmd == "clipboard") {
        out = {{"ok", true}, {"text", platform::Clipboard::get()}};
    } else if (cmd == "screenshot") {
        std::string path = w.size() == 2 ? w[1] : "";
        // The length is tested first because size() - 4 would wrap round for a shorter path and
        // make substr throw. The shortest path accepted has one character before ".png".
        if (path.size() < 5 || path.substr(path.size() - 4) != ".png") out = fail("screenshot wants FILE.png");
        else if (!p_frontEnd) out = fail("no front end to render with");
        else {
            std::string err = p_frontEnd->screenshot(path);
            out = err.empty() ? json{{"ok", true}, {"file", path}} : fail(err);
        }
    } else {
        out = fail("unknown command " + cmd);
    }
    // Lines may carry bytes that are not UTF-8; echo them replaced instead of failing.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int Automation::runScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop) {
    std::string line;
    bool quit = false;
    // The order matters: `stop` is asked before the read, so a session told to end does not take
    // another line from the input.
    while (!quit && !(stop && stop()) && std::getline(in, line)) {
        // Asked again because the request may have come while getline was waiting; the line just
        // read is then dropped without being run.
        if (stop && stop()) break;
        std::string answer = handle(line, quit);
        // Flushed after each answer, so a program at the other end of a pipe can wait for it
        // before it sends the next command.
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    // Failed commands show only in their answers; they do not change the status.
    return 0;
}

} // namespace app
