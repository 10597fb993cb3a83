#include "platform/backend/web/WebFrontEnd.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/FrameDamage.h"

// The JavaScript half (glint.js) as seen from here.
EM_JS(void, glint_js_set_up, (), { GlintWeb.setUp(); });
EM_JS(int, glint_js_fit, (int* out), { return GlintWeb.fit(out); });
EM_JS(void, glint_js_begin, (int w, int h, float r, float g, float b), { GlintWeb.begin(w, h, r, g, b); });
EM_JS(void, glint_js_triangles, (const float* vertices, int count), { GlintWeb.triangles(vertices, count); });
EM_JS(void, glint_js_text,
      (const char* text, int length, float x, float y, float px, int bold, float r, float g, float b, float a),
      { GlintWeb.text(UTF8ToString(text, length), x, y, px, bold, r, g, b, a); });
EM_JS(void, glint_js_clip, (float x, float y, float w, float h), { GlintWeb.clip(x, y, w, h); });
EM_JS(void, glint_js_no_clip, (), { GlintWeb.noClip(); });
EM_JS(void, glint_js_end, (), { GlintWeb.end(); });
EM_JS(int, glint_js_take_dirty, (), { return GlintWeb.takeDirty(); });
EM_JS(double, glint_js_measure, (const char* text, int length, float px, int bold),
      { return GlintWeb.measure(UTF8ToString(text, length), px, bold); });
EM_JS(double, glint_js_line_height, (), { return GlintWeb.metrics().lineHeight; });
EM_JS(void, glint_js_text_focus, (int focused), { GlintWeb.textFocus(focused); });
EM_JS(char*, glint_js_take_command, (), { return GlintWeb.takeCommand(); });
EM_JS(void, glint_js_answer, (const char* json, double waitMs), { GlintWeb.answer(UTF8ToString(json), waitMs); });
EM_JS(void, glint_js_after_frame, (), { GlintWeb.afterFrame(); });
EM_JS(int, glint_js_busy, (), { return GlintWeb.busy() ? 1 : 0; });
EM_JS(char*, glint_js_screenshot, (const char* path), {
    var error = GlintWeb.screenshot(UTF8ToString(path));
    if (!error) return 0;
    var n = lengthBytesUTF8(error) + 1;
    var p = _malloc(n);
    stringToUTF8(error, p, n);
    return p;
});
EM_JS(void, glint_js_open_url, (const char* url), { GlintWeb.openUrl(UTF8ToString(url)); });

namespace platform::web {
namespace {

static_assert(sizeof(DrawVertex) == 6 * sizeof(float), "glint.js reads vertices as x, y, r, g, b, a");

// Widths from the browser's own text shaping, cached: layout asks for the same strings
// every frame.
class CanvasFonts : public Fonts {
public:
    float measureWidth(std::string_view utf8, float px, bool bold) const override {
        if (utf8.empty() || px <= 0) return 0;
        std::string key = keyOf(utf8, px, bold);
        auto it = p_widths.find(key);
        if (it != p_widths.end()) return it->second;
        if (p_widths.size() > 20000) p_widths.clear();
        float w = static_cast<float>(glint_js_measure(utf8.data(), static_cast<int>(utf8.size()), px, bold ? 1 : 0));
        p_widths.emplace(std::move(key), w);
        if (p_perEm.size() > 20000) p_perEm.clear();
        p_perEm[anySize(utf8, bold)] = w / px;
        return w;
    }
    float lineHeight(float px) const override {
        if (p_lineRatio <= 0) p_lineRatio = static_cast<float>(glint_js_line_height());
        return px * p_lineRatio;
    }
    // A width the text at `px` does not exceed, from a measurement at this or another size,
    // without asking the page; false when it never was measured. Fitted texts are drawn at
    // sizes other than the one laid out, and widths grow with the size but for rounding.
    bool widthBound(std::string_view utf8, float px, bool bold, float& width) const {
        auto it = p_widths.find(keyOf(utf8, px, bold));
        if (it != p_widths.end()) {
            width = it->second;
            return true;
        }
        auto em = p_perEm.find(anySize(utf8, bold));
        if (em == p_perEm.end()) return false;
        width = em->second * px * 1.1f + 0.5f * static_cast<float>(utf8.size());
        return true;
    }

private:
    // Layout asks for every text's width every frame: the size goes into the key as its
    // bytes, not formatted.
    static std::string keyOf(std::string_view utf8, float px, bool bold) {
        std::string key;
        key.reserve(utf8.size() + sizeof px + 1);
        key.append(utf8);
        key.append(reinterpret_cast<const char*>(&px), sizeof px);
        key.push_back(bold ? 'b' : 'r');
        return key;
    }

