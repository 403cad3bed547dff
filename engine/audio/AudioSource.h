#pragma once
// Plays clips on its object: one current clip (Play / Stop / IsPlaying, looping if Loop) and
// any number of overlapping one-shots. Volume and Loop changes made while playing are heard
// from the end of the frame; Output applies to the next Play. Disabling or destroying the
// source silences it.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace hw {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioClipPtr Clip;
    bool Loop = false;
    float Volume = 1.0f;  // 0..1
    AudioGroup Output = AudioGroup::SoundEffects;

    // Starts Clip from its beginning, cutting whatever the current clip was playing.
    void Play();
    // Stops the current clip and every one-shot.
    void Stop();
    // Plays `clip` once at Volume times `volumeScale`, over whatever already sounds.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // The current clip (started by Play) is sounding.
    bool IsPlaying() const;
    // How many one-shots are still sounding.
    int OneShotsPlaying() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem* System() const;
    bool CanPlay(const char* what) const;

    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
    float _appliedVolume = 1.0f;
    bool _appliedLoop = false;
};

}  // namespace hw
