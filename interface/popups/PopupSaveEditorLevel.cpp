#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupSaveEditorLevel.h"

#include "flow/EditorFlowManager.h"
#include "flow/LevelShareCode.h"
#include "interface/InterfaceManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "localisation/TextArrangement.h"
#include "platform/Ui.h"

void PopupSaveEditorLevel::Activate() {
    start();
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    if (LevelNameInputText) {
        auto* lm = LanguageManager::instance();
        // The table holds right-to-left texts in display order; a name is kept in reading
        // order, as the player would type it (turning display order round gives it back).
        LevelNameInputText->setText(lm ? TextArrangement::ForDisplay(lm->GetText(LanguageManager::EDITOR_LEVEL_NAME))
                                       : std::string());
    }
    TextFit::SetAndArrangeText(TitleText, LanguageManager::EDITOR_LEVEL_NAME, "", false);
    TextFit::SetAndArrangeButtonWithTextAndIcon(SaveButton, LanguageManager::GENERAL_SAVE, "");
}

void PopupSaveEditorLevel::SaveClicked() {
    // Handed over exactly as typed; the editor flow names an empty one.
    const std::string name = LevelNameInputText ? LevelNameInputText->text() : std::string();
    auto* editor = EditorFlowManager::instance();
    // A pasted share code (or link) imports that level instead; a bad one is explained in
    // the title and the popup stays open, with nothing saved.
    if (LevelShareCode::LooksLikeCode(name) && editor) {
        std::string message;
        if (!editor->EditorImportConfirmed(name, message)) {
            TextFit::SetAndArrangeText(TitleText, "", message, true);
            return;
        }
        if (LevelNameInputText) LevelNameInputText->deactivate();
        return;
    }
    if (LevelNameInputText) LevelNameInputText->deactivate();
    if (editor) editor->EditorSaveConfirmed(name);
}

void PopupSaveEditorLevel::CloseClicked() {
    if (LevelNameInputText) LevelNameInputText->deactivate();
    if (auto* im = InterfaceManager::instance()) im->CloseSaveEditorLevelPopup();
}

void PopupSaveEditorLevel::start() {
    if (p_wired) return;
    p_wired = true;
    if (SaveButton) SaveButton->addListener([this] { SaveClicked(); });
    // A share code or link is longer than any name may be.
    if (LevelNameInputText) LevelNameInputText->beyondLimit = [](const std::string& t) { return LevelShareCode::LooksLikeCode(t); };
    if (CloseButton) CloseButton->addListener([this] { CloseClicked(); });
}
