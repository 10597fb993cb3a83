#include "flow/AttributionManager.h"

void AttributionManager::start() {
    // stub
}
