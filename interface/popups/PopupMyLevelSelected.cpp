/*
 * Shows one saved level with buttons to play, delete, share or close it. Activate fills the
 * preview and keeps the level's index. Play, delete and close reach MyLevelsFlowManager without an
 * index, so they rely on that manager's own selection, while sharing looks the level up by
 * p_index. Activate with an index must therefore come before a share tap.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupMyLevelSelected.h"

#include "flow/GameFlowManager.h"
#include "flow/LevelShareCode.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/SavedLevelData.h"
#include "interface/SavedLevelRow.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/Ui.h"

void PopupMyLevelSelected::Activate(int index, const SavedLevelData& data) {
    start();
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    p_index = index;
    if (levelPreview) {
        // The index counts from 0 but the label from 1: index 0 with the name "Maze" is shown as
        // "1. Maze".
        levelPreview->Activate(index, std::to_string(index + 1) + ". " + data.name(), data.rows(), data.columns(),
                               data.tileType(), data.mirrorType(), data.highestDifficultyCompleted(),
                               data.goalBestValue());
        // The colours come from the game flow; without one this step is skipped and the preview is
        // still filled.
        if (auto* flow = GameFlowManager::instance())
            levelPreview->ColorElements(flow->fillColor(), flow->blankColor(), flow->backColor());
    }
    TextFit::SetAndArrangeButtonWithTextAndIcon(PlayButton, LanguageManager::GENERAL_PLAY, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(DeleteButton, LanguageManager::GENERAL_DELETE, "");
    // Not in the game's translation table (which holds its original texts): English only.
    TextFit::SetAndArrangeButtonWithTextAndIcon(ShareButton, "", "Share");
    TextFit::SetAndArrangeText(TitleText, LanguageManager::MY_LEVELS_LEVEL_OPTIONS, "", false);
}

void PopupMyLevelSelected::PlayClicked() {
    if (auto* m = MyLevelsFlowManager::instance()) m->PlayMySelectedLevel();
}

void PopupMyLevelSelected::DeleteClicked() {
    if (auto* m = MyLevelsFlowManager::instance()) m->DeleteMySelectedLevel();
}

void PopupMyLevelSelected::ShareClicked() {
    const std::string code = MyLevelsFlowManager::SavedLevelCode(p_index);
    // With no code there is nothing to share, so the clipboard and title stay as they were.
    if (code.empty()) return;
    const std::string link = LevelShareCode::Link(code);
    platform::Clipboard::set(link);
    platform::Log::info("level code " + code + " (" + link + ")");
    // The title doubles as the confirmation; the next Activate puts the normal one back.
    TextFit::SetAndArrangeText(TitleText, "", "Link copied", false);
}

void PopupMyLevelSelected::CloseClicked() {
    if (auto* m = MyLevelsFlowManager::instance()) m->CloseMySelectedLevel();
}

void PopupMyLevelSelected::start() {
    if (p_wired) return;
    p_wired = true;
    if (PlayButton) PlayButton->addListener([this] { PlayClicked(); });
    if (DeleteButton) DeleteButton->addListener([this] { DeleteClicked(); });
    if (ShareButton) ShareButton->addListener([this] { ShareClicked(); });
    if (CloseButton) CloseButton->addListener([this] { CloseClicked(); });
}
