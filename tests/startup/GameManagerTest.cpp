/*
 * Checks that the start step of the game manager builds its managers under a holder node in a
 * fixed order, that a manager type keeps one registered instance, and that the null-tolerant
 * invoke helpers skip or call what they are given. Managers are reached through static instance()
 * calls, so the fixture resets the engine around each test and gives it a manual clock and a data
 * folder of its own. The start-up test creates the nodes first and then lets the engine's
 * pending-start pass do the building. The invoke tests need no engine and run without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/Application.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "flow/AdsManager.h"
#include "flow/AnalyticsManager.h"
#include "flow/EditorFlowManager.h"
#include "platform/InvokeIfNotNull.h"
#include "flow/GameFlowManager.h"
#include "flow/GameManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/RemoteConfigManager.h"
#include "flow/SavedDataManager.h"
#include "localisation/LanguageManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/RunwayManager.h"

using namespace platform;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real start-up writes the save file and the analytics lines: keep them out of
        // the user's data folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("glint-startup-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name holds the process id and the test name, so test programs running side by side,
        // and the tests within one, do not share a folder.
        std::filesystem::create_directories(dataDir);
        // Set before a manager exists, so that what the start step writes already goes to this
        // folder.
        platform::Application::setPersistentDataPath(dataDir.string());
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
    }
    void TearDown() override {
        // The reset comes before the removal, so a write made during it still lands in the folder
        // and is deleted with it.
        Engine::reset();
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;

    // A scene with the start-up object and its holder; the start step runs on the first
    // pending-start pass, as before the first frame.
    GameManager* StartGameManager() {
        Node* holder = Node::create("Managers");
        auto* gameManager = Node::create("GameManager")->addComponent<GameManager>();
        // Adding the component does not yet run its start step, which leaves time to set the
        // holder. The step reads it in the pass below and hangs the managers under it.
        gameManager->managersHolder = holder;
        Engine::instance().runPendingStarts();
        return gameManager;
    }

    std::shared_ptr<ManualClock> clock;
};

TEST_F(GameManagerTest, StartStepCreatesTheFourteenManagersInOrder) {
    GameManager* gameManager = StartGameManager();
    ASSERT_EQ(GameManager::instance(), gameManager);

    const std::vector<std::string> expected = {
        "RemoteConfigManager", "GameFlowManager",     "AnalyticsManager",   "AdsManager",
        "SavedDataManager",    "LevelGameplayManager", "LevelFlowManager",   "EditorFlowManager",
        "MyLevelsFlowManager", "LevelCreator",         "LanguageManager",    "AttributionManager",
        "RunwayManager",       "LevelProgressChecker"};
    Node* holder = gameManager->managersHolder;
    // This has to be an ASSERT: the loop below uses the child number as an index into the expected
    // names, so a surplus child would read past the end of the vector.
    ASSERT_EQ(holder->childCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < holder->childCount(); ++i) EXPECT_EQ(holder->child(i)->name(), expected[i]) << i;

    // Every created singleton is registered, on the object named after it.
    auto onItsObject = [&](platform::Component* c, const std::string& name) {
        // An ASSERT in a lambda leaves only the lambda. A missing manager is reported by name and
        // not dereferenced, and the checks of the other managers still run.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->node()->name(), name);
        EXPECT_EQ(c->node()->parent(), holder);
    };
    onItsObject(RemoteConfigManager::instance(), "RemoteConfigManager");
    onItsObject(GameFlowManager::instance(), "GameFlowManager");
    onItsObject(AnalyticsManager::instance(), "AnalyticsManager");
    onItsObject(AdsManager::instance(), "AdsManager");
    onItsObject(LevelGameplayManager::instance(), "LevelGameplayManager");
    onItsObject(LevelFlowManager::instance(), "LevelFlowManager");
    onItsObject(EditorFlowManager::instance(), "EditorFlowManager");
    onItsObject(MyLevelsFlowManager::instance(), "MyLevelsFlowManager");
    onItsObject(LevelCreator::instance(), "LevelCreator");
    onItsObject(LanguageManager::instance(), "LanguageManager");
    onItsObject(RunwayManager::instance(), "RunwayManager");
    onItsObject(LevelProgressChecker::instance(), "LevelProgressChecker");
    onItsObject(SavedDataManager::instance(), "SavedDataManager");
    // This manager is checked through its node alone: the object must exist under the holder and
    // carry at least one component.
    EXPECT_NE(holder->find("AttributionManager")->components().size(), 0u);
}

TEST_F(GameManagerTest, SecondManagerOfATypeLogsOneErrorAndStaysUnregistered) {
    auto* first = Node::create("A")->addComponent<RunwayManager>();
    // The capture starts after the first manager exists, so the one error counted below can only
    // come from the second.
    LogCapture log;
    auto* second = Node::create("B")->addComponent<RunwayManager>();
    EXPECT_EQ(RunwayManager::instance(), first);
    EXPECT_NE(second, first);
    const auto errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RunwayManager"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("already exists"), std::string::npos) << errors[0];
}

TEST_F(GameManagerTest, ManagerWhoseObjectWasDestroyedCanBeReplaced) {
    Node* a = Node::create("A");
    a->addComponent<LevelFlowManager>();
    // Destroying the node must give up the registration at once: no frame runs before the
    // replacement is added, and a registration left behind would show up as the error that the
    // test above expects.
    a->destroy();
    LogCapture log;
    auto* replacement = Node::create("B")->addComponent<LevelFlowManager>();
    EXPECT_EQ(LevelFlowManager::instance(), replacement);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Two default-constructed callbacks and a null signal pointer stand for the kinds. There is no
// result to compare; the calls only have to return.
TEST(SafeInvokeTest, NullCallbacksOfEveryKindDoNothing) {
    Framework::EventHandler handler;
    Framework::Action action;
    EXPECT_NO_FATAL_FAILURE(Framework::InvokeIfNotNull::SafeInvoke(handler, nullptr));
    EXPECT_NO_FATAL_FAILURE(Framework::InvokeIfNotNull::SafeInvoke(action));
    const platform::Signal<>* signal = nullptr;
    EXPECT_NO_FATAL_FAILURE(Framework::InvokeIfNotNull::SafeInvoke(signal));
}

TEST(SafeInvokeTest, CallsHandlerActionAndEverySubscriberInOrder) {
    // The callbacks all append to this one list, so a single comparison at the end proves that
    // each was called, how often, and in which order.
    std::vector<std::string> calls;
    int sender = 0;
    Framework::EventHandler handler = [&](const void* s, const Framework::EventArgs&) {
        // The address is compared, which shows that the sender pointer arrives unchanged.
        calls.push_back(s == &sender ? "handler(sender)" : "handler(?)");
    };
    Framework::InvokeIfNotNull::SafeInvoke(handler, &sender);
    Framework::InvokeIfNotNull::SafeInvoke(Framework::Action([&] { calls.push_back("action"); }));

    platform::Signal<int> signal;
    std::vector<platform::Connection> subscribers;
    // The number is captured by value, so each subscriber keeps its own, while the argument comes
    // from the signal: the second one, called with 7, adds "sub2/7".
    for (int i = 1; i <= 3; ++i)
        subscribers.push_back(signal.connect([&calls, i](int arg) {
            calls.push_back("sub" + std::to_string(i) + "/" + std::to_string(arg));
        }));
    Framework::InvokeIfNotNull::SafeInvoke(&signal, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"handler(sender)", "action", "sub1/7", "sub2/7", "sub3/7"}));
}

} // namespace
