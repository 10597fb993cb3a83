#include "interface/TextFit.h"

#include <algorithm>
#include <vector>

#include "localisation/TextArrangement.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace TextFit {

namespace {

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

// Background and icon of an icon button: the first image, and the child named "Icon" or
// else the next image. The style's "Light" and "Shade" overlays are looks, not part of the
// icon-and-label group, so they are passed over.
void backgroundAndIcon(const platform::Button* button, platform::Image*& background, platform::Image*& icon) {
    background = nullptr;
    icon = nullptr;
    std::vector<platform::Image*> images;
    button->node()->getComponentsInChildren<platform::Image>(images);
    for (platform::Image* img : images) {
        const std::string& name = img->node()->name();
        if (name == "Light" || name == "Shade") continue;
        if (!background) {
            background = img;
        } else if (name == "Icon") {
            icon = img;
            return;
        } else if (!icon) {
            icon = img;
        }
    }
}

} // namespace

platform::Text* ButtonLabel(const platform::Button* button) {
    if (!button || !button->node()) return nullptr;
    return button->node()->getComponentInChildren<platform::Text>();
}

void RearrangeText(platform::Text* field, bool multiline) {
    if (!field) return;
    field->bestFit = false;
    field->multiline = multiline;
    field->rightToLeftLines = TextArrangement::HasRightToLeft(field->text);
    platform::RectTransform* rt = rectOf(field);
    if (!rt) return;
    const float s = field->node()->localScale().x;
    const platform::Vec2 box = rt->size();
    const bool overflow = TextArrangement::NeedsBestFit(multiline, s, box.x, box.y, multiline ? 0 : field->preferredWidth(),
                                                        multiline ? field->preferredHeight() : 0);
    if (overflow) {
        // Shrink only: never grow past the size the layout set.
        field->resizeTextMaxSize = field->fontSize;
        field->resizeTextMinSize = std::min(field->resizeTextMinSize, field->fontSize);
        field->bestFit = true;
    }
}

void SetAndArrangeText(platform::Text* field, const std::string& textCode, const std::string& text, bool multiline) {
    if (!field) return;
    field->text = TextArrangement::ResolveText(textCode, text);
    RearrangeText(field, multiline);
}

void SetAndShortenText(platform::Text* field, const std::string& text, float smallest) {
    if (!field) return;
    field->text = TextArrangement::ForDisplay(text);
    field->multiline = false;
    platform::RectTransform* rt = rectOf(field);
    if (!rt) return;
    field->resizeTextMaxSize = field->fontSize;
    field->resizeTextMinSize = std::max(1, static_cast<int>(static_cast<float>(field->fontSize) * smallest));
    field->bestFit = true;
    const float width = rt->size().x;
    auto tooWide = [&] {
        const auto lines = field->arrangedLines();
        return !lines.empty() && lines.front().width > width;
    };
    if (!tooWide()) return;
    // The longest run of whole code points that fits with the ellipsis, found by halving,
    // so a name of any length costs a handful of measurements.
    std::vector<std::size_t> ends; // byte length after each code point
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) ends.push_back(i + 1);
    auto cut = [&](std::size_t count) {
        std::string kept = text.substr(0, count ? ends[count - 1] : 0);
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        // Cut in reading order, then drawn the way the name is.
        return TextArrangement::ForDisplay(kept + "\u2026");
    };
    std::size_t lo = 0, hi = ends.size(); // a cut after lo code points fits (or lo is 0)
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        field->text = cut(mid);
        if (tooWide())
            hi = mid;
        else
            lo = mid;
    }
    field->text = cut(lo);
}

void SetAndArrangeMultilineText(platform::Text* field, const std::string& textCode, const std::string& text) {
    SetAndArrangeText(field, textCode, text, true);
}

void RearrangeTextInButton(platform::Button* button) {
    RearrangeText(ButtonLabel(button), false);
}

void SetAndArrangeButtonWithText(platform::Button* button, const std::string& textCode, const std::string& text) {
    platform::Text* label = ButtonLabel(button);
    if (!label) return;
    label->text = TextArrangement::ResolveText(textCode, text);
    RearrangeTextInButton(button);
}

void RearrangeIconAndTextInButton(platform::Button* button) {
    platform::Text* label = ButtonLabel(button);
    if (!label) return;
    label->bestFit = false;
    label->multiline = false;
    platform::Image* background = nullptr;
    platform::Image* icon = nullptr;
    backgroundAndIcon(button, background, icon);
    platform::RectTransform* bgRect = rectOf(background);
    platform::RectTransform* iconRect = rectOf(icon);
    platform::RectTransform* labelRect = rectOf(label);
    if (!bgRect || !iconRect || !labelRect) {
        // A button without an icon keeps its label centred and only fitted.
        RearrangeText(label, false);
        return;
    }
    TextArrangement::IconLabelInput in;
    in.backgroundWidth = bgRect->size().x;
    in.labelScaleX = label->node()->localScale().x;
    in.labelBoxWidth = labelRect->size().x;
    in.labelPreferredWidth = label->preferredWidth();
    in.iconBoxWidth = iconRect->size().x;
    in.iconScaleX = icon->node()->localScale().x;
    const TextArrangement::IconLabelLayout out = TextArrangement::ArrangeIconAndLabel(in);
    if (out.labelBestFit) {
        label->resizeTextMaxSize = label->fontSize;
        label->resizeTextMinSize = std::min(label->resizeTextMinSize, label->fontSize);
        label->bestFit = true;
    }
    iconRect->anchoredPosition.x = out.iconX;
    labelRect->anchoredPosition.x = out.labelX;
}

void SetAndArrangeButtonWithTextAndIcon(platform::Button* button, const std::string& textCode,
                                        const std::string& text) {
    platform::Text* label = ButtonLabel(button);
    if (!label) return;
    label->text = TextArrangement::ResolveText(textCode, text);
    RearrangeIconAndTextInButton(button);
}

} // namespace TextFit
