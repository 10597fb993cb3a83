#include "app/GameBoot.h"

#include <fstream>
#include <sstream>

#include "flow/FlowScreens.h"
#include "flow/GameManager.h"
#include "interface/BackKeyHandler.h"
#include "interface/InterfaceFlowScreens.h"
#include "interface/InterfaceSceneLayout.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

namespace app {

void ConfigureServices(const Options& options) {
    using namespace platform::services;
    RemoteSettings::setSourceFile(options.settingsFile);
    ServiceSettings& s = ServiceSettings::current();
    s = ServiceSettings{};
    if (!options.settingsFile.empty()) {
        std::ifstream in(options.settingsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        s.loadFrom(text.str());
    }
    s.applyEnvironment();
}

void BuildGameScene() {
    using namespace platform;
    // The event system comes first so it sees each press before the game's input readers.
    Node::create("EventSystem")->addComponent<EventSystem>();

    Node* cameraNode = Node::create("Main Camera");
    cameraNode->setLocalPosition({0, 0, -10});
    auto* camera = cameraNode->addComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color(0.06f, 0.23f, 0.43f, 1);

    // The canvas with every screen, the board's scene objects and the scene-placed managers.
    BuildInterfaceSceneLayout();
    Node::create("BackKey")->addComponent<BackKeyHandler>();
    // The flows reach the screens through their port; it finds each screen when asked, so
    // one set serves every scene built.
    static InterfaceFlowScreens screens;
    FlowScreens::Install(&screens);

    Node* gameManagerNode = Node::create("GameManager");
    Node* holder = Node::create("Managers");
    gameManagerNode->addComponent<GameManager>()->managersHolder = holder;
}

} // namespace app
