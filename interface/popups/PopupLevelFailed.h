#pragma once
// Level failed, with the reason; Retry or Quit.
#include <string>

#include "flow/FlowScreens.h"
#include "interface/ScreenBase.h"

#include "platform/Render.h"

namespace platform {
class Button;
class Image;
class Text;
}

class PopupLevelFailed : public ScreenBase {
public:
    static inline const std::string& REASON_TIME_UP = FailureReason::TIME_UP;
    static inline const std::string& REASON_ONE_TOUCH_FINGER_UP = FailureReason::ONE_TOUCH_FINGER_UP;
    static inline const std::string& REASON_ONE_TOUCH_WRONG_TILE = FailureReason::ONE_TOUCH_WRONG_TILE;
    static inline const std::string& REASON_NOT_ENOUGH_POINTS = FailureReason::NOT_ENOUGH_POINTS;

    platform::Button* RetryButton = nullptr;
    platform::Button* QuitButton = nullptr;
    platform::Text* TitleText = nullptr;
    // The picture of why: a clock when the time ran out, the world's own sign otherwise.
    platform::Image* ReasonIcon = nullptr;
    platform::SpritePtr TimeUpSprite;
    platform::SpritePtr OneTouchSprite;
    platform::SpritePtr NotEnoughPointsSprite;

    void ShowMessage(const std::string& failReason);
    // The reason last shown (one of the REASON_ constants).
    const std::string& reason() const { return p_reason; }
    platform::Text* titleText() const override { return TitleText; }
    void RetryClicked();
    void QuitClicked();

    void start() override;

private:
    std::string p_reason;
    bool p_wired = false;
};
