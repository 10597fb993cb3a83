/*
 * Forwards what the flows ask for to the gameplay, timer, Runway and save managers, looking each
 * one up at the moment of the call. A command is first written to the trace and then passed on if
 * its manager exists; a query is not traced and answers with an empty, false or zero value when
 * there is nobody to ask. The trace is one shared record for the whole program.
 */
#include "flow/FlowRequests.h"

#include "flow/FlowScreens.h"
#include "flow/SavedDataManager.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelTimerModel.h"
#include "play/RunwayManager.h"

namespace {
struct TraceState {
    bool recording = false;
    std::vector<std::string> calls;
};
// Built on first use, so the trace works even when called during the start-up of other static
// objects.
TraceState& trace() {
    static TraceState s;
    return s;
}

// Asked anew for each request, because the installed screens can change and may have no timer.
LevelTimerModel* timer() { return FlowScreens::get().levelTimer(); }
} // namespace

// ---- trace
// ---------------------------------------------------------------------------------

void FlowTrace::Start() {
    // Starting discards the lines of an earlier trace, while Stop keeps them so they can be read
    // afterwards.
    trace().recording = true;
    trace().calls.clear();
}
void FlowTrace::Stop() { trace().recording = false; }
bool FlowTrace::recording() { return trace().recording; }
const std::vector<std::string>& FlowTrace::calls() { return trace().calls; }
void FlowTrace::Clear() { trace().calls.clear(); }
void FlowTrace::Record(const std::string& call) {
    // Request tests this too, before it formats anything; the test here covers callers that record
    // a finished line directly.
    if (trace().recording) trace().calls.push_back(call);
}

// ---- level play
// ----------------------------------------------------------------------------

void PlayRequests::CreateLevel(bool isDisabled) {
    // Tracing comes before the null check, so the decision is recorded even in a scene without a
    // gameplay manager. The other commands keep this order.
    FlowTrace::Request("CreateLevel", isDisabled);
    if (auto* gm = LevelGameplayManager::instance()) gm->CreateLevel(isDisabled);
}
void PlayRequests::RemoveLevel() {
    FlowTrace::Request("RemoveLevel");
    if (auto* gm = LevelGameplayManager::instance()) gm->RemoveLevel();
}
void PlayRequests::ShowTutorial() {
    FlowTrace::Request("ShowTutorial");
    if (auto* gm = LevelGameplayManager::instance()) gm->ShowTutorial();
}
void PlayRequests::LevelCompleted(int pointsEarned) {
    // The traced name carries the manager's name, unlike the other requests; 5 points give
    // "LevelGameplayManager.LevelCompleted 5".
    FlowTrace::Request("LevelGameplayManager.LevelCompleted", pointsEarned);
    if (auto* gm = LevelGameplayManager::instance()) gm->LevelCompleted(pointsEarned);
}
std::string PlayRequests::ExportColorField() {
    auto* gm = LevelGameplayManager::instance();
    // Without a gameplay manager the result is an empty string, which callers cannot tell apart
    // from an empty export.
    return gm ? gm->ExportColorField() : std::string();
}
bool PlayRequests::isLevelActive() {
    auto* gm = LevelGameplayManager::instance();
    return gm && gm->isLevelActive;
}
bool PlayRequests::levelCompleted() {
    auto* gm = LevelGameplayManager::instance();
    return gm && gm->levelCompleted;
}
int PlayRequests::totalPlayerColorSelections() {
    auto* checker = LevelProgressChecker::instance();
    return checker ? checker->totalPlayerColorSelections() : 0;
}

void PlayRequests::PauseTimer() {
    FlowTrace::Request("PauseTimer");
    if (auto* t = timer()) t->PauseTimer();
}
void PlayRequests::UnpauseTimer() {
    FlowTrace::Request("UnpauseTimer");
    if (auto* t = timer()) t->UnpauseTimer();
}
int PlayRequests::timerSecondsLeft() {
    auto* t = timer();
    // A caller cannot tell a missing timer from one that has run down to 0.
    return t ? t->secondsLeft : 0;
}

void PlayRequests::PauseRunway() {
    FlowTrace::Request("PauseRunway");
    if (auto* r = RunwayManager::instance()) r->PauseRunway();
}
void PlayRequests::UnpauseRunway() {
    FlowTrace::Request("UnpauseRunway");
    if (auto* r = RunwayManager::instance()) r->UnpauseRunway();
}
void PlayRequests::RunwayLevelQuit() {
    FlowTrace::Request("RunwayLevelQuit");
    if (auto* r = RunwayManager::instance()) r->LevelQuit();
}
void PlayRequests::RunwayNewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries) {
    // The first of several levels is traced as "RunwayNewLevelStarted true false"; a series of one
    // gives true for both.
    FlowTrace::Request("RunwayNewLevelStarted", firstLevelInSeries, lastLevelInSeries);
    if (auto* r = RunwayManager::instance()) r->NewLevelStarted(firstLevelInSeries, lastLevelInSeries);
}

// The trace shows PauseRunway or PauseTimer, not this method's name.
void PlayRequests::PausePlay(bool runway) {
    if (runway) PauseRunway();
    else PauseTimer();
}
// Must get the same flag as the matching PausePlay, or the clock that was paused stays paused.
void PlayRequests::ResumePlay(bool runway) {
    if (runway) UnpauseRunway();
    else UnpauseTimer();
}

// ---- save file
// -----------------------------------------------------------------------------

void SaveRequests::SaveFile(const std::string& caller) {
    // The caller's text goes to the trace and to the save manager alike, so changing its wording
    // changes the traced line.
    FlowTrace::Request("SaveFile", caller);
    if (auto* saves = SavedDataManager::instance()) saves->SaveFile(caller);
}
