/*
 * Fills one popup for several uses: tips, first-level instructions, and worlds unlocked or still
 * locked. ShowGuide first clears what an earlier guide left visible, then chooses title, text and
 * icon by the guide string, and last sets the positions. It relies on start having recorded the
 * layout's original heights before anything is moved. The OK button tells the game flow whether
 * the guide was the first-level one.
 */
#include "interface/layouts/LayoutKit.h"
#include "content/Worlds.h"
#include "interface/popups/PopupGuide.h"

#include "flow/GameFlowManager.h"
#include "interface/Star.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
void show(const platform::Component* c, bool on) {
    if (c && c->node()) c->node()->setActive(on);
}

// Each campaign world has its own instructions; any other world gets an empty description.
std::string firstLevelDescription(const std::string& world) {
    if (world == Worlds::CAMPAIGN_REGULAR) return LanguageManager::GUIDE_DESC_FIRST_LEVEL;
    if (world == Worlds::CAMPAIGN_ONE_TOUCH) return LanguageManager::GUIDE_DESC_FIRST_ONE_TOUCH_LEVEL;
    if (world == Worlds::CAMPAIGN_MIXED) return LanguageManager::GUIDE_DESC_FIRST_MIXED_LEVEL;
    if (world == Worlds::CAMPAIGN_RUNWAY) return LanguageManager::GUIDE_DESC_FIRST_RUNWAY_LEVEL;
    if (world == Worlds::CAMPAIGN_REVERSE) return LanguageManager::GUIDE_DESC_FIRST_REVERSE_LEVEL;
    return "";
}
} // namespace

// Prepares the content only; it does not call Activate. The value is the number of stars required
// and is read only for the locked guide.
void PopupGuide::ShowGuide(const std::string& guide, int value) {
    start();
    LayoutKit::ApplyTheme(node());
    // Kept for OKClicked, which needs to know the guide after this call has ended.
    guideType = guide;
    for (platform::Image* icon : {SaveIcon, GuideIcon, EndlessIcon, CustomIcon, OneTouchIcon, RunwayIcon, ReverseIcon})
        show(icon, false);
    if (StarIcon) StarIcon->Hide();
    show(StarsRequiredText, false);

    // The tip title serves the first-level and editor guides; the unlocked and locked branches
    // replace it.
    std::string title = LanguageManager::GUIDE_TITLE_TIP;
    std::string description;
    // At most one icon is shown. It stays null for the first-level and locked guides, and show
    // then does nothing.
    platform::Image* extra = nullptr;
    if (guide == GUIDE_FIRST_LEVEL) {
        auto* flow = GameFlowManager::instance();
        // Without a game flow the world counts as NONE.
        description = firstLevelDescription(flow ? flow->currentWorld() : Worlds::NONE);
    } else if (guide == GUIDE_FIRST_EDITOR_ENTRY) {
        description = LanguageManager::GUIDE_DESC_FIRST_EDITOR_ENTRY;
        extra = SaveIcon;
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_CUSTOM) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_CUSTOM;
        extra = CustomIcon;
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ENDLESS;
        extra = EndlessIcon;
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_MIXED) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_MIXED;
        extra = GuideIcon; // serves as the Jungle icon
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_ONE_TOUCH) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ONE_TOUCH;
        extra = OneTouchIcon;
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_RUNWAY) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_RUNWAY;
        extra = RunwayIcon;
    } else if (guide == GUIDE_FEATURE_UNLOCKED_WORLD_REVERSE) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_UNLOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_UNLOCKED_WORLD_REVERSE;
        extra = ReverseIcon;
    } else if (guide == GUIDE_FEATURE_LOCKED) {
        title = LanguageManager::GUIDE_TITLE_FEATURE_LOCKED;
        description = LanguageManager::GUIDE_DESC_FEATURE_LOCKED_STARS_REQUIRED;
        // The star comes up at once here, with no animation, delay or particles.
        if (StarIcon) StarIcon->ShowFull(false, 0, false, 0);
        show(StarsRequiredText, true);
        TextFit::SetAndArrangeText(StarsRequiredText, "", std::to_string(value), false);
    }
    show(extra, true);
    // Both heights are written on every call, so a normal guide also undoes the swap of an earlier
    // locked one. If the layout had the description at 40 and the stars at -60, the locked guide
    // puts the description at -60 and the stars at 40, and the next tip puts them back.
    const bool locked = guide == GUIDE_FEATURE_LOCKED;
    if (auto* rt = GuideDescription ? GuideDescription->rectTransform() : nullptr)
        rt->anchoredPosition.y = locked ? p_starsY : p_descriptionY;
    if (StarsHolder) StarsHolder->anchoredPosition.y = locked ? p_descriptionY : p_starsY;

    if (GuideDescription) GuideDescription->alignment = platform::TextAnchor::MiddleCenter;
    TextFit::SetAndArrangeText(GuideTitle, title, "", false);
    TextFit::SetAndArrangeMultilineText(GuideDescription, description, "");
}

void PopupGuide::OKClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->GuideOKClicked(guideType == GUIDE_FIRST_LEVEL);
}

void PopupGuide::start() {
    if (p_wired) return;
    p_wired = true;
    if (OKButton) OKButton->addListener([this] { OKClicked(); });
    // The holder stays active for good; ShowGuide switches the star and the number separately.
    if (StarsHolder) StarsHolder->node()->setActive(true);
    // Read once, before ShowGuide first moves anything. Reading again after a locked guide would
    // record the swapped heights as the originals.
    if (auto* rt = GuideDescription ? GuideDescription->rectTransform() : nullptr) p_descriptionY = rt->anchoredPosition.y;
    if (StarsHolder) p_starsY = StarsHolder->anchoredPosition.y;
}
