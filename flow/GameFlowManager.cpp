/*
 * Moves the player between menus, campaign map and levels by telling FlowScreens what to show and
 * LevelFlowManager which level to play. Entering a level has two halves: the first stores the
 * choice in members and either goes straight on or asks AdsManager for an interstitial, after
 * which AdWatched picks the second half by placement ID. The current world steers the branches
 * after a level, so it is set before a level is selected and read before it is cleared. Stars wait
 * in a pending record until the player continues, and the worlds they unlock queue for their
 * ceremonies.
 */
#include "flow/GameFlowManager.h"

#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/AdsManager.h"
#include "flow/AnalyticsManager.h"
#include "flow/EditorFlowManager.h"
#include "flow/FeaturesAccessManager.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/RateUsManager.h"
#include "flow/SavedDataManager.h"
#include "flow/Utils.h"
#include "localisation/LanguageManager.h"
#include "platform/Log.h"

using platform::Log;

namespace {
struct Theme {
    platform::Color fill, blank, back;
};

// lastColorNumber counts from 1, so number 1 is row 0 and number 5 is row 4.
const Theme THEMES[] = {
    {ColorsDB::FILL_BLUE, ColorsDB::BLANK_BLUE, ColorsDB::BACK_BLUE},
    {ColorsDB::FILL_PURPLE, ColorsDB::BLANK_PURPLE, ColorsDB::BACK_PURPLE},
    {ColorsDB::FILL_ORANGE, ColorsDB::BLANK_ORANGE, ColorsDB::BACK_ORANGE},
    {ColorsDB::FILL_PINK, ColorsDB::BLANK_PINK, ColorsDB::BACK_PINK},
    {ColorsDB::FILL_GREEN, ColorsDB::BLANK_GREEN, ColorsDB::BACK_GREEN},
};
// Follows the size of the table, so an added row widens the range that SetNewColors accepts. The
// cycle itself turns at maxColors, which has to be raised along with it.
constexpr int THEME_COUNT = static_cast<int>(sizeof(THEMES) / sizeof(THEMES[0]));

LevelFlowManager* levelFlow() { return LevelFlowManager::instance(); }
// -1 is also LevelFlowManager's reset value, so a missing manager looks the same as one with no
// mission chosen.
int currentMission() { return levelFlow() ? levelFlow()->currentCampaignMissionID() : -1; }
int currentLevelID() { return levelFlow() ? levelFlow()->currentLevelID() : -1; }

// In a campaign levelIndex is the position within the mission. Endless and My Levels pass mission
// 0, and there levelIndex is the level ID itself.
void levelSelected(int missionID, int levelIndex) {
    if (auto* flow = levelFlow()) flow->LevelSelected(missionID, levelIndex);
}
} // namespace

void GameFlowManager::OnSingletonAwake() {
    SetCurrentWorld(LevelCreator::WORLD_NONE);
    // The lambda captures nothing and looks the player data up at each call, so it can be
    // installed here although start() creates that data later.
    LevelCreator::setSavedLevelProvider([](int index) -> std::optional<LevelCreator::SavedLevelSource> {
        const PlayerData* player = Utils::playerData();
        // The sign is tested before the cast, because -1 as size_t would be a huge number. With 3
        // saved levels the indexes 0 to 2 pass.
        if (!player || index < 0 || static_cast<std::size_t>(index) >= player->savedLevelsData().size())
            return std::nullopt;
        const SavedLevelData& level = player->savedLevelsData()[static_cast<std::size_t>(index)];
        return LevelCreator::SavedLevelSource{level.mirrorType(), level.tileType(), level.rawData()};
    });
    if (instance() == this) p_playLink = std::make_unique<LevelPlayLink>();
}

// A duplicate that is destroyed leaves the world of the registered flow alone.
GameFlowManager::~GameFlowManager() {
    // Without a game flow nothing is being played.
    if (instance() == this) Worlds::Enter(Worlds::NONE);
}

// Both copies must change together: most branches read the Worlds record, while
// ContiuneToNextCampaignLevel hands the string to the player data.
void GameFlowManager::SetCurrentWorld(const std::string& world) {
    p_currentWorld = world;
    Worlds::Enter(world);
}

