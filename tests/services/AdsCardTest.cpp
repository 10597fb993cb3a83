// The advertisement stand-in's card: a readable title, and the placement in words that wrap
// between them rather than inside one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceSettings.h"

using namespace platform;
using namespace platform::services;

// The wording is checked first without an engine. A space goes in before an inner capital,
// underscores and hyphens turn into spaces, and letter case is kept, so "video_ad-2" reads "video
// ad 2".
TEST(AdsCard, TheCardHasATitleAndThePlacementInWords) {
    const struct {
        const char* id;
        const char* words;
    } cases[] = {
        {"StartLevelInterstitial", "Start Level Interstitial"},
        {"StartRandomLevelInterstitial", "Start Random Level Interstitial"},
        {"GetMoreEnergy", "Get More Energy"},
        {"video_ad-2", "video ad 2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Ads::PlacementInWords(c.id), c.words) << c.id;

    Clock::install(std::make_shared<ManualClock>());
    Engine::reset();
    Ads::reset();
    // With no delay, the load can finish within the two frames below without moving the manual
    // clock.
    ServiceSettings::current().adLoadDelayMs = 0;
    Ads::Initialize("test", true, true);
    Ads::Load("StartRandomLevelInterstitial");
    Engine::instance().frame();
    Engine::instance().frame();
    Ads::Show("StartRandomLevelInterstitial");
    // Asserted, because the card's nodes are looked up next and exist for a showing ad.
    ASSERT_TRUE(Ads::isShowing());
    Node* title = Engine::instance().root()->findDeep("AdTitle");
    Node* placement = Engine::instance().root()->findDeep("AdPlacement");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(title->getComponent<Text>()->text, "Advertisement");
    EXPECT_EQ(placement->getComponent<Text>()->text, "Start Random Level Interstitial");
    // Ends the ad and resets both, so neither a showing ad nor its nodes carry over into another
    // test.
    Ads::SkipShowing();
    Ads::reset();
    Engine::reset();
}
