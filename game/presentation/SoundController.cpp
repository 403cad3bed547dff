/*
 * Turns each effect request into a one-shot on a single shared audio source. Play counts the
 * request, makes the clip on first use and keeps it in a slot indexed by the effect, so
 * SoundEffectCount must match the enum.
 */
#include "game/presentation/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hw {

Ref<SoundController> SoundController::s_instance;
SoundController::ClipSource SoundController::s_clipSource;

void SoundController::SetClipSource(ClipSource source) { s_clipSource = std::move(source); }

SoundController& SoundController::Instance() {
    if (SoundController* controller = s_instance.Get()) return *controller;
    GameObject* object = ActiveScene().CreateObject("SoundController");
    SoundController* controller = object->AddComponent<SoundController>();
    s_instance.Reset(controller);
    object->SetSurvivesLoad(true);
    return *controller;
}

void SoundController::Awake() {
    // Only a copy other than the registered controller is destroyed, with its whole object.
    if (SoundController* registered = s_instance.Get(); registered && registered != this) {
        Destroy(&gameObject());
        return;
    }
    s_instance.Reset(this);
    gameObject().SetSurvivesLoad(true);
}

AudioSource* SoundController::Source() {
    if (!_source) {
        AudioSource* source = GetComponent<AudioSource>();
        if (!source) source = gameObject().AddComponent<AudioSource>();
        source->Output = AudioGroup::SoundEffects;
        _source.Reset(source);
    }
    return _source.Get();
}

void SoundController::Play(SoundEffect effect, float volumeScale) {
    // Counted before the clip is looked up, so effects that stay silent for want of a clip count
    // too.
    ++_played;
    ++_playedEach[static_cast<size_t>(effect)];
    AudioClipPtr& clip = _clips[static_cast<size_t>(effect)];
    // An empty slot asks the clip source again at each play, so a source set late still takes
    // effect.
    if (!clip && s_clipSource) clip = s_clipSource(effect);
    if (clip) Source()->PlayOneShot(clip, volumeScale);
}

void SoundController::PlayClip(const AudioClipPtr& clip) {
    // Raises only the total, so the counts per effect can add up to less than PlayedCount().
    ++_played;
    if (clip) Source()->PlayOneShot(clip);
}

}  // namespace hw
