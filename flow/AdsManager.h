#pragma once
// When an interstitial is due, requesting it, the loading cover and its time-out, and
// reporting the outcome to the game flow (which enters the level in every case).
#include <string>

#include "flow/Framework/ManagerSingleton.h"

class AdsManager : public Framework::ManagerSingleton<AdsManager> {
public:
    static inline const std::string startLevelInterstitialID = "StartLevelInterstitial";
    static inline const std::string startRandomLevelInterstitialID = "StartRandomLevelInterstitial";
    static inline const std::string startMyLevelInterstitialID = "StartMyLevelInterstitial";
    // Never requested.
    static inline const std::string energyRewardedID = "GetMoreEnergy";

    // The game identifiers given to the ads SDK are settings, not code.
    static std::string androidGameID();
    static std::string appleGameID();

    // How a shown advertisement ended.
    enum class ShowResult { Failed, Skipped, Finished };

    int startCamapignLevelAdCounter = 0;
    int startEndlessLevelAdCounter = 0;
    int startMyLevelAdCounter = 0;
    std::string lastAdPlacementID;
    // The last request timed out; a late "ready" for it must not show it.
    bool lastAdCancelled = false;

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

    // ---- ads SDK listener --------------------------------------------------------------
    void OnAdReady(const std::string& placementID);
    void OnAdError(const std::string& message);
    void OnAdStarted(const std::string& placementID);
    void OnAdFinished(const std::string& placementID, ShowResult result);
};
