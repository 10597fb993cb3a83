#include "flow/MyLevelsFlowManager.h"

void MyLevelsFlowManager::EnterMyLevelsMenu() {
    // stub
}

void MyLevelsFlowManager::ExitMyLevelsMenu() {
    // stub
}

void MyLevelsFlowManager::SavedLevelRowClicked(int index) {
    // stub
}

void MyLevelsFlowManager::CloseMySelectedLevel() {
    // stub
}

void MyLevelsFlowManager::PlayMySelectedLevel() {
    // stub
}

void MyLevelsFlowManager::PlayAllMyLevels() {
    // stub
}

void MyLevelsFlowManager::DeleteMySelectedLevel() {
    // stub
}

void MyLevelsFlowManager::ExitMyLevel() {
    // stub
}

void MyLevelsFlowManager::PlayLevelSub(int index) {
    // stub
}
