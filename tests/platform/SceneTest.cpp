/*
 * Drives the engine by hand and compares what components and scheduled calls did with the expected
 * order. A manual clock replaces real time: frame(ms) advances it and runs one engine frame, while
 * Tracer components append tagged lifecycle events to the vector behind g_trace. The engine is one
 * shared instance, so the fixture resets it before and after a test. The log test at the end uses
 * neither clock nor fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using namespace platform;

namespace {
// Points at the running fixture's trace from SetUp on, so a Tracer must not get a callback before
// that.
std::vector<std::string>* g_trace;

struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t) : tag(std::move(t)) {}
    void awake() override { g_trace->push_back(tag + ".awake"); }
    void start() override { g_trace->push_back(tag + ".start"); }
    void update() override { g_trace->push_back(tag + ".update"); }
    void fixedUpdate() override { g_trace->push_back(tag + ".fixed"); }
    void onApplicationFocus(bool f) override { g_trace->push_back(tag + (f ? ".focus" : ".blur")); }
    void onDestroy() override { g_trace->push_back(tag + ".destroy"); }
};

// Adds a component to its own node while the start pass is running, so the pass has to cope with
// newcomers.
struct Spawner : Tracer {
    using Tracer::Tracer;
    void start() override {
        Tracer::start();
        node()->addComponent<Tracer>("child");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        g_trace = &trace;
    }
    // Resetting here rather than in a destructor means trace still exists if the reset calls back
    // into a Tracer.
    void TearDown() override { Engine::reset(); }
    void frame(int ms) {
        clock->advance(ms);
        Engine::instance().frame();
    }
    std::shared_ptr<ManualClock> clock;
    std::vector<std::string> trace;
};
} // namespace

TEST_F(SceneTest, LifecycleRunsInDefinedOrder) {
    Node* n = Node::create("n");
    n->addComponent<Spawner>("a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.awake"}));
    trace.clear();
    frame(0);
    // A component created in a start step starts in the same pass, before any step.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "child.awake", "child.start", "a.update", "child.update"}));
    trace.clear();
    frame(20); // exactly one fixed step, before the per-frame step
    EXPECT_EQ(trace, (std::vector<std::string>{"a.fixed", "child.fixed", "a.update", "child.update"}));
    trace.clear();
    // The focus loss reaches both components before the node is destroyed; the 10 ms frame after
    // that adds no update for them.
    Engine::instance().setApplicationFocus(false);
    n->destroy();
    EXPECT_TRUE(n->destroyed());
    frame(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.blur", "child.blur", "a.destroy", "child.destroy"}));
}

TEST_F(SceneTest, InactiveNodesAreSkippedAndFixedStepsFollowTheClock) {
    Node* n = Node::create("n");
    n->addComponent<Tracer>("t");
    n->setActive(false);
    // These 100 ms pass while the node is inactive and are not made up later: at 20 ms a step, the
    // later 50 ms give 2 steps, not the 7 that 150 ms would.
    frame(0);
    frame(100);
    EXPECT_TRUE(trace == std::vector<std::string>{"t.awake"});
    n->setActive(true);
    trace.clear();
    frame(50); // 2.5 fixed steps due -> 2
    int fixed = 0;
    for (auto& s : trace) fixed += s == "t.fixed";
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(trace.front(), "t.start");
}

TEST_F(SceneTest, TransformsComposeAndInvert) {
    Node* parent = Node::create("p");
    parent->setLocalPosition({10, 20, 1});
    parent->setLocalScale({2, -2, 1});
    parent->setLocalRotation(90);
    Node* child = parent->createChild("c");
    // Scale, then rotation, then offset: (1, 0) becomes (2, 0), turns by 90 degrees to (0, 2) and
    // lands on (10, 22).
    child->setLocalPosition({1, 0, 0});
    Vec3 w = child->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 22, 1e-4);
    // Setting a world position has to undo the parent's rotation and mirrored scale to find the
    // local one.
    child->setPosition({0, 0, 5});
    Vec3 back = child->position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);
    // With true the world position survives the move; a null parent means the engine's root.
    child->setParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_EQ(child->parent(), Engine::instance().root());
}

TEST_F(SceneTest, SiblingOrderAndLookup) {
    Node* p = Node::create("p");
    p->createChild("a");
    Node* b = p->createChild("b");
    p->createChild("c")->createChild("deep");
    // The order goes from a b c to a c b, then to b a c.
    b->setAsLastSibling();
    EXPECT_EQ(p->child(2)->name(), "b");
    b->setAsFirstSibling();
    EXPECT_EQ(p->child(0)->name(), "b");
    EXPECT_NE(p->find("c/deep"), nullptr);
    EXPECT_NE(p->findDeep("deep"), nullptr);
    EXPECT_EQ(p->find("nope"), nullptr);
}

TEST_F(SceneTest, SchedulerDelaysRepeatsAndCancelsByOwner) {
    int once = 0, rep = 0, waited = 0;
    bool flag = false;
    int owner = 0;
    frame(0);
    Scheduler& s = Engine::instance().scheduler();
    s.invoke(&owner, 0.1f, [&] { ++once; });
    // Due at 0.05, 0.15 and 0.25 s, hence one call by 0.12 and two by 0.22. The owner is just an
    // address used to cancel by.
    s.invokeRepeating(&owner, 0.05f, 0.1f, [&] { ++rep; });
    s.waitUntil(nullptr, [&] { return flag; }, [&] { ++waited; });
    for (int i = 0; i < 6; ++i) frame(20); // t = 0.12
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 1);
    EXPECT_EQ(waited, 0);
    flag = true;
    for (int i = 0; i < 5; ++i) frame(20); // t = 0.22
    EXPECT_EQ(rep, 2);
    EXPECT_EQ(waited, 1);
    s.cancelAll(&owner);
    // Runs on to 0.42 s, past the calls that would have been due at 0.25 and 0.35.
    for (int i = 0; i < 10; ++i) frame(20);
    EXPECT_EQ(rep, 2);
    EXPECT_FALSE(s.hasPending(&owner));
}

TEST_F(SceneTest, DestroyedComponentsLoseTheirDelayedCalls) {
    Node* n = Node::create("n");
    auto* t = n->addComponent<Tracer>("t");
    int calls = 0;
    t->invoke(0.05f, [&] { ++calls; });
    EXPECT_TRUE(t->isInvoking());
    n->destroy();
    for (int i = 0; i < 5; ++i) frame(20);
    EXPECT_EQ(calls, 0);
}

TEST(LogTest, CapturesEveryLevel) {
    LogCapture cap;
    // Silences the output but not the capture. The switch is global, so it is turned back on
    // below.
    Log::setPrinting(false);
    Log::info("hello");
    Log::warning("careful");
    Log::error("invalid index");
    Log::setPrinting(true);
    EXPECT_EQ(cap.count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "care"));
    EXPECT_FALSE(cap.contains(LogLevel::Error, "hello"));
}
