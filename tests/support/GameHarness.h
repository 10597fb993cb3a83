#pragma once
// Boots the whole game headless in this process (manual clock, seeded random generator,
// temporary data folder) and drives it through the automation protocol, as a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Automation.h"
#include "platform/Clock.h"

namespace platform::headless {
class HeadlessFrontEnd;
}

class GameHarness : public ::testing::Test {
protected:
    GameHarness();
    ~GameHarness() override; // the front end is an incomplete type here
    void SetUp() override;
    void TearDown() override;

    // Builds the scene and runs the first frame. Reboot keeps the data folder.
    void Boot(int width = 1080, int height = 1920);
    void Reboot() {
        Shutdown();
        Boot(p_width, p_height);
    }
    void Shutdown();
    // Between building the scene and its first frame, at every boot.
    virtual void SceneBuilt() {}

    // One protocol command; fails the test when the answer says ok:false unless allowed.
    nlohmann::json Cmd(const std::string& line, bool mayFail = false);
    nlohmann::json State() { return Cmd("state"); }
    void Wait(long long ms) { Cmd("wait " + std::to_string(ms)); }
    // Taps the named button and fails the test when it is not there.
    void Tap(const std::string& buttonName) { Cmd("tap-button " + buttonName); }
    bool HasButton(const std::string& name);
    bool HasScreen(const std::string& className);
    // Paints the answer: strokes every player field cell by cell so it matches the answer
    // field (fill cells only), one stroke per cell, through the real input path.
    void SolveCurrentLevel();
    void WriteSettings(const nlohmann::json& settings);
    // Settings that open every world, so each world's first mission is reachable from the menu.
    void OpenEveryWorld();
    // A returning player: the first start has happened, so the next boot opens the main menu.
    void BootReturning();
    // The open popup's node name, or "" when none is open.
    std::string PopupName();
    // Waits until a popup opens (or the time runs out) and answers its name.
    std::string WaitForPopup(int ms);
    // Waits until the named button can be pressed (or the time runs out).
    void WaitForButton(const std::string& name, int ms = 5000);
    // The first level of a world opens with a guide once the splash has gone: taps its OK
    // button once it is pressable, then lets the popup close for settleMs.
    void DismissGuide(int settleMs = 500);

    std::filesystem::path dataDir;
    std::string settingsFile;
    std::shared_ptr<platform::ManualClock> clock;

private:
    std::unique_ptr<platform::headless::HeadlessFrontEnd> p_frontEnd;
    std::unique_ptr<app::Automation::FrontEnd> p_shots;
    std::unique_ptr<app::Automation> p_automation;
    int p_width = 1080, p_height = 1920;
};
