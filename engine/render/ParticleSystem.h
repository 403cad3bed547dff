#pragma once
// Short-lived glowing or smoky specks: sparks, dust, smoke, glints, the fire of an explosion.
//
// A system emits particles at its object's position (a burst when it starts and on Emit, a
// steady rate while Playing), each with its own speed, life and size drawn from the settings,
// all scaled by the object's scale.
// Particles live in world space once emitted and move on a closed-form path (speed, drag,
// gravity) evaluated from their birth time on the scaled clock, so nothing is simulated per
// frame and a paused game freezes them. The renderer draws every system's live particles in
// one draw per blend mode, after the transparent surfaces, as camera-facing quads.
//
// The random draws come from the system's own generator, never from the game's: looks never
// change what the game does.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

enum class ParticleBlend {
    Additive,  // light: sparks, fire, glints; feeds the glow; drawn over the smoke
    Alpha,     // matter: smoke, dust
};

enum class ParticleShape {
    Soft,    // a round soft blob
    Streak,  // stretched along its motion: sparks
    Glint,   // a four-pointed star
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 Origin;
        Vec3 Velocity;
        double Birth = 0;
        float Life = 1;
        float Size = 1;
        float Spin = 0;
    };

    // Emission.
    int Burst = 0;              // emitted when the system starts
    float Rate = 0;             // per second while playing
    bool Playing = true;        // the steady rate runs only while playing
    float EmitRadius = 0;       // particles start within this distance of the object
    // Motion: speed along a direction within Spread degrees of Direction (180: any way).
    Vec3 Direction = Vec3::Up();
    float Spread = 180;
    float Speed = 2, SpeedSpread = 0.5f;  // spread: a fraction of the speed either way
    float Drag = 0;                       // 1/s: speed falls by e^-Drag each second
    Vec3 Gravity = Vec3::Zero();
    // Life and look over it (from birth to death).
    float Life = 0.6f, LifeSpread = 0.3f;
    float StartSize = 0.2f, EndSize = 0.0f;
    Color StartColor = Color::White();
    Color EndColor = Color(1, 1, 1, 0);
    ParticleBlend Blend = ParticleBlend::Additive;
    ParticleShape Shape = ParticleShape::Soft;
    // The system's object is destroyed once it has emitted its burst and its last particle died
    // (for effects that are made, play once and go).
    bool DestroyWhenDone = false;

    void Emit(int count);
    void Seed(uint32_t seed) { _random = seed ? seed : 1; }

    // Live particles at `now` on the scaled clock; those that died are dropped.
    int AliveCount(double now) const;
    const std::vector<Particle>& Particles() const { return _particles; }
    // Where a particle is, how far through its life (0..1), at `now`.
    Vec3 PositionOf(const Particle& p, double now) const;
    static float Age(const Particle& p, double now) { return static_cast<float>((now - p.Birth) / p.Life); }

protected:
    void Start() override;
    void Update() override;

private:
    float Random01();
    Vec3 RandomDirection();

    std::vector<Particle> _particles;
    double _rateCarry = 0;
    uint32_t _random = 0;
};

}  // namespace hw
