#pragma once
// The monkey: a seeded stream of player-like and careless input for the automation
// protocol. Each event is a short batch of protocol lines chosen from what is on screen
// (the `state` answer's buttons and level), mixed with random screen points, fast
// multi-tile drags, releases without presses, waits of every length, text of every kind
// and malformed lines. The same seed and the same game give the same stream, so a fault
// is reproduced by its seed and event number.
//
// Header only: the gtest suite (tests/monkey) drives the game in-process with it, and
// tools/monkey drives the real program over a pipe.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace monkey {

// A settings file (--settings) that opens every world from the start, so a stream also
// reaches the worlds, the editor and My Levels that otherwise wait for many stars.
inline nlohmann::json openWorldsSettings() {
    return {{"feature_cost_editor", 0},    {"feature_cost_endless", 0}, {"feature_cost_mixed", 0},
            {"feature_cost_one_touch", 0}, {"feature_cost_runway", 0},  {"feature_cost_reverse", 0}};
}

// One line to send, and whether the game must answer it with ok:true. Lines the monkey
// aims at something it saw on screen must succeed; careless lines may be refused, but
// never with anything other than an {"ok":false,"error":…} answer.
struct Line {
    std::string text;
    bool mustSucceed = false;
};

// A pseudo-line the driver handles itself: end the game and start it again on the same
// data folder (what a player closing the app does).
inline const std::string REBOOT = "#reboot";

struct Event {
    std::string kind;
    std::vector<Line> lines;
};

// Texts typed into name fields: everyday names and the ones that break naive code.
inline const std::vector<std::string>& sampleTexts() {
    static const std::vector<std::string> texts = {
        "My level",
        "a",
        "   ",
        "שלום עולם",                      // right-to-left
        "abc \u202e\u202d mixed direction", // explicit direction overrides
        "\xf0\x9f\x98\x80\xf0\x9f\x8e\xa8 emoji",
        "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", // one joined emoji
        "e\xcc\x81\xcc\x81\xcc\x81 combining",
        "tab\there",
        "bell\x07 escape\x1b[31m nul-free control\x01\x02\x7f",
        "quotes \" ' \\ backslash {\"ok\":false}",
        "name; stroke 0 0 0",
        "../../etc/passwd",
        "%s %n %x",
        "日本語のレベル",
        "\xef\xbb\xbf" "bom",
    };
    return texts;
}

class Generator {
public:
    using Query = std::function<nlohmann::json(const std::string&)>;

    Generator(std::uint64_t seed, int screenWidth, int screenHeight, std::string scratchFolder)
        : p_rng(seed), p_width(screenWidth), p_height(screenHeight), p_scratch(std::move(scratchFolder)) {}

    // Chooses the next event from `state` (the game's answer to "state"). `query` sends a
    // line that does not move the game (tile look-ups) and returns its answer.
    Event Next(const nlohmann::json& state, const Query& query) {
        const bool inLevel = state.contains("level") && state["level"].is_object();
        const bool hasButtons = state.contains("buttons") && state["buttons"].is_array() && !state["buttons"].empty();
        // Weights per kind; aimed input dominates so the stream gets somewhere.
        struct Kind {
            const char* name;
            int weight;
        };
        const Kind kinds[] = {
            {"button", hasButtons ? 30 : 0},
            {"buttonArea", hasButtons ? 8 : 0},
            {"tile", inLevel ? 16 : 0},
            {"drag", inLevel ? 12 : 0},
            {"solve", inLevel ? 8 : 0},
            {"point", 8},
            {"pointer", 8},
            {"wait", 12},
            {"type", 4},
            {"careless", 3},
        };
        if (p_rebootChance > 0 && Chance(p_rebootChance)) return {"reboot", {{REBOOT, true}}};
        // Rendering a frame to a file is slow; now and then is enough to walk the drawing code.
        if (Chance(0.0004)) return {"screenshot", {{"screenshot " + p_scratch + "/monkey.png", true}}};
        int total = 0;
        for (const Kind& k : kinds) total += k.weight;
        int pick = Int(0, total - 1);
        std::string kind;
        for (const Kind& k : kinds) {
            if (pick < k.weight) {
                kind = k.name;
                break;
            }
            pick -= k.weight;
        }

        Event e{kind, {}};
        if (kind == "button") Button(state, e);
        else if (kind == "buttonArea") ButtonArea(state, e);
        else if (kind == "tile") TileTap(state, query, e);
        else if (kind == "drag") Drag(state, query, e);
        else if (kind == "solve") Solve(state, e);
        else if (kind == "point") e.lines.push_back({PointCommand(Chance(0.5) ? "tap" : "press"), true});
        else if (kind == "pointer") Pointer(e);
        else if (kind == "wait") e.lines.push_back({"wait " + std::to_string(WaitMs()), true});
        else if (kind == "type") e.lines.push_back({"type " + Text(), true});
        else e.lines.push_back({Careless(), false});
        if (e.lines.empty()) e.lines.push_back({"wait 16", true});
        return e;
    }

