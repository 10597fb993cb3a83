#pragma once
// The interface's side of the level play: the view of the screen play reads (the canvas
// scale, the bars, the level popups, the bottom bar's timer) and what it makes of play's
// events (the tile sounds and particles, the particles' look for the level, the Runway
// points). Made by InterfaceManager when it wakes; destroying it takes both back.
#include <memory>
#include <vector>

#include "play/PlayEvents.h"
#include "play/PlayScreenView.h"

class InterfaceManager;

class PlayScreen final : public PlayScreenView {
public:
    // Particles a cleared tile gives off.
    static constexpr int CLEAR_PARTICLES = 15;

    explicit PlayScreen(InterfaceManager& ui);
    ~PlayScreen() override;
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    float screenSizeRatio() const override;
    float topBarHeight() const override;
    float bottomBarHeight() const override;
    bool topBarShowing() const override;
    float topBarYStartPos() const override;
    bool anyLevelPopupsOpened() const override;
    LevelTimerModel* levelTimer() const override;

private:
    InterfaceManager& p_ui;
    std::vector<play::Connection> p_connections;
};
