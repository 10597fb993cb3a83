#pragma once
// The list of the player's saved levels: play all, open the editor, or pick a row.
#include <utility>
#include <vector>

#include "interface/ScreenBase.h"
#include "platform/Math.h"

namespace platform {
class Button;
class RectTransform;
class ScrollRect;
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
    // Rows bound to saved levels, in list order: only those in or near the view.
    std::vector<SavedLevelRow*> savedLevelRows;
    // Rows kept for reuse; rows are never destroyed.
    std::vector<SavedLevelRow*> unusedSavedLevelRows;

    void Activate() override;
    platform::Text* titleText() const override { return TitleText; }
    void Deactivate() override;
    void RefreshMyLevelsList();
    // The screen's texts in the current language (on opening, and when the language changes).
    void SetTexts();
    void FillRows();
    void EmptyRows();

    void PlayAllClicked();
    void EditorClicked();
    void BackClicked();
    void RowClicked(int index);

    void start() override;
    void update() override;

private:
    SavedLevelRow* CreateRow();
    platform::ScrollRect* ScrollView();
    // The saved levels [first, end) that are in the view or near it.
    std::pair<int, int> VisibleRows();
    void BindVisibleRows();
    bool p_wired = false;
    // Where a fresh row stands in the container; rows go 65 units further down each.
    platform::Vec2 p_rowRestPosition{0, 0};
    bool p_haveRestPosition = false;
    float p_rowHeight = 0;
    int p_levelCount = 0; // saved levels the list holds
    int p_boundFirst = 0, p_boundEnd = 0;
    platform::ScrollRect* p_scroll = nullptr;
    bool p_scrollSearched = false;
};