std::string GameFlowManager::confirmationType() const { return FlowScreens::get().confirmationType(); }

// ---- start-up ----------------------------------------------------------------------------

void GameFlowManager::start() {
    if (auto* ads = AdsManager::instance()) ads->Initialize();
    SetCurrentWorld(LevelCreator::WORLD_NONE);
    SetNewColors();
    if (auto* flow = levelFlow()) flow->ResetCurrentCampaignMissionData();
    if (auto* language = LanguageManager::instance()) language->Initialize();
    if (auto* catalogue = LevelCreator::instance()) catalogue->Initiate();
    // Made before the screens are activated and the save file is read, so that code run from
    // either can find it through playerData().
    p_playerData = std::make_shared<PlayerData>();
    p_playerData->Init();
    p_selectedColorType = ColorsDB::COLOR_TYPE_FILL;
    FlowScreens::get().Activate();

    auto* saves = SavedDataManager::instance();
    if (!saves) Log::error("SavedDataManager missing; progress is neither loaded nor saved");
    // Without a save manager the run counts as a first start and goes straight into the regular
    // campaign.
    const bool firstStart = saves ? saves->LoadFile() : true;
    SaveRequests::SaveFile("gameFlowManager start");

    if (firstStart) {
        FlowScreens::get().PrepareForLevel(false, false, false, false);
        FlowScreens::get().OpenSplashScreen(false);
        EnterCampaignRegular();
    } else {
        FlowScreens::get().OpenSplashScreen(true);
        FlowScreens::get().PrepareForMainMenu(false, false);
        invoke(MAIN_MENU_DELAY, [this] { EnterMainMenu(); });
    }
}

void GameFlowManager::onApplicationFocus(bool hasFocus) {
    // With no active level or no world there is no play to hold, so a focus change in the menus
    // does nothing.
    if (!PlayRequests::isLevelActive() || Worlds::isWorldNotSet()) return;
    const bool runway = Worlds::current().timer == WorldTimer::Runway;
    if (!hasFocus) {
        PlayRequests::PausePlay(runway);
        return;
    }
    // A popup (options, guide, failure) or the wait after a finished level paused play
    // on purpose; coming back must not start the clock behind it.
    if (FlowScreens::get().anyLevelPopupsOpened() || PlayRequests::levelCompleted()) return;
    PlayRequests::ResumePlay(runway);
}

void GameFlowManager::onApplicationEnding() {
    // The record is null until start() has run; an ending before that requests no save.
    if (p_playerData) SaveRequests::SaveFile("application ending");
}

// ---- menus -------------------------------------------------------------------------------

void GameFlowManager::EnterMainMenu() { FlowScreens::get().OpenMainMenu(); }

void GameFlowManager::ResetProgressClicked() {
    // The main menu closes here and both answers bring it back: ConfirmationYesClicked after the
    // reset, ConfirmationNoClicked without one.
    FlowScreens::get().CloseMainMenu();
    FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::RESET_PROGRESS);
}

void GameFlowManager::SoundEnableDisableClicked() {
    p_soundEnabled = !p_soundEnabled;
    SaveRequests::SaveFile("gameFlowManager soundEnable");
}

void GameFlowManager::ResetProgress() {
    if (p_playerData) p_playerData->ResetData();
    SaveRequests::SaveFile("gameFlowManager resetProgress");
}

// ---- worlds ------------------------------------------------------------------------------

void GameFlowManager::EnterCampaignRegular() { EnterCampaignWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR); }
void GameFlowManager::EnterOneTouch() { EnterCampaignWorld(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH); }
void GameFlowManager::EnterMixed() { EnterCampaignWorld(LevelCreator::WORLD_CAMPAIGN_MIXED); }
void GameFlowManager::EnterRunway() { EnterCampaignWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY); }
void GameFlowManager::EnterReverse() { EnterCampaignWorld(LevelCreator::WORLD_CAMPAIGN_REVERSE); }

