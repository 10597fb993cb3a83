// Pictures of every screen and popup for a person to look at. Runs only when
// GLINT_SCREENSHOT_DIR names a folder; each picture is named after its screen. The same
// walk through the screens checks the software fill (ScreenGallery.h).
#include "tests/screens/ScreenGallery.h"

namespace {

TEST_P(ScreenGallery, EveryScreen) { WalkEveryScreen(); }

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenGallery,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1920, 1080)));

} // namespace
