/*
 * Answers for a screen without bars, popups or timer, and keeps the pointer to an installed view
 * that replaces those answers.
 */
#include "play/PlayScreenView.h"

#include "platform/Engine.h"

namespace {
const PlayScreenView* s_installed = nullptr;
}

float PlayScreenView::screenSizeRatio() const { return static_cast<float>(platform::Screen::height()) / 1920.0f; }
float PlayScreenView::topBarHeight() const { return 0; }
float PlayScreenView::bottomBarHeight() const { return 0; }
bool PlayScreenView::topBarShowing() const { return false; }
float PlayScreenView::topBarYStartPos() const { return static_cast<float>(platform::Screen::height()); }
bool PlayScreenView::anyLevelPopupsOpened() const { return false; }
LevelTimerModel* PlayScreenView::levelTimer() const { return nullptr; }

const PlayScreenView& PlayScreenView::current() {
    static const PlayScreenView bare;
    // The result is always a usable view, so callers need no null check.
    return s_installed ? *s_installed : bare;
}

// Only the pointer is kept, so install null before destroying the view.
void PlayScreenView::install(const PlayScreenView* view) { s_installed = view; }
