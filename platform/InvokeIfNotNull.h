/*
 * Forwards a call to a std::function or a signal pointer only after testing it, so an empty
 * callback or a null pointer turns the call into a no-op. Event handlers get one shared argument
 * object.
 */
#pragma once
// Null-safe calls of callbacks and events.
#include <functional>
#include <utility>

#include "platform/Signal.h"

namespace Framework {

struct EventArgs {
    static const EventArgs& Empty() {
        static const EventArgs e;
        return e;
    }
};

using EventHandler = std::function<void(const void* sender, const EventArgs&)>;
using Action = std::function<void()>;

class InvokeIfNotNull {
public:
    static void SafeInvoke(const EventHandler& handler, const void* sender) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (handler) handler(sender, EventArgs::Empty());
    }
    static void SafeInvoke(const Action& action) {
        if (action) action();
    }
    // Each subscriber of the signal, in subscription order.
    template <class... Args, class... Given>
    static void SafeInvoke(const platform::Signal<Args...>* signal, Given&&... args) {
        if (signal) signal->emit(std::forward<Given>(args)...);
    }
};

} // namespace Framework
