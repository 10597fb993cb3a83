#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupSaveEditorLevel.h"

#include "flow/EditorFlowManager.h"
#include "interface/InterfaceManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Ui.h"

void PopupSaveEditorLevel::Activate() {
    start();
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    if (LevelNameInputText) {
        auto* lm = LanguageManager::instance();
        LevelNameInputText->setText(lm ? lm->GetText(LanguageManager::EDITOR_LEVEL_NAME) : std::string());
    }
    TextFit::SetAndArrangeText(TitleText, LanguageManager::EDITOR_LEVEL_NAME, "", false);
    TextFit::SetAndArrangeButtonWithTextAndIcon(SaveButton, LanguageManager::GENERAL_SAVE, "");
}

void PopupSaveEditorLevel::SaveClicked() {
    // Handed over exactly as typed; the editor flow names an empty one.
    const std::string name = LevelNameInputText ? LevelNameInputText->text() : std::string();
    if (LevelNameInputText) LevelNameInputText->deactivate();
    if (auto* editor = EditorFlowManager::instance()) editor->EditorSaveConfirmed(name);
}

void PopupSaveEditorLevel::CloseClicked() {
    if (LevelNameInputText) LevelNameInputText->deactivate();
    if (auto* im = InterfaceManager::instance()) im->CloseSaveEditorLevelPopup();
}

void PopupSaveEditorLevel::start() {
    if (p_wired) return;
    p_wired = true;
    if (SaveButton) SaveButton->addListener([this] { SaveClicked(); });
    if (CloseButton) CloseButton->addListener([this] { CloseClicked(); });
}
