#pragma once
// The top of the game's state: start-up, the current world, moving between the menus,
// the campaign map and levels, handing out stars and unlock ceremonies, the popups'
// answers, the sound setting, the theme colours and pausing on focus loss.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Worlds.h"
#include "flow/LevelPlayLink.h"
#include "platform/ManagerSingleton.h"
#include "platform/Math.h"

class PlayerData;

class GameFlowManager : public Framework::ManagerSingleton<GameFlowManager> {
public:
    ~GameFlowManager() override;
    // Stars waiting to be handed out.
    struct StarsEarnedData {
        std::string world;
        int campaignMissionID = 0;
        int stars = 0;
    };

    // Number of the theme to apply next, 1 to maxColors.
    int lastColorNumber = 1;
    int maxColors = 5;
    // Mission chosen last, kept across an interstitial.
    int clickedMissionID = 0;
    int endlessLevelIndex = 0;
    bool randomLevelContinuingToNextLevel = false;
    int myLevelLastLevelID = 0;

    // ---- properties ----------------------------------------------------------------------
    const std::string& currentWorld() const { return p_currentWorld; }
    PlayerData* playerData() const { return p_playerData.get(); }
    const std::string& SelectedColor() const { return p_selectedColorType; }
    void setSelectedColor(const std::string& colorType) { p_selectedColorType = colorType; }
    platform::Color fillColor() const { return p_fillColor; }
    platform::Color blankColor() const { return p_blankColor; }
    platform::Color backColor() const { return p_backColor; }
    bool soundEnabled() const { return p_soundEnabled; }
    void setSoundEnabled(bool enabled) { p_soundEnabled = enabled; }
    const std::optional<StarsEarnedData>& starsEarnedData() const { return p_starsEarnedData; }
    bool hasPendingWorldUnlockCeremoney() const { return !p_pendingWorldUnlockCeremoney.empty(); }
    const std::string& pendingWorldUnlockCeremoney() const { return p_pendingWorldUnlockCeremoney; }
    // The stars counter sets it when a star unlocks a world. A world unlocked while another's
    // ceremony is still pending waits its turn behind it.
    void setPendingWorldUnlockCeremoney(const std::string& world);
    // Type of the confirmation popup now open.
    std::string confirmationType() const;

    // ---- engine steps ----------------------------------------------------------------------
    // The start-up sequence.
    void start() override;
    // Pauses a running level on focus loss and resumes it on return (unless a popup or a
    // finished level keeps it paused).
    void onApplicationFocus(bool hasFocus) override;
    // Saves: the platform may end the game without another word.
    void onApplicationEnding() override;

    // ---- start-up and menus ----------------------------------------------------------------
    void EnterMainMenu();
    void ResetProgressClicked();
    void SoundEnableDisableClicked();
    void ResetProgress();

    // ---- worlds ---------------------------------------------------------------------------
    void EnterCampaignRegular();
    void EnterOneTouch();
    void EnterMixed();
    void EnterRunway();
    void EnterReverse();
    void EnterCampaignWorld(const std::string& world);
    void EnterEndless();
    // The one place the current world changes: it also chooses the world table's record that
    // play, the catalogue and the screens read.
    void SetCurrentWorld(const std::string& world);

    // ---- campaign map and missions ---------------------------------------------------------
    void CampaignMissionClicked(int missionID, bool fromLevel);
    void EnterCampaignMission(bool fromLevel);
    void CampaignBackClicked();

    // ---- Endless and My Levels ---------------------------------------------------------------
    void EnterRandomLevel(bool continuing);
    void EnterRandomLevelSub();
    void EnterMyLevel(int lastLevelID);
    void EnterMyLevelSub();

    // ---- after a level ---------------------------------------------------------------------
    void LevelCompletePopupContinueClicked();
    void LevelQuitConfirmed();
    void ContiuneToNextCampaignLevel();

    // ---- stars and ceremonies ------------------------------------------------------------
    void StarsEarned(const std::string& world, int campaignMissionID, int stars);
    void StarsGiven();
    void ActivateWorldUnlockCeremoney(const std::string& world);
    void WorldUnlockCeremoneyDisplayed();

    // ---- popups ------------------------------------------------------------------------------
    void ConfirmationYesClicked();
    void ConfirmationNoClicked();
    void GuideOKClicked(bool levelGuide);
    void SetGameReviewScore(const std::string& score);
    void GameReviewPopupClosed();

    // ---- advertisements ----------------------------------------------------------------------
    void AdWatched(const std::string& placementID);
    void AdFailed(const std::string& placementID);

    // ---- theme -------------------------------------------------------------------------------
    void SetNewColors();

    // Delay of the main menu after a returning start, in seconds.
    static constexpr float MAIN_MENU_DELAY = 1.2f;

private:
    // Hooks the catalogue's saved-level lookups and play to this flow, and chooses "none".
    void OnSingletonAwake() override;
    // One star of the pending record: through the stars counter, or directly when the scene
    // has none, so that no earned star is ever lost. True when it unlocked a world.
    bool HandOutOneStar();
    // Play held by a popup over a running level goes on once none is left open.
    void ResumePlayAfterPopup();

    std::string p_currentWorld = Worlds::NONE;
    // Shared so that the owner can be declared before the progress record is.
    std::shared_ptr<PlayerData> p_playerData;
    std::string p_selectedColorType = "fill";
    platform::Color p_fillColor;
    platform::Color p_blankColor;
    platform::Color p_backColor;
    bool p_soundEnabled = true;
    std::optional<StarsEarnedData> p_starsEarnedData;
    std::string p_pendingWorldUnlockCeremoney;
    std::vector<std::string> p_laterWorldUnlockCeremonies;
    // Whether the mission click that asked for an interstitial came from a level.
    bool p_clickedMissionFromLevel = false;
    // Answers play's questions and hears its events while this flow is alive.
    std::unique_ptr<LevelPlayLink> p_playLink;
};