    static std::string anySize(std::string_view utf8, bool bold) {
        std::string key(utf8);
        key.push_back(bold ? 'b' : 'r');
        return key;
    }

    mutable std::unordered_map<std::string, float> p_widths;
    mutable std::unordered_map<std::string, float> p_perEm; // width / px, any size
    mutable float p_lineRatio = 0;
};

const CanvasFonts* g_fonts = nullptr;

// True when a line of text cannot reach into `clip`: the canvas would still lay it out
// and look up its font only to draw nothing (the start-up screen under the fade from
// black is drawn in one-pixel strips along the screen's edges). The box is the line box
// with a margin of an em across and half an em up and down for glyphs that reach past
// their advance or the font's ascent; a text never measured is only tested up and down.
bool outside(const DrawCommand& text, const Rect& clip) {
    const float px = text.fontSize;
    const float top = text.origin.y - 0.5f * px;
    const float bottom = text.origin.y + (g_fonts ? g_fonts->lineHeight(px) : 1.5f * px) + 0.5f * px;
    // The page clips to whole pixels, up to one beyond the rectangle.
    if (bottom <= clip.y - 1 || top >= clip.yMax() + 1) return true;
    float width = 0;
    if (!g_fonts || !g_fonts->widthBound(text.text, px, text.bold, width)) return false;
    return text.origin.x + width + px <= clip.x - 1 || text.origin.x - px >= clip.xMax() + 1;
}

// Text and the editing keys wait here and reach the engine one step per frame: a frame
// sees one Backspace at most (it reads keys as pressed or not) and applies typed text
// before keys, so several edits in one frame would come out wrong.
struct Edit {
    bool isKey;
    Key key;
    std::string text;
};
std::deque<Edit>& edits() {
    static std::deque<Edit> pending;
    return pending;
}

struct FocusState {
    bool visible = true;
    bool windowFocused = true;
};
FocusState g_focus;
bool g_textFocused = false;

void applyFocus() { Engine::instance().setApplicationFocus(g_focus.visible && g_focus.windowFocused); }

void (*g_wake)() = nullptr;
void wakeLoop() {
    if (g_wake) g_wake();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    wakeLoop();
    g_focus.visible = !e->hidden;
    applyFocus();
    return EM_FALSE;
}

EM_BOOL onWindowFocus(int type, const EmscriptenFocusEvent*, void*) {
    wakeLoop();
    g_focus.windowFocused = type == EMSCRIPTEN_EVENT_FOCUS;
    applyFocus();
    return EM_FALSE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    wakeLoop();
    static const struct {
        const char* name;
        Key key;
    } keys[] = {{"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Enter", Key::Enter},
                {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},    {"Delete", Key::Delete},
                {"Home", Key::Home},      {"End", Key::End},             {"ArrowUp", Key::Up},
                {"ArrowDown", Key::Down}, {"Tab", Key::Tab},             {" ", Key::Space}};
    for (const auto& k : keys) {
        if (std::strcmp(e->key, k.name) != 0) continue;
        if (k.key != Key::Escape && (e->ctrlKey || e->metaKey || e->altKey)) return EM_FALSE;
        // Space is text while the name field is edited; the hidden box types it.
        if (k.key == Key::Space && (g_textFocused || e->repeat)) return EM_FALSE;
        if (k.key == Key::Backspace || k.key == Key::Enter) edits().push_back({true, k.key, {}});
        else Input::queueKey(k.key == Key::Tab && e->shiftKey ? Key::BackTab : k.key);
        // Menu keys (Tab, arrows, Space) move the game's focus and cursor, not the page's;
        // editing keys belong to the game's field, not to the hidden text box behind it.
        const bool menuKey = k.key == Key::Tab || k.key == Key::Up || k.key == Key::Down || k.key == Key::Space;
        return (k.key == Key::Escape || g_textFocused || menuKey) ? EM_TRUE : EM_FALSE;
    }
    return EM_FALSE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void*) {
    if (std::strcmp(e->key, " ") != 0) return EM_FALSE;
    wakeLoop();
    Input::queueKeyUp(Key::Space);
    return g_textFocused ? EM_FALSE : EM_TRUE;
}

bool overTextField(Vec2 screen) {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    Node* hit = events->raycast(screen);
    InputField* field = hit ? hit->getComponentInParent<InputField>() : nullptr;
    return field && field->isActiveAndEnabled() && field->IsInteractable();
}

bool textFieldFocused() {
    EventSystem* events = EventSystem::current();
    Node* selected = events ? events->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->getComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

bool openInBrowser(const std::string& url) {
    glint_js_open_url(url.c_str());
    return true;
}

DrawList& frameList() {
    static DrawList list;
    return list;
}

// The frame the canvas shows.
DrawList& shownList() {
    static DrawList list;
    return list;
}

// The frame as drawn: what a full-screen opaque layer hides left out.
DrawList& visibleList() {
    static DrawList list;
    return list;
}

std::vector<float>& mixBuffer() {
    static std::vector<float> buffer;
    return buffer;
}

} // namespace

void start() {
    Application::setPersistentDataPath(DATA_PATH);
    Application::setUrlOpener(&openInBrowser);
    glint_js_set_up();
    auto fonts = std::make_shared<CanvasFonts>();
    g_fonts = fonts.get();
    Fonts::install(std::move(fonts));
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowFocus);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKeyUp);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) g_focus.visible = !visibility.hidden;
    fitScreen();
}

