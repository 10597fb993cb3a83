#pragma once
// A screen or popup built the first time something asks for it, so start-up lays out only
// what its first frames show. Asking for it (`->`, get(), or using it as a pointer) builds
// it in the language and at the screen size of that moment; built() only looks, for the
// code that closes or inspects screens that may never have been opened.
#include <functional>
#include <utility>

template <class T>
class OnDemand {
public:
    OnDemand() = default;
    // One screen each: a copy would build a second one.
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    void setBuilder(std::function<T*()> build) {
        p_build = std::move(build);
    }
    T* get() {
        if (!p_screen && p_build) {
            // Taken first: a builder that asks for its own screen gets null, not a loop.
            auto build = std::move(p_build);
            p_build = nullptr;
            p_screen = build();
        }
        return p_screen;
    }
    T* built() const { return p_screen; }
    T* operator->() { return get(); }
    operator T*() { return get(); }
    // A screen built elsewhere (a test's own layout) takes the builder's place.
    OnDemand& operator=(T* screen) {
        p_screen = screen;
        p_build = nullptr;
        return *this;
    }

private:
    T* p_screen = nullptr;
    std::function<T*()> p_build;
};
