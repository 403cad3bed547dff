#pragma once
// The audio service: the mixer, every playing voice, and the output (a sound device, or
// none when headless). Reach it with Runtime::Current().Service<AudioSystem>().
//
// The system itself is the authority on what plays: a voice ends when its clip's length
// has passed in unscaled time, counted by frames (FrameStart), with or without a device, so
// headless runs see exactly what a player would hear. Looping voices wrap and never end.
// Effective volumes (voice volume times its group's mixer gain) are applied in LateUpdate,
// and at once when a voice starts.
//
// A deferred clip (AudioClip::CreateDeferred) is played at once without a device; with one, its
// voice waits, playing as far as every caller can tell, until the background worker has made
// its samples, so the frame thread never makes music.
//
// Those waits follow the background worker, not the game's clocks, so a recording keeps them
// (SetVoiceWaitObserver) and its replay waits exactly as long (VoiceWaits), with or without a
// device: a replayed run hears its music end on the frame the recorded one did.
//
// The backend is chosen when the service is created: headless if UseHeadless() was called
// before, otherwise the SDL_mixer device; a device that does not open (no sound card) falls
// back to headless with one log line.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"

namespace hw {

struct AudioVoice {
    VoiceId Id = 0;
    AudioClipPtr Clip;
    AudioGroup Group = AudioGroup::SoundEffects;
    bool Loop = false;
    float Volume = 1.0f;           // the voice's own volume, 0..1
    float EffectiveVolume = 1.0f;  // what the output was last given
    double Elapsed = 0;            // seconds into the clip (wraps for loops)
    bool DeviceLoops = false;      // how the device was told to play it
    // A deferred clip whose samples are still being made: the device starts it once they are
    // there, and until then its time stands still.
    bool Pending = false;
};

// A replay's account of which voices waited for their samples and for how long.
class VoiceWaits {
public:
    virtual ~VoiceWaits() = default;
    // Whether the voice, starting now, waits for its samples.
    virtual bool WaitsAtStart(VoiceId voice) = 0;
    // Whether a waiting voice starts in this frame.
    virtual bool StartsNow(VoiceId voice) = 0;
};

class AudioSystem : public RuntimeService {
public:
    // Headless from the next service created on (the headless runner and tests call it first).
    static void UseHeadless(bool headless = true);
    // From the next service created on, the device opens at the start of the second frame, so
    // that the first one is on screen sooner (opening a device can take a tenth of a second).
    // Voices started before it opens begin on it then.
    static void OpenDeviceAfterFirstFrame(bool later = true);

    AudioSystem();
    ~AudioSystem() override;

    bool Headless() const { return !_device; }
    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }

    // Returns the voice, or 0 for a clip of no length (nothing to play).
    VoiceId Play(AudioClipPtr clip, AudioGroup group, float volume, bool loop);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    bool IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }
    const AudioVoice* Find(VoiceId voice) const;
    const std::vector<AudioVoice>& Voices() const { return _voices; }
    // The device, when there is one (tests look at what it sounds).
    const AudioDevice* Device() const { return _device.get(); }

    // Replays: the recorded waits replace the worker's. None (the default) lets the device
    // decide; the object must outlive its use.
    void SetVoiceWaits(VoiceWaits* waits) { _waits = waits; }
    // Recordings: told of every voice that begins to wait for its samples (started false) and
    // of the frame it starts in (started true).
    void SetVoiceWaitObserver(std::function<void(VoiceId, bool started)> observer) { _waitObserver = std::move(observer); }

    void FrameStart() override;
    void LateUpdate() override;

private:
    AudioVoice* FindMutable(VoiceId voice);
    void Apply(AudioVoice& voice);
    void OpenDevice();

    static bool s_headless;
    static bool s_openLater;
    int _framesBeforeOpen = -1;  // frames to wait before opening the device; -1: none to open
    AudioMixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    std::vector<AudioVoice> _voices;
    VoiceId _nextVoice = 1;
    VoiceWaits* _waits = nullptr;
    std::function<void(VoiceId, bool)> _waitObserver;
};

}  // namespace hw