void fitScreen() {
    int size[2] = {0, 0};
    if (glint_js_fit(size) || Screen::width() != size[0] || Screen::height() != size[1]) Screen::set(size[0], size[1]);
}

void setWake(void (*wake)()) { g_wake = wake; }

bool busy() { return glint_js_busy() != 0; }

bool present(bool always) {
    DrawList& list = frameList();
    Renderer::buildDrawList(list);
    // A puzzle mostly sits still: a frame that would draw what the canvas already shows is
    // skipped, unless the page lost the picture (resize, context loss).
    DrawList& shown = shownList();
    const bool dirty = glint_js_take_dirty() != 0;
    if (!always && !dirty && headless::sameDrawList(list, shown)) return false;
    // The new frame is kept as the one shown; the next one is built in the old one's buffers.
    std::swap(list, shown);
    const DrawList& next = shown;
    // The first frames lie under the fade from black: the whole start-up screen would be
    // drawn only to be covered.
    const DrawList& drawn = headless::dropHidden(next, visibleList()) ? visibleList() : next;
    glint_js_begin(drawn.width, drawn.height, drawn.clearColor.r, drawn.clearColor.g, drawn.clearColor.b);
    const Rect* clip = nullptr;
    for (const DrawCommand& cmd : drawn.commands) {
        switch (cmd.kind) {
        case DrawCommand::Triangles:
            if (cmd.vertices.size() >= 3)
                glint_js_triangles(reinterpret_cast<const float*>(cmd.vertices.data()),
                                   static_cast<int>(cmd.vertices.size() / 3));
            break;
        case DrawCommand::Text:
            if (!cmd.text.empty() && cmd.color.a > 0 && !(clip && outside(cmd, *clip)))
                glint_js_text(cmd.text.data(), static_cast<int>(cmd.text.size()), cmd.origin.x, cmd.origin.y,
                              cmd.fontSize, cmd.bold ? 1 : 0, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            break;
        case DrawCommand::Clip:
            clip = &cmd.clip;
            glint_js_clip(cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h);
            break;
        case DrawCommand::NoClip:
            clip = nullptr;
            glint_js_no_clip();
            break;
        }
    }
    glint_js_end();
    return true;
}

void feedInput() {
    std::deque<Edit>& pending = edits();
    if (pending.empty()) return;
    if (pending.front().isKey) {
        Input::queueKey(pending.front().key);
        pending.pop_front();
        return;
    }
    std::string text;
    while (!pending.empty() && !pending.front().isKey) {
        text += pending.front().text;
        pending.pop_front();
    }
    Input::queueText(text);
}

void syncTextFocus() {
    g_textFocused = textFieldFocused();
    glint_js_text_focus(g_textFocused ? 1 : 0);
}

std::string screenshot(const std::string& path) {
    present(true);
    char* error = glint_js_screenshot(path.c_str());
    if (!error) return {};
    std::string message(error);
    std::free(error);
    return message;
}

bool takeCommand(std::string& line) {
    char* p = glint_js_take_command();
    if (!p) return false;
    line = p;
    std::free(p);
    return true;
}

void answerCommand(const std::string& json, long long waitMs) {
    glint_js_answer(json.c_str(), static_cast<double>(waitMs));
}

void afterFrame() { glint_js_after_frame(); }

} // namespace platform::web

