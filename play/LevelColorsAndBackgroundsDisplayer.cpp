/*
 * Keeps the index of the current theme and derives the level's look from it. SetUpLevelTheme
 * advances the index and announces the colours, and ShowBackground then fits the layers to the
 * size it is given. StartWhiteCoversAnimation sets the covers to their flash alpha, and
 * fixedUpdate fades them step by step until their flags clear.
 */
#include "play/LevelColorsAndBackgroundsDisplayer.h"

#include "board/BoardContext.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "play/PlayEvents.h"

using platform::Color;

namespace {

// A flash starts at alpha 0.3 and loses 0.01 per fixed step, so it takes about 25 steps to reach
// 0.05, where it is cut to 0.
constexpr float COVER_FLASH_ALPHA = 0.3f;
constexpr float COVER_FADE_STEP = 0.01f;
constexpr float COVER_FADE_END = 0.05f;
constexpr float LOWER_COVER_DELAY = 0.12f;

// The scale is the target size over the sprite's own size: a sprite 4 wide shown 10 wide gets 2.5.
// Width and height are scaled separately, so proportions may change. Empty sprites are skipped to
// avoid dividing by zero.
void ScaleToSize(platform::SpriteRenderer* layer, const platform::SpritePtr& sprite, float width, float height) {
    if (!layer || !layer->node() || !sprite || sprite->bounds.w <= 0 || sprite->bounds.h <= 0) return;
    const platform::Vec3 s = layer->node()->localScale();
    layer->node()->setLocalScale({width / sprite->bounds.w, height / sprite->bounds.h, s.z});
}

// Steps one cover's fade; returns whether it is still fading.
bool FadeCover(platform::SpriteRenderer* cover) {
    if (!cover) return false;
    if (cover->color.a > COVER_FADE_END) {
        cover->color.a -= COVER_FADE_STEP;
        return true;
    }
    cover->color.a = 0;
    return false;
}

} // namespace

void LevelColorsAndBackgroundsDisplayer::OnSingletonAwake() {
    // The hook looks the instance up on each call instead of capturing this, so it yields an empty
    // name when there is no displayer.
    BoardContext::current().gemColor = [] {
        auto* self = LevelColorsAndBackgroundsDisplayer::instance();
        return self ? self->gemColor() : std::string();
    };
}

std::string LevelColorsAndBackgroundsDisplayer::gemColor() const {
    if (backgroundSpriteIndex < 0 || backgroundSpriteIndex >= static_cast<int>(gemColorByFillLayer.size())) return "";
    return gemColorByFillLayer[static_cast<size_t>(backgroundSpriteIndex)];
}

void LevelColorsAndBackgroundsDisplayer::start() {
    if (LevelRootBackground && LevelRootBackground->node()) LevelRootBackground->node()->setActive(true);
    // SetUpLevelTheme advances before the index is used, so with several themes the first level
    // shows entry 1 and entry 0 comes after the wrap.
    backgroundSpriteIndex = 0;
    if (effectColorsByFillLayer.size() != fillLayerSprites.size() ||
        effectColorsByFillLayer.size() != blankLayerSprites.size())
        platform::Log::error("Assets missing! need to select sprites / colors for all cases");
}

void LevelColorsAndBackgroundsDisplayer::fixedUpdate() {
    // The flag takes the fade's own result and so clears itself; a missing cover ends its fade at
    // once.
    if (fillCoverAnimationActive) fillCoverAnimationActive = FadeCover(FillLayerWhiteCover);
    if (blankCoverAnimationActive) blankCoverAnimationActive = FadeCover(BlankLayerWhiteCover);
}

void LevelColorsAndBackgroundsDisplayer::SetUpLevelTheme() {
    ++backgroundSpriteIndex;
    // With three themes the index runs 1, 2, 0, 1; with an empty list it stays at 0.
    if (backgroundSpriteIndex >= static_cast<int>(blankLayerSprites.size())) backgroundSpriteIndex = 0;
    // Sent after the index has moved, so listeners get the new theme's colours.
    play::PlayEvents::current().themeChosen.emit({TileEffectColor().withAlpha(1), GemEffectColor().withAlpha(1)});
}

void LevelColorsAndBackgroundsDisplayer::ShowBackground(float yPos, float backgroundWidth, float backgroundHeight) {
    for (platform::SpriteRenderer* layer : {LevelBackgroundBlankLayer, LevelBackgroundFillLayer}) {
        if (!layer || !layer->node()) continue;
        layer->node()->setPosition({0, yPos, layer->node()->position().z});
    }
    const size_t index = static_cast<size_t>(backgroundSpriteIndex);
    // The sprite is set before the scaling below, which depends on the sprite's bounds.
    if (LevelBackgroundFillLayer && index < fillLayerSprites.size())
        LevelBackgroundFillLayer->sprite = fillLayerSprites[index];
    if (LevelBackgroundBlankLayer)
        ScaleToSize(LevelBackgroundBlankLayer, LevelBackgroundBlankLayer->sprite, backgroundWidth, backgroundHeight);
    if (LevelBackgroundFillLayer) {
        ScaleToSize(LevelBackgroundFillLayer, LevelBackgroundFillLayer->sprite, backgroundWidth, backgroundHeight);
        const platform::Vec3 s = LevelBackgroundFillLayer->node()->localScale();
        for (platform::SpriteRenderer* cover : {BlankLayerWhiteCover, FillLayerWhiteCover})
            if (cover && cover->node()) cover->node()->setLocalScale(s);
    }
    // Clears what is left of an earlier flash; a fade still running then finds alpha 0 and stops.
    for (platform::SpriteRenderer* cover : {BlankLayerWhiteCover, FillLayerWhiteCover})
        if (cover) cover->color = Color(1, 1, 1, 0);
}

Color LevelColorsAndBackgroundsDisplayer::TileEffectColor() const {
    if (backgroundSpriteIndex < 0 || backgroundSpriteIndex >= static_cast<int>(effectColorsByFillLayer.size()))
        return Color::white();
    return effectColorsByFillLayer[static_cast<size_t>(backgroundSpriteIndex)];
}

Color LevelColorsAndBackgroundsDisplayer::GemEffectColor() const {
    const std::string name = gemColor();
    if (name == "red") return gemRedParticleColor;
    if (name == "blue") return gemBlueParticleColor;
    if (name == "green") return gemGreenParticleColor;
    if (name == "orange") return gemOrangeParticleColor;
    // Covers "purple" as well as an empty or unknown name.
    return gemPurpleParticleColor;
}

void LevelColorsAndBackgroundsDisplayer::StartWhiteCoversAnimation() {
    fillCoverAnimationActive = true;
    if (FillLayerWhiteCover) FillLayerWhiteCover->color = Color(1, 1, 1, COVER_FLASH_ALPHA);
    invoke(LOWER_COVER_DELAY, [this] {
        // Raised together with the alpha, because a flag set earlier would meet alpha 0 in
        // fixedUpdate and be cleared before the flash.
        blankCoverAnimationActive = true;
        if (BlankLayerWhiteCover) BlankLayerWhiteCover->color = Color(1, 1, 1, COVER_FLASH_ALPHA);
    });
}
