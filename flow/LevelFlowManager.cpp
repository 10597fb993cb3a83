/*
 * Runs a level from selection to result. LevelSelected fixes the IDs, shows or updates the bars
 * and has play build the board; LevelCompleted grades the outcome, reports new stars to
 * GameFlowManager and then either schedules the next level of the series or opens the result
 * popup. The current world's record decides which limits, bars and awards apply, so the world must
 * be set first. The steps share the mission, level index and level ID, which RemoveLevel resets to
 * -1, cancelling the scheduled step too, unless the series goes on.
 */
#include "flow/LevelFlowManager.h"

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/AnalyticsManager.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/Utils.h"
#include "platform/Log.h"

using platform::Log;

namespace {
// Milliseconds to whole seconds, rounded up.
int secondsRoundedUp(int milliseconds) { return milliseconds <= 0 ? 0 : (milliseconds + 999) / 1000; }

// 3, 2, 1 or 0 for a time (lower is better) against the three limits.
int gradeByTime(std::int64_t value, int t1, int t2, int t3) {
    // The strictest limit is tested first, so the limits are expected as t3 <= t2 <= t1. With
    // 60000, 40000 and 20000, a time of 35000 misses the first test, passes the second and grades
    // 2. A time equal to a limit still meets it.
    if (value <= t3) return 3;
    if (value <= t2) return 2;
    if (value <= t1) return 1;
    return 0;
}

// 3, 2, 1 or 0 for points (higher is better) against the three thresholds.
int gradeByPoints(std::int64_t value, int p1, int p2, int p3) {
    // The highest threshold is tested first: with 10, 20 and 30, a value of 25 grades 2 and
    // exactly 30 grades 3.
    if (value >= p3) return 3;
    if (value >= p2) return 2;
    if (value >= p1) return 1;
    return 0;
}

PlayerData* player() { return Utils::playerData(); }
} // namespace

// ---- properties --------------------------------------------------------------------------

bool LevelFlowManager::levelInterfaceActive() const { return Worlds::isAnyWorldSet(); }

bool LevelFlowManager::shouldShowFirstLevelGuide() const {
    if (p_currentCampaignMissionID == -1) {
        Log::error("Cannot call shouldShowFirstLevelGuide before assigning a campaign world");
        return false;
    }
    // The guide belongs to the first mission. Completing that mission in the current world ends
    // it, and without player data it is not shown.
    if (p_currentCampaignMissionID > 1) return false;
    const PlayerData* progress = player();
    return progress && !progress->DidCompleteCampaignMission(Worlds::currentWorld(), 1);
}

int LevelFlowManager::tutorialCorrectColorsNumOfBlinks() const {
    if (p_currentCampaignMissionID == -1) {
        Log::error("Cannot call GetTutorialCorrectColorsNumOfBlinks before assigning a campaign world");
        return 0;
    }
    const std::string world = Worlds::currentWorld();
    const PlayerData* progress = player();
    // Replaying a completed mission gives 0 blinks, which makes CheckForTutorials leave the hint
    // out.
    if (progress && progress->DidCompleteCampaignMission(world, p_currentCampaignMissionID)) return 0;
    const int m = p_currentCampaignMissionID;
    // In the early missions the first level gets one blink more than those after it, for example 4
    // against 3 in mission 2 of a Basic world.
    const bool firstLevel = p_currentCampaignLevelIndex == 0;
    switch (Worlds::current().tutorial) {
    case WorldTutorial::Basic:
        if (m == 1) return 5;
        if (m == 2) return firstLevel ? 4 : 3;
        if (m == 3) return firstLevel ? 2 : 1;
        if (m >= 4) {
            // From mission 4 on the hint comes back for a level marked as the first of its mirror
            // type. A missing catalogue or level counts as no hint.
            LevelCreator* catalogue = LevelCreator::instance();
            LevelDataPtr level = catalogue ? catalogue->GetLevelData(world, p_currentLevelID) : nullptr;
            return level && level->firstOfMirrorType() ? 4 : 0;
        }
        return 0;
    case WorldTutorial::OneTouch:
        if (m == 1) return 3;
        if (m == 2) return firstLevel ? 2 : 1;
        return 0;
    case WorldTutorial::Runway:
        if (m == 1) return 5;
        if (m == 2) return firstLevel ? 4 : 3;
        return 0;
    case WorldTutorial::None: break;
    }
    return 0;
}

