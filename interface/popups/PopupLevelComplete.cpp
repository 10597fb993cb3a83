/*
 * Presents a finished level. Both mission entry points lead into one Activate, which opens the
 * screen, sets the title, plays the stars and then shows either a time or points. The delays form
 * one sequence: result texts and empty stars first, then the earned stars filling, and last the
 * buttons. Clicks are passed to the game flow, and update turns the rays while their flag is set.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupLevelComplete.h"

#include <string>

#include "flow/GameFlowManager.h"
#include "flow/Utils.h"
#include "interface/InterfaceManager.h"
#include "interface/Star.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

// Gives null when the component or its node is missing.
platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

void show(const platform::Component* c, bool on) {
    if (c && c->node()) c->node()->setActive(on);
}

// Does nothing when there is no interface manager.
void bounce(const platform::Component* c, float delay) {
    if (auto* im = InterfaceManager::instance()) im->BounceUIElement(rectOf(c), delay);
}

// Covers 0 to 3 stars; any other number gives an empty key and so no title.
std::string titleKey(int difficulty) {
    switch (difficulty) {
    case 0: return "levelComplete_title0Stars";
    case 1: return "levelComplete_title1Stars";
    case 2: return "levelComplete_title2Stars";
    case 3: return "levelComplete_title3Stars";
    default: return "";
    }
}

} // namespace

void PopupLevelComplete::ActivateForTimedMission(int difficultyCompleted, std::int64_t goalValue, bool showBest) {
    // The 0 stands in for the points maximum, which the timed branch never reads.
    Activate(TYPE_TIMED_MISSION, difficultyCompleted, goalValue, 0, showBest);
}

void PopupLevelComplete::ActivateForRunwayMission(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                                  bool showBest) {
    Activate(TYPE_RUNWAY_MISSION, difficultyCompleted, goalValue, pointsMax, showBest);
}

void PopupLevelComplete::Activate(const std::string& missionType_, int difficultyCompleted, std::int64_t goalValue,
                                  int pointsMax, bool showBest) {
    // Must come before BounceElements, since start enters the buttons' fixed delays.
    start();
    missionType = missionType_;
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    BounceElements(false);

    const std::string key = titleKey(difficultyCompleted);
    TextFit::SetAndArrangeText(TitleText, key, "", false);
    TextFit::SetAndArrangeButtonWithTextAndIcon(ContinueButton, LanguageManager::GENERAL_CONTINUE, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(QuitButton, LanguageManager::GENERAL_QUIT, "");

    Star* starList[] = {Star1, Star2, Star3};
    const float frameDelays[] = {0.3f, 0.4f, 0.5f};
    const float fillDelays[] = {0.7f, 0.9f, 1.1f};
    const int particles[] = {10, 20, 30};
    // All stars are first reset to empty, so a result with fewer stars does not keep filled ones
    // from the last opening.
    for (int i = 0; i < 3; ++i) {
        Star* s = starList[i];
        if (!s) continue;
        s->ShowEmpty();
        bounce(s, frameDelays[i]);
    }
    // Star i + 1 fills when that many were earned. With 2 earned, the first fills at 0.7 with 10
    // particles and the second at 0.9 with 20, while the third stays empty. The earliest fill
    // comes after the last frame's bounce at 0.5.
    for (int i = 0; i < 3; ++i)
        if (starList[i] && difficultyCompleted >= i + 1) starList[i]->ShowFull(true, fillDelays[i], true, particles[i]);

    // Hides the parts of both mission types, as the popup is reused. The best-result text is
    // shared by both and is blanked below when there is no new best.
    show(PointsEarnedText, false);
    show(CompletionTimeValueText, false);
    show(CompletionTimeUnitText, false);
    show(Clock, false);
    show(PointsPanel, false);

    if (missionType == TYPE_TIMED_MISSION) {
        const std::string time = Utils::GetTimeByMinAndSec(goalValue);
        // Splits at the first space so number and unit can be separate texts: "2:05 min" would
        // give "2:05" and "min". Without a space the whole text is the value and the unit is
        // empty.
        const auto space = time.find(' ');
        const std::string value = space == std::string::npos ? time : time.substr(0, space);
        const std::string unit = space == std::string::npos ? "" : time.substr(space + 1);
        show(CompletionTimeValueText, true);
        show(CompletionTimeUnitText, true);
        show(Clock, true);
        TextFit::SetAndArrangeText(CompletionTimeValueText, "", value, false);
        TextFit::SetAndArrangeText(CompletionTimeUnitText, "", unit, false);
        TextFit::SetAndArrangeText(BestTimeText, showBest ? "levelComplete_timeBest" : "", "", false);
        bounce(CompletionTimeValueText, 0.2f);
        bounce(CompletionTimeUnitText, 0.3f);
        bounce(BestTimeText, 0.4f);
    } else if (missionType == TYPE_RUNWAY_MISSION) {
        show(PointsEarnedText, true);
        show(PointsPanel, true);
        // Written straight to the text, for example "120 / 150".
        if (PointsEarnedText) PointsEarnedText->text = std::to_string(goalValue) + " / " + std::to_string(pointsMax);
        TextFit::SetAndArrangeText(BestTimeText, showBest ? "levelComplete_pointsBest" : "", "", false);
        bounce(PointsEarnedText, 0.2f);
        bounce(BestTimeText, 0.3f);
    }
}

void PopupLevelComplete::ContinueClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->LevelCompletePopupContinueClicked();
    // Clearing the flag stops update from turning the rays, which are then hidden.
    raysAnimationActive = false;
    show(Rays1, false);
    show(Rays2, false);
}

void PopupLevelComplete::QuitClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->LevelQuitConfirmed();
}

void PopupLevelComplete::start() {
    if (p_wired) return;
    p_wired = true;
    if (ContinueButton) ContinueButton->addListener([this] { ContinueClicked(); });
    if (QuitButton) QuitButton->addListener([this] { QuitClicked(); });
    // Both buttons come in after the third star's fill at 1.1, Continue ahead of Quit.
    SetManualButtonDelay("ContinueButton", 1.4f);
    SetManualButtonDelay("QuitButton", 1.6f);
    show(Rays1, false);
    show(Rays2, false);
}

void PopupLevelComplete::update() {
    if (!raysAnimationActive) return;
    // Each call adds a fixed step. The two rays turn in opposite directions, the second at half
    // the speed of the first.
    if (Rays1) Rays1->node()->setLocalRotation(Rays1->node()->localRotation() + 0.1f);
    if (Rays2) Rays2->node()->setLocalRotation(Rays2->node()->localRotation() - 0.05f);
}
