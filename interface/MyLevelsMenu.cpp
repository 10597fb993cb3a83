#include "interface/layouts/LayoutKit.h"
#include "interface/MyLevelsMenu.h"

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
constexpr float ROW_STEP = 65.0f;
constexpr float ROW_GAP = 5.0f;
} // namespace

void MyLevelsMenu::Activate() {
    start();
    ScreenBase::Activate();
    FillRows();
    LayoutKit::ApplyTheme(node());
    TextFit::SetAndArrangeText(TitleText, LanguageManager::TITLE_MY_LEVELS, "", false);
    TextFit::SetAndArrangeMultilineText(NoLevelsAvailableText, LanguageManager::MY_LEVELS_USE_EDITOR_TO_CREATE, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(EditorButton, LanguageManager::TITLE_EDITOR, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(PlayAllButton, LanguageManager::MY_LEVELS_PLAY_ALL, "");
}

void MyLevelsMenu::Deactivate() {
    EmptyRows();
    ScreenBase::Deactivate();
}

void MyLevelsMenu::RefreshMyLevelsList() {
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
    if (auto* rt = object->getComponent<platform::RectTransform>(); rt && !p_haveRestPosition) {
        p_rowRestPosition = rt->anchoredPosition;
        p_haveRestPosition = true;
    }
    if (row->HitAreaButton) row->HitAreaButton->addListener([this, row] { RowClicked(row->index()); });
    return row;
}

void MyLevelsMenu::FillRows() {
    auto* flow = GameFlowManager::instance();
    PlayerData* pd = flow ? flow->playerData() : nullptr;
    const int n = pd ? static_cast<int>(pd->savedLevelsData().size()) : 0;
    float rowHeight = 0;
    for (int i = 0; i < n; ++i) {
        SavedLevelRow* row = nullptr;
        if (!unusedSavedLevelRows.empty()) {
            row = unusedSavedLevelRows.front();
            unusedSavedLevelRows.erase(unusedSavedLevelRows.begin());
            row->node()->setParent(LevelsScrollViewContent ? LevelsScrollViewContent->node() : node(), false);
        } else {
            row = CreateRow();
        }
        if (!row) continue;
        auto* rt = row->node()->getComponent<platform::RectTransform>();
        if (rt) {
            rt->anchoredPosition = {p_rowRestPosition.x, p_rowRestPosition.y - ROW_STEP * static_cast<float>(i)};
            rowHeight = rt->size().y;
        }
        const SavedLevelData& data = pd->savedLevelsData()[i];
        row->Activate(i, std::to_string(i + 1) + ". " + data.name(), data.rows(), data.columns(), data.tileType(),
                      data.mirrorType(), data.highestDifficultyCompleted(), data.goalBestValue());
        if (!MyLevelsFlowManager::IsSavedLevelPlayable(i)) row->ShowDamaged();
        row->ColorElements(flow->fillColor(), flow->blankColor(), flow->backColor());
        savedLevelRows.push_back(row);
    }
    if (savedLevelRows.empty()) {
        if (NoLevelsAvailableText) NoLevelsAvailableText->node()->setActive(true);
        if (PlayAllButton) {
            PlayAllButton->interactable = false;
            AddButtonDisabledVisuals(PlayAllButton);
        }
        return;
    }
    const int count = static_cast<int>(savedLevelRows.size());
    if (LevelsScrollViewContent)
        LevelsScrollViewContent->setSize({LevelsScrollViewContent->size().x,
                                          rowHeight * static_cast<float>(count) + ROW_GAP * static_cast<float>(count - 1)});
    if (NoLevelsAvailableText) NoLevelsAvailableText->node()->setActive(false);
    if (PlayAllButton) {
        PlayAllButton->interactable = true;
        RemoveButtonDisabledVisuals(PlayAllButton);
    }
}

void MyLevelsMenu::EmptyRows() {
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
    if (p_wired) return;
    p_wired = true;
    if (PlayAllButton) PlayAllButton->addListener([this] { PlayAllClicked(); });
    if (EditorButton) EditorButton->addListener([this] { EditorClicked(); });
    if (BackButton) BackButton->addListener([this] { BackClicked(); });
}
