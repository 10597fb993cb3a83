// Colliders coming and going in numbers: a board of tiles is built and freed at once, in
// any order, while the pointer probe stands on some of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"

using namespace platform;

namespace {

int g_entries = 0;

struct Counter : Component {
    void onTriggerEnter(Collider2D&) override { ++g_entries; }
};

class ColliderRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        g_entries = 0;
        Engine::instance().frame();
    }
    void TearDown() override { Engine::reset(); }
    void step() {
        clock->advance(20);
        Engine::instance().frame();
    }
    static Collider2D* Square(const std::string& name, Vec2 at) {
        Node* n = Node::create(name);
        n->setLocalPosition({at.x, at.y, 0});
        auto* c = n->addComponent<Collider2D>();
        c->shape = Collider2D::Shape::Polygon;
        c->points = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}};
        return c;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (Collider2D* c : Collider2D::all()) out.push_back(c->node()->name());
        return out;
    }
    std::shared_ptr<ManualClock> clock;
};

} // namespace

TEST_F(ColliderRegistration, RemovalsInAnyOrderKeepTheRestInCreationOrder) {
    std::vector<Collider2D*> tiles;
    for (int i = 0; i < 8; ++i) tiles.push_back(Square("T" + std::to_string(i), {static_cast<float>(i), 0}));
    Node* mouse = Node::create("Mouse");
    mouse->setLocalPosition({5, 0, -1});
    auto* probe = mouse->addComponent<Collider2D>();
    probe->radius = 0.05f;
    probe->isProbe = true;
    mouse->addComponent<Counter>();
    step();
    ASSERT_EQ(probe->overlapping().size(), 1u);
    EXPECT_EQ(g_entries, 1);

    // Freed out of order, one of them under the probe, one deleted without being destroyed.
    for (int i : {5, 1, 7, 6}) tiles[static_cast<size_t>(i)]->node()->destroy();
    tiles[2]->node()->detach().reset();
    EXPECT_TRUE(probe->overlapping().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"T0", "T3", "T4", "Mouse"}));
    step();

    // A new tile where the freed one stood is a new entry for the probe.
    Square("T5again", {5, 0});
    step();
    EXPECT_EQ(g_entries, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"T0", "T3", "T4", "Mouse", "T5again"}));
}
