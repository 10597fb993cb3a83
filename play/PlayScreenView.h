#pragma once
// The little play reads of the screen around the board: how the canvas scales, the bars'
// heights and whether they show, whether a popup covers the level, and the level timer the
// bottom bar runs. The interface installs its view when it wakes; without one the board
// has the whole screen to itself.
class LevelTimerModel;

class PlayScreenView {
public:
    virtual ~PlayScreenView() = default;

    // Screen pixels per canvas unit.
    virtual float screenSizeRatio() const;
    // Canvas units; 0 without the bar.
    virtual float topBarHeight() const;
    virtual float bottomBarHeight() const;
    virtual bool topBarShowing() const;
    // Screen y below which a press belongs to the board.
    virtual float topBarYStartPos() const;
    virtual bool anyLevelPopupsOpened() const;
    // The countdown of the bottom bar, or null.
    virtual LevelTimerModel* levelTimer() const;

    static const PlayScreenView& current();
    // The view stays the caller's; null goes back to the bare screen.
    static void install(const PlayScreenView* view);
};
