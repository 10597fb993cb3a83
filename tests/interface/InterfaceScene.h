#pragma once
// The interface as the game lays it out, on a headless 1080 x 1920 screen with a manual
// clock, but without the game's start-up: the game flow is present (sound setting, world,
// theme) and kept from starting, the translation table is built, and the interface
// manager has run its Activate. Tests drive the interface manager and the screens directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Math.h"

namespace platform {
class Component;
class Node;
class RectTransform;
namespace headless {
class HeadlessFrontEnd;
}
}
class GameFlowManager;
class InterfaceManager;
class LanguageManager;

class InterfaceScene : public ::testing::Test {
protected:
    InterfaceScene();
    ~InterfaceScene() override;
    void SetUp() override { Build(1080, 1920); }
    void TearDown() override;

    // The whole scene again, on a screen of this size (with the given safe-area height,
    // or the full height when negative), before the interface manager's Activate.
    void Build(int width, int height, float safeAreaHeight = -1);
    // One frame after `ms` milliseconds.
    void Step(int ms = 20);
    // Frames of 10 ms until `ms` have passed.
    void Run(int ms);

    // Writes the current frame to a PNG; returns an empty string or the error.
    std::string Screenshot(const std::string& path);

    static bool Shown(const platform::Component* c);
    static bool Shown(const platform::Node* n);
    static platform::RectTransform* RectOf(const platform::Component* c);
    // Screen position (pixels) of an element's pivot.
    static platform::Vec2 ScreenPos(const platform::Component* c);

    std::shared_ptr<platform::ManualClock> clock;
    platform::Node* canvas = nullptr;
    InterfaceManager* im = nullptr;
    GameFlowManager* flow = nullptr;
    LanguageManager* language = nullptr;

private:
    std::unique_ptr<platform::headless::HeadlessFrontEnd> p_frontEnd;
};
