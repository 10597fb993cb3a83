#pragma once
// Escape (and a phone's back key) does what the topmost screen's own back or close button
// does: it closes the open popup, leaves a menu, or opens the level options during play.
// The same handlers as the buttons run, so their guards apply.
#include "platform/Component.h"

class BackKeyHandler : public platform::Component {
public:
    void update() override;
    // What one press of the back key does now; false when it does nothing here.
    static bool HandleBack();
};
