/*
 * Opens the main menu, shows each world's button as open or locked with its star cost, and plays a
 * short ceremony for worlds that were just unlocked. Activate resets the visible state and then
 * looks for a pending ceremony; the click handlers pass control on to the flow managers. Lock
 * states and costs come from FeaturesAccessManager, both when a button is drawn and when it is
 * clicked. The queue of worlds awaiting a ceremony lives in GameFlowManager, so a ceremony cut off
 * by leaving the menu is scheduled again at the next opening.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/MainMenu.h"

#include "content/Worlds.h"
#include "flow/AnalyticsManager.h"
#include "flow/FeaturesAccessManager.h"
#include "flow/GameFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "interface/AudioSourcesManager.h"
#include "interface/InterfaceManager.h"
#include "interface/PointerArrow.h"
#include "interface/TextFit.h"
#include "interface/WorldButton.h"
#include "interface/popups/PopupGuide.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

GameFlowManager* flow() { return GameFlowManager::instance(); }

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

WorldButton* worldButtonOf(const platform::Button* b) {
    return b && b->node() ? b->node()->getComponent<WorldButton>() : nullptr;
}

// Enters an unlocked world, or explains its cost.
void enterOrExplain(const std::string& world, void (*enter)()) {
    // Availability is asked again at the click, not taken from how the button was last drawn. As
    // enter is a plain function pointer, the lambdas passed here cannot capture anything and fetch
    // their manager themselves.
    if (FeaturesAccessManager::IsWorldAvailable(world)) {
        enter();
        return;
    }
    if (auto* im = InterfaceManager::instance())
        im->OpenGuidePopup(PopupGuide::GUIDE_FEATURE_LOCKED, FeaturesAccessManager::StarsRequiredForWorld(world));
}

// A world missing from the table gets the default delay of a fresh WorldRecord, so the ceremony is
// still timed.
float ceremonyDelay(const std::string& world) {
    const WorldRecord* w = Worlds::Find(world);
    return w ? w->ceremonyDelay : WorldRecord{}.ceremonyDelay;
}

// Several worlds opened together get their ceremonies one after another, each long enough
// for the arrow to be seen on its button.
constexpr float NEXT_CEREMONY_GAP = 1.5f;

} // namespace

void MainMenu::Activate() {
    // The flag is reported before it is cleared, so just the first opening of this menu object
    // counts as the session's first entry.
    if (auto* analytics = AnalyticsManager::instance()) analytics->EnteredMainMenu(isFirstEntryInSession);
    isFirstEntryInSession = false;
    if (ResetProgressButton) ResetProgressButton->node()->setActive(false);
    ScreenBase::Activate();
    if (node()) node()->setActive(true);
    LayoutKit::ApplyTheme(node());
    UpdateButtons();
    UpdateSoundIcon();
    // Comes last, so the unlocked world's button already shows its new state when the arrow points
    // at it.
    CheckForNewFeatureCeremony();
}

void MainMenu::Deactivate() {
    // Drops a ceremony that is still waiting, so no arrow or sound appears over another screen.
    // The world stays pending in the flow manager, because only NewFeatureCeremony marks it as
    // displayed.
    cancelInvoke();
    if (NewFeaturePointer) NewFeaturePointer->Deactivate();
    ScreenBase::Deactivate();
    if (node()) node()->setActive(false);
}

void MainMenu::LanguageChanged() {
    UpdateButtons();
}

// ---- button handlers -------------------------------------------------------------------

void MainMenu::CampaignButtonClicked() {
    // The campaign is entered without the star check that the other world buttons go through.
    if (auto* f = flow()) f->EnterCampaignRegular();
}

void MainMenu::OneTouchButtonClicked() {
    enterOrExplain(Worlds::CAMPAIGN_ONE_TOUCH, [] {
        if (auto* f = flow()) f->EnterOneTouch();
    });
}

void MainMenu::EndlessButtonClicked() {
    enterOrExplain(Worlds::ENDLESS, [] {
        if (auto* f = flow()) f->EnterEndless();
    });
}

void MainMenu::MyLevelsButtonClicked() {
    enterOrExplain(Worlds::CUSTOM, [] {
        if (auto* m = MyLevelsFlowManager::instance()) m->EnterMyLevelsMenu();
    });
}

void MainMenu::MixedButtonClicked() {
    enterOrExplain(Worlds::CAMPAIGN_MIXED, [] {
        if (auto* f = flow()) f->EnterMixed();
    });
}

void MainMenu::RunwayButtonClicked() {
    enterOrExplain(Worlds::CAMPAIGN_RUNWAY, [] {
        if (auto* f = flow()) f->EnterRunway();
    });
}

void MainMenu::ReverseButtonClicked() {
    enterOrExplain(Worlds::CAMPAIGN_REVERSE, [] {
        if (auto* f = flow()) f->EnterReverse();
    });
}

void MainMenu::ResetProgressButtonClicked() {
    if (auto* f = flow()) f->ResetProgressClicked();
}

void MainMenu::SoundButtonClicked() {
    if (auto* f = flow()) f->SoundEnableDisableClicked();
    UpdateSoundIcon();
}

void MainMenu::OptionsButtonClicked() {
    if (!ResetProgressButton) return;
    platform::Node* reset = ResetProgressButton->node();
    // Works as a toggle. When this click hides the button, the handler ends here, and the label is
    // set only on the way to being shown.
    reset->setActive(!reset->activeSelf());
    if (!reset->activeSelf()) return;
    // The label is the question it leads to, without its question mark (in a right-to-left
    // text stored in display order that mark stands first).
    std::string label = "Reset progress";
    if (auto* lm = LanguageManager::instance()) {
        label = lm->GetText(LanguageManager::CONFIRMATION_RESET_PROGRESS);
        // At most one mark is removed, from the end if there is one, otherwise from the front:
        // "Reset progress?" becomes "Reset progress". The empty check must come first, since
        // back() and front() need at least one character.
        if (!label.empty() && label.back() == '?') label.pop_back();
        else if (!label.empty() && label.front() == '?') label.erase(0, 1);
    }
    TextFit::SetAndArrangeButtonWithText(ResetProgressButton, "", label);
    if (auto* im = InterfaceManager::instance()) im->BounceUIElement(rectOf(ResetProgressButton), 0);
}

void MainMenu::UpdateSoundIcon() {
    // Without a flow manager the sound counts as on, so exactly one of the two icons is active.
    const bool on = !flow() || flow()->soundEnabled();
    if (SoundOnIcon) SoundOnIcon->node()->setActive(on);
    if (SoundOffIcon) SoundOffIcon->node()->setActive(!on);
}

// ---- world buttons -----------------------------------------------------------------------

void MainMenu::UpdateButtons() {
    // Every world with a main-menu button; a free one is never shown locked.
    for (const WorldRecord& world : Worlds::all()) {
        if (world.menuButton.empty()) continue;
        // GetWorldButton falls back to MixedButton, so a world whose menuButton matches no node
        // name would draw its state on that button. Keep the table's names and the node names
        // equal.
        WorldButton* wb = worldButtonOf(GetWorldButton(world.name));
        if (!wb) continue;
        wb->UpdateVisuals(world.name, !FeaturesAccessManager::IsWorldAvailable(world.name),
                          FeaturesAccessManager::StarsRequiredForWorld(world.name));
    }
}

// Matches by node name: the world's record gives menuButton, and the first wired button whose node
// has that name is returned. The loop skips null buttons, and an unknown world skips every
// candidate and ends at the fallback.
platform::Button* MainMenu::GetWorldButton(const std::string& world) const {
    const WorldRecord* w = Worlds::Find(world);
    for (platform::Button* b : {CampaignButton, OneTouchButton, EndlessButton, MyLevelsButton, MixedButton,
                                ReverseButton, RunwayButton})
        if (w && b && b->node() && b->node()->name() == w->menuButton) return b;
    return MixedButton;
}

// ---- the new-feature ceremony --------------------------------------------------------------

void MainMenu::CheckForNewFeatureCeremony() {
    // Clears any earlier timer and arrow first, so calling this twice cannot run two ceremonies
    // side by side.
    cancelInvoke();
    if (NewFeaturePointer) NewFeaturePointer->Deactivate();
    auto* f = flow();
    if (!f || !f->hasPendingWorldUnlockCeremoney()) return;
    invoke(ceremonyDelay(f->pendingWorldUnlockCeremoney()), [this] { NewFeatureCeremony(); });
}

void MainMenu::NewFeatureCeremony() {
    auto* f = flow();
    if (!f) return;
    // The name is copied before the world is marked as displayed, because the check at the end of
    // this method must see what is pending after it.
    const std::string world = f->pendingWorldUnlockCeremoney();
    f->WorldUnlockCeremoneyDisplayed();
    platform::Button* button = GetWorldButton(world);
    if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(AudioSourcesManager::SOUND_STAR);
    platform::RectTransform* rt = rectOf(button);
    if (NewFeaturePointer) NewFeaturePointer->Activate(rt, false, true);
    if (auto* im = InterfaceManager::instance(); im && rt) {
        // The layout is brought up to date before the rectangle is read; otherwise the particles
        // could burst at an outdated position.
        rt->applyLayoutChain();
        im->AddStarParticles(rt->screenRect().center(), 80);
    }
    // Chains to the next pending world through the same method. With a ceremonyDelay of 0.5 for
    // that world, its ceremony starts 1.5 + 0.5 = 2 after this one; the chain ends when nothing is
    // pending.
    if (f->hasPendingWorldUnlockCeremoney())
        invoke(NEXT_CEREMONY_GAP + ceremonyDelay(f->pendingWorldUnlockCeremoney()), [this] { NewFeatureCeremony(); });
}

void MainMenu::start() {
    // Listeners are added, not replaced, so a second pass would make one click run its handler
    // twice.
    if (p_wired) return;
    p_wired = true;
    auto wire = [](platform::Button* b, auto fn) {
        if (b) b->addListener(fn);
    };
    wire(CampaignButton, [this] { CampaignButtonClicked(); });
    wire(OneTouchButton, [this] { OneTouchButtonClicked(); });
    wire(EndlessButton, [this] { EndlessButtonClicked(); });
    wire(MyLevelsButton, [this] { MyLevelsButtonClicked(); });
    wire(MixedButton, [this] { MixedButtonClicked(); });
    wire(RunwayButton, [this] { RunwayButtonClicked(); });
    wire(ReverseButton, [this] { ReverseButtonClicked(); });
    wire(ResetProgressButton, [this] { ResetProgressButtonClicked(); });
    wire(SoundButton, [this] { SoundButtonClicked(); });
    wire(OptionsButton, [this] { OptionsButtonClicked(); });
}
