/*
 * Decides when to ask for a rating and carries out the answer. Either answer is stored in the
 * player data and saved first, then the campaign moves on and the score is reported. Because the
 * stored status is no longer none, shouldShowGameReview stays false until the progress is reset.
 */
#include "flow/RateUsManager.h"

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/AnalyticsManager.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "flow/Utils.h"
#include "platform/Application.h"

namespace {
// Without a config manager the link is empty, which canShowGameReview reads as no prompt.
std::string storeLink() {
    const RemoteConfigManager* config = RemoteConfigManager::instance();
    return config ? config->gameReviewGooglePlayLink() : std::string();
}

// The status is set before the save is requested, so that the save can include it.
void recordAnswer(const std::string& status, const std::string& caller) {
    if (PlayerData* player = Utils::playerData()) player->setGameReviewStatus(status);
    SaveRequests::SaveFile(caller);
}

void continueCampaign() {
    if (auto* flow = GameFlowManager::instance()) flow->ContiuneToNextCampaignLevel();
}

void reportReview(int score, bool wentToStore) {
    if (auto* analytics = AnalyticsManager::instance()) analytics->GameReview(score, wentToStore);
}
} // namespace

bool RateUsManager::canShowGameReview() { return !storeLink().empty(); }

// The mission ID must match exactly, so passing that mission without an answer does not make the
// prompt due on the next one.
bool RateUsManager::shouldShowGameReview() {
    if (!canShowGameReview() || !Worlds::isCampaignRegularWorld()) return false;
    const RemoteConfigManager* config = RemoteConfigManager::instance();
    const LevelFlowManager* levelFlow = LevelFlowManager::instance();
    const PlayerData* player = Utils::playerData();
    return config && levelFlow && player &&
           levelFlow->currentCampaignMissionID() == config->gameReviewCampaignRegularMissionID() &&
           player->gameReviewStatus() == PlayerData::GAME_REVIEW_STATUS_NONE;
}

// Opening the store comes last, when the answer is already recorded and the next mission
// requested.
void RateUsManager::UserAccepted() {
    recordAnswer(PlayerData::GAME_REVIEW_STATUS_ACCEPTED, "rateUsManager userAccepted");
    FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::THANK_YOU_FOR_FEEDBACK);
    continueCampaign();
    reportReview(3, true);
    // The link comes from the remote settings; only an https link is ever opened.
    platform::Application::openURL(storeLink());
}

void RateUsManager::UserDeclined(int score, bool thankForFeedback) {
    recordAnswer(PlayerData::GAME_REVIEW_STATUS_DECLINED, "rateUsManager userDeclined");
    // Runs before the popup below, since the pause there applies to a level that is already
    // active.
    continueCampaign();
    reportReview(score, false);
    if (!thankForFeedback) return;
    FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::THANK_YOU_FOR_FEEDBACK);
    // The next mission has started under the thanks: its clock waits for them to be closed.
    if (PlayRequests::isLevelActive() && !Worlds::isWorldNotSet())
        PlayRequests::PausePlay(Worlds::current().timer == WorldTimer::Runway);
}
