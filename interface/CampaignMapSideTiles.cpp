/*
 * Swaps the tile image's sprite by an exact, case-sensitive shape name, and does nothing while no
 * image is linked.
 */
#include "interface/CampaignMapSideTiles.h"

#include "platform/Ui.h"

void CampaignMapSideTiles::ShowImage(const std::string& type) {
    if (!MainImage) return;
    if (type == "square")
        MainImage->sprite = SquareSprite;
    else if (type == "triangle")
        MainImage->sprite = TriangleSprite;
    else if (type == "hexagon")
        MainImage->sprite = HexagonSprite;
}
