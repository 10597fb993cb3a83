#pragma once
// The list of the player's saved levels: play all, open the editor, or pick a row.
#include <vector>

#include "interface/ScreenBase.h"
#include "platform/Math.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}
class SavedLevelRow;

class MyLevelsMenu : public ScreenBase {
public:
    platform::Button* EditorButton = nullptr;
    platform::Button* PlayAllButton = nullptr;
    platform::Button* BackButton = nullptr;
    platform::Text* TitleText = nullptr;
    platform::Text* NoLevelsAvailableText = nullptr;
    // The scrolled container of the rows.
    platform::RectTransform* LevelsScrollViewContent = nullptr;
    // Rows shown, in list order.
    std::vector<SavedLevelRow*> savedLevelRows;
    // Rows kept for reuse; rows are never destroyed.
    std::vector<SavedLevelRow*> unusedSavedLevelRows;

    void Activate() override;
    platform::Text* titleText() const override { return TitleText; }
    void Deactivate() override;
    void RefreshMyLevelsList();
    void FillRows();
    void EmptyRows();

    void PlayAllClicked();
    void EditorClicked();
    void BackClicked();
    void RowClicked(int index);

    void start() override;

private:
    SavedLevelRow* CreateRow();
    bool p_wired = false;
    // Where a fresh row stands in the container; rows go 65 units further down each.
    platform::Vec2 p_rowRestPosition{0, 0};
    bool p_haveRestPosition = false;
};