// Called by glint.js.
extern "C" {

// kind 0 = press, 1 = move, 2 = release; screen pixels, origin lower-left. A release
// answers whether it landed on a text field (the page then opens the keyboard).
EMSCRIPTEN_KEEPALIVE int glint_web_pointer(int kind, float x, float y) {
    using namespace platform;
    web::wakeLoop();
    const Vec2 p{x, y};
    switch (kind) {
    case 0: Input::queuePress(p); return 0;
    case 1: Input::queueMove(p); return 0;
    default: Input::queueRelease(p); return web::overTextField(p) ? 1 : 0;
    }
}

// The wheel or a trackpad over the canvas at (x, y): `pixels` the content moves, + = up.
EMSCRIPTEN_KEEPALIVE void glint_web_scroll(float x, float y, float pixels) {
    using namespace platform;
    web::wakeLoop();
    if (!Input::getMouseButton()) Input::queueMove(Vec2{x, y});
    Input::queueScroll(pixels);
}

EMSCRIPTEN_KEEPALIVE void glint_web_text(const char* utf8) {
    platform::web::wakeLoop();
    if (utf8 && *utf8) platform::web::edits().push_back({false, platform::Key::Escape, utf8});
}

// An editing key seen only as a change of the hidden text box (phone keyboards); the
// value is the engine's Key.
EMSCRIPTEN_KEEPALIVE void glint_web_key(int key) {
    platform::web::wakeLoop();
    if (key == static_cast<int>(platform::Key::Backspace) || key == static_cast<int>(platform::Key::Enter))
        platform::web::edits().push_back({true, static_cast<platform::Key>(key), {}});
}

// Mixes `frames` mono samples; the buffer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE float* glint_web_mix(int frames, int sampleRate) {
    if (frames <= 0 || frames > (1 << 16)) return nullptr;
    std::vector<float>& buffer = platform::web::mixBuffer();
    buffer.assign(static_cast<size_t>(frames), 0.0f);
    platform::Mixer::instance().mix(buffer.data(), frames, sampleRate);
    return buffer.data();
}

// Something the game must see soon happened on the page (a command, a resize, a redraw).
EMSCRIPTEN_KEEPALIVE void glint_web_wake() { platform::web::wakeLoop(); }

EMSCRIPTEN_KEEPALIVE void glint_web_audio_detached() { platform::Mixer::instance().detachDevice(); }

// The page was hidden or is being left: a phone may end it without another event.
EMSCRIPTEN_KEEPALIVE void glint_web_ending() { platform::Engine::instance().applicationEnding(); }
}
