/*
 * Throws sprite particles out around a screen point and moves them on each fixed step until their
 * time runs out. AddParticles settles the ranges and calls AddParticle, which takes a node from
 * the pool or builds one, gives it random values and appends a record to particlesData;
 * fixedUpdate then works through those records. A node in flight is not in gameObjectsPool.
 * Lifetime runs on wall-clock milliseconds while speed counts per step, so the step rate alters
 * how far a particle flies but not how long it lives.
 */
#include "interface/UIParticlesManager.h"

#include <algorithm>
#include <cmath>

#include "flow/Utils.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Ui.h"

namespace {

float uniform(float min, float max) { return min + platform::Random::Range(0.0f, 1.0f) * (max - min); }

platform::RectTransform* rectOf(const platform::Node* n) {
    return n ? n->getComponent<platform::RectTransform>() : nullptr;
}

} // namespace

void UIParticlesManager::CorrectSettings() {
    durationMax = std::max(durationMax, durationMin);
    scaleMax = std::max(scaleMax, scaleMin);
    speedMax = std::max(speedMax, speedMin);
    yBoostMax = std::max(yBoostMax, yBoostMin);
}

void UIParticlesManager::AddParticles(platform::Vec2 position, int totalParticles) {
    CorrectSettings();
    for (int i = 0; i < totalParticles; ++i) AddParticle(position);
}

void UIParticlesManager::AddParticle(platform::Vec2 position) {
    platform::Node* holder = effectsHolder ? effectsHolder->node() : node();
    if (!holder) return;
    platform::Node* particle = nullptr;
    // A pooled node still carries its old sprite, colour, scale and parent, so all of these are
    // set again below for new and reused nodes alike.
    if (!gameObjectsPool.empty()) {
        particle = gameObjectsPool.back();
        gameObjectsPool.pop_back();
    } else {
        particle = platform::Node::create("Particle", holder);
        auto* rt = particle->addComponent<platform::RectTransform>();
        rt->sizeDelta = {10, 10};
        particle->addComponent<platform::Image>()->raycastTarget = false;
    }
    auto* image = particle->getComponent<platform::Image>();
    image->sprite = effectSprite;
    image->preserveAspect = true;
    const platform::Color lo = effectColorMin, hi = effectColorMax;
    image->color = {lo.r + uniform(0, hi.r - lo.r), lo.g + uniform(0, hi.g - lo.g), lo.b + uniform(0, hi.b - lo.b),
                    lo.a + uniform(0, hi.a - lo.a)};
    if (particle->parent() != holder) particle->setParent(holder);
    particle->setActive(true);
    particle->setLocalRotation(static_cast<float>(platform::Random::Range(0, 360)));

    const platform::Vec2 offset =
        Utils::GetVectorByMagnitudeAndAngle(spread, static_cast<float>(platform::Random::Range(0, 360)));
    if (auto* rt = rectOf(particle)) rt->setPosition({position.x + offset.x, position.y + offset.y});

    const float scale = uniform(scaleMin, scaleMax);
    particle->setLocalScale({scale, scale, 1});
    const float lifetime = uniform(durationMin, durationMax);
    const std::int64_t now = Utils::CurrentTimestampMeeleSec();
    // Rounds up to whole milliseconds: a lifetime of 2.5 s ends 2500 ms after now.
    const std::int64_t end = now + static_cast<std::int64_t>(std::ceil(lifetime * 1000.0f));
    const platform::Vec2 velocity =
        Utils::GetVectorByMagnitudeAndAngle(uniform(speedMin, speedMax), platform::Random::Range(0.0f, 360.0f));
    const float yBoost = uniform(yBoostMin, yBoostMax);
    // deceleration, gravity and scaleOut are copied in, so a later change of the settings touches
    // new particles only.
    particlesData.emplace_back(particle, now, end, velocity.x, yBoost - velocity.y, deceleration, gravity, scale,
                               scaleOut);
}

void UIParticlesManager::SetColorRange(platform::Color c) {
    // Each channel, alpha included, spreads 0.15 either way but stays within 0 to 1: 0.9 gives
    // 0.75 to 1.
    auto down = [](float v) { return std::max(0.0f, v - 0.15f); };
    auto up = [](float v) { return std::min(1.0f, v + 0.15f); };
    effectColorMin = {down(c.r), down(c.g), down(c.b), down(c.a)};
    effectColorMax = {up(c.r), up(c.g), up(c.b), up(c.a)};
}

void UIParticlesManager::SetSprite(platform::SpritePtr sprite) { effectSprite = std::move(sprite); }

void UIParticlesManager::fixedUpdate() {
    const std::int64_t now = Utils::CurrentTimestampMeeleSec();
    // Walking from the back means erase shifts only records already handled, and testing before
    // the decrement suits an unsigned index and an empty list.
    for (auto i = particlesData.size(); i-- > 0;) {
        UIParticleData& p = particlesData[i];
        platform::Node* n = p.gameObject();
        if (now > p.endTime()) {
            n->setActive(false);
            gameObjectsPool.push_back(n);
            particlesData.erase(particlesData.begin() + static_cast<long>(i));
            continue;
        }
        p.setXSpeed(p.xSpeed() * p.decleration());
        // Gravity comes off before the damping, and the new speed is used in this same step: from
        // 0 with gravity 2 and factor 1 the particle drops 2, then 4.
        p.setYSpeed((p.ySpeed() - p.gravity()) * p.decleration());
        if (auto* rt = rectOf(n)) {
            const platform::Vec2 pos = rt->position();
            rt->setPosition({pos.x + p.xSpeed(), pos.y + p.ySpeed()});
        }
        if (p.scaleOut()) {
            const float life = static_cast<float>(p.endTime() - p.startTime());
            const float elapsed = static_cast<float>(now - p.startTime());
            // Shrinks in a straight line: origin scale 4 at 1250 of 2500 ms gives 2. The expiry
            // test above keeps elapsed from passing life, so the scale does not go negative.
            const float s = life > 0 ? p.originScale() * (1 - elapsed / life) : 0;
            n->setLocalScale({s, s, 1});
        }
    }
}