void GameFlowManager::EnterCampaignWorld(const std::string& world) {
    // Set first, because LevelSelected, reached through CampaignMissionClicked, looks the mission
    // up in the current world.
    SetCurrentWorld(world);
    // A world whose first mission was never completed opens straight on it.
    if (p_playerData && p_playerData->GetFirstIncompleteCampaignMissionID(world) == 1) {
        FlowScreens::get().PrepareForLevel(false, false, false, false);
        CampaignMissionClicked(1, false);
        return;
    }
    FlowScreens::get().PrepareForCampaignMap(false);
    FlowScreens::get().ShowCampaign(true, true, false);
}

void GameFlowManager::EnterEndless() {
    FlowScreens::get().PrepareForLevel(false, false, false, false);
    EnterRandomLevel(false);
}

// ---- missions ----------------------------------------------------------------------------

void GameFlowManager::CampaignMissionClicked(int missionID, bool fromLevel) {
    clickedMissionID = missionID;
    // Mission and origin are stored before the advertisement check, because AdWatched receives
    // just a placement ID and has to take up the click from these members.
    p_clickedMissionFromLevel = fromLevel;
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->ShouldShowStartCamapginLevelAd()) {
        // The mission is entered once the advertisement is over, whatever its outcome.
        ads->LoadAd(AdsManager::startLevelInterstitialID);
        return;
    }
    EnterCampaignMission(fromLevel);
}

// Relies on clickedMissionID, so CampaignMissionClicked must have stored it. A mission begins at
// level index 0, whether it is entered from the map or from the level before it.
void GameFlowManager::EnterCampaignMission(bool fromLevel) {
    FlowScreens::get().PrepareForLevel(!fromLevel, fromLevel, false, false);
    levelSelected(clickedMissionID, 0);
}

void GameFlowManager::CampaignBackClicked() {
    // Once the world is cleared, onApplicationFocus and ResumePlayAfterPopup return early and
    // leave play alone.
    SetCurrentWorld(LevelCreator::WORLD_NONE);
    FlowScreens::get().PrepareForMainMenu(true, false);
    EnterMainMenu();
}

// ---- Endless and My Levels -----------------------------------------------------------------

void GameFlowManager::EnterRandomLevel(bool continuing) {
    // Kept in a member because the second half may run later from AdWatched. The level index is
    // left alone until then.
    randomLevelContinuingToNextLevel = continuing;
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->ShouldShowStartEndlessLevelAd()) {
        ads->LoadAd(AdsManager::startRandomLevelInterstitialID);
        return;
    }
    EnterRandomLevelSub();
}

void GameFlowManager::EnterRandomLevelSub() {
    // Continuing from index 4 gives 5; a new run gives 0, whatever was played before.
    endlessLevelIndex = randomLevelContinuingToNextLevel ? endlessLevelIndex + 1 : 0;
    SetCurrentWorld(LevelCreator::WORLD_ENDLESS);
    if (auto* catalogue = LevelCreator::instance())
        catalogue->CreateRandomLevel(randomLevelContinuingToNextLevel, endlessLevelIndex);
    // Comes after CreateRandomLevel, because LevelSelected asks the catalogue for the time limits
    // of this very index.
    levelSelected(0, endlessLevelIndex);
}

void GameFlowManager::EnterMyLevel(int lastLevelID) {
    // Remembered across an advertisement; EnterMyLevelSub searches on from this ID.
    myLevelLastLevelID = lastLevelID;
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->ShouldShowStartMyLevelAd()) {
        ads->LoadAd(AdsManager::startMyLevelInterstitialID);
        return;
    }
    EnterMyLevelSub();
}

void GameFlowManager::EnterMyLevelSub() {
    // Saved levels that cannot be read are passed over; the run ends when none is left.
    const int next = MyLevelsFlowManager::NextPlayableLevelIndex(myLevelLastLevelID);
    if (next < 0) {
        SetCurrentWorld(LevelCreator::WORLD_NONE);
        FlowScreens::get().PrepareForMainMenu(false, true);
        if (auto* myLevels = MyLevelsFlowManager::instance()) myLevels->EnterMyLevelsMenu();
        return;
    }
    // The world is not set here. It must already be the saved-levels one, because LevelSelected
    // takes next as a level ID just where the current world's levels are Saved or Random.
    levelSelected(0, next);
}

// ---- after a level -----------------------------------------------------------------------

