#include "flow/RemoteConfigManager.h"

void RemoteConfigManager::start() {
    // stub
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    // stub
}
