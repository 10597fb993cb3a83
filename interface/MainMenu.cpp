#include "interface/MainMenu.h"

#include "interface/PointerArrow.h"
#include "interface/WorldButton.h"
#include "platform/Ui.h"

void MainMenu::Activate() {
    // stub
}

void MainMenu::Deactivate() {
    // stub
}

void MainMenu::LanguageChanged() {
    // stub
}

void MainMenu::CampaignButtonClicked() {
    // stub
}

void MainMenu::OneTouchButtonClicked() {
    // stub
}

void MainMenu::EndlessButtonClicked() {
    // stub
}

void MainMenu::MyLevelsButtonClicked() {
    // stub
}

void MainMenu::MixedButtonClicked() {
    // stub
}

void MainMenu::RunwayButtonClicked() {
    // stub
}

void MainMenu::ReverseButtonClicked() {
    // stub
}

void MainMenu::ResetProgressButtonClicked() {
    // stub
}

void MainMenu::UpdateButtons() {
    // stub
}

platform::Button* MainMenu::GetWorldButton(const std::string& world) const {
    // stub
    return nullptr;
}

void MainMenu::CheckForNewFeatureCeremony() {
    // stub
}

void MainMenu::NewFeatureCeremony() {
    // stub
}

void MainMenu::start() {
    // stub
}
