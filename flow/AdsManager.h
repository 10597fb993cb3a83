#pragma once
// When an interstitial is due, requesting it, the loading cover and its time-out, and
// reporting the outcome to the game flow (which enters the level in every case).
#include <string>

#include "platform/ManagerSingleton.h"
#include "platform/services/Ads.h"

class AdsManager : public Framework::ManagerSingleton<AdsManager>, public platform::services::AdsListener {
public:
    static inline const std::string startLevelInterstitialID = "StartLevelInterstitial";
    static inline const std::string startRandomLevelInterstitialID = "StartRandomLevelInterstitial";
    static inline const std::string startMyLevelInterstitialID = "StartMyLevelInterstitial";
    // Never requested.
    static inline const std::string energyRewardedID = "GetMoreEnergy";

    // Seconds a load may take before the level starts without the advertisement.
    static constexpr float AD_LOAD_TIMEOUT = 5.0f;

    // The game identifiers given to the ads SDK are settings, not code.
    static std::string androidGameID();
    static std::string appleGameID();

    int startCamapignLevelAdCounter = 0;
    int startEndlessLevelAdCounter = 0;
    int startMyLevelAdCounter = 0;
    std::string lastAdPlacementID;
    // The last request timed out; a late "ready" for it must not show it.
    bool lastAdCancelled = false;

    // From the request until the flow has been told how it ended; the flow takes no other
    // step meanwhile.
    bool adUnderway() const { return p_adUnderway; }

    void Initialize();
    // Each question counts one level start.
    bool ShouldShowStartCamapginLevelAd();
    bool ShouldShowStartEndlessLevelAd();
    bool ShouldShowStartMyLevelAd();
    void LoadAd(const std::string& adID);
    bool IsAdReady(const std::string& adID) const;
    // The load time-out.
    void CancelAd();
    void ShowAdLoading();
    void HideAdLoading();

    void onDestroy() override;

    // ---- ads SDK listener --------------------------------------------------------------
    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, platform::services::ShowResult result) override;
private:
    bool p_adUnderway = false;
};
