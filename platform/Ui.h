#pragma once
// The interface canvas: a screen-space overlay with a reference resolution of 1080 x 1920
// (portrait), scaled by screen height. Interface nodes carry a RectTransform; their world
// position (Node::position()) is in SCREEN PIXELS (origin lower-left), their sizes and
// anchored positions in CANVAS UNITS. screenSizeRatio = screen height / canvas height.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
public:
    Canvas() : Component(DrawRole::Canvas) {}
    // The portrait canvas every layout is drawn for.
    static constexpr Vec2 REFERENCE_RESOLUTION{1080, 1920};
    Vec2 referenceResolution = REFERENCE_RESOLUTION;
    int sortingOrder = 0; // canvases draw in this order, above the scene

    // Screen height / reference height.
    float screenSizeRatio() const;
    // The canvas size in canvas units (its height is the reference height; its width
    // follows the screen's aspect ratio).
    Vec2 size() const;
    // Places the canvas node (scale = ratio, origin at the screen's lower-left corner)
    // and lays out every RectTransform below it. Called before drawing and hit testing;
    // cheap when nothing changed.
    void layout();

    void awake() override;
    void onDestroy() override;
    ~Canvas() override;
    static const std::vector<Canvas*>& all(); // in sortingOrder, then creation order
    // A canvas with no canvas above it. Nested canvases are laid out and hit-tested as part
    // of the root canvas they sit in.
    bool isRootCanvas() const;
    // The root canvas's rectangle in its own units: (0, 0, size().x, size().y).
    Rect rect() const;

private:
    friend class RectTransform;
    void place(); // the canvas node itself: origin at the screen's lower-left, scale = ratio
};

// Anchor-based rectangle layout. The node's localPosition is derived from the anchors, the
// anchored position and the parent's rectangle at layout time, so set these, not the
// node's position (or use setPosition, which converts).
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // pivot offset from the anchor reference point, canvas units
    Vec2 sizeDelta{100, 100}; // size minus the anchors' span, canvas units

    // Size in canvas units (the parent's span between the anchors plus sizeDelta).
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Local rectangle relative to the pivot, canvas units.
    Rect rect() const;
    // Screen position of the pivot, in pixels.
    Vec2 position() const;
    // Moves the element so its pivot is at `screen` (adjusts anchoredPosition).
    void setPosition(Vec2 screen);
    // Axis-aligned screen rectangle covered by the element (pixels, lower-left origin).
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screen) const;
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void setSize(Vec2 size);
    // Stretch to fill the parent (anchors 0..1, sizeDelta 0, anchoredPosition 0).
    void fillParent();

    RectTransform* parentRect() const;
    Canvas* canvas() const;
    // Recomputes the node's localPosition from the layout (done by Canvas::layout for
    // the whole tree; exposed for code that reads a position right after changing one).
    // A node moved directly (Node::setLocalPosition / setPosition) since the last layout
    // keeps where it was put: the move is taken over into anchoredPosition.
    void applyLayout();
    // Lays out this element's ancestors and then this element, so reads are current.
    void applyLayoutChain();
    // The parent's rectangle in the parent's local units (canvas rectangle for children of
    // a canvas; an empty rectangle at the parent's origin when the parent has no layout).
    Rect parentRectLocal() const;
    // rect() and applyLayout() for a known parent rectangle (tree walks pass it down).
    Rect rectWithin(Rect parentRect) const;
    void applyLayoutWithin(Rect parentRect);

private:
    bool isCanvasRoot() const;
    bool p_applied = false;
    Vec2 p_appliedLocal;
    Vec2 p_appliedAnchored;
    const Node* p_appliedParent = nullptr; // compared only, never followed
};

// Makes everything below a node translucent and/or not interactive.
class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(DrawRole::Group) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of the enabled groups on `node` and above it.
    static float alphaAt(const Node* node);
    static bool interactableAt(const Node* node);
    static bool blocksRaycastsAt(const Node* node);
};

// Keeps a group laid out for a fixed design size inside its parent's rectangle: when the
// parent is narrower (or, unless fillHeight, lower) than the design plus the margins, the
// group is scaled down as a whole, never cropped. With fillHeight the group's own height
// grows by the inverse of that scale, so it still spans the parent from top to bottom and
// what is anchored to its top and bottom follows the screen's edges. Applied in every
// layout pass, so a resized screen is fitted again at once. The node's scale is the fit's:
// animate a child, not this node.
class ScaleToFit : public Component {
public:
    Vec2 designSize = Canvas::REFERENCE_RESOLUTION; // canvas units, at scale 1
    Vec2 margin{0, 0};           // kept free on each side, parent units
    bool fillHeight = false;
    bool fillWidth = false; // the same along the other side (a bar's row of buttons)
    // The width the scale is worked out for (0: the design width). Small pieces laid out
    // beside a column give the column's width, so they shrink with it.
    float referenceWidth = 0;
    float maxScale = 1;
    // The scale of the last fit.
    float scale() const { return p_scale; }
    // Sets the rectangle's size and the node's scale for a parent rectangle.
    void fitWithin(RectTransform& rt, Rect parent);

private:
    float p_scale = 1;
};

