#pragma once
// When the rating prompt is due and what the player answered.
class RateUsManager {
public:
    // The store link is set.
    static bool canShowGameReview();
    static bool shouldShowGameReview();
    static void UserAccepted();
    static void UserDeclined(int score, bool thankForFeedback);
};