namespace {
// The advertisement that a step asked for decides the next one.
bool adUnderway() {
    const AdsManager* ads = AdsManager::instance();
    return ads && ads->adUnderway();
}
} // namespace

void GameFlowManager::LevelCompletePopupContinueClicked() {
    // Without this, a second click while an advertisement is underway would start the same step
    // again.
    if (adUnderway()) return;
    // Read up front, because LevelFlowManager's reset sets the ID to -1, and the search for the
    // next saved level starts from this one.
    const int last = currentLevelID();
    if (Worlds::isAnyCampaignWorld()) {
        if (RateUsManager::shouldShowGameReview()) {
            // The rating manager moves on once the prompt is answered.
            FlowScreens::get().CloseLevelCompletePopup();
            FlowScreens::get().OpenGameReviewPopup();
            // The return leaves the earned stars in their pending record, since
            // ContiuneToNextCampaignLevel has not run yet.
            return;
        }
        ContiuneToNextCampaignLevel();
    } else if (Worlds::current().levels == WorldLevels::Random) {
        FlowScreens::get().PrepareForLevel(false, true, false, false);
        EnterRandomLevel(true);
    } else if (Worlds::current().levels == WorldLevels::Saved) {
        const MyLevelsFlowManager* myLevels = MyLevelsFlowManager::instance();
        // Another saved level follows if the player is playing them all and a playable one is
        // left; otherwise the run ends in the My Levels menu. EnterMyLevelSub repeats the search,
        // as an advertisement may come in between.
        if (myLevels && myLevels->isPlayingAllLevels() && MyLevelsFlowManager::NextPlayableLevelIndex(last) >= 0) {
            FlowScreens::get().PrepareForLevel(false, true, false, false);
            EnterMyLevel(last);
            return;
        }
        SetCurrentWorld(LevelCreator::WORLD_NONE);
        FlowScreens::get().PrepareForMainMenu(false, true);
        if (auto* screen = MyLevelsFlowManager::instance()) screen->EnterMyLevelsMenu();
    }
}

void GameFlowManager::ContiuneToNextCampaignLevel() {
    // Read before the map or the next mission removes the finished level.
    const int mission = currentMission();
    bool worldUnlocked = false;
    if (p_starsEarnedData) {
        // HandOutOneStar stands left of the ||, so it runs for every star even after one has
        // unlocked a world; the other way round the short circuit would skip the rest. If the
        // second of 3 stars unlocks a world, the flag goes false, true, true.
        for (int i = 0; i < p_starsEarnedData->stars; ++i) worldUnlocked = HandOutOneStar() || worldUnlocked;
        // Cleared before the next mission starts, so that the same stars are not handed out again.
        p_starsEarnedData.reset();
        SaveRequests::SaveFile("campaignLevelCompletedSub");
    }
    // The map comes up to present a new world, or when the campaign is already complete at grade 1
    // and no mission is left to move on to. Otherwise mission 5 follows mission 4 directly.
    if (worldUnlocked || (p_playerData && p_playerData->DidCompleteCampaignInDifficulty(p_currentWorld, 1))) {
        FlowScreens::get().PrepareForCampaignMap(true);
        FlowScreens::get().ShowCampaign(mission == 1, true, worldUnlocked);
        return;
    }
    CampaignMissionClicked(mission + 1, true);
}

bool GameFlowManager::HandOutOneStar() {
    // With a counter on screen its handler reports whether a world was unlocked; the lines below
    // serve a scene without one.
    if (FlowScreens::get().hasStarsCounter()) return FlowScreens::get().NewStarEarnedHandler();
    if (!p_playerData) return false;
    Log::error("the stars counter is missing; the star is added without it");
    std::string unlocked;
    // In the world table's unlock order; the last match wins.
    for (const WorldRecord* world : Worlds::unlockOrder())
        if (FeaturesAccessManager::WillWorldUnlockWithStarsAddition(world->name, 1)) unlocked = world->name;
    if (!unlocked.empty()) {
        setPendingWorldUnlockCeremoney(unlocked);
        if (auto* analytics = AnalyticsManager::instance()) analytics->FeatureUnlocked(unlocked);
    }
    // Paid after the unlock check, which asks about one star on top of the present total. In the
    // other order the same star would count twice.
    p_playerData->PayOwedStar();
    return !unlocked.empty();
}

