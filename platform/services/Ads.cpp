/*
 * Imitates an ad network inside the game. Load() marks a placement ready after a delay, Show()
 * uses that mark up and builds a full-screen card, and closeCard() takes the card away when it is
 * skipped or its time runs out. The steps share one AdsState, and results reach the registered
 * listeners through notify(). Delayed work is scheduled under the address of g_owner. Initialize()
 * has to come before Load(), and a placement must be ready before Show() can put it on screen.
 */
#include "platform/services/Ads.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "platform/services/ServiceSettings.h"

namespace platform::services {
namespace {
// An id sits in loading while its delay runs and moves to ready if the load succeeds. A non-null
// card means one is on screen, and showing then holds its placement.
struct AdsState {
    std::vector<AdsListener*> listeners;
    bool initialized = false;
    std::string gameId;
    std::set<std::string> ready;
    std::set<std::string> loading;
    bool failLoads = false;
    Node* card = nullptr;
    std::string showing;
};
AdsState& st() {
    static AdsState s;
    return s;
}
int g_owner; // scheduler owner of the stand-in's delayed work

// Walks a copy, so a listener may add or remove listeners from inside its callback. One removed
// during the round is still called in it, and so must stay alive until the round ends.
template <class F>
void notify(F f) {
    auto copy = st().listeners;
    for (AdsListener* l : copy) f(l);
}

// The card and showing are cleared before listeners are told, so a listener can call Show() from
// OnAdsDidFinish without being turned away as a second card. With no card up, nothing happens and
// no one is told.
void closeCard(ShowResult result) {
    AdsState& s = st();
    if (!s.card) return;
    s.card->destroy();
    s.card = nullptr;
    std::string placement = s.showing;
    s.showing.clear();
    Engine::instance().scheduler().cancelAll(&g_owner);
    notify([&](AdsListener* l) { l->OnAdsDidFinish(placement, result); });
}

} // namespace

// A capital gets a space before it only after a lower-case letter, so runs of capitals stay
// together: "MyABTest" gives "My ABTest".
std::string Ads::PlacementInWords(const std::string& placementId) {
    std::string words;
    for (std::size_t i = 0; i < placementId.size(); ++i) {
        const char c = placementId[i];
        const bool upper = c >= 'A' && c <= 'Z';
        const bool afterLower = i > 0 && placementId[i - 1] >= 'a' && placementId[i - 1] <= 'z';
        if (c == '_' || c == '-') {
            // Leading separators vanish and repeated ones give one space: "_level_-end" gives
            // "level end".
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        if (upper && afterLower) words += ' ';
        words += c;
    }
    return words;
}

namespace {

void buildCard(const std::string& placement) {
    Node* root = Node::create("AdInterstitial");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = 10000; // above every screen of the game
    root->addComponent<RectTransform>()->fillParent();

    Node* bg = root->createChild("AdBackground");
    auto* bgRect = bg->addComponent<RectTransform>();
    bgRect->fillParent();
    auto* bgImage = bg->addComponent<Image>();
    bgImage->color = Color::hex(0x1d1f2b);

    // Narrower than the narrowest canvas (886 units on a 360x780 phone), so nothing is cut.
    Node* title = root->createChild("AdTitle");
    auto* tr = title->addComponent<RectTransform>();
    tr->anchorMin = tr->anchorMax = {0.5f, 0.62f};
    tr->sizeDelta = {800, 120};
    auto* text = title->addComponent<Text>();
    text->text = "Advertisement";
    text->fontSize = 64;
    text->color = Color::white();

    // The placement in words, so a long one wraps between them rather than mid-word.
    Node* name = root->createChild("AdPlacement");
    auto* nr = name->addComponent<RectTransform>();
    nr->anchorMin = nr->anchorMax = {0.5f, 0.52f};
    nr->sizeDelta = {800, 160};
    auto* nameText = name->addComponent<Text>();
    nameText->text = Ads::PlacementInWords(placement);
    nameText->fontSize = 40;
    nameText->color = Color(1, 1, 1, 0.7f);

    Node* skip = root->createChild("AdSkipButton");
    auto* sr = skip->addComponent<RectTransform>();
    sr->anchorMin = sr->anchorMax = {0.5f, 0.25f};
    sr->sizeDelta = {420, 140};
    auto* img = skip->addComponent<Image>();
    img->color = Color::hex(0x3b82f6);
    img->sliced = true;
    img->cornerRadius = 40;
    auto* button = skip->addComponent<Button>();
    button->targetGraphic = img;
    button->addListener([] { closeCard(ShowResult::Skipped); });
    Node* label = skip->createChild("Text");
    label->addComponent<RectTransform>()->fillParent();
    auto* lt = label->addComponent<Text>();
    lt->text = "Skip";
    lt->fontSize = 56;
    st().card = root;
}
} // namespace

// Null and repeated registrations are ignored, so a listener hears each event once. Only the
// pointer is kept: remove a listener before destroying it.
void Ads::AddListener(AdsListener* listener) {
    auto& l = st().listeners;
    if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void Ads::RemoveListener(AdsListener* listener) { std::erase(st().listeners, listener); }

void Ads::Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad) {
    st().initialized = true;
    st().gameId = gameId;
    Log::info(std::string("ads initialised") + (testMode ? " in test mode" : "") +
              (enablePerPlacementLoad ? " (per-placement loading)" : ""));
}

bool Ads::isInitialized() { return st().initialized; }
const std::string& Ads::gameId() { return st().gameId; }
bool Ads::IsReady(const std::string& placementId) { return st().ready.count(placementId) > 0; }

void Ads::Load(const std::string& placementId) {
    AdsState& s = st();
    if (!s.initialized) {
        // Reported through the scheduler, so the error reaches listeners after Load() has
        // returned, not from inside it.
        Engine::instance().scheduler().invoke(&g_owner, 0.0f, [] {
            notify([](AdsListener* l) { l->OnAdsError("ads are not initialised"); });
        });
        return;
    }
    if (s.ready.count(placementId) || s.loading.count(placementId)) return;
    s.loading.insert(placementId);
    float delay = ServiceSettings::current().adLoadDelayMs / 1000.0f;
    // The id is captured by value because the caller's string may be gone when the delay ends. It
    // leaves loading on either outcome, so a failed placement can be loaded again, and failLoads
    // is read at that moment, not when Load() was called.
    Engine::instance().scheduler().invoke(&g_owner, delay, [placementId] {
        AdsState& s2 = st();
        s2.loading.erase(placementId);
        if (s2.failLoads) {
            notify([&](AdsListener* l) { l->OnAdsError("no fill for " + placementId); });
            return;
        }
        s2.ready.insert(placementId);
        notify([&](AdsListener* l) { l->OnAdsReady(placementId); });
    });
}

void Ads::Show(const std::string& placementId) {
    AdsState& s = st();
    if (s.card) return; // one card at a time
    if (!s.ready.count(placementId)) {
        Engine::instance().scheduler().invoke(&g_owner, 0.0f, [placementId] {
            notify([&](AdsListener* l) { l->OnAdsDidFinish(placementId, ShowResult::Failed); });
        });
        return;
    }
    // Readiness is used up by one showing; the placement needs another Load() before it can be
    // shown again.
    s.ready.erase(placementId);
    s.showing = placementId;
    buildCard(placementId);
    Engine::instance().scheduler().invoke(&g_owner, 0.0f, [placementId] {
        notify([&](AdsListener* l) { l->OnAdsDidStart(placementId); });
    });
    float duration = ServiceSettings::current().adDurationMs / 1000.0f;
    Engine::instance().scheduler().invoke(&g_owner, duration, [] { closeCard(ShowResult::Finished); });
}

bool Ads::isShowing() { return st().card != nullptr; }
void Ads::SkipShowing() { closeCard(ShowResult::Skipped); }
void Ads::FinishShowing() { closeCard(ShowResult::Finished); }
void Ads::setFailLoads(bool fail) { st().failLoads = fail; }

// Ends pending loads and the current showing without telling the listeners, which are forgotten
// too, so they must be added and Initialize() called again afterwards.
void Ads::reset() {
    AdsState& s = st();
    Engine::instance().scheduler().cancelAll(&g_owner);
    s.card = nullptr; // the scene is reset with it
    s.ready.clear();
    s.loading.clear();
    s.showing.clear();
    s.initialized = false;
    s.failLoads = false;
    s.listeners.clear();
}

} // namespace platform::services
