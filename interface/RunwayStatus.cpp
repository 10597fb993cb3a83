#include "interface/RunwayStatus.h"

#include "platform/Ui.h"

void RunwayStatus::Activate(int pointsTotal, int normalPoints, int hardPoints, int veryHardPoints) {
    // stub
}

void RunwayStatus::SetPlayerPoints(int value) {
    // stub
}

void RunwayStatus::Deactivate() {
    // stub
}

void RunwayStatus::SetStarsGroup(platform::RectTransform* group, bool full) {
    // stub
}

void RunwayStatus::SliderUpdateHandler() {
    // stub
}
