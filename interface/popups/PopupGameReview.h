#pragma once
// How the player likes the game: good, mediocre, bad, or closed.
#include <string>

#include "flow/FlowScreens.h"
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}

class PopupGameReview : public ScreenBase {
public:
    static inline const std::string& REVIEW_GOOD = ReviewAnswer::GOOD;
    static inline const std::string& REVIEW_MEDIOCRE = ReviewAnswer::MEDIOCRE;
    static inline const std::string& REVIEW_BAD = ReviewAnswer::BAD;

    platform::Text* DescriptionText = nullptr;
    platform::Button* GoodButton = nullptr;
    platform::Button* MediocreButton = nullptr;
    platform::Button* BadButton = nullptr;
    platform::Button* CloseButton = nullptr;

    void Activate() override;
    // The question is what the player reads first.
    platform::Text* titleText() const override { return DescriptionText; }
    void GoodClicked();
    void MediocreClicked();
    void BadClicked();
    void CloseClicked();

    void start() override;

private:
    bool p_wired = false;
};
