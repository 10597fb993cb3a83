#pragma once
// Null-safe calls of callbacks and events.
#include <any>
#include <functional>
#include <vector>

namespace Framework {

struct EventArgs {
    static const EventArgs& Empty() {
        static const EventArgs e;
        return e;
    }
};

using EventHandler = std::function<void(const void* sender, const EventArgs&)>;
using Action = std::function<void()>;

// A callback with many subscribers, called in subscription order.
class MulticastCallback {
public:
    using Fn = std::function<void(const std::vector<std::any>&)>;
    // Returns a token for Remove.
    int Add(Fn fn) {
        p_subs.push_back({++p_nextToken, std::move(fn)});
        return p_nextToken;
    }
    void Remove(int token) {
        std::erase_if(p_subs, [token](const Sub& s) { return s.token == token; });
    }
    void Clear() { p_subs.clear(); }
    bool empty() const { return p_subs.empty(); }
    size_t size() const { return p_subs.size(); }
    void Invoke(const std::vector<std::any>& args) const {
        auto copy = p_subs; // a subscriber may unsubscribe while we call
        for (const auto& s : copy) s.fn(args);
    }

private:
    struct Sub {
        int token;
        Fn fn;
    };
    std::vector<Sub> p_subs;
    int p_nextToken = 0;
};

class InvokeIfNotNull {
public:
    static void SafeInvoke(const EventHandler& handler, const void* sender) {
        if (handler) handler(sender, EventArgs::Empty());
    }
    static void SafeInvoke(const Action& action) {
        if (action) action();
    }
    static void SafeInvoke(const MulticastCallback* callback, const std::vector<std::any>& args) {
        if (callback) callback->Invoke(args);
    }
};

} // namespace Framework
