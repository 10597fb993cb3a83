/*
 * Switches a star between hidden, empty and full by toggling its own node and the Background and
 * Fill nodes. ShowFull either shows everything at once or hands the fill to InterfaceManager's
 * bounce, and times PlaySoundMoment to match.
 */
#include "interface/Star.h"

#include "interface/AudioSourcesManager.h"
#include "interface/InterfaceManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
platform::RectTransform* rectOf(const platform::Image* img) {
    return img && img->node() ? img->node()->getComponent<platform::RectTransform>() : nullptr;
}
} // namespace

void Star::Hide() {
    if (node()) node()->setActive(false);
}

void Star::Show() {
    if (node()) node()->setActive(true);
}

void Star::ShowEmpty() {
    Show();
    if (Background) Background->node()->setActive(true);
    if (Fill) Fill->node()->setActive(false);
}

void Star::ShowFull(bool bounceIn, float bounceDelay, bool sound, int particles_) {
    // Stored before anything else because PlaySoundMoment reads it, perhaps only after the delay.
    particles = particles_;
    // The bounce path leaves the star's own node and Background as they are, so they must already
    // be visible, for instance through ShowEmpty.
    if (bounceIn) {
        if (!Fill) return;
        // The bouncer keeps the fill hidden until its delay passes, then pops it in.
        if (auto* im = InterfaceManager::instance()) {
            im->BounceUIElement(rectOf(Fill), bounceDelay);
        } else {
            Fill->node()->setActive(true);
        }
        if (sound) {
            if (bounceDelay > 0)
                invoke(bounceDelay, [this] { PlaySoundMoment(); });
            else
                PlaySoundMoment();
        }
        return;
    }
    Show();
    if (Background) Background->node()->setActive(true);
    if (Fill) Fill->node()->setActive(true);
    if (sound) PlaySoundMoment();
}

void Star::PlaySoundMoment() {
    if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(AudioSourcesManager::SOUND_STAR);
    auto* im = InterfaceManager::instance();
    auto* rt = node() ? node()->getComponent<platform::RectTransform>() : nullptr;
    // Particles come with the sound moment: ShowFull without sound emits none, whatever count it
    // was given.
    if (im && rt && particles > 0) im->AddStarParticles(rt->position(), particles);
}
