#pragma once
// The two output groups and their exposed volume parameters, in decibels:
// "musicVolume" drives "Music", "soundEffectsVolume" drives "SoundEffects".
// 0 dB is full volume, -80 dB is silence; values between scale by 10^(dB/20).

#include <string_view>

namespace hw {

enum class AudioGroup { Music, SoundEffects };

class AudioMixer {
public:
    static constexpr float SilentDb = -80.0f;
    static constexpr float FullDb = 0.0f;

    // Values are kept within [-80, 0]. An unknown name or a NaN is logged and changes nothing.
    bool SetFloat(std::string_view name, float dB);
    // False (and `out` untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& out) const;

    // The linear gain 0..1 the group's parameter gives.
    float GroupGain(AudioGroup group) const;

    static float DbToGain(float dB);
    static const char* GroupName(AudioGroup group);

private:
    // Index of the parameter (and of its group), or -1.
    static int ParameterIndex(std::string_view name);

    float _db[2] = {FullDb, FullDb};  // by AudioGroup
};

}  // namespace hw