bool LevelFlowManager::canShowCorrectAnswers() const {
    // Outside an editing world the mission ID must be below 10. That also lets through 0, which
    // Endless and My Levels pass, and the reset value -1.
    return Worlds::current().editing || p_currentCampaignMissionID < 10;
}

// ---- starting a level --------------------------------------------------------------------

void LevelFlowManager::LevelSelected(int campaignMissionID, int levelIndex) {
    // A level selected with no world set is built disabled, without a theme change, bars or a
    // running clock.
    const bool disabled = Worlds::isWorldNotSet();
    if (!disabled)
        if (auto* gameFlow = GameFlowManager::instance()) gameFlow->SetNewColors();

    p_currentCampaignMissionID = campaignMissionID;
    LevelCreator* catalogue = LevelCreator::instance();
    const bool campaign = Worlds::current().levels == WorldLevels::Campaign;
    const bool runway = Worlds::current().timer == WorldTimer::Runway;
    const bool customOrEndless = Worlds::current().levels == WorldLevels::Saved || Worlds::current().levels == WorldLevels::Random;
    bool first = false;
    bool last = false;
    if (campaign) {
        // In a campaign levelIndex is a position that the catalogue turns into a level ID. In
        // Saved and Random worlds it already is the ID, and each level counts as a first one.
        p_currentCampaignLevelIndex = levelIndex;
        p_currentLevelID = catalogue ? catalogue->GetCampaignLevelIDByIndex(campaignMissionID, levelIndex) : -1;
        first = levelIndex == 0;
        // The index starts at 0, so in a mission of 5 levels index 4 is the last.
        last = catalogue && levelIndex + 1 == catalogue->GetTotalLevelsInCampaignMission(campaignMissionID);
    } else if (customOrEndless) {
        p_currentLevelID = levelIndex;
        first = true;
    }

    if (!disabled) {
        int total = 1;
        int timerSeconds = 0, hard = 0, veryHard = 0;
        int points[4] = {0, 0, 0, 0};
        if (catalogue && campaign) {
            total = catalogue->GetTotalLevelsInCampaignMission(campaignMissionID);
            if (runway) {
                // Slot 0 is the value that LevelCompleted later passes to the popup as the
                // maximum; slots 1 to 3 are the thresholds it grades by.
                for (int d = 0; d <= 3; ++d) points[d] = catalogue->GetRunwayCampaignMissionPoints(campaignMissionID, d);
            } else {
                const std::string world = Worlds::currentWorld();
                // Rounding up keeps the seconds from falling short of the limit: 30500 becomes 31
                // and 30000 stays 30.
                timerSeconds = secondsRoundedUp(catalogue->GetCampaignMissionTimeLimit(world, campaignMissionID, 1));
                hard = catalogue->GetCampaignMissionTimeLimit(world, campaignMissionID, 2);
                veryHard = catalogue->GetCampaignMissionTimeLimit(world, campaignMissionID, 3);
            }
        } else if (catalogue && customOrEndless) {
            timerSeconds = secondsRoundedUp(catalogue->GetCustomLevelTimeLimit(levelIndex, 1));
            hard = catalogue->GetCustomLevelTimeLimit(levelIndex, 2);
            veryHard = catalogue->GetCustomLevelTimeLimit(levelIndex, 3);
        }
        // The bars are set up on the first level and kept for the later ones, so one timer spans
        // the whole mission. LevelCompleted pauses it between levels, and the branch below lets it
        // run on.
        if (first) {
            // The bars start the mission's one timer run (or Runway score).
            if (runway)
                FlowScreens::get().ShowRunwayTopAndBottomBars(p_currentCampaignLevelIndex, total, points[0], points[1],
                                                              points[2], points[3]);
            else
                FlowScreens::get().ShowRegularTopAndBottomBars(p_currentCampaignLevelIndex, total, timerSeconds, hard,
                                                               veryHard);
            // These worlds do not set the campaign level index passed to the bars above, so the
            // progress display is given the level ID instead.
            if (customOrEndless) FlowScreens::get().UpdateTopBarLevelProgress(p_currentLevelID, -1);
        } else {
            if (!runway) PlayRequests::UnpauseTimer();
            FlowScreens::get().UpdateTopBarLevelProgress(p_currentCampaignLevelIndex, total);
        }
    }

    // The theme and bars are in place before the board is built. The Runway start and the
    // tutorials come after it, as they work on the new level.
    PlayRequests::CreateLevel(disabled);
    if (runway) PlayRequests::RunwayNewLevelStarted(first, last);
    CheckForTutorials();
    // A popup still open over the new level (the thanks for a rating) holds its clock as
    // it holds the board; closing it starts them both.
    if (!disabled && FlowScreens::get().anyLevelPopupsOpened()) PlayRequests::PausePlay(runway);
}