void GameFlowManager::LevelQuitConfirmed() {
    if (adUnderway()) return;
    if (Worlds::isAnyCampaignWorld()) {
        // Sent while the world is still the Runway one and before the map takes the level's place.
        if (Worlds::current().timer == WorldTimer::Runway) PlayRequests::RunwayLevelQuit();
        FlowScreens::get().PrepareForCampaignMap(true);
        FlowScreens::get().ShowCampaign(false, true, false);
        return;
    }
    // Taken before the world is cleared, because the branches below choose the screen by the kind
    // of level that was left.
    const WorldLevels left = Worlds::current().levels;
    SetCurrentWorld(LevelCreator::WORLD_NONE);
    FlowScreens::get().PrepareForMainMenu(false, true);
    if (left == WorldLevels::Editor) {
        if (auto* editor = EditorFlowManager::instance()) editor->ExitEditorLevel();
    } else if (left == WorldLevels::Saved) {
        if (auto* myLevels = MyLevelsFlowManager::instance()) myLevels->ExitMyLevel();
    } else if (left == WorldLevels::Random) {
        EnterMainMenu();
    }
}

// ---- stars and ceremonies ----------------------------------------------------------------

void GameFlowManager::StarsEarned(const std::string& world, int campaignMissionID, int stars) {
    // Runway earns after every level: a record of the same mission not yet handed out grows.
    if (p_starsEarnedData && p_starsEarnedData->world == world && p_starsEarnedData->campaignMissionID == campaignMissionID)
        p_starsEarnedData->stars += stars;
    else
        p_starsEarnedData = StarsEarnedData{world, campaignMissionID, stars};
    // The debt is kept in the player data beside the record above. A Runway mission that reaches
    // grade 1 on one level and grade 3 on a later one calls this with 1 and then 2, which leaves a
    // single record of 3 stars.
    if (p_playerData) p_playerData->AddStarsOwed(stars);
    const int total = p_playerData ? p_playerData->starsToSave() : stars;
    if (auto* analytics = AnalyticsManager::instance()) analytics->StarsUpdate(stars, total, world);
}

void GameFlowManager::StarsGiven() { p_starsEarnedData.reset(); }
void GameFlowManager::ActivateWorldUnlockCeremoney(const std::string& world) { setPendingWorldUnlockCeremoney(world); }

void GameFlowManager::setPendingWorldUnlockCeremoney(const std::string& world) {
    // An empty name cancels the pending ceremony and the queue behind it; the first real name
    // becomes pending at once.
    if (p_pendingWorldUnlockCeremoney.empty() || world.empty()) {
        p_pendingWorldUnlockCeremoney = world;
        if (world.empty()) p_laterWorldUnlockCeremonies.clear();
        return;
    }
    // A world waits at most once. With A pending, the calls B, C, B and A leave the queue at B, C.
    if (world == p_pendingWorldUnlockCeremoney) return;
    for (const std::string& later : p_laterWorldUnlockCeremonies)
        if (later == world) return;
    p_laterWorldUnlockCeremonies.push_back(world);
}

// Call it once the pending ceremony has been shown: the next in line moves up. A pending with B, C
// queued becomes B pending with C queued.
void GameFlowManager::WorldUnlockCeremoneyDisplayed() {
    p_pendingWorldUnlockCeremoney.clear();
    if (p_laterWorldUnlockCeremonies.empty()) return;
    // Copied before the erase, which destroys the front element.
    p_pendingWorldUnlockCeremoney = p_laterWorldUnlockCeremonies.front();
    p_laterWorldUnlockCeremonies.erase(p_laterWorldUnlockCeremonies.begin());
}

// ---- popups ------------------------------------------------------------------------------

void GameFlowManager::ResumePlayAfterPopup() {
    // The caller has to close its own popup first; while that still counts as open, the check
    // below keeps play paused.
    if (!PlayRequests::isLevelActive() || Worlds::isWorldNotSet()) return;
    if (FlowScreens::get().anyLevelPopupsOpened() || PlayRequests::levelCompleted()) return;
    PlayRequests::ResumePlay(Worlds::current().timer == WorldTimer::Runway);
}

