#pragma once
// Writing a looked-up or literal text into a canvas text field or button and making it
// fit: a field shrinks its text only when the text would overflow its box, and a button
// with an icon beside its label has both re-centred as a group. Screens call these each
// time they open, so a language change shows on the next opening.
#include <string>

namespace platform {
class Button;
class Text;
}

namespace TextFit {

// A non-empty textCode wins (looked up in the current language); otherwise `text` is shown.
void SetAndArrangeText(platform::Text* field, const std::string& textCode, const std::string& text, bool multiline);
void SetAndArrangeMultilineText(platform::Text* field, const std::string& textCode, const std::string& text);
void SetAndArrangeButtonWithText(platform::Button* button, const std::string& textCode, const std::string& text);
void SetAndArrangeButtonWithTextAndIcon(platform::Button* button, const std::string& textCode,
                                        const std::string& text);

// Best fit is switched on only when the text needs more than the box at its set size.
void RearrangeText(platform::Text* field, bool multiline);
void RearrangeTextInButton(platform::Button* button);
void RearrangeIconAndTextInButton(platform::Button* button);

// A one-line text the player chose (a level name, in reading order) is drawn in display
// order, shrinks down to `smallest` of its size and, when it still does not fit, is cut
// with an ellipsis instead of running out of its field.
void SetAndShortenText(platform::Text* field, const std::string& text, float smallest = 0.7f);

// The first text field in the button and below it (the label).
platform::Text* ButtonLabel(const platform::Button* button);

} // namespace TextFit
