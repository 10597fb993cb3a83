/*
 * Shows the player's saved levels as a scrolling list that binds row objects just for the levels
 * in or near the view. FillRows counts the levels and sizes the content for all of them, then
 * BindVisibleRows assigns rows to the current window, and update repeats that step as the list
 * scrolls. Rows move between savedLevelRows, which is kept in ascending index order, and
 * unusedSavedLevelRows, from which they are taken again. After the saved data changes, the list
 * has to be emptied and filled anew, because rows that stay bound do not read their level again.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/MyLevelsMenu.h"

#include <algorithm>

#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/SavedLevelRow.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/Ui.h"

namespace {
// Placement and the visible window use ROW_STEP, while the content height uses the measured row
// height plus ROW_GAP. The two agree for a row 60 high (60 + 5 = 65); a change to the row's height
// needs a change here too.
constexpr float ROW_STEP = 65.0f;
constexpr float ROW_GAP = 5.0f;
// Rows bound beyond each edge of the view, so a fast scroll never shows a gap.
constexpr int SPARE_ROWS = 3;
// Rows bound when the view's height is unknown: more than any screen shows.
constexpr int ROWS_WITHOUT_VIEW = 40;
} // namespace

void MyLevelsMenu::Activate() {
    // Makes sure the buttons are wired even if the screen is opened before its regular start; the
    // guard in start makes the repeat harmless.
    start();
    ScreenBase::Activate();
    FillRows();
    LayoutKit::ApplyTheme(node());
    SetTexts();
}

void MyLevelsMenu::SetTexts() {
    TextFit::SetAndArrangeText(TitleText, LanguageManager::TITLE_MY_LEVELS, "", false);
    TextFit::SetAndArrangeMultilineText(NoLevelsAvailableText, LanguageManager::MY_LEVELS_USE_EDITOR_TO_CREATE, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(EditorButton, LanguageManager::TITLE_EDITOR, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(PlayAllButton, LanguageManager::MY_LEVELS_PLAY_ALL, "");
}

void MyLevelsMenu::Deactivate() {
    // Also sets the level count to 0, which stops update from binding rows while the screen is
    // closed.
    EmptyRows();
    ScreenBase::Deactivate();
}

void MyLevelsMenu::RefreshMyLevelsList() {
    // Emptying first is what forces fresh data: BindVisibleRows keeps a row whose index is still
    // in the window, and would leave an old name or result on it.
    EmptyRows();
    FillRows();
}

SavedLevelRow* MyLevelsMenu::CreateRow() {
    platform::Node* parent = LevelsScrollViewContent ? LevelsScrollViewContent->node() : node();
    platform::Node* object = platform::Templates::instantiate("SavedLevelRow", parent);
    if (!object) return nullptr;
    auto* row = object->getComponent<SavedLevelRow>();
    if (!row) {
        object->destroy();
        return nullptr;
    }
    // Read from the first row made, before any binding moves it. Later rows are placed relative to
    // this position.
    if (auto* rt = object->getComponent<platform::RectTransform>(); rt && !p_haveRestPosition) {
        p_rowRestPosition = rt->anchoredPosition;
        p_rowHeight = rt->size().y;
        p_haveRestPosition = true;
    }
    // The index is read at the click, not at creation, so a reused row reports the level it shows
    // now. The listener is added once per row object and survives its trips through the pool.
    if (row->HitAreaButton) row->HitAreaButton->addListener([this, row] { RowClicked(row->index()); });
    return row;
}

// Only the rows in (or near) the view exist as rows: the content keeps the height of the
// whole list, so the scrolling is the same, but a frame costs the same with 20 rows or
// 20 000. update() binds rows again as the list scrolls.
void MyLevelsMenu::FillRows() {
    auto* flow = GameFlowManager::instance();
    PlayerData* pd = flow ? flow->playerData() : nullptr;
    p_levelCount = pd ? static_cast<int>(pd->savedLevelsData().size()) : 0;
    // Forgets the old window, so the first bind after a fill is not mistaken for an unchanged one.
    p_boundFirst = p_boundEnd = 0;
    // With nothing saved, or no player data, the hint is shown and play-all is switched off. The
    // count of 0 also keeps update idle.
    if (p_levelCount == 0) {
        if (NoLevelsAvailableText) NoLevelsAvailableText->node()->setActive(true);
        if (PlayAllButton) {
            PlayAllButton->interactable = false;
            AddButtonDisabledVisuals(PlayAllButton);
        }
        return;
    }
    if (!p_haveRestPosition) // a first row tells where rows stand and how tall they are
        if (SavedLevelRow* row = CreateRow()) unusedSavedLevelRows.push_back(row);
    const auto count = static_cast<float>(p_levelCount);
    // There is one gap fewer than rows: 3 rows of 60 give 180 + 10 = 190. The size must be set
    // before binding, because VisibleRows derives the scroll offset from it.
    if (LevelsScrollViewContent)
        LevelsScrollViewContent->setSize({LevelsScrollViewContent->size().x, p_rowHeight * count + ROW_GAP * (count - 1)});
    BindVisibleRows();
    if (NoLevelsAvailableText) NoLevelsAvailableText->node()->setActive(false);
    if (PlayAllButton) {
        PlayAllButton->interactable = true;
        RemoveButtonDisabledVisuals(PlayAllButton);
    }
}

platform::ScrollRect* MyLevelsMenu::ScrollView() {
    // Walks up from the content's parent to the scroll view that scrolls exactly this content, so
    // an outer scroll view is not picked by mistake. The search is done once, and a failed one is
    // remembered too.
    if (!p_scrollSearched && LevelsScrollViewContent) {
        p_scrollSearched = true;
        for (platform::Node* n = LevelsScrollViewContent->node()->parent(); n && !p_scroll; n = n->parent())
            if (auto* sr = n->getComponent<platform::ScrollRect>(); sr && sr->content == LevelsScrollViewContent)
                p_scroll = sr;
    }
    return p_scroll;
}

std::pair<int, int> MyLevelsMenu::VisibleRows() {
    platform::ScrollRect* scroll = ScrollView();
    auto* view = scroll ? scroll->node()->getComponent<platform::RectTransform>() : nullptr;
    const float viewHeight = view ? view->rect().h : 0;
    // Without a measurable view, the first rows are bound, up to ROWS_WITHOUT_VIEW, and scrolling
    // does not change the window.
    if (viewHeight <= 0 || !LevelsScrollViewContent) return {0, std::min(p_levelCount, ROWS_WITHOUT_VIEW)};
    const float hidden = std::max(0.0f, LevelsScrollViewContent->size().y - viewHeight);
    // The normalized position is 1 at the top and 0 at the bottom, so it is inverted to get the
    // distance scrolled. With 100 rows of 60 the content is 6495 high; a view of 650 hides 5845,
    // and position 0.5 gives 2922.5.
    const float fromTop = (1.0f - std::clamp(scroll->verticalNormalizedPosition(), 0.0f, 1.0f)) * hidden;
    // Continuing that example, 2922.5 / 65 truncates to 44, and 3 spare rows above make first 41.
    // The view shows 10 + 1 rows, with 6 spares 17, so the result is [41, 58). At the top, first
    // is held at 0.
    const int first = std::clamp(static_cast<int>(fromTop / ROW_STEP) - SPARE_ROWS, 0, p_levelCount - 1);
    const int shown = static_cast<int>(viewHeight / ROW_STEP) + 1 + 2 * SPARE_ROWS;
    return {first, std::min(p_levelCount, first + shown)};
}

void MyLevelsMenu::BindVisibleRows() {
    auto* flow = GameFlowManager::instance();
    PlayerData* pd = flow ? flow->playerData() : nullptr;
    if (!pd || p_levelCount == 0) return;
    // The count can only shrink here, which keeps indices within the saved data. Added levels
    // appear after the next FillRows.
    p_levelCount = std::min(p_levelCount, static_cast<int>(pd->savedLevelsData().size()));
    const auto [first, end] = VisibleRows();
    // The usual exit, as this runs each frame. The check for an empty list lets binding be tried
    // again while no row has been bound.
    if (first == p_boundFirst && end == p_boundEnd && !savedLevelRows.empty()) return;
    p_boundFirst = first;
    p_boundEnd = end;
    // Rows leaving the window go back to the pool; the rest keep their binding.
    std::vector<SavedLevelRow*> kept;
    for (SavedLevelRow* row : savedLevelRows) {
        if (row->index() >= first && row->index() < end) {
            kept.push_back(row);
        } else {
            row->node()->setActive(false);
            unusedSavedLevelRows.push_back(row);
        }
    }
    savedLevelRows.clear();
    std::size_t k = 0;
    // Walks the window in order and merges kept rows with newly bound ones. When [41, 58) becomes
    // [42, 59), row 41 goes to the pool, 42 to 57 stay, and only 58 is bound.
    for (int i = first; i < end; ++i) {
        if (k < kept.size() && kept[k]->index() == i) {
            savedLevelRows.push_back(kept[k++]);
            continue;
        }
        SavedLevelRow* row = nullptr;
        if (!unusedSavedLevelRows.empty()) {
            row = unusedSavedLevelRows.front();
            unusedSavedLevelRows.erase(unusedSavedLevelRows.begin());
            // EmptyRows parks rows under the screen's own node, so a reused row must go back into
            // the scrolled content before it is placed.
            row->node()->setParent(LevelsScrollViewContent ? LevelsScrollViewContent->node() : node(), false);
        } else {
            row = CreateRow();
        }
        if (!row) continue;
        // Computed from the index, not from the row before, so any row can be bound alone: index 2
        // stands 130 below the rest position.
        if (auto* rt = row->node()->getComponent<platform::RectTransform>())
            rt->anchoredPosition = {p_rowRestPosition.x, p_rowRestPosition.y - ROW_STEP * static_cast<float>(i)};
        const SavedLevelData& data = pd->savedLevelsData()[static_cast<std::size_t>(i)];
        // The index counts from 0 and the shown number from 1, so the first level reads "1. " and
        // its name.
        row->Activate(i, std::to_string(i + 1) + ". " + data.name(), data.rows(), data.columns(), data.tileType(),
                      data.mirrorType(), data.highestDifficultyCompleted(), data.goalBestValue());
        if (!MyLevelsFlowManager::IsSavedLevelPlayable(i)) row->ShowDamaged();
        row->ColorElements(flow->fillColor(), flow->blankColor(), flow->backColor());
        savedLevelRows.push_back(row);
    }
}

void MyLevelsMenu::update() {
    if (p_levelCount > 0) BindVisibleRows();
}

void MyLevelsMenu::EmptyRows() {
    // Takes rows out of the scrolled content and resets their scale and position, so a later bind
    // starts from a neutral state. No row is destroyed.
    for (int i = static_cast<int>(savedLevelRows.size()) - 1; i >= 0; --i) {
        SavedLevelRow* row = savedLevelRows[i];
        platform::Node* n = row->node();
        n->setParent(node(), false);
        n->setActive(false);
        n->setLocalScale({1, 1, 1});
        if (auto* rt = n->getComponent<platform::RectTransform>()) rt->anchoredPosition = {0, 0};
        unusedSavedLevelRows.push_back(row);
    }
    savedLevelRows.clear();
    p_levelCount = 0;
}

void MyLevelsMenu::PlayAllClicked() {
    // Switched off with no saved level: there is nothing to play.
    if (PlayAllButton && !PlayAllButton->interactable) return;
    if (auto* m = MyLevelsFlowManager::instance()) m->PlayAllMyLevels();
}

void MyLevelsMenu::EditorClicked() {
    if (auto* e = EditorFlowManager::instance()) e->EnterEditorMenu();
}

void MyLevelsMenu::BackClicked() {
    if (auto* m = MyLevelsFlowManager::instance()) m->ExitMyLevelsMenu();
}

void MyLevelsMenu::RowClicked(int index) {
    if (auto* m = MyLevelsFlowManager::instance()) m->SavedLevelRowClicked(index);
}

void MyLevelsMenu::start() {
    // Activate calls start as well, so this guard keeps each button at one listener.
    if (p_wired) return;
    p_wired = true;
    if (PlayAllButton) PlayAllButton->addListener([this] { PlayAllClicked(); });
    if (EditorButton) EditorButton->addListener([this] { EditorClicked(); });
    if (BackButton) BackButton->addListener([this] { BackClicked(); });
}
