/*
 * Maps template names to builder functions; instantiate creates a node with the template's name
 * under the parent and lets the builder fill it in place.
 */
#include "platform/Templates.h"

#include <map>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {
namespace {
std::map<std::string, Templates::Builder>& registry() {
    // Built on first use, so add works even from another file's static initialiser.
    static std::map<std::string, Templates::Builder> r;
    return r;
}
} // namespace

void Templates::add(const std::string& name, Builder builder) { registry()[name] = std::move(builder); }
bool Templates::has(const std::string& name) { return registry().count(name) > 0; }

Node* Templates::instantiate(const std::string& name, Node* parent) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Log::error("unknown template " + name);
        return nullptr;
    }
    Node* n = Node::create(name, parent);
    it->second(*n);
    return n;
}

} // namespace platform
