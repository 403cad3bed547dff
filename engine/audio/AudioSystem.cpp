/*
 * Keeps the list of playing voices, ages them by frame time and mirrors them to a sound device
 * when one is open. Play adds a voice and starts it on the device or marks it pending; FrameStart
 * starts pending voices, advances the others and removes or wraps those that reach their clip's
 * end. SetVolume and SetLoop only change the stored voice: LateUpdate passes a new gain on, while
 * looping is looked at when the clip ends. Voice ids are the link to the device, so both sides
 * must be told of a stop.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hw {

bool AudioSystem::s_headless = false;
bool AudioSystem::s_openLater = false;

namespace {
// One lookup for const and mutable lists. The result points into the vector, so a later Play, Stop
// or removal in FrameStart can invalidate it.
template <class Voices>
auto FindIn(Voices& voices, VoiceId id) -> decltype(&*voices.begin()) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](const AudioVoice& v) { return v.Id == id; });
    return it == voices.end() ? nullptr : &*it;
}
}  // namespace

void AudioSystem::UseHeadless(bool headless) { s_headless = headless; }
void AudioSystem::OpenDeviceAfterFirstFrame(bool later) { s_openLater = later; }

AudioSystem::AudioSystem() {
    if (s_headless) return;
    if (s_openLater) {
        _framesBeforeOpen = 1;
        return;
    }
    OpenDevice();
}

void AudioSystem::OpenDevice() {
    // Cleared before the attempt, so a device that fails to open is not tried again on the next
    // frame.
    _framesBeforeOpen = -1;
    std::string error;
    _device = AudioDevice::Open(error);
    if (!_device) {
        Log::Info("Audio: no sound device (" + error + "), continuing without sound");
        return;
    }
    // Voices started meanwhile begin now; one whose samples are still to be made waits for them
    // as if it had just been started.
    for (AudioVoice& v : _voices) {
        if (v.Clip->IsReady()) {
            _device->Start(v.Id, v.Clip, v.DeviceLoops, v.EffectiveVolume);
            continue;
        }
        v.Pending = true;
        v.Elapsed = 0;
        AudioClip::Prepare(v.Clip);
    }
}

AudioSystem::~AudioSystem() = default;

AudioVoice* AudioSystem::FindMutable(VoiceId voice) { return FindIn(_voices, voice); }

const AudioVoice* AudioSystem::Find(VoiceId voice) const { return FindIn(_voices, voice); }

VoiceId AudioSystem::Play(AudioClipPtr clip, AudioGroup group, float volume, bool loop) {
    // Clips without frames stop here, which also keeps a zero length out of the fmod in
    // FrameStart.
    if (!clip || clip->Frames() == 0) return 0;
    AudioVoice voice;
    voice.Id = _nextVoice++;
    voice.Clip = std::move(clip);
    voice.Group = group;
    voice.Loop = loop;
    voice.DeviceLoops = loop;
    voice.Volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    voice.EffectiveVolume = voice.Volume * _mixer.GroupGain(group);
    // Recorded waits, when set, decide alone. Otherwise a voice waits only if a device is open and
    // the samples are not ready.
    const bool waits = _waits ? _waits->WaitsAtStart(voice.Id) : _device && !voice.Clip->IsReady();
    if (waits) {
        voice.Pending = true;
        if (_device) AudioClip::Prepare(voice.Clip);
        if (_waitObserver) _waitObserver(voice.Id, false);
    } else if (_device) {
        // A replay may start a voice whose samples are not made yet: the device waits for them.
        _device->Start(voice.Id, voice.Clip, loop, voice.EffectiveVolume);
    }
    _voices.push_back(std::move(voice));
    return _voices.back().Id;
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const AudioVoice& v) { return v.Id == voice; });
    if (it == _voices.end()) return;
    if (_device) _device->Stop(voice);
    _voices.erase(it);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (AudioVoice* v = FindMutable(voice)) v->Volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    if (AudioVoice* v = FindMutable(voice)) v->Loop = loop;
}

void AudioSystem::Apply(AudioVoice& voice) {
    const float effective = voice.Volume * _mixer.GroupGain(voice.Group);
    if (effective == voice.EffectiveVolume) return;
    voice.EffectiveVolume = effective;
    if (_device) _device->SetGain(voice.Id, effective);
}

void AudioSystem::FrameStart() {
    // The check precedes the countdown on purpose: starting from 1, the first frame lowers it to 0
    // and the second opens the device. In the other order it would open in the first frame.
    if (_framesBeforeOpen == 0) OpenDevice();
    if (_framesBeforeOpen > 0) --_framesBeforeOpen;
    const double dt = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < _voices.size();) {
        AudioVoice& v = _voices[i];
        if (v.Pending) {
            if (_waits ? _waits->StartsNow(v.Id) : v.Clip->IsReady()) {
                v.Pending = false;
                v.DeviceLoops = v.Loop;
                if (_device) _device->Start(v.Id, v.Clip, v.Loop, v.EffectiveVolume);
                if (_waitObserver) _waitObserver(v.Id, true);
            }
            // A voice that starts in this frame gets no time from it; its clock first moves on the
            // next one.
            ++i;
            continue;
        }
        const double length = v.Clip->Length();
        v.Elapsed += dt;
        if (v.Elapsed < length) {
            ++i;
            continue;
        }
        if (!v.Loop) {
            // The device is stopped explicitly because it may still be looping a voice whose Loop
            // was switched off while it played.
            if (_device) _device->Stop(v.Id);
            // The next voice slides into slot i, so i stays put; advancing it would skip that
            // voice for a frame.
            _voices.erase(_voices.begin() + static_cast<long>(i));
            continue;
        }
        // The overshoot is kept, even across several rounds: a 2 s clip at 1.9 s after a 4.3 s
        // frame reaches 6.2 s and continues at 0.2 s.
        v.Elapsed = std::fmod(v.Elapsed, length);
        // Looping was switched on after the device started it once: start it again, looping.
        if (_device && !v.DeviceLoops) _device->Start(v.Id, v.Clip, true, v.EffectiveVolume);
        v.DeviceLoops = true;
        ++i;
    }
}

void AudioSystem::LateUpdate() {
    for (AudioVoice& v : _voices) Apply(v);
    if (_device) _device->ReleaseUnused();
}

}  // namespace hw
