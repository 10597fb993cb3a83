// Signals and their scoped connections: order, either side dying first, and handlers
// that change the subscriptions while the signal is being raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

using platform::Connection;
using platform::Signal;

TEST(Signal, CallsConnectedHandlersInOrderUntilTheirConnectionGoes) {
    Signal<int, const std::string&> signal;
    std::vector<std::string> calls;
    Connection a = signal.connect([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    {
        Connection b = signal.connect([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
        signal.emit(1, "x");
        EXPECT_EQ(signal.size(), 2u);
    }
    signal.emit(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));

    // A moved connection keeps the subscription; assigning over one ends the old.
    Connection moved = std::move(a);
    EXPECT_FALSE(a.connected());
    EXPECT_TRUE(moved.connected());
    moved = signal.connect([&](int, const std::string&) { calls.push_back("c"); });
    signal.emit(3, "");
    EXPECT_EQ(calls.back(), "c");
    EXPECT_EQ(signal.size(), 1u);
    moved.disconnect();
    EXPECT_TRUE(signal.empty());
}

TEST(Signal, EitherSideMayGoFirst) {
    Connection outliving;
    {
        Signal<> signal;
        outliving = signal.connect([] {});
        EXPECT_TRUE(outliving.connected());
    }
    EXPECT_FALSE(outliving.connected());
    outliving.disconnect(); // nothing left to disconnect

    Signal<> signal;
    int calls = 0;
    { Connection gone = signal.connect([&] { ++calls; }); }
    signal.emit();
    EXPECT_EQ(calls, 0);
}

TEST(Signal, HandlersMayChangeTheSubscriptionsWhileRaised) {
    Signal<> signal;
    std::vector<std::string> calls;
    // The first handler destroys the second subscriber: it must not be called afterwards.
    auto second = std::make_unique<Connection>();
    Connection late;
    Connection first = signal.connect([&] {
        calls.push_back("first");
        second.reset();
        late = signal.connect([&] { calls.push_back("late"); });
    });
    *second = signal.connect([&] { calls.push_back("second"); });
    signal.emit();
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "a handler connected while raising waits for the next time";
    late.disconnect();

    // A handler may destroy the signal's owner.
    auto owned = std::make_unique<Signal<>>();
    Connection destroyer = owned->connect([&] { owned.reset(); });
    Connection after = owned->connect([&] { calls.push_back("after"); });
    owned->emit();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls.back(), "first");
}
