/*
 * Passes the developer key from the current service settings to the attribution SDK when the
 * component starts.
 */
#include "flow/AttributionManager.h"

#include "platform/services/Attribution.h"
#include "platform/services/ServiceSettings.h"

void AttributionManager::start() {
    platform::services::Attribution::Start(platform::services::ServiceSettings::current().attributionDevKey);
}
