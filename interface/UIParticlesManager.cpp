#include "interface/UIParticlesManager.h"

#include "platform/Node.h"
#include "platform/Ui.h"

void UIParticlesManager::AddParticles(platform::Vec2 position, int totalParticles) {
    // stub
}

void UIParticlesManager::SetColorRange(platform::Color color) {
    // stub
}

void UIParticlesManager::SetSprite(platform::SpritePtr sprite) {
    // stub
}

void UIParticlesManager::CorrectSettings() {
    // stub
}

void UIParticlesManager::AddParticle(platform::Vec2 position) {
    // stub
}

void UIParticlesManager::fixedUpdate() {
    // stub
}
