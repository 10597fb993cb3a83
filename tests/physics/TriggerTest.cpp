#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"

using namespace platform;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<own node>:<other node>" for every entry it hears about.
struct Recorder : Component {
    bool destroyOther = false;
    void onTriggerEnter(Collider2D& other) override {
        std::string line = node()->name();
        line += ":";
        line += other.node()->name();
        g_log->push_back(line);
        if (destroyOther) other.node()->destroy();
    }
};

// Built by appending: GCC 12 at -O3 warns falsely about "literal" + std::string.
std::string name(const char* prefix, int i, const char* mid = nullptr, int j = 0) {
    std::string s = prefix;
    s += std::to_string(i);
    if (mid) {
        s += mid;
        s += std::to_string(j);
    }
    return s;
}

const std::vector<Vec2> kSquare{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        g_log = &log;
        Engine::instance().frame(); // the first frame only starts the clock
    }
    void TearDown() override { Engine::reset(); }

    // One frame of 20 ms: exactly one fixed step, then contacts.
    void step() {
        clock->advance(20);
        Engine::instance().frame();
    }
    Collider2D* tile(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Node* n = Node::create(name, parent);
        n->setLocalPosition({at.x, at.y, 0});
        auto* c = n->addComponent<Collider2D>();
        c->shape = Collider2D::Shape::Polygon;
        c->points = kSquare;
        n->addComponent<Recorder>();
        return c;
    }
    Collider2D* makeProbe(Vec2 at, float radius = 0.1f) {
        Node* n = Node::create("Mouse");
        n->setLocalPosition({at.x, at.y, -2});
        auto* c = n->addComponent<Collider2D>();
        c->radius = radius;
        c->isProbe = true;
        return c;
    }
    void moveProbe(Collider2D* p, Vec2 to) {
        p->node()->setLocalPosition({to.x, to.y, -2});
        step();
    }
    std::vector<std::string> entries() { // probe-side entries only
        std::vector<std::string> out;
        for (const auto& s : log)
            if (s.rfind("Mouse:", 0) == 0) out.push_back(s.substr(6));
        return out;
    }
    using Names = std::vector<std::string>;

    std::shared_ptr<ManualClock> clock;
    std::vector<std::string> log;
};

} // namespace

TEST_F(TriggerTest, AFastStrokeReportsEveryTileItCrossesInOrder) {
    for (int i = 0; i < 3; ++i) tile(name("T", i), {float(i), 0});
    Collider2D* probe = makeProbe({-2, 0});
    probe->node()->addComponent<Recorder>();
    step();
    EXPECT_TRUE(entries().empty());
    moveProbe(probe, {4, 0}); // one frame, three tiles
    EXPECT_EQ(entries(), (Names{"T0", "T1", "T2"}));
    log.clear();
    moveProbe(probe, {-2, 0.2f}); // and back again
    EXPECT_EQ(entries(), (Names{"T2", "T1", "T0"}));
}

TEST_F(TriggerTest, ATileIsReportedOncePerEntry) {
    for (int i = 0; i < 2; ++i) tile(name("T", i), {float(i), 0});
    Collider2D* probe = makeProbe({0, 0});
    probe->node()->addComponent<Recorder>();
    step();
    EXPECT_EQ(entries(), (Names{"T0"})); // the first step tests where the probe stands
    moveProbe(probe, {0.1f, 0});
    moveProbe(probe, {0.2f, 0.1f});
    step();
    EXPECT_EQ(entries(), (Names{"T0"}));
    moveProbe(probe, {1, 0});
    EXPECT_EQ(entries(), (Names{"T0", "T1"})); // T0 was already entered
    moveProbe(probe, {0, 0});
    EXPECT_EQ(entries(), (Names{"T0", "T1", "T0"})); // left and came back
}

TEST_F(TriggerTest, BreakSweepTestsOnlyTheNewPosition) {
    for (int i = 0; i < 3; ++i) tile(name("T", i), {float(i), 0});
    Collider2D* probe = makeProbe({-1000, 0});
    probe->node()->addComponent<Recorder>();
    step();
    // A new press far from the parked probe: the path in between is not a stroke.
    probe->breakSweep();
    moveProbe(probe, {2, 0});
    EXPECT_EQ(entries(), (Names{"T2"}));
    moveProbe(probe, {0, 0}); // sweeping again from here
    EXPECT_EQ(entries(), (Names{"T2", "T1", "T0"}));
}

