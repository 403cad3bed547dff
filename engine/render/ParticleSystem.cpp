/*
 * Emits particles with randomised starting values and leaves their motion to the clock. Start
 * seeds the generator unless Seed already has, then fires the burst; Update turns Rate into whole
 * particles, erases dead ones and may destroy the object. Emit writes each particle once, and
 * PositionOf and AliveCount read it for a given time.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {

namespace {
uint32_t s_nextSeed = 0x9E3779B9u;
}

void ParticleSystem::Start() {
    if (_random == 0) {
        s_nextSeed = s_nextSeed * 1664525u + 1013904223u;
        // The low bit keeps the state from 0, which means unseeded and which xorshift can never
        // leave.
        _random = s_nextSeed | 1u;
    }
    if (Burst > 0) Emit(Burst);
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and the game's own random sequence stays untouched.
    if (_random == 0) _random = 0x2545F491u;
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(_random & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

Vec3 ParticleSystem::RandomDirection() {
    Vec3 axis = Direction.SqrLength() > 0 ? Direction.Normalized() : Vec3::Up();
    // Uniform over the spherical cap of half-angle Spread about the axis.
    float cosMax = std::cos(std::clamp(Spread, 0.0f, 180.0f) * Deg2Rad);
    // Spread 90 draws z from 0 to 1, Spread 180 from -1 to 1.
    float z = 1.0f - Random01() * (1.0f - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = Random01() * 2.0f * Pi;
    // An almost vertical axis needs another helper, as its cross product with Up would vanish.
    Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    Vec3 u = Vec3::Cross(helper, axis).Normalized();
    Vec3 v = Vec3::Cross(axis, u);
    return axis * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
}

void ParticleSystem::Emit(int count) {
    const double now = Time::Now();
    const Vec3 at = transform().Position();
    // A scaled effect is bigger all through: its reach, its speed and its specks.
    const float scale = std::fabs(transform().LossyScale().x);
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec3 offset = EmitRadius > 0 ? RandomDirection() * (EmitRadius * scale * Random01()) : Vec3::Zero();
        p.Origin = at + offset;
        p.Velocity = RandomDirection() * std::max(0.0f, scale * Speed * (1.0f + SpeedSpread * (Random01() * 2.0f - 1.0f)));
        p.Birth = now;
        // The floor keeps Age from dividing by zero.
        p.Life = std::max(0.02f, Life * (1.0f + LifeSpread * (Random01() * 2.0f - 1.0f)));
        p.Size = (0.75f + 0.5f * Random01()) * scale;
        p.Spin = Random01() * 2.0f * Pi;
        _particles.push_back(p);
    }
}

Vec3 ParticleSystem::PositionOf(const Particle& p, double now) const {
    float t = static_cast<float>(std::max(0.0, now - p.Birth));
    // Speed decaying by e^(-Drag t), integrated: with Drag 2 a particle never gets past 0.5
    // seconds' worth of its starting speed.
    float travel = Drag > 0 ? (1.0f - std::exp(-Drag * t)) / Drag : t;
    return p.Origin + p.Velocity * travel + Gravity * (0.5f * t * t);
}

int ParticleSystem::AliveCount(double now) const {
    return static_cast<int>(std::count_if(_particles.begin(), _particles.end(),
                                          [&](const Particle& p) { return now - p.Birth < p.Life; }));
}

void ParticleSystem::Update() {
    const double now = Time::Now();
    if (Playing && Rate > 0) {
        // The fraction carries over: 30 per second at 60 frames adds 0.5 a frame, so one particle
        // every second frame.
        _rateCarry += static_cast<double>(Rate) * Time::DeltaTime();
        int whole = static_cast<int>(_rateCarry);
        if (whole > 0) {
            _rateCarry -= whole;
            Emit(whole);
        }
    }
    std::erase_if(_particles, [&](const Particle& p) { return now - p.Birth >= p.Life; });
    if (DestroyWhenDone && _particles.empty() && (!Playing || Rate <= 0)) Destroy(&gameObject());
}

}  // namespace hw
