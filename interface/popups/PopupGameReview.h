#pragma once
// How the player likes the game: good, mediocre, bad, or closed.
#include <string>

#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}

class PopupGameReview : public ScreenBase {
public:
    static inline const std::string REVIEW_GOOD = "good";
    static inline const std::string REVIEW_MEDIOCRE = "mediocre";
    static inline const std::string REVIEW_BAD = "bad";

    platform::Text* DescriptionText = nullptr;
    platform::Button* GoodButton = nullptr;
    platform::Button* MediocreButton = nullptr;
    platform::Button* BadButton = nullptr;
    platform::Button* CloseButton = nullptr;

    void Activate() override;
    void GoodClicked();
    void MediocreClicked();
    void BadClicked();
    void CloseClicked();

    void start() override;
};
