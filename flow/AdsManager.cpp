#include "flow/AdsManager.h"

#include "content/LevelCreator.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "flow/Utils.h"
#include "platform/Log.h"
#include "platform/services/ServiceSettings.h"

using platform::Log;
using platform::services::Ads;
using platform::services::ServiceSettings;
using platform::services::ShowResult;

namespace {
// One more start; due (and the count starts again) once it reaches the frequency.
bool countStart(int& counter, int frequency) {
    counter += 1;
    if (counter < frequency) return false;
    counter = 0;
    return true;
}

const RemoteConfigManager* config() { return RemoteConfigManager::instance(); }
} // namespace

std::string AdsManager::androidGameID() { return ServiceSettings::current().adsGameIdAndroid; }
std::string AdsManager::appleGameID() { return ServiceSettings::current().adsGameIdApple; }

void AdsManager::Initialize() {
    Ads::AddListener(this);
    // Per-placement loading: nothing is fetched until a placement is asked for.
    Ads::Initialize(androidGameID(), false, true);
}

void AdsManager::onDestroy() {
    cancelInvoke();
    Ads::RemoveListener(this);
}

bool AdsManager::ShouldShowStartCamapginLevelAd() {
    // Campaign interstitials wait until the player is well into the basic campaign.
    const int minMission = config() ? config()->adsCampaignRegularMinMission()
                                    : RemoteConfigManager::ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT;
    const PlayerData* player = Utils::playerData();
    if (!player || !player->DidCompleteCampaignMission(LevelCreator::WORLD_CAMPAIGN_REGULAR, minMission)) return false;
    return countStart(startCamapignLevelAdCounter, config() ? config()->adsCampaignMissionFrequency()
                                                            : RemoteConfigManager::ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT);
}

bool AdsManager::ShouldShowStartEndlessLevelAd() {
    return countStart(startEndlessLevelAdCounter, config() ? config()->adsEndlessMissionFrequency()
                                                           : RemoteConfigManager::ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT);
}

bool AdsManager::ShouldShowStartMyLevelAd() {
    return countStart(startMyLevelAdCounter,
                      config() ? config()->adsMyLevelFrequency() : RemoteConfigManager::ADS_MY_LEVEL_FREQUENCY_DEFAULT);
}

void AdsManager::LoadAd(const std::string& adID) {
    p_adUnderway = true;
    lastAdCancelled = false;
    lastAdPlacementID = adID;
    FlowTrace::Request("LoadAd", adID);
    if (IsAdReady(adID)) {
        Ads::Show(adID);
        return;
    }
    cancelInvoke();
    invoke(AD_LOAD_TIMEOUT, [this] { CancelAd(); });
    Ads::Load(adID);
    ShowAdLoading();
}

bool AdsManager::IsAdReady(const std::string& adID) const { return Ads::IsReady(adID); }

void AdsManager::CancelAd() {
    lastAdCancelled = true;
    p_adUnderway = false;
    HideAdLoading();
    if (auto* flow = GameFlowManager::instance()) flow->AdFailed(lastAdPlacementID);
}

void AdsManager::ShowAdLoading() { FlowScreens::get().ShowAdLoading(); }
void AdsManager::HideAdLoading() { FlowScreens::get().HideBlackCover(); }

void AdsManager::OnAdsReady(const std::string& placementId) {
    // Only the placement asked for last may show; an older one arriving now would enter
    // its level a second time.
    if (placementId != lastAdPlacementID) return;
    cancelInvoke();
    if (lastAdCancelled) {
        // The player already went on without it; swallow this one late arrival.
        lastAdCancelled = false;
        return;
    }
    Ads::Show(placementId);
}

void AdsManager::OnAdsError(const std::string& message) {
    Log::warning(message);
    // A load that failed keeps the wait up until the time-out lets the player on: without
    // it the screen below would take taps that the time-out then overrides.
    if (p_adUnderway && !platform::services::Ads::isShowing()) return;
    HideAdLoading();
}

void AdsManager::OnAdsDidStart(const std::string& placementId) {
    HideAdLoading();
    Log::warning(placementId);
}

void AdsManager::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    HideAdLoading();
    p_adUnderway = false;
    GameFlowManager* flow = GameFlowManager::instance();
    if (!flow) return;
    switch (result) {
    case ShowResult::Failed:
        Log::warning("The ad did not finish due to an error.");
        flow->AdFailed(placementId);
        break;
    case ShowResult::Skipped:
        flow->AdFailed(placementId);
        break;
    case ShowResult::Finished:
        flow->AdWatched(placementId);
        break;
    }
}
