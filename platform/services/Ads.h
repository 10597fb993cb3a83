#pragma once
// The ads stand-in: an in-game interstitial card. A placement becomes ready after a
// configurable load delay (ServiceSettings::adLoadDelayMs); showing it puts a full-screen
// card above everything for adDurationMs, with a Skip button ("AdSkipButton") after the
// first second. Callbacks arrive on the main thread, like a real SDK's.
#include <string>

namespace platform::services {

enum class ShowResult { Failed, Skipped, Finished };

class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class Ads {
public:
    static void AddListener(AdsListener* listener);
    static void RemoveListener(AdsListener* listener);
    static void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad);
    static bool isInitialized();
    static const std::string& gameId();
    static bool IsReady(const std::string& placementId);
    static void Load(const std::string& placementId);
    static void Show(const std::string& placementId);
    // Automation and tests: skip or finish the card on screen now.
    static bool isShowing();
    // "StartLevelInterstitial" -> "Start Level Interstitial": the stand-in card's caption.
    static std::string PlacementInWords(const std::string& placementId);
    static void SkipShowing();
    static void FinishShowing();
    // Makes every load fail with an error (tests; a device with no network).
    static void setFailLoads(bool fail);
    static void reset();
};

} // namespace platform::services
