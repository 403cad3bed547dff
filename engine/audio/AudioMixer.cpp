/*
 * Holds one decibel value per output group and converts it to the linear gain that scales a voice.
 * Names resolve to an index into _db that is also the group's enum value, so writing by name and
 * reading by group meet in the same slot.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace hw {

int AudioMixer::ParameterIndex(std::string_view name) {
    if (name == "musicVolume") return static_cast<int>(AudioGroup::Music);
    if (name == "soundEffectsVolume") return static_cast<int>(AudioGroup::SoundEffects);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    const int index = ParameterIndex(name);
    if (index < 0) {
        Log::Error("AudioMixer has no parameter '" + std::string(name) +
                   "'; use \"musicVolume\" or \"soundEffectsVolume\"");
        return false;
    }
    // Refused before the store because std::clamp hands NaN back unchanged: its comparisons with
    // NaN are false.
    if (std::isnan(dB)) {
        Log::Error("AudioMixer: '" + std::string(name) + "' set to NaN, kept at " + std::to_string(_db[index]));
        return false;
    }
    _db[index] = std::clamp(dB, SilentDb, FullDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    out = _db[index];
    return true;
}

float AudioMixer::GroupGain(AudioGroup group) const {
    return DbToGain(_db[static_cast<int>(group)]);
}

float AudioMixer::DbToGain(float dB) {
    // At -80 dB the formula would still give 0.0001, so the floor is cut to true zero; NaN also
    // ends here. For scale, -20 dB gives 0.1.
    if (!(dB > SilentDb)) return 0.0f;
    return std::min(1.0f, std::pow(10.0f, dB / 20.0f));
}

const char* AudioMixer::GroupName(AudioGroup group) {
    return group == AudioGroup::Music ? "Music" : "SoundEffects";
}

}  // namespace hw
