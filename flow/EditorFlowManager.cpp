/*
 * Moves the player between My Levels, the editor menu and the editor level, and stores a finished
 * drawing. CreateEditorLevel sets the world, the bars, the blank level and the gem choice before
 * it asks for the board. Saving runs from EditorSaveClicked through the popup to
 * EditorSaveConfirmed, which reads the drawing before leaving. Saving, importing and the error
 * path all leave through ExitEditorLevel, which clears the world and returns to My Levels.
 */
#include "flow/EditorFlowManager.h"

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/Utils.h"
#include "platform/Log.h"

namespace {
const std::string DEFAULT_LEVEL_NAME = "New level";

void setWorld(const std::string& world) {
    if (auto* flow = GameFlowManager::instance()) flow->SetCurrentWorld(world);
}
} // namespace

// The base destructor runs after this body, so the instance can still be compared here. The
// comparison keeps a second object's destruction from resetting the gem choice of the live one.
EditorFlowManager::~EditorFlowManager() {
    // Without an editor flow the editor world paints without gems.
    if (instance() == this) Worlds::setEditorUsesGems(false);
}

// Missing player data counts as having no saved level, so the guide is shown then too.
bool EditorFlowManager::shouldShowFirstEditorEntryGuide() const {
    const PlayerData* player = Utils::playerData();
    return !player || player->savedLevelsData().empty();
}

void EditorFlowManager::EnterEditorMenu() {
    FlowScreens::get().CloseMyLevelsMenu();
    FlowScreens::get().OpenEditorMenu();
}

void EditorFlowManager::ExitEditorMenu() {
    FlowScreens::get().CloseEditorMenu();
    FlowScreens::get().OpenMyLevelsMenu();
}

void EditorFlowManager::CreateEditorLevel(int rows, int columns, const std::string& tileType,
                                          const std::string& mirrorType, bool withGems) {
    setWorld(LevelCreator::WORLD_EDITOR);
    // The last false keeps the top and bottom bars, which the next call fills.
    FlowScreens::get().PrepareForLevel(false, false, false, false);
    // No level count and no timer in the editor.
    FlowScreens::get().ShowRegularTopAndBottomBars(-1, -1, 0, 0, 0);
    if (auto* catalogue = LevelCreator::instance()) catalogue->CreateEditorBlankLevel(rows, columns, tileType, mirrorType);
    // Set before the board is built, so nothing built reads the previous level's choice.
    p_useGemsInEditor = withGems;
    // The gem choice lives both in this object and in Worlds; the two must change together.
    Worlds::setEditorUsesGems(withGems);
    PlayRequests::CreateLevel(false);
    if (shouldShowFirstEditorEntryGuide()) FlowScreens::get().OpenGuidePopup(GuideKind::FIRST_EDITOR_ENTRY, 0);
}

void EditorFlowManager::EditorSaveClicked() {
    // A click while a level popup is open is ignored, so the save popup is not stacked on another
    // one.
    if (FlowScreens::get().anyLevelPopupsOpened()) return;
    // A drawing without colour selections is not offered for saving. The count is also 0 when
    // there is no progress checker, which leads to the same "empty" popup.
    if (PlayRequests::totalPlayerColorSelections() > 0) FlowScreens::get().OpenSaveEditorLevelPopup();
    else FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::EDITOR_LEVEL_EMPTY);
}

void EditorFlowManager::EditorSaveConfirmed(const std::string& levelName) {
    LevelCreator* catalogue = LevelCreator::instance();
    // A missing catalogue gives a null level, so the check below covers both and the catalogue can
    // be used without another test at the end.
    LevelDataPtr editorLevel = catalogue ? catalogue->editorLevelData() : nullptr;
    PlayerData* player = Utils::playerData();
    if (!editorLevel || !player) {
        platform::Log::error("EditorSaveConfirmed without an editor level");
        ExitEditorLevel();
        return;
    }
    // Any text is a name, duplicates included.
    const std::string name = levelName.empty() ? DEFAULT_LEVEL_NAME : levelName;
    // The colours are read from the board while the editor level is still up, so this must come
    // before ExitEditorLevel.
    const std::string rawData = PlayRequests::ExportColorField();
    // The level joins the player data before the editor is left, so it is already there when My
    // Levels is entered and when the file is written.
    player->AddSaveLevelData(name, editorLevel->tileType(), editorLevel->mirrorsType(), editorLevel->rows(),
                             editorLevel->columns(), rawData, 0, 0);
    ExitEditorLevel();
    SaveRequests::SaveFile("gameFlowManager editorSaveConfirmed");
    catalogue->CustomLevelsAltered();
}

bool EditorFlowManager::EditorImportConfirmed(const std::string& code, std::string& message) {
    // The import comes first, so on a bad code the player is still in the editor with the drawing.
    if (!MyLevelsFlowManager::ImportLevelCode(code, message)) return false;
    ExitEditorLevel();
    return true;
}

void EditorFlowManager::ExitEditorLevel() {
    FlowScreens::get().PrepareForMainMenu(false, true);
    setWorld(LevelCreator::WORLD_NONE);
    if (auto* myLevels = MyLevelsFlowManager::instance()) myLevels->EnterMyLevelsMenu();
}
