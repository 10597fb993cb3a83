#pragma once
// What play tells the layers above it: a tile painted or cleared, a level built, completed
// or failed, the Runway score moved. Play raises these and never learns who listens; the
// interface turns them into sounds, particles and the points bar, the level flow into
// results and popups.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace play {

// A subscription; destroying it (or calling disconnect) ends it, so a listener that keeps
// its connections as members can never be called after it is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : p_disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : p_disconnect(std::exchange(other.p_disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            p_disconnect = std::exchange(other.p_disconnect, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto f = std::exchange(p_disconnect, {})) f();
    }
    bool connected() const { return static_cast<bool>(p_disconnect); }

private:
    std::function<void()> p_disconnect;
};

template <class... Args>
class Signal {
public:
    Signal() : p_state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(std::function<void(Args...)> listener) {
        const std::uint64_t id = ++p_state->nextID;
        p_state->slots.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(listener))});
        std::weak_ptr<State> weak = p_state;
        return Connection([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->slots, [id](const Slot& s) { return s.id == id; });
        });
    }

    // Listeners may connect or disconnect while it runs: those added are first called next
    // time, those removed are not called again.
    void emit(Args... args) const {
        const std::vector<Slot> slots = p_state->slots;
        for (const Slot& slot : slots) {
            const auto& live = p_state->slots;
            if (std::none_of(live.begin(), live.end(), [&](const Slot& s) { return s.id == slot.id; })) continue;
            (*slot.listener)(args...);
        }
    }

    std::size_t size() const { return p_state->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> listener;
    };
    struct State {
        std::uint64_t nextID = 0;
        std::vector<Slot> slots;
    };
    std::shared_ptr<State> p_state;
};

// A tile the player painted, at its screen position (pixels, origin lower-left).
struct TilePainted {
    platform::Vec2 screen;
    bool gem = false;
};

// A tile emptied: by the player's eraser stroke, or a wrong fill Runway wiped at the line.
struct TileCleared {
    platform::Vec2 screen;
    // A gem was taken off (the tile keeps its plain fill).
    bool gem = false;
};

struct LevelBuilt {
    std::string tileType;
};

// The effect colours of the theme the next level takes (opaque).
struct LevelThemeChosen {
    platform::Color tileEffect;
    platform::Color gemEffect;
};

struct PlayEvents {
    // A new board is about to be built (the player's colour goes back to fill).
    Signal<> levelBuilding;
    Signal<const LevelBuilt&> levelBuilt;
    Signal<const LevelThemeChosen&> themeChosen;
    Signal<const TilePainted&> tilePainted;
    Signal<const TileCleared&> tileCleared;
    // The running Runway score after a line was judged or the rest of the board counted.
    Signal<int> runwayPointsChanged;
    // Elapsed mission time in milliseconds, or the running score in Runway.
    Signal<std::int64_t> levelCompleted;
    // "oneTouchFingerUp" or "oneTouchWrongTile".
    Signal<const std::string&> oneTouchFailed;
    Signal<> runwayFailed;
    Signal<> levelTimeEnded;

    static PlayEvents& current();
};

} // namespace play
