#pragma once
// Named node templates ("TileSquare", "Star", ...): the stand-in for loading a prefab by name.
#include <functional>
#include <string>

namespace platform {

class Node;

class Templates {
public:
    // A builder fills the given fresh node (named after the template) with children and components.
    using Builder = std::function<void(Node& root)>;
    static void add(const std::string& name, Builder builder);
    static bool has(const std::string& name);
    // Builds a new node tree from the template under `parent` (the scene root when null).
    // Unknown names log an error and return nullptr.
    static Node* instantiate(const std::string& name, Node* parent = nullptr);
};

} // namespace platform
