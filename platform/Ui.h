#pragma once
// The interface canvas: a screen-space overlay with a reference resolution of 1080 x 1920
// (portrait), scaled by screen height. Interface nodes carry a RectTransform; their world
// position (Node::position()) is in SCREEN PIXELS (origin lower-left), their sizes and
// anchored positions in CANVAS UNITS. screenSizeRatio = screen height / canvas height.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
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
    static const std::vector<Canvas*>& all(); // in sortingOrder, then creation order
};

// Unity-style rectangle layout. The node's localPosition is derived from the anchors, the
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
    void applyLayout();
};

// Makes everything below a node translucent and/or not interactive.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the children of its node to its rectangle (scroll views).
class RectMask2D : public Component {};

// Base of drawable interface elements.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true; // receives presses
    RectTransform* rectTransform() const;
    // Colour including the alpha of the CanvasGroups above.
    Color effectiveColor() const;
};

// A sprite stretched over the rectangle. With `sliced`, the sprite is rebuilt as a rounded
// rectangle of the element's size (cornerRadius in canvas units), so corners never stretch.
class Image : public Graphic {
public:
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
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 40; // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool multiline = true; // wrap at the rectangle's width; '\n' always breaks
    bool bestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    float lineSpacing = 1;

    // The font size actually used (best fit applied), canvas units.
    int resolvedFontSize() const;
    // Lines after wrapping at the resolved size.
    std::vector<std::string> lines() const;
    // Size the text would need, in canvas units, at fontSize (no wrapping for the width).
    float preferredWidth() const;
    float preferredHeight() const; // wrapped at the current width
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

private:
    friend class EventSystem;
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

private:
    float p_value = 0;
};

// One-line text entry. It takes the front end's text input while it holds the selection.
class InputField : public Component {
public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0; // 0: no limit (counted in UTF-8 code points)
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return p_text; }
    void setText(const std::string& t); // applies the limit, notifies
    bool isFocused() const;
    void activate();   // take the selection
    void deactivate(); // give it up (ends the edit)
    void update() override;

private:
    std::string p_text;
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

    // 0 = bottom, 1 = top.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void stopMovement();
    void update() override;

private:
    friend class EventSystem;
    bool p_dragging = false;
    float p_velocity = 0;
    float p_lastPointerY = 0;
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
    Node* raycast(Vec2 screen) const;
    // True when the pointer is over an interface element that takes presses.
    bool IsPointerOverGameObject() const;

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    Node* p_selected = nullptr;
    Node* p_pressTarget = nullptr;
    ScrollRect* p_dragScroll = nullptr;
    Vec2 p_pressPos;
};

} // namespace platform