void LevelFlowManager::CheckForTutorials() {
    // Other worlds have no campaign mission to teach, and the two checks below are meant for one.
    if (!Worlds::isAnyCampaignWorld()) return;
    if (shouldShowFirstLevelGuide()) {
        // Closing the guide resumes play and starts the hint.
        ShowFirstLevelGuide();
        PlayRequests::PausePlay(Worlds::current().timer == WorldTimer::Runway);
    } else if (tutorialCorrectColorsNumOfBlinks() > 0) {
        PlayRequests::ShowTutorial();
    }
}

void LevelFlowManager::ShowFirstLevelGuide() { FlowScreens::get().OpenGuidePopup(GuideKind::FIRST_LEVEL, 0); }

// ---- options and failures ----------------------------------------------------------------

void LevelFlowManager::OpenLevelOptionsClicked() {
    // Options opened over a failure popup would, when closed, resume a level that is already lost,
    // since CloseLevelOptionsClicked resumes play without asking what else is open.
    if (FlowScreens::get().anyLevelPopupsOpened()) return;
    PlayRequests::PausePlay(Worlds::current().timer == WorldTimer::Runway);
    FlowScreens::get().OpenLevelOptionsPopup();
}

void LevelFlowManager::CloseLevelOptionsClicked() {
    PlayRequests::ResumePlay(Worlds::current().timer == WorldTimer::Runway);
    FlowScreens::get().CloseLevelOptionsPopup();
}

void LevelFlowManager::LevelTimeEnded() {
    // My Levels have no time to lose against: play goes on.
    if (!Worlds::current().timeUpFails) return;
    LevelFailed(FailureReason::TIME_UP);
}

void LevelFlowManager::OneTouchFailed(const std::string& reason) {
    // Stopping the clock keeps the time that is left, which MissionRetryConfirmed reads to choose
    // between this level and the whole mission.
    PlayRequests::PauseTimer();
    LevelFailed(reason);
}

void LevelFlowManager::RunwayFailed() { LevelFailed(FailureReason::NOT_ENOUGH_POINTS); }

void LevelFlowManager::LevelFailed(const std::string& reason) {
    // The options may be open when the failure arrives. They are closed directly, because
    // CloseLevelOptionsClicked would also resume play.
    FlowScreens::get().CloseLevelOptionsPopup();
    FlowScreens::get().OpenLevelFailedPopup(reason);
}

void LevelFlowManager::MissionRetryConfirmed() {
    // Mission and index are copied first, because removing the old level may reset the members to
    // -1.
    const int mission = p_currentCampaignMissionID;
    int index = p_currentCampaignLevelIndex;
    if (Worlds::current().oneTouchFailures) {
        // With time left the failed level is played again within the running timer;
        // with none the whole mission starts over with a fresh one.
        const bool removeBars = PlayRequests::timerSecondsLeft() < 1;
        FlowScreens::get().PrepareForLevel(false, true, false, removeBars);
        if (removeBars) index = 0;
    } else {
        FlowScreens::get().PrepareForLevel(false, true, false, true);
        index = 0;
    }
    LevelSelected(mission, index);
}

void LevelFlowManager::SkipLevelClicked() { PlayRequests::LevelCompleted(0); }

// ---- completion --------------------------------------------------------------------------

