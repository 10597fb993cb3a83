#include "interface/CampaignMapSideTiles.h"

#include "platform/Ui.h"

void CampaignMapSideTiles::ShowImage(const std::string& type) {
    // stub
}
