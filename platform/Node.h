#pragma once
// Scene nodes: a tree of named objects with a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Component;

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A new root-level node in the scene (owned by the engine's scene root).
    static Node* create(std::string name, Node* parent = nullptr);

    const std::string& name() const { return p_name; }
    void setName(std::string name) { p_name = std::move(name); }

    // --- hierarchy -------------------------------------------------------
    Node* parent() const { return p_parent; }
    // Moves this node under `parent` (or the scene root when null) as its last child.
    // With worldPositionStays the world position, scale and rotation are kept.
    void setParent(Node* parent, bool worldPositionStays = false);
    Node* addChild(std::unique_ptr<Node> child);
    Node* createChild(std::string name);
    std::unique_ptr<Node> detach();
    int childCount() const { return static_cast<int>(p_children.size()); }
    Node* child(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return p_children; }
    // Direct child by name, or a path "a/b/c" of names.
    Node* find(std::string_view path) const;
    // First node of this name anywhere below (depth first).
    Node* findDeep(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isDescendantOf(const Node* ancestor) const;

    // --- activity and lifetime -------------------------------------------
    bool activeSelf() const { return p_active; }
    bool activeInHierarchy() const;
    void setActive(bool active) {
        if (p_active == active) return;
        p_active = active;
        ++s_hierarchyGeneration;
    }
    // Destroys the node, its children and all their components at the end of the
    // current frame; it is detached at once and reports destroyed() from now on.
    void destroy();
    bool destroyed() const { return p_destroyed; }
    bool dontDestroyOnLoad = false;

    // --- transform ---------------------------------------------------------
    Vec3 localPosition() const { return p_localPosition; }
    void setLocalPosition(Vec3 p) { p_localPosition = p; }
    Vec3 localScale() const { return p_localScale; }
    void setLocalScale(Vec3 s) { p_localScale = s; }
    // Rotation about the axis perpendicular to the screen, in degrees.
    float localRotation() const { return p_localRotation; }
    void setLocalRotation(float degrees) { p_localRotation = degrees; }
    Affine localMatrix() const;
    Affine worldMatrix() const;
    Vec3 position() const; // world
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

    // --- components --------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : p_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : p_children) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (const auto& c : p_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : p_children)
            if (includeInactive || ch->activeSelf()) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->p_parent)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return p_components; }
    // Whether a component of this draw role (Component::DrawRole) is on the node.
    bool hasDrawRole(std::uint8_t role) const { return (p_drawRoles >> role) & 1u; }

private:
    void attach(std::unique_ptr<Component> c);
    void markDestroyed();

    std::string p_name;
    Node* p_parent = nullptr;
    std::vector<std::unique_ptr<Node>> p_children;
    std::vector<std::unique_ptr<Component>> p_components;
    bool p_active = true;
    bool p_destroyed = false;
    std::uint8_t p_drawRoles = 0; // bit per Component::DrawRole of the components attached
    // activeInHierarchy is asked for every component every frame; the answer is kept until
    // any node is shown, hidden or moved to another parent.
    static inline std::uint64_t s_hierarchyGeneration = 1;
    mutable std::uint64_t p_chainGeneration = 0;
    mutable bool p_chainActive = false;
    bool chainActive() const;
    Vec3 p_localPosition{0, 0, 0};
    Vec3 p_localScale{1, 1, 1};
    float p_localRotation = 0;
};

} // namespace platform