TEST_F(TriggerTest, BothNodesHearOfTheEntryProbeFirst) {
    tile("T0", {0, 0});
    Collider2D* probe = makeProbe({-2, 0});
    probe->node()->addComponent<Recorder>();
    step();
    moveProbe(probe, {0, 0});
    EXPECT_EQ(log, (Names{"Mouse:T0", "T0:Mouse"}));
}

TEST_F(TriggerTest, ShapesFollowRotationAndMirroring) {
    Node* parent = Node::create("Field");
    parent->setLocalScale({-2, 1, 1}); // a mirrored field
    Collider2D* tri = tile("Tri", {1, 0}, parent);
    tri->points = {{0, 0}, {1, 0}, {0, 1}};
    // Mirrored and doubled: world corners (-2,0), (-4,0), (-2,1).
    EXPECT_TRUE(tri->OverlapPoint({-2.5f, 0.2f}));
    EXPECT_FALSE(tri->OverlapPoint({-1.5f, 0.2f}));
    std::vector<Vec2> w = tri->worldPolygon();
    float area = 0;
    for (size_t i = 0; i < w.size(); ++i) area += w[i].x * w[(i + 1) % w.size()].y - w[(i + 1) % w.size()].x * w[i].y;
    EXPECT_GT(area, 0); // still counter-clockwise

    Collider2D* diamond = tile("Diamond", {5, 0});
    diamond->node()->setLocalRotation(45);
    EXPECT_TRUE(diamond->OverlapPoint({5, 0.7f}));
    EXPECT_FALSE(diamond->OverlapPoint({5.45f, 0.45f})); // inside the unrotated square only

    Collider2D* round = Node::create("Round")->addComponent<Collider2D>();
    round->radius = 0.5f;
    round->offset = {1, 0};
    round->node()->setLocalScale({-3, 2, 1});
    EXPECT_FLOAT_EQ(round->worldRadius(), 1.5f);
    EXPECT_NEAR(round->worldCenter().x, -3, 1e-5f);

    // A stroke past the diamond's corner region misses it; one through it does not.
    Collider2D* probe = makeProbe({4, 0.62f}, 0.01f);
    probe->node()->addComponent<Recorder>();
    step();
    moveProbe(probe, {4.4f, 0.62f});
    EXPECT_TRUE(entries().empty());
    moveProbe(probe, {6, 0.62f});
    EXPECT_EQ(entries(), (Names{"Diamond"}));
}

TEST_F(TriggerTest, EveryShapePairSweeps) {
    struct Case {
        const char* name;
        bool probeIsPolygon, tileIsCircle;
    };
    const Case cases[] = {
        {"circle probe, polygon tile", false, false},
        {"circle probe, circle tile", false, true},
        {"polygon probe, polygon tile", true, false},
        {"polygon probe, circle tile", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::reset();
        log.clear();
        Engine::instance().frame();
        for (int i = 0; i < 3; ++i) {
            Collider2D* t = tile(name("T", i), {float(i) * 2, 0});
            if (c.tileIsCircle) {
                t->shape = Collider2D::Shape::Circle;
                t->radius = 0.5f;
            }
        }
        Collider2D* probe = makeProbe({-2, 0.45f});
        if (c.probeIsPolygon) {
            probe->shape = Collider2D::Shape::Polygon;
            probe->points = {{-0.05f, -0.05f}, {0.05f, -0.05f}, {0.05f, 0.05f}, {-0.05f, 0.05f}};
        }
        probe->node()->addComponent<Recorder>();
        step();
        moveProbe(probe, {6, 0.45f}); // grazes the circles' tops, crosses the squares
        EXPECT_EQ(entries(), (Names{"T0", "T1", "T2"}));
        log.clear();
        moveProbe(probe, {6, 1.2f});
        moveProbe(probe, {-2, 1.2f}); // well clear of everything
        EXPECT_TRUE(entries().empty());
    }
}

TEST_F(TriggerTest, InactiveCollidersAreIgnoredAndReportAgainWhenBack) {
    Collider2D* t0 = tile("T0", {0, 0});
    Collider2D* probe = makeProbe({0, 0});
    probe->node()->addComponent<Recorder>();
    t0->node()->setActive(false);
    step();
    EXPECT_TRUE(entries().empty());
    t0->node()->setActive(true);
    step();
    EXPECT_EQ(entries(), (Names{"T0"}));
    probe->enabled = false;
    step();
    probe->enabled = true;
    step();
    EXPECT_EQ(entries(), (Names{"T0", "T0"}));
}

TEST_F(TriggerTest, ACallbackMayDestroyWhatItTouches) {
    for (int i = 0; i < 3; ++i) tile(name("T", i), {float(i), 0});
    Collider2D* probe = makeProbe({-2, 0});
    probe->node()->addComponent<Recorder>()->destroyOther = true;
    step();
    moveProbe(probe, {4, 0});
    EXPECT_EQ(log, (Names{"Mouse:T0", "Mouse:T1", "Mouse:T2"}));
    EXPECT_EQ(Collider2D::all().size(), 1u);
    moveProbe(probe, {-2, 0});
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TriggerTest, AFullBoardOfTilesStaysFast) {
    // The largest boards: 720 tiles under a scaled field.
    Node* field = Node::create("Field");
    field->setLocalScale({0.25f, 0.25f, 1});
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 30; ++c) tile(name("R", r, "C", c), {float(c), float(r)}, field);
    Collider2D* probe = makeProbe({-5, 5 * 0.25f}, 0.02f);
    probe->node()->addComponent<Recorder>();
    step();
    moveProbe(probe, {10, 5 * 0.25f}); // across the whole of row 5 in one step
    Names expected;
    for (int c = 0; c < 30; ++c) expected.push_back(name("R5C", c));
    EXPECT_EQ(entries(), expected);

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) moveProbe(probe, {float(i % 30) * 0.25f, float(i % 24) * 0.25f});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0) << "one second of contact steps took " << seconds << " s";
}

