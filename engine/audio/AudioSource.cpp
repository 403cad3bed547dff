/*
 * Ties a component's public fields to voices owned by the audio system, of which it keeps only
 * ids. Play and PlayOneShot start voices and remember the ids, LateUpdate compares the fields with
 * the values last sent and forwards changes, and Stop ends them all. Ids are not reused by the
 * system, so an id whose voice has ended is simply not found.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hw {

AudioSystem* AudioSource::System() const {
    // Found, not created: a source that never played must not open a device while torn down.
    return Runtime::HasCurrent() ? Runtime::Current().FindService<AudioSystem>() : nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Error(std::string("AudioSource on '") + gameObject().Name() + "' is disabled; enable it before " + what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem& system = Runtime::Current().Service<AudioSystem>();
    // On a first Play the id is 0, which no voice has as ids start at 1, so this does nothing.
    system.Stop(_voice);
    _voice = Clip ? system.Play(Clip, Output, Volume, Loop) : 0;
    // The voice was just started with these values, so recording them keeps LateUpdate from
    // sending them again.
    _appliedVolume = Volume;
    _appliedLoop = Loop;
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) {
        system->Stop(_voice);
        for (const OneShot& shot : _oneShots) system->Stop(shot.voice);
    }
    _voice = 0;
    _oneShots.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    AudioSystem& system = Runtime::Current().Service<AudioSystem>();
    // Finished one-shots are dropped here too, so a source that never updates stays small.
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !system.IsPlaying(shot.voice); });
    // The scale is stored beside the id so that a later Volume change can recompute the product:
    // scale 0.5 at Volume 0.8 plays at 0.4, and at 0.4 after Volume drops to 0.4. A clip without
    // frames yields voice 0 and is not recorded.
    if (VoiceId voice = system.Play(std::move(clip), Output, Volume * volumeScale, false))
        _oneShots.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = System();
    return system && system->IsPlaying(_voice);
}

int AudioSource::OneShotsPlaying() const {
    AudioSystem* system = System();
    if (!system) return 0;
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) { return system->IsPlaying(s.voice); }));
}

void AudioSource::LateUpdate() {
    AudioSystem* system = System();
    if (!system) return;
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !system->IsPlaying(shot.voice); });
    if (Volume != _appliedVolume) {
        _appliedVolume = Volume;
        system->SetVolume(_voice, Volume);
        for (const OneShot& shot : _oneShots) system->SetVolume(shot.voice, Volume * shot.scale);
    }
    if (Loop != _appliedLoop) {
        _appliedLoop = Loop;
        system->SetLoop(_voice, Loop);
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace hw