// Clips the children of its node to its rectangle (scroll views).
class RectMask2D : public Component {
public:
    RectMask2D() : Component(DrawRole::RectMask) {}
};

// Base of drawable interface elements.
class Graphic : public Component {
public:
    explicit Graphic(DrawRole role = DrawRole::None) : Component(role) {}
    Color color = Color::white();
    bool raycastTarget = true; // receives presses
    // State tint set by a Button that targets this graphic (normal / pressed / disabled);
    // kept apart from `color` so game code can recolour a button without fighting the tint.
    Color tintColor = Color::white();
    RectTransform* rectTransform() const;
    // Colour including the button tint and the alpha of the CanvasGroups above.
    Color effectiveColor() const;
    void onDestroy() override;
};

// A sprite stretched over the rectangle. With `sliced`, the sprite is rebuilt as a rounded
// rectangle of the element's size (cornerRadius in canvas units), so corners never stretch.
class Image : public Graphic {
public:
    Image() : Graphic(DrawRole::Image) {}
    SpritePtr sprite; // null: a plain rectangle
    bool sliced = false;
    float cornerRadius = 0;
    bool preserveAspect = false;
    // Radial/horizontal fill for bars: the visible part of the image, 0..1.
    enum class FillMethod { None, Horizontal, Vertical } fillMethod = FillMethod::None;
    float fillAmount = 1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text laid out in its rectangle with the installed font metrics. With bestFit the size is
// the largest whole size from resizeTextMinSize to resizeTextMaxSize at which the text fits
// (wrapping when multiline), else the minimum.
class Text : public Graphic {
public:
    Text() : Graphic(DrawRole::Text) { raycastTarget = false; }
    std::string text;
    int fontSize = 40; // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool multiline = true; // wrap at the rectangle's width; '\n' always breaks
    bool bestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    float lineSpacing = 1;
    // The text is a right-to-left script stored in display order (its sentence starts at
    // the right): lines are broken from the right end, so the top line holds the start.
    bool rightToLeftLines = false;

    // The font size actually used (best fit applied), canvas units.
    int resolvedFontSize() const;
    // Lines after wrapping at the resolved size.
    std::vector<std::string> lines() const;
    // Size the text would need, in canvas units, at fontSize (no wrapping for the width).
    float preferredWidth() const;
    float preferredHeight() const; // wrapped at the current width

    // The arranged text, for drawing: each line with the top-left corner of its box in
    // the node's local canvas units (relative to the pivot, y up) and its width.
    struct Line {
        std::string text;
        Vec2 topLeft;
        float width = 0;
    };
    std::vector<Line> arrangedLines() const;
    // Distance between the tops of two lines at the resolved size, canvas units.
    float lineAdvance() const;
    // Canvas units -> screen pixels for this text's canvas (1 outside a canvas).
    float canvasRatio() const;

private:
    // Inputs and results of the last arrangement; text is re-measured only when one changes.
    struct Cache {
        bool valid = false;
        std::string text;
        Vec2 box;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bold = false, multiline = false, bestFit = false, rightToLeft = false;
        float lineSpacing = 0, ratio = 0;
        const void* fonts = nullptr;
        int resolved = 0;
        std::vector<std::string> lines;
    };
    const Cache& arranged() const;
    Vec2 box() const;
    std::vector<std::string> wrap(int size, float width) const;
    bool fits(int size, Vec2 box) const;
    float measure(std::string_view line, int size) const;
    float lineBox(int size) const;
    float blockHeight(size_t lines, int size) const;
    mutable Cache p_cache;
};

// Click on release inside, after a press that began on it. Not clickable when not
// interactable (drawn with its disabled colour) or when a CanvasGroup above says so.
class Button : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr; // tinted: normal / pressed / disabled multipliers
    Color normalColor = Color::white();
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};
    std::vector<std::function<void()>> onClick;

    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void removeAllListeners() { onClick.clear(); }
    bool IsInteractable() const; // own flag and every CanvasGroup above
    // What a click does (used by the event system and by automation).
    void click();
    bool isPressed() const { return p_pressed; }
    Graphic* graphic() const; // targetGraphic, else the Graphic on the button's own node
    void update() override;   // keeps the target's tint in step with the state
    void onDestroy() override;

private:
    friend class EventSystem;
    void applyTint();
    bool p_pressed = false;
};

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    RectTransform* fillRect = nullptr;   // stretched from the left to the value
    RectTransform* handleRect = nullptr; // placed at the value
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return p_value; }
    void setValue(float v);                    // clamps, rounds when wholeNumbers, notifies on change
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setFromScreenX(float screenX);        // pointer drag on the slider's rectangle
    bool IsInteractable() const;               // own flag and every CanvasGroup above
    // Moves fillRect's right edge and handleRect's anchors to the value.
    void updateVisuals();
    void onDestroy() override;

