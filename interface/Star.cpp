#include "interface/Star.h"

#include "platform/Ui.h"

void Star::Hide() {
    // stub
}

void Star::Show() {
    // stub
}

void Star::ShowEmpty() {
    // stub
}

void Star::ShowFull(bool bounceIn, float bounceDelay, bool sound, int particles) {
    // stub
}

void Star::PlaySoundMoment() {
    // stub
}
