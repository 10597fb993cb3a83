#include "flow/RateUsManager.h"

bool RateUsManager::canShowGameReview() {
    // stub
    return false;
}

bool RateUsManager::shouldShowGameReview() {
    // stub
    return false;
}

void RateUsManager::UserAccepted() {
    // stub
}

void RateUsManager::UserDeclined(int score, bool thankForFeedback) {
    // stub
}
