/*
 * Holds the emitter's settings and the records of the particles in flight. UIParticlesManager
 * copies settings into a UIParticleData when a particle is born, then changes only the record's
 * two speeds as it flies. When the time runs out the record is erased and its node goes to the
 * pool for reuse.
 */
#pragma once
// A particle emitter: short-lived sprites thrown from a point under gravity.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {
class Node;
class RectTransform;
}

// One live particle.
class UIParticleData {
public:
    UIParticleData(platform::Node* gameObject, std::int64_t startTime, std::int64_t endTime, float xSpeed,
                   float ySpeed, float decleration, float gravity, float originScale, bool scaleOut)
        : p_gameObject(gameObject), p_startTime(startTime), p_endTime(endTime), p_xSpeed(xSpeed),
          p_ySpeed(ySpeed), p_decleration(decleration), p_gravity(gravity), p_originScale(originScale),
          p_scaleOut(scaleOut) {}

    platform::Node* gameObject() const { return p_gameObject; }
    // Wall-clock milliseconds.
    std::int64_t startTime() const { return p_startTime; }
    std::int64_t endTime() const { return p_endTime; }
    // Pixels per step.
    float xSpeed() const { return p_xSpeed; }
    void setXSpeed(float v) { p_xSpeed = v; }
    float ySpeed() const { return p_ySpeed; }
    void setYSpeed(float v) { p_ySpeed = v; }
    float decleration() const { return p_decleration; }
    float gravity() const { return p_gravity; }
    float originScale() const { return p_originScale; }
    bool scaleOut() const { return p_scaleOut; }

private:
    // Not owned: the record is dropped while the node lives on in the pool.
    platform::Node* p_gameObject;
    std::int64_t p_startTime;
    std::int64_t p_endTime;
    float p_xSpeed;
    float p_ySpeed;
    // Factor applied to both speeds per step: 1 keeps the speed, 0.9 leaves 90 percent of it.
    float p_decleration;
    float p_gravity;
    float p_originScale;
    bool p_scaleOut;
};

class UIParticlesManager : public platform::Component {
public:
    std::vector<UIParticleData> particlesData;
    // Idle particle objects.
    std::vector<platform::Node*> gameObjectsPool;

    // ---- settings (the layout may override any) ---------------------------------------
    platform::RectTransform* effectsHolder = nullptr;
    platform::SpritePtr effectSprite;
    float durationMin = 2.5f; // seconds
    float durationMax = 3.0f;
    // Distance from the given point at which a particle starts; only the direction is random.
    float spread = 20;
    // Multiplies the 10 by 10 base size, so 4 to 5 gives 40 to 50 units.
    float scaleMin = 4;
    float scaleMax = 5;
    float speedMin = 4;
    float speedMax = 5;
    float deceleration = 1;
    // Added to the random vertical speed at birth; positive values push upward.
    float yBoostMin = 0;
    float yBoostMax = 0;
    // Taken off the vertical speed per step, before the speed factor is applied.
    float gravity = 2;
    bool scaleOut = false;
    platform::Color effectColorMin;
    platform::Color effectColorMax;

    // Screen position.
    void AddParticles(platform::Vec2 position, int totalParticles);
    void SetColorRange(platform::Color color);
    void SetSprite(platform::SpritePtr sprite);

    // Raises each maximum below its minimum to the minimum.
    void CorrectSettings();
    void AddParticle(platform::Vec2 position);

    void fixedUpdate() override;
};
