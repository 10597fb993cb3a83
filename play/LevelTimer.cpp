/*
 * Every method defined here has an empty body except currentLevelTime, which answers 0, so calling
 * them starts no run, leaves the timer fields, star marks and slider as they were, and never
 * raises CountdownOver.
 */
#include "play/LevelTimer.h"

#include "platform/Ui.h"

std::int64_t LevelTimer::currentLevelTime() const {
    // stub
    return 0;
}

void LevelTimer::Activate(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds) {
    // stub
}

void LevelTimer::Deactivate() {
    // stub
}

void LevelTimer::DeactivateTimer(bool removeTimerVisuals) {
    // stub
}

void LevelTimer::PauseTimer() {
    // stub
}

void LevelTimer::UnpauseTimer() {
    // stub
}

void LevelTimer::ActivateTimer(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds) {
    // stub
}

void LevelTimer::PositionDifficultyStars(int timerSeconds) {
    // stub
}

void LevelTimer::TimerUpdateHandler() {
    // stub
}

void LevelTimer::ShowTimeLeft(int seconds) {
    // stub
}