void LevelFlowManager::LevelCompleted(std::int64_t goalBestValue) {
    const std::int64_t v = goalBestValue;
    const int m = p_currentCampaignMissionID;
    const std::string w = Worlds::currentWorld();
    LevelCreator* catalogue = LevelCreator::instance();
    PlayerData* progress = player();
    const bool campaign = Worlds::isAnyCampaignWorld();
    const bool runway = Worlds::current().timer == WorldTimer::Runway;
    const bool custom = Worlds::current().levels == WorldLevels::Saved;
    const bool endless = Worlds::current().levels == WorldLevels::Random;

    const bool last = catalogue && catalogue->IsLastLevelInSeries(m, p_currentLevelID);
    FlowScreens::get().PlaySound(FlowSound::LEVEL_COMPLETE);

    int grade = 0;
    int previous = 0;
    bool awardStars = false;
    if (catalogue && runway) {
        grade = gradeByPoints(v, catalogue->GetRunwayCampaignMissionPoints(m, 1),
                              catalogue->GetRunwayCampaignMissionPoints(m, 2),
                              catalogue->GetRunwayCampaignMissionPoints(m, 3));
        // Stars paid by an unfinished attempt count as paid: quitting keeps them.
        previous = progress ? progress->GradePaidForMission(w, m) : 0;
        // Runway can pay after each level, as soon as a threshold is passed. Other campaign
        // missions pay on their last level, when their one timer run is over.
        awardStars = true;
    } else if (catalogue && campaign) {
        grade = gradeByTime(v, catalogue->GetCampaignMissionTimeLimit(w, m, 1),
                            catalogue->GetCampaignMissionTimeLimit(w, m, 2),
                            catalogue->GetCampaignMissionTimeLimit(w, m, 3));
        // The best grade so far, read before CampaignMissionCompleted records this attempt.
        previous = progress ? progress->GetHighestDifficultyCompletedInCamapginMission(w, m) : 0;
        awardStars = last;
    } else if (catalogue && (custom || endless)) {
        grade = gradeByTime(v, catalogue->GetCustomLevelTimeLimit(p_currentLevelID, 1),
                            catalogue->GetCustomLevelTimeLimit(p_currentLevelID, 2),
                            catalogue->GetCustomLevelTimeLimit(p_currentLevelID, 3));
    } else {
        grade = gradeByTime(v, 0, 0, 0);
    }

    // Just the improvement is paid: grade 3 after an earlier 1 earns 2 stars, while another 3 or a
    // 2 after a 3 earns none.
    if (awardStars && grade > previous) {
        if (auto* gameFlow = GameFlowManager::instance()) gameFlow->StarsEarned(w, m, grade - previous);
        // Notes what has been paid in this attempt, so that the next Runway level compares with it
        // and does not pay the same stars again.
        if (progress) progress->SetGradePaidInAttempt(w, m, grade);
    }

    FireLevelCompletionAnalytics(grade, v);

    if (!last) {
        // The wait before the next level must not use up the mission's time; LevelSelected lets
        // the timer run again.
        if (!runway) PlayRequests::PauseTimer();
        // Delayed so that the finished level stays up for a moment. If the player leaves during
        // the wait, RemoveLevel cancels the call.
        invoke(moveToNextLevelDelay(), [this] { ContinueToNextLevelInCampaign(); });
        return;
    }

    // Stays 0 outside Runway, where there is no points total to show.
    int pointsMax = 0;
    if (runway && catalogue) pointsMax = catalogue->GetRunwayCampaignMissionPoints(m, 0);
    else if (!runway) FlowScreens::get().DeactivateBottomBarTimer();

    bool showBest = false;
    if (campaign && progress) {
        const bool before = progress->DidCompleteCampaignMission(w, m);
        const bool improved = progress->CampaignMissionCompleted(w, m, grade, v);
        FireMissionCompletionAnalytics(grade, v);
        showBest = improved && !before;
        SaveRequests::SaveFile("gameFlowManager levelCompleted");
    } else if (custom && progress) {
        const auto& saved = progress->savedLevelsData();
        // The level ID doubles as the index into the saved list, so with 3 saved levels the IDs 0
        // to 2 pass. Outside that range showBest stays false.
        if (p_currentLevelID >= 0 && static_cast<std::size_t>(p_currentLevelID) < saved.size()) {
            const SavedLevelData& level = saved[static_cast<std::size_t>(p_currentLevelID)];
            // The old result is read before UpdateSavedLevelCompletionData replaces it, as level
            // refers straight into the player data. With a best value of 30000, a completion at
            // 25000 shows a new best; an equal value or a first completion does not.
            const bool firstTime = level.highestDifficultyCompleted() == 0;
            const bool improved = firstTime || level.goalBestValue() > v;
            showBest = improved && !firstTime;
        }
        progress->UpdateSavedLevelCompletionData(p_currentLevelID, grade, v);
        SaveRequests::SaveFile("gameFlowManager levelCompleted");
    }
    // Reached after the last level of a series. An Endless level comes here without a progress
    // update or a save request.
    FlowScreens::get().ShowLevelCompletedPopup(grade, v, pointsMax, showBest, levelCompletePopupDelay());
}