    // Also send lines of raw bytes (anything but a line break, not necessarily UTF-8).
    // Off by default while the protocol's answers cannot carry such bytes (see
    // ProtocolLineTest.DISABLED_BytesThatAreNotUtf8AreAnswered); GLINT_MONKEY_BYTES=1 turns it on.
    void setRawBytes(bool on) { p_rawBytes = on; }

    // Chance that an event is a restart of the game (0 = never); the driver sets it.
    void setRebootChance(double p) { p_rebootChance = p; }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(p_rng); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(p_rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(p_rng); }

    static std::string Num(float v) {
        // Plain decimal so the protocol's number reader takes it.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
        return buf;
    }

    // A screen point: mostly on screen, sometimes just off it, rarely absurd.
    std::string Point() {
        if (Chance(0.01)) {
            static const char* odd[] = {"-1e9 5", "5 1e30", "nan 100", "100 inf", "-inf -inf", "0 0",
                                        "1e-30 -0"};
            return odd[Int(0, 6)];
        }
        const float margin = Chance(0.1) ? 200.0f : 0.0f;
        return Num(Float(-margin, p_width + margin)) + " " + Num(Float(-margin, p_height + margin));
    }
    std::string PointCommand(const std::string& verb) { return verb + " " + Point(); }

    long long WaitMs() {
        const double r = Float(0.0f, 1.0f);
        if (r < 0.60) return Int(0, 120);
        if (r < 0.93) return Int(120, 1500);
        if (r < 0.995) return Int(1500, 8000);
        return Int(20000, 65000); // long enough for a mission's time to run out
    }

    std::string Text() {
        const double r = Float(0.0f, 1.0f);
        if (r < 0.75) return sampleTexts()[Int(0, static_cast<int>(sampleTexts().size()) - 1)];
        if (r < 0.95) {
            // Random printable ASCII and a few UTF-8 letters.
            static const char* pieces[] = {"a", "Z", "9", " ", "_", "-", "é", "ß", "ש", "ع", "中", "😀", ".", "/"};
            std::string s;
            for (int n = Int(1, 40); n > 0; --n) s += pieces[Int(0, 13)];
            return s;
        }
        return std::string(static_cast<std::size_t>(Int(1000, 10000)), static_cast<char>('a' + Int(0, 25)));
    }

    // Protocol lines that are wrong on purpose; valid UTF-8 unless raw bytes are on.
    std::string Careless() {
        if (p_rawBytes && Chance(0.3)) {
            static const char* verbs[] = {"", "tap-button ", "stroke ", "type ", "catalogue ", "tile "};
            std::string line = verbs[Int(0, 5)];
            for (int n = Int(1, 30); n > 0; --n) {
                char c = static_cast<char>(Int(1, 255));
                line.push_back(c == '\n' || c == '\r' ? '\xff' : c);
            }
            return line;
        }
        static const char* lines[] = {
            "press", "press 1", "move a b", "tap 1 2 3", "wait", "wait -5", "wait 99999999999", "wait 1.5",
            "tile", "tile 0 0", "tile -1 -1 -1", "tile 99 99 99", "tile 0 100000 0", "stroke", "stroke ;;;",
            "stroke 0 0 0; 9 9 9", "stroke x y z", "catalogue", "catalogue nowhere", "catalogue endless",
            "tap-button", "tap-button NoSuchButton", "screenshot", "screenshot x.txt", "screenshot .png",
            "unknown-command", "STATE", "  state  ", "\tstate", "state extra words", "release 5 5", "type",
        };
        if (Chance(0.03)) return "catalogue campaignRegular"; // a real answer, and a large one
        return lines[Int(0, static_cast<int>(std::size(lines)) - 1)];
    }

    void Button(const nlohmann::json& state, Event& e) {
        const auto& buttons = state["buttons"];
        const auto& b = buttons[static_cast<std::size_t>(Int(0, static_cast<int>(buttons.size()) - 1))];
        const std::string name = b.value("name", std::string());
        // A name the protocol cannot address (empty or with spaces) is tapped by position.
        if (name.empty() || name.find_first_of(" \t") != std::string::npos) {
            ButtonAt(b, e);
            return;
        }
        e.lines.push_back({"tap-button " + name, true});
    }

