// Play's typed signal: a connection ends with its owner, listeners may leave while it is
// raised, and a connection may outlive the signal.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/PlayEvents.h"

TEST(PlaySignal, AConnectionEndsWhenItsOwnerGoes) {
    play::Signal<const std::string&> said;
    std::vector<std::string> heard;
    {
        struct Listener {
            play::Connection connection;
        };
        auto listener = std::make_unique<Listener>();
        listener->connection = said.connect([&](const std::string& s) { heard.push_back("a:" + s); });
        play::Connection other = said.connect([&](const std::string& s) { heard.push_back("b:" + s); });
        said.emit("one");
        listener.reset();
        said.emit("two");
    }
    said.emit("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:one", "b:one", "b:two"}));
    EXPECT_EQ(said.size(), 0u);
}

TEST(PlaySignal, ListenersLeavingOrJoiningWhileItIsRaised) {
    play::Signal<int> signal;
    std::vector<int> heard;
    std::optional<play::Connection> second, late;
    play::Connection first = signal.connect([&](int v) {
        heard.push_back(v);
        second.reset(); // the next listener leaves before its turn
        if (!late) late = signal.connect([&](int w) { heard.push_back(100 + w); });
    });
    second = signal.connect([&](int v) { heard.push_back(-v); });
    play::Connection self;
    self = signal.connect([&](int v) {
        heard.push_back(10 + v);
        self.disconnect(); // leaving from inside its own call
    });
    signal.emit(1);
    signal.emit(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 11, 2, 102}));
}

TEST(PlaySignal, AConnectionMayOutliveItsSignal) {
    play::Connection c;
    {
        play::Signal<> gone;
        c = gone.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    c.disconnect();
    EXPECT_FALSE(c.connected());
}
