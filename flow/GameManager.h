#pragma once
// Start-up: creates the managers that the scene does not place, one object each under
// managersHolder, in a fixed order, so every one is registered before any start step runs.
#include <string>

#include "platform/ManagerSingleton.h"

namespace platform {
class Node;
}

class GameManager : public Framework::ManagerSingleton<GameManager> {
public:
    // Set in the scene layout.
    platform::Node* managersHolder = nullptr;

    void start() override;
    // A new empty object named `name` under managersHolder.
    platform::Node* CreateNewManager(const std::string& name);
};
