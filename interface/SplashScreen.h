#pragma once
// The start-up splash: the full title animation on a first start, a short cover otherwise.
#include "interface/ScreenBase.h"

namespace platform {
class Image;
class Text;
}

class SplashScreen : public ScreenBase {
public:
    platform::Text* Title = nullptr;
    platform::Text* TitleReflection = nullptr;
    platform::Text* Company = nullptr;
    platform::Image* MirroringEffect = nullptr;
    platform::Image* Background = nullptr;
    platform::Image* BlackCover = nullptr;
    bool deactivationActive = false;
    bool moveTitleActive = false;
    bool moveCompanyActive = false;
    bool coverOnly = false;
    float titleMoveSpeed = 0;
    float companyMoveSpeed = 0;
    float titleReflectionOriginYPos = 0;
    float companyOriginYPos = 0;

    // Starts the fade after `time` seconds (and, in the full splash, the moving texts).
    void SetDeactivation(float time, bool coverOnly);
    void StartDeactivation();
    void StartMoveTitle();
    void StartMoveCompany();

    void fixedUpdate() override;
};
