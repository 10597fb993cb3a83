/*
 * Keeps one process-wide set of hooks and answers each board query by calling the matching hook,
 * or with a fixed fallback when it is empty. Nothing is cached, so a changed value shows at the
 * next query.
 */
#include "board/BoardContext.h"

BoardContext& BoardContext::current() {
    static BoardContext context;
    return context;
}

// Replaces the whole set: a hook left empty in the argument returns to its fallback.
void BoardContext::install(BoardContext context) { current() = std::move(context); }
void BoardContext::reset() { current() = BoardContext{}; }

std::string BoardContext::GemColor() {
    const auto& hook = current().gemColor;
    return hook ? hook() : std::string();
}

float BoardContext::GeneralLightAlpha() {
    const auto& hook = current().generalLightAlpha;
    return hook ? hook() : GENERAL_LIGHT_ALPHA;
}

float BoardContext::GeneralShadowAlpha() {
    const auto& hook = current().generalShadowAlpha;
    return hook ? hook() : GENERAL_SHADOW_ALPHA;
}

float BoardContext::MarkerLightAlpha() {
    const auto& hook = current().markerLightAlpha;
    return hook ? hook() : MARKER_LIGHT_ALPHA;
}

platform::Node* BoardContext::ColorFieldsHolder() {
    const auto& hook = current().colorFieldsHolder;
    return hook ? hook() : nullptr;
}
