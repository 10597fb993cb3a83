#pragma once
// Reads what a player sees from the layout records: every visible button, text and card
// below some screens, as screen rectangles, and tells which leave the screen, overlap one
// another or run out of their own field.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Node;
}

namespace LayoutCheck {

struct Item {
    std::string path; // node names from the root, for messages
    std::string kind; // "button", "text", "card"
    platform::Rect rect; // screen pixels
    const platform::Node* node = nullptr;
    // Must stay on the screen but may lie over others: a clear press area spread over a
    // row, a title's mirror image drawn against the title.
    bool overlayOnly = false;
};

// Visible items below the roots (active, not faded out). Texts give the rectangle their
// lines cover, not their box.
std::vector<Item> Collect(const std::vector<const platform::Node*>& roots);

struct Options {
    bool checkVertical = true; // off for scrolled content (the map), which may run past the top
    float tolerance = 1.0f;    // pixels
};

// One line per fault; empty when the screens fit.
std::vector<std::string> Faults(const std::vector<Item>& items, int screenWidth, int screenHeight,
                                const Options& options = {});

} // namespace LayoutCheck