    void ButtonArea(const nlohmann::json& state, Event& e) {
        const auto& buttons = state["buttons"];
        ButtonAt(buttons[static_cast<std::size_t>(Int(0, static_cast<int>(buttons.size()) - 1))], e);
    }

    void ButtonAt(const nlohmann::json& b, Event& e) {
        const float x = b.value("x", 0.0f), y = b.value("y", 0.0f), w = b.value("w", 1.0f), h = b.value("h", 1.0f);
        const std::string at = Num(x + Float(0.02f, 0.98f) * w) + " " + Num(y + Float(0.02f, 0.98f) * h);
        if (Chance(0.7)) {
            e.lines.push_back({"tap " + at, true});
        } else {
            // Press on the button, wander, release somewhere: a cancelled or dragged click.
            e.lines.push_back({"press " + at, true});
            for (int n = Int(0, 3); n > 0; --n) e.lines.push_back({PointCommand("move"), true});
            e.lines.push_back({"release", true});
        }
    }

    struct Cell {
        int field, row, column;
    };

    Cell RandomCell(const nlohmann::json& level) {
        const int fields = std::max(1, level.value("fields", 1));
        const int rows = std::max(1, level.value("rows", 1));
        const int columns = std::max(1, level.value("columns", 1));
        // Now and then a cell just outside the board, which the game must simply not find.
        const int slack = Chance(0.05) ? 1 : 0;
        return {Int(0, fields - 1), Int(-slack, rows - 1 + slack), Int(-slack, columns - 1 + slack)};
    }

    // Screen centre of a tile, or false when the game says there is none.
    bool TileAt(const Query& query, const Cell& c, std::string& at) {
        const nlohmann::json t = query("tile " + std::to_string(c.field) + " " + std::to_string(c.row) + " " +
                                       std::to_string(c.column));
        if (!t.is_object() || !t.value("exists", false)) return false;
        at = Num(t.value("x", 0.0f)) + " " + Num(t.value("y", 0.0f));
        return true;
    }

    void TileTap(const nlohmann::json& state, const Query& query, Event& e) {
        std::string at;
        if (!TileAt(query, RandomCell(state["level"]), at)) at = Point();
        e.lines.push_back({"tap " + at, true});
    }

    // A fast stroke: press on a tile, jump across several tiles (neighbours or anywhere,
    // one frame each), and usually release; sometimes the finger stays down.
    void Drag(const nlohmann::json& state, const Query& query, Event& e) {
        const nlohmann::json& level = state["level"];
        Cell c = RandomCell(level);
        std::string at;
        if (!TileAt(query, c, at)) at = Point();
        e.lines.push_back({"press " + at, true});
        for (int n = Int(1, 14); n > 0; --n) {
            if (Chance(0.7)) {
                c.row += Int(-1, 1);
                c.column += Int(-1, 1);
            } else {
                c = RandomCell(level);
            }
            if (!TileAt(query, c, at)) at = Point();
            e.lines.push_back({"move " + at, true});
            if (Chance(0.1)) e.lines.push_back({"wait " + std::to_string(Int(0, 300)), true});
        }
        if (Chance(0.85)) e.lines.push_back({"release", true});
    }

    // Paints what the answer asks for, cell by cell, so missions get finished and the
    // stream reaches the popups, stars and worlds behind them.
    void Solve(const nlohmann::json& state, Event& e) {
        const nlohmann::json& level = state["level"];
        const auto& answer = level["answer"];
        const auto& player = level["player"];
        if (!answer.is_array() || !player.is_array()) return;
        for (std::size_t f = 0; f < player.size(); ++f) {
            const auto& grid = player[f];
            for (std::size_t r = 0; r < answer.size() && r < grid.size(); ++r) {
                for (std::size_t c = 0; c < answer[r].size() && c < grid[r].size(); ++c) {
                    if (answer[r][c] == grid[r][c]) continue;
                    // Locked or missing cells refuse; that is not a fault.
                    e.lines.push_back({"stroke " + std::to_string(f) + " " + std::to_string(r) + " " +
                                           std::to_string(c),
                                       false});
                }
            }
        }
    }

    void Pointer(Event& e) {
        const int r = Int(0, 9);
        if (r < 4) e.lines.push_back({"release", true}); // often without a press
        else if (r < 7) e.lines.push_back({PointCommand("move"), true});
        else e.lines.push_back({PointCommand("press"), true});
    }

    std::mt19937_64 p_rng;
    int p_width, p_height;
    std::string p_scratch;
    double p_rebootChance = 0;
    bool p_rawBytes = false;
};

} // namespace monkey