void GameFlowManager::ConfirmationYesClicked() {
    const std::string type = confirmationType();
    if (type == ConfirmationKind::RESET_PROGRESS) {
        ResetProgress();
        FlowScreens::get().CloseConfirmationPopup();
        EnterMainMenu();
    } else if (type == ConfirmationKind::RATE_US) {
        // The popup stays: the rating manager turns it into the thank-you message.
        RateUsManager::UserAccepted();
    } else if (type == ConfirmationKind::LEVEL_DAMAGED) {
        // Back on the My Levels screen, which lies on the light default cover.
        FlowScreens::get().CloseConfirmationPopup();
        FlowScreens::get().ShowDefaultBlackCover(false);
    } else {
        // Other kinds may lie over a running level or over a menu; ResumePlayAfterPopup tells the
        // two apart.
        FlowScreens::get().CloseConfirmationPopup();
        ResumePlayAfterPopup();
    }
}

void GameFlowManager::ConfirmationNoClicked() {
    // Taken before the popup closes, since it describes the one that is open now.
    const std::string type = confirmationType();
    FlowScreens::get().CloseConfirmationPopup();
    // The first argument tells how the player declined: 3 for No here, 2 or 1 for a review answer,
    // 0 for closing the review popup.
    if (type == ConfirmationKind::RATE_US) RateUsManager::UserDeclined(3, false);
    else if (type == ConfirmationKind::RESET_PROGRESS) EnterMainMenu();
    else ResumePlayAfterPopup();
}

void GameFlowManager::GuideOKClicked(bool levelGuide) {
    FlowScreens::get().ReleaseEnteringMissionsAndExistingScreenBlock();
    FlowScreens::get().CloseGuidePopup();
    if (!PlayRequests::isLevelActive() || Worlds::isWorldNotSet()) return;
    // Ends the pause that CheckForTutorials set when it opened the first-level guide. Play goes on
    // before the hint is asked for.
    PlayRequests::ResumePlay(Worlds::current().timer == WorldTimer::Runway);
    if (levelGuide) PlayRequests::ShowTutorial();
}

void GameFlowManager::SetGameReviewScore(const std::string& score) {
    FlowScreens::get().CloseGameReviewPopup();
    if (score == ReviewAnswer::GOOD) {
        FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::RATE_US);
        return;
    }
    // MEDIOCRE is passed on as 2, and an answer that is neither GOOD nor MEDIOCRE as 1.
    RateUsManager::UserDeclined(score == ReviewAnswer::MEDIOCRE ? 2 : 1, true);
}

void GameFlowManager::GameReviewPopupClosed() {
    RateUsManager::UserDeclined(0, false);
    FlowScreens::get().CloseGameReviewPopup();
}

// ---- advertisements ----------------------------------------------------------------------

void GameFlowManager::AdWatched(const std::string& placementID) {
    // The player goes on whatever the advertisement did.
    if (placementID == AdsManager::startLevelInterstitialID) EnterCampaignMission(p_clickedMissionFromLevel);
    else if (placementID == AdsManager::startRandomLevelInterstitialID) EnterRandomLevelSub();
    else if (placementID == AdsManager::startMyLevelInterstitialID) EnterMyLevelSub();
}

// Takes the same route as a watched advertisement; otherwise the level entry stored before it
// would be left hanging.
void GameFlowManager::AdFailed(const std::string& placementID) { AdWatched(placementID); }

// ---- theme -------------------------------------------------------------------------------

void GameFlowManager::SetNewColors() {
    // A number outside the table, such as 0 or 7, falls back to 1, which keeps the index below in
    // range.
    if (lastColorNumber < 1 || lastColorNumber > THEME_COUNT) lastColorNumber = 1;
    const Theme& theme = THEMES[lastColorNumber - 1];
    p_fillColor = theme.fill;
    p_blankColor = theme.blank;
    p_backColor = theme.back;
    // Moves on after the theme has been taken, so with maxColors at 5 successive calls apply 1, 2,
    // 3, 4, 5 and then 1 again.
    lastColorNumber = lastColorNumber >= maxColors ? 1 : lastColorNumber + 1;
}
