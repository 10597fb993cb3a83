/*
 * Keeps the scene tree: a parent owns its children and components through unique_ptr, and moving a
 * node takes that ownership out of one list and into another. World transforms are not stored but
 * worked out from local values up the parent chain. Activity is cached per node against a shared
 * generation counter, which attaching and detaching nodes advance. Destruction first marks the
 * subtree and notifies its components, then hands the detached node to the engine.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace platform {

Node::Node(std::string name) : p_name(std::move(name)) {}

Node::~Node() {
    // Children first, then our own components, newest first.
    p_children.clear();
    while (!p_components.empty()) p_components.pop_back();
}

Node* Node::create(std::string name, Node* parent) {
    Node* host = parent ? parent : Engine::instance().root();
    return host->createChild(std::move(name));
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    if (!parent) parent = Engine::instance().root();
    // A move under the node itself or one of its descendants would close the tree into a loop. An
    // unchanged parent also returns here, which keeps the sibling order.
    if (parent == p_parent || parent == this || parent->isDescendantOf(this)) return;
    // World values are read while the old parent chain is still in place; detach clears p_parent.
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    float worldRot = p_localRotation;
    for (Node* n = p_parent; n; n = n->p_parent) worldRot += n->p_localRotation;
    std::unique_ptr<Node> self = detach();
    parent->addChild(std::move(self));
    if (worldPositionStays) {
        Vec3 ps = parent->lossyScale();
        float pr = 0;
        for (Node* n = parent; n; n = n->p_parent) pr += n->p_localRotation;
        // World scale 2 under a parent scale of 4 gives a local 0.5. A zero parent scale cannot be
        // divided out, so the world value is stored instead.
        p_localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                        ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        p_localRotation = worldRot - pr;
        setPosition(worldPos);
    }
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    child->p_parent = this;
    ++s_hierarchyGeneration;
    p_children.push_back(std::move(child));
    return p_children.back().get();
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::detach() {
    if (!p_parent) return nullptr;
    auto& siblings = p_parent->p_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership is moved out first, so erase drops an empty pointer and not this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    p_parent = nullptr;
    ++s_hierarchyGeneration;
    return self;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return p_children[static_cast<size_t>(index)].get();
}

Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    // Each pass matches one path part among direct children: "a/b" looks for "a", then for "b"
    // below it. A part without a match ends the loop with null; an empty path leaves cur at this,
    // which also yields null.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : cur->p_children)
            if (c->p_name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

Node* Node::findDeep(std::string_view name) const {
    for (const auto& c : p_children) {
        if (c->p_name == name) return c.get();
        if (Node* n = c->findDeep(name)) return n;
    }
    return nullptr;
}

int Node::siblingIndex() const {
    if (!p_parent) return 0;
    const auto& s = p_parent->p_children;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!p_parent) return;
    auto& s = p_parent->p_children;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    // The index is the place in the finished list, as removal comes before insertion: moving A to
    // 1 in [A, B, C] leaves [B, C], then gives [B, A, C].
    std::unique_ptr<Node> self = std::move(s[static_cast<size_t>(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void Node::setAsLastSibling() {
    if (p_parent) setSiblingIndex(p_parent->childCount() - 1);
}
void Node::setAsFirstSibling() { setSiblingIndex(0); }

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = p_parent; n; n = n->p_parent)
        if (n == ancestor) return true;
    return false;
}

// This node and every ancestor are active (destruction aside).
bool Node::chainActive() const {
    // The cached answer holds while its generation equals the shared one. Otherwise the question
    // climbs the parents, refreshing stale ones, until it meets an inactive node, a current answer
    // or the top.
    if (p_chainGeneration != s_hierarchyGeneration) {
        p_chainActive = p_active && (!p_parent || p_parent->chainActive());
        p_chainGeneration = s_hierarchyGeneration;
    }
    return p_chainActive;
}

bool Node::activeInHierarchy() const { return !p_destroyed && chainActive(); }

void Node::markDestroyed() {
    if (p_destroyed) return;
    // Set before the callbacks run, so a destroy() on this node from within onDestroy returns at
    // once.
    p_destroyed = true;
    for (auto& c : p_components) {
        if (c->p_destroyed) continue;
        c->p_destroyed = true;
        Engine::instance().scheduler().cancelAll(c.get());
        c->onDestroy();
    }
    for (auto& ch : p_children) ch->markDestroyed();
}

void Node::destroy() {
    if (p_destroyed) return;
    // Marking comes before detaching, so onDestroy can still reach the parent. A node without a
    // parent is only marked and stays with its owner.
    markDestroyed();
    if (p_parent) Engine::instance().bury(detach());
}

Affine Node::localMatrix() const {
    return Affine::trs({p_localPosition.x, p_localPosition.y}, p_localRotation, {p_localScale.x, p_localScale.y});
}

Affine Node::worldMatrix() const {
    Affine m = localMatrix();
    for (const Node* n = p_parent; n; n = n->p_parent) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    Vec2 p = p_parent ? p_parent->worldMatrix().apply({p_localPosition.x, p_localPosition.y})
                      : Vec2{p_localPosition.x, p_localPosition.y};
    float z = p_localPosition.z;
    // Depth is kept apart from the 2D matrix: local z 2 under a parent with scale 3 and z 1
    // becomes 7, which setPosition reverses as (7 - 1) / 3 = 2.
    for (const Node* n = p_parent; n; n = n->p_parent) z = z * n->p_localScale.z + n->p_localPosition.z;
    return {p.x, p.y, z};
}

void Node::setPosition(Vec3 world) {
    if (!p_parent) {
        p_localPosition = world;
        return;
    }
    Vec2 local = p_parent->worldMatrix().inverse().apply({world.x, world.y});
    Vec3 pz = p_parent->position();
    Vec3 ps = p_parent->lossyScale();
    float z = ps.z != 0 ? (world.z - pz.z) / ps.z : world.z - pz.z;
    p_localPosition = {local.x, local.y, z};
}

Vec3 Node::lossyScale() const {
    Vec3 s = p_localScale;
    for (const Node* n = p_parent; n; n = n->p_parent) s = {s.x * n->p_localScale.x, s.y * n->p_localScale.y, s.z * n->p_localScale.z};
    return s;
}

void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->p_node = this;
    p_drawRoles |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(raw->p_drawRole));
    if (p_components.capacity() == 0) p_components.reserve(2); // same allocation size as one
    p_components.push_back(std::move(c));
    Engine::instance().registerComponent(raw);
    // Runs last, so awake can already use node() and find the component in the node's list.
    raw->awake();
}

} // namespace platform
