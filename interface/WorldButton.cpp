/*
 * Dresses one world button. UpdateVisuals first clears the button, then takes one of two paths: a
 * locked world shows the lock, the star icon and the cost, while an open one shows the icon and
 * title found by its name in a table. start sets the tints and leaves sprites and visibility to
 * UpdateVisuals.
 */
#include "interface/WorldButton.h"

#include "content/Worlds.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
void show(platform::Image* img, bool on) {
    if (img) img->node()->setActive(on);
}
} // namespace

void WorldButton::UpdateVisuals(const std::string& world, bool locked, int stars) {
    // Hiding everything first lets the button change world or state without old marks left on it;
    // show skips icons that are not set.
    for (platform::Image* icon : {CampaignRegularIcon, CampaignOneTouchIcon, CampaignMixedIcon, CampaignRunwayIcon,
                                  CampaignReverseIcon, EndlessIcon, MyLevelsIcon, LockedIcon, StarIcon, Glow})
        show(icon, false);
    if (WorldTextField) WorldTextField->text.clear();
    if (StarsTextField) StarsTextField->text.clear();

    if (locked) {
        if (Background) Background->sprite = LockedBackground;
        show(LockedIcon, true);
        show(StarIcon, true);
        TextFit::SetAndArrangeText(StarsTextField, "", std::to_string(stars), false);
        // world is not looked at on this path, so a locked button does not tell which world it
        // stands for.
        return;
    }
    if (Background) Background->sprite = AvailableBackground;
    struct Entry {
        const std::string& world;
        const std::string& key;
        platform::Image* icon;
    };
    // Rebuilt on each call, so the icon pointers are the current ones; an entry may hold a null
    // icon, which show ignores.
    const Entry entries[] = {
        {Worlds::CAMPAIGN_REGULAR, LanguageManager::TITLE_CAMPAIGN, CampaignRegularIcon},
        {Worlds::CAMPAIGN_ONE_TOUCH, LanguageManager::TITLE_ONE_TOUCH, CampaignOneTouchIcon},
        {Worlds::CUSTOM, LanguageManager::TITLE_MY_LEVELS, MyLevelsIcon},
        {Worlds::ENDLESS, LanguageManager::TITLE_ENDLESS, EndlessIcon},
        {Worlds::CAMPAIGN_MIXED, LanguageManager::TITLE_MIXED, CampaignMixedIcon},
        {Worlds::CAMPAIGN_RUNWAY, LanguageManager::TITLE_RUNWAY, CampaignRunwayIcon},
        {Worlds::CAMPAIGN_REVERSE, LanguageManager::TITLE_REVERSE, CampaignReverseIcon},
    };
    for (const Entry& e : entries) {
        // A name that matches no entry leaves the open background with no title and no icon.
        if (world != e.world) continue;
        TextFit::SetAndArrangeText(WorldTextField, e.key, "", false);
        show(e.icon, true);
        return;
    }
}

void WorldButton::start() {
    // There is no text outline on our canvas; the outline colours tint the marks instead, so
    // an open world reads in one colour and a locked one in the other.
    for (platform::Image* icon : {CampaignRegularIcon, CampaignOneTouchIcon, CampaignMixedIcon, CampaignRunwayIcon,
                                  CampaignReverseIcon, EndlessIcon, MyLevelsIcon})
        if (icon) icon->color = AvailableOutlineColor;
    if (WorldTextField) WorldTextField->color = AvailableOutlineColor;
    // The lock and the star count share the locked colour; StarIcon is not tinted here.
    if (LockedIcon) LockedIcon->color = LockedOutlineColor;
    if (StarsTextField) StarsTextField->color = LockedOutlineColor;
}