private:
    float p_value = 0;
};

// One-line text entry. It takes the front end's text input while it holds the selection.
class InputField : public Component {
public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0; // 0: no limit (counted in UTF-8 code points)
    // Text this accepts is taken whole past the limit (a pasted code, say).
    std::function<bool(const std::string&)> beyondLimit;
    bool interactable = true;
    // Taking the selection selects the whole text, so that typing replaces a suggested
    // value and a backspace clears it; `selectionHighlight` (optional) is shown behind the
    // text while it is selected, as wide as the text.
    bool selectAllOnFocus = false;
    Image* selectionHighlight = nullptr;
    // How the typed text is drawn (a right-to-left script turned into display order); the
    // text itself stays as typed. Empty: drawn as it is.
    std::function<std::string(const std::string&)> displayText;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return p_text; }
    void setText(const std::string& t); // applies the limit, notifies
    bool isFocused() const;
    bool isAllSelected() const { return p_allSelected; }
    void activate();   // take the selection
    void deactivate(); // give it up (ends the edit)
    bool IsInteractable() const; // own flag and every CanvasGroup above
    void update() override;
    void onDestroy() override;

private:
    friend class EventSystem;
    void setFocused(bool focused);
    void refreshDisplay();
    std::string p_text;
    bool p_focused = false;
    bool p_allSelected = false;
};

// Vertical scroll container: dragging inside its rectangle moves `content` up and down,
// with inertia and an elastic stop at both ends.
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    std::vector<std::function<void(Vec2)>> onValueChanged;

    float elasticity = 0.1f; // seconds to settle back after being pulled past an end

    // 0 = bottom, 1 = top.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void stopMovement();
    bool isDragging() const { return p_dragging; }
    float velocity() const { return p_velocity; } // canvas units per second, + = content up
    void update() override;
    void onDestroy() override;

private:
    friend class EventSystem;
    void beginDrag(float pointerY);
    void drag(float pointerY);
    void endDrag();
    // How far the content must move (content's parent units) to sit inside the view.
    float boundsOffset() const;
    float viewHeight() const;
    float pixelsToContentUnits() const;
    void moveContent(float dy);
    bool p_dragging = false;
    float p_velocity = 0;
    float p_lastPointerY = 0;
    float p_pointerStartY = 0;
    float p_contentStartY = 0;
    float p_prevContentY = 0;
    bool p_havePrev = false;
};

// Sends presses to the topmost active interface element under the pointer and knows which
// control holds the selection. Runs its per-frame step before the game's input handlers
// read the pointer (it is created first).
class EventSystem : public Component {
public:
    static EventSystem* current();
    Node* currentSelectedGameObject() const { return p_selected; }
    void SetSelectedGameObject(Node* node);
    // The topmost raycast target under a screen point (null when the point is over the scene).
    // Lays the canvases out first; a caller asking about many points in one frame does that
    // once itself (Canvas::layout) and passes layOut = false.
    Node* raycast(Vec2 screen, bool layOut = true) const;
    // True when the pointer is over an interface element that takes presses.
    bool IsPointerOverGameObject() const;

    // Pointer travel (pixels) after which a press inside a scroll view becomes a scroll.
    float dragThreshold = 10;
    // The node that received the current press (null when none or over the scene).
    Node* pressTarget() const { return p_pressTarget; }

    // Keyboard and controller use of menus: Tab, Down and Right move the focus to the next
    // button that can be pressed where it is shown (not covered by a popup), in reading
    // order; BackTab, Up and Left to the one before; Enter or Space press it. A pointer
    // press drops the focus. Keys go to a text field instead while one is being edited.
    Button* keyboardFocus() const { return p_keyFocus; }
    void setKeyboardFocus(Button* button);
    // The buttons the focus visits, in order.
    std::vector<Button*> focusableButtons() const;
    // Set while the arrows and Space play the board instead (a level's tile cursor).
    bool boardTakesArrowKeys = false;
    // The frame drawn round the focused button (a child of it named "KeyboardFocusRing").
    Node* focusRing() const { return p_focusRing; }

    void awake() override;
    void onDestroy() override;
    ~EventSystem() override;
    void update() override;

    // Drops every reference to a component or node that is going away.
    static void forget(const Component* component);

private:
    void endPress(bool clickAllowed);
    Node* p_selected = nullptr;
    Node* p_pressTarget = nullptr;
    ScrollRect* p_dragScroll = nullptr;
    Vec2 p_pressPos;
    Button* p_pressButton = nullptr;
    ScrollRect* p_scrollCandidate = nullptr;
    Slider* p_dragSlider = nullptr;
    InputField* p_focusedField = nullptr;
    Button* p_keyFocus = nullptr;
    Node* p_focusRing = nullptr;
    bool pressableWhereShown(Button* button) const;
    void handleKeys();
    bool p_pressing = false;
};

} // namespace platform
