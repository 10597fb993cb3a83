/*
 * Links level play and the interface in both directions. The constructor installs the object as
 * the current view and subscribes to play's events, which it turns into sounds, particles and
 * points through the InterfaceManager. In the other direction, the overridden getters ask the
 * manager afresh at each call, so no screen state is cached here. The manager is held by reference
 * and must outlive this object.
 */
#include "interface/PlayScreen.h"

#include "interface/AudioSourcesManager.h"
#include "interface/InterfaceManager.h"
#include "interface/LevelTimer.h"
#include "interface/RunwayStatus.h"
#include "interface/TopBar.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

void PlaySound(const std::string& name) {
    if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(name);
}

} // namespace

PlayScreen::PlayScreen(InterfaceManager& ui) : p_ui(ui) {
    PlayScreenView::install(this);
    auto& events = play::PlayEvents::current();
    // The connections are stored as members because several handlers capture this and must not
    // outlive it.
    p_connections.push_back(events.tilePainted.connect([](const play::TilePainted&) {
        PlaySound(AudioSourcesManager::SOUND_COLOR_TILE);
    }));
    p_connections.push_back(events.tileCleared.connect([this](const play::TileCleared& cleared) {
        if (cleared.gem)
            p_ui.AddTileGemParticles(cleared.screen, CLEAR_PARTICLES);
        else
            p_ui.AddTileShapeParticles(cleared.screen, CLEAR_PARTICLES);
        PlaySound(AudioSourcesManager::SOUND_CLEAR_TILE);
    }));
    p_connections.push_back(
        events.levelBuilt.connect([this](const play::LevelBuilt& built) { p_ui.SetTileShapeParticleSprite(built.tileType); }));
    p_connections.push_back(events.themeChosen.connect([this](const play::LevelThemeChosen& theme) {
        p_ui.SetTileShapeParticlesColorRange(theme.tileEffect);
        p_ui.SetTileGemParticlesColorRange(theme.gemEffect);
    }));
    p_connections.push_back(events.runwayPointsChanged.connect([this](int points) {
        if (p_ui.runwayStatus) p_ui.runwayStatus->SetPlayerPoints(points);
    }));
}

PlayScreen::~PlayScreen() {
    // Another view may have been installed since; without this check, destroying the old one would
    // remove its successor.
    if (&PlayScreenView::current() == this) PlayScreenView::install(nullptr);
}

float PlayScreen::screenSizeRatio() const { return p_ui.screenSizeRatio(); }

// A missing bar, node or rectangle counts as height 0, so layout sums still work without a bar.
float PlayScreen::topBarHeight() const {
    const platform::RectTransform* bar =
        p_ui.topBar && p_ui.topBar->node() ? p_ui.topBar->node()->getComponent<platform::RectTransform>() : nullptr;
    return bar ? bar->height() : 0;
}

float PlayScreen::bottomBarHeight() const { return p_ui.bottomBar ? p_ui.bottomBar->height() : 0; }

bool PlayScreen::topBarShowing() const {
    // A bar under a hidden parent counts as not showing, even when its own flag is on.
    return p_ui.topBar && p_ui.topBar->node() && p_ui.topBar->node()->activeInHierarchy();
}

float PlayScreen::topBarYStartPos() const { return p_ui.topBarYStartPos(); }

bool PlayScreen::anyLevelPopupsOpened() const { return p_ui.anyLevelPopupsOpened(); }

LevelTimerModel* PlayScreen::levelTimer() const { return p_ui.levelTimer; }