void LevelFlowManager::ContinueToNextLevelInCampaign() {
    // Builds on the index of the finished level, so the IDs must outlive its removal. RemoveLevel
    // leaves them alone when it is told that the series continues.
    p_currentCampaignLevelIndex += 1;
    FlowScreens::get().PrepareForLevel(false, true, true, false);
    LevelSelected(p_currentCampaignMissionID, p_currentCampaignLevelIndex);
}

void LevelFlowManager::AutoCompleteCurrentMission() {
    PlayerData* progress = player();
    if (!progress) return;
    const std::string world = Worlds::currentWorld();
    const int mission = progress->GetFirstIncompleteCampaignMissionID(world);
    // Goes straight to the player data with grade 1, past StarsEarned and SaveFile, so this method
    // reports no stars and requests no save.
    progress->CampaignMissionCompleted(world, mission, 1, 123000);
    // The map is hidden and shown again so that it can pick up the new completion.
    FlowScreens::get().HideCampaign();
    FlowScreens::get().ShowCampaign(false, false, false);
}

void LevelFlowManager::RemoveLevel(bool isContinuingToNextLevelInSeries, bool removeTopAndBottomBars) {
    // The popups belong to the level being left, so they close even between two levels of one
    // series.
    FlowScreens::get().CloseLevelCompletePopup();
    FlowScreens::get().CloseLevelOptionsPopup();
    FlowScreens::get().CloseLevelFailedPopup();
    FlowScreens::get().CloseSaveEditorLevelPopup();
    // While the series continues the bars stay, even if removeTopAndBottomBars is true, because
    // the mission's timer runs on in them.
    if (!isContinuingToNextLevelInSeries && removeTopAndBottomBars) {
        if (Worlds::current().timer != WorldTimer::Runway) FlowScreens::get().DeactivateBottomBarTimer();
        FlowScreens::get().HideTopAndBottomBars();
    }
    PlayRequests::RemoveLevel();
    if (!isContinuingToNextLevelInSeries) {
        // A level left during the wait after its completion must not bring the next one.
        cancelInvoke();
        // Code that still needs the old mission or index has to copy it before the removal, as
        // MissionRetryConfirmed does.
        ResetCurrentCampaignMissionData();
    }
}

void LevelFlowManager::ResetCurrentCampaignMissionData() {
    // -1 means that no mission is chosen. shouldShowFirstLevelGuide and
    // tutorialCorrectColorsNumOfBlinks log an error when they are asked in this state.
    p_currentCampaignMissionID = -1;
    p_currentCampaignLevelIndex = -1;
    p_currentLevelID = -1;
}

// ---- analytics ---------------------------------------------------------------------------

void LevelFlowManager::FireLevelCompletionAnalytics(int difficulty, std::int64_t goalBestValue) {
    // LevelCompleted sends this for each finished level, before it knows whether a popup or
    // another level follows. Without an analytics manager nothing is sent.
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->CompletedWorldLevel(Worlds::current(), p_currentLevelID, difficulty, goalBestValue);
}

void LevelFlowManager::FireMissionCompletionAnalytics(int difficulty, std::int64_t goalBestValue) {
    // Sent once for a finished campaign mission, after its result is recorded. It reads the
    // mission ID from the member, so it has to run before the level is removed.
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->CompletedWorldMission(Worlds::current(), p_currentCampaignMissionID, difficulty, goalBestValue);
}