// The probe follows every point recorded between two contact steps, so where the steps
// fall makes no difference: a stroke round a corner enters the corner, and a path that
// leaves a tile and comes back within one step enters it twice.
TEST_F(TriggerTest, APathBetweenTwoStepsIsFollowedPointByPoint) {
    const std::vector<Vec2> corners{{0, 1.1f}, {0, 2.2f}, {1.1f, 2.2f}, {1.1f, 1.1f}, {2.2f, 1.1f}};
    const Names expected{"T10", "T20", "T21", "T11", "T12"};
    // The same path cut into 1..4 pieces per leg, with a contact step after every k points.
    for (int perLeg = 1; perLeg <= 4; ++perLeg)
        for (int perStep = 1; perStep <= 5; ++perStep) {
            SCOPED_TRACE(std::to_string(perLeg) + " points a leg, a step every " + std::to_string(perStep));
            Engine::reset();
            log.clear();
            Engine::instance().frame();
            // A 3 x 3 board; T<row><column>.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) tile(name("T", r, "", c), {float(c) * 1.1f, float(r) * 1.1f});
            Collider2D* probe = makeProbe(corners[0], 0.02f);
            probe->node()->addComponent<Recorder>();
            step();
            int sinceStep = 0;
            for (size_t k = 1; k < corners.size(); ++k)
                for (int s = 1; s <= perLeg; ++s) {
                    Vec2 p = corners[k - 1] + (corners[k] - corners[k - 1]) * (float(s) / float(perLeg));
                    probe->node()->setLocalPosition({p.x, p.y, -2});
                    probe->recordPathPoint();
                    if (++sinceStep == perStep) {
                        step();
                        sinceStep = 0;
                    }
                }
            step();
            EXPECT_EQ(entries(), expected);
        }

    // Out and back in within one step; then a break forgets the points recorded before it.
    Engine::reset();
    log.clear();
    Engine::instance().frame();
    tile("T", {0, 0});
    Collider2D* probe = makeProbe({0, 0}, 0.02f);
    probe->node()->addComponent<Recorder>();
    step();
    for (Vec2 p : {Vec2{2, 0}, Vec2{0, 0.1f}, Vec2{2, 0.2f}}) {
        probe->node()->setLocalPosition({p.x, p.y, -2});
        probe->recordPathPoint();
    }
    step();
    EXPECT_EQ(entries(), (Names{"T", "T"}));
    probe->node()->setLocalPosition({0, 0.3f, -2});
    probe->recordPathPoint();
    probe->breakSweep();
    probe->node()->setLocalPosition({2, 0.3f, -2});
    step();
    EXPECT_EQ(entries(), (Names{"T", "T"})) << "the path before the break is not swept";
}
