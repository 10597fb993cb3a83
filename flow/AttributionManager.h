#pragma once
// Starts the install-attribution SDK with the game's developer key (a setting).
#include "platform/Component.h"

class AttributionManager : public platform::Component {
public:
    void start() override;
};
