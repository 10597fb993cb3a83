#pragma once
// Typed signals whose subscriptions cannot dangle. connect() hands back a Connection that
// the subscriber keeps as a member: when the subscriber goes, the member goes and the
// handler is never called again. Either side may die first: a Connection that outlives its
// signal disconnects nothing, and a signal that outlives its connections only skips them.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotState {
    bool connected = true;
};
} // namespace detail

// Move-only; disconnects on destruction, on disconnect() and when assigned over.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : p_slot(std::move(slot)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : p_slot(std::exchange(other.p_slot, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            p_slot = std::exchange(other.p_slot, {});
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto slot = p_slot.lock()) slot->connected = false;
        p_slot.reset();
    }
    bool connected() const {
        auto slot = p_slot.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotState> p_slot;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(Handler fn) {
        prune();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        p_slots.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotState>(slot));
    }

    // Calls each connected handler in connection order. A handler may connect, disconnect
    // (itself or others, whose handlers are then skipped) or destroy the signal's owner.
    void emit(Args... args) const {
        const auto snapshot = p_slots;
        for (const auto& slot : snapshot)
            if (slot->connected) slot->fn(args...);
    }

    void disconnectAll() {
        for (const auto& slot : p_slots) slot->connected = false;
        p_slots.clear();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& slot : p_slots) n += slot->connected ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    ~Signal() { disconnectAll(); }

private:
    struct Slot : detail::SlotState {
        Handler fn;
    };
    void prune() {
        std::erase_if(p_slots, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }
    std::vector<std::shared_ptr<Slot>> p_slots;
};

} // namespace platform
