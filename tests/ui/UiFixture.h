/*
 * Gives each interface test a fresh scene, helpers that feed pointer input and builders for
 * elements. Input helpers queue one event and run one frame, so its effects can be checked as soon
 * as they return. The builders stack up: a button is made on an image, which is made on an
 * element, and they end up under the canvas unless a parent is given.
 */
#pragma once
// A bare interface scene: event system first, then one canvas, on a manual clock with
// estimated font metrics so sizes do not depend on font files.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace uitest {

using namespace platform;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        Screen::set(1080, 1920);
        Fonts::install(std::make_shared<EstimatedFonts>());
        events = Node::create("EventSystem")->addComponent<EventSystem>();
        canvasNode = Node::create("Canvas");
        canvas = canvasNode->addComponent<Canvas>();
        canvasNode->addComponent<RectTransform>();
        // One frame runs before the test body, so the event system and canvas have been through an
        // update by then.
        frame();
    }
    void TearDown() override {
        Engine::reset();
        Screen::set(1080, 1920);
        Fonts::install(nullptr);
    }

    void frame(int ms = 16) {
        // The clock moves first, so the frame already sees the new time.
        clock->advance(ms);
        Engine::instance().frame();
    }
    void press(Vec2 p) {
        Input::queuePress(p);
        frame();
    }
    void move(Vec2 p) {
        Input::queueMove(p);
        frame();
    }
    void release(Vec2 p) {
        Input::queueRelease(p);
        frame();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }

    // An element under `parent` (the canvas when null).
    RectTransform* element(const char* name, Vec2 size, Vec2 pos = {}, Node* parent = nullptr,
                           Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                           Vec2 pivot = {0.5f, 0.5f}) {
        Node* n = Node::create(name, parent ? parent : canvasNode);
        auto* rt = n->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        // This is the element's size only while both anchors coincide; with stretched anchors it
        // is added to the span between them.
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
    Image* image(const char* name, Vec2 size, Vec2 pos = {}, Node* parent = nullptr) {
        return element(name, size, pos, parent)->node()->addComponent<Image>();
    }
    Button* button(const char* name, Vec2 size, Vec2 pos, int& clicks, Node* parent = nullptr) {
        Image* img = image(name, size, pos, parent);
        auto* b = img->node()->addComponent<Button>();
        b->targetGraphic = img;
        // The counter is held by reference, so it must outlive the last press of the button.
        b->addListener([&clicks] { ++clicks; });
        return b;
    }

    std::shared_ptr<ManualClock> clock;
    EventSystem* events = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

inline void expectRect(const Rect& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.w, w, tol);
    EXPECT_NEAR(r.h, h, tol);
}

} // namespace uitest
