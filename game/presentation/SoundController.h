#pragma once
// Plays the game's short effects as one-shots that overlap whatever already sounds, on the
// effects group of the mixer. One controller lives for the whole run and survives scene loads
// (Instance() creates it on first use; a later copy removes itself).
//
// The clips come from a clip source that the game sets once at start (the synthesised
// effects of the content); each clip is made the first time it is played. Without a source
// the effects stay silent.

#include <array>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class AudioSource;

enum class SoundEffect {
    OpenDoor,
    DoorLocked,
    ChestOpen,
    Whoosh,
    Success,
    SuccessBig,
    Error,
    Explosion,
    CollectCoin,
    CollectHeal,
    MetalHit,
    Ooh,
    ButtonClick,
};
inline constexpr int SoundEffectCount = 13;

class SoundController : public Component {
public:
    using ClipSource = std::function<AudioClipPtr(SoundEffect)>;
    static void SetClipSource(ClipSource source);

    static SoundController& Instance();
    static SoundController& GetInstance() { return Instance(); }

    void DoorOpen() { Play(SoundEffect::OpenDoor); }
    void DoorLocked() { Play(SoundEffect::DoorLocked); }
    void OpenChest() { Play(SoundEffect::ChestOpen); }
    void Whoosh() { Play(SoundEffect::Whoosh); }
    void Success() { Play(SoundEffect::Success); }
    void SuccessBig() { Play(SoundEffect::SuccessBig); }
    void Error() { Play(SoundEffect::Error); }
    void Explosion() { Play(SoundEffect::Explosion); }
    void CollectCoin() { Play(SoundEffect::CollectCoin); }
    void CollectHeal() { Play(SoundEffect::CollectHeal); }
    void MetalHit() { Play(SoundEffect::MetalHit); }
    void Ooh() { Play(SoundEffect::Ooh); }
    // Interface buttons click at half volume.
    void ButtonClick() { Play(SoundEffect::ButtonClick, 0.5f); }
    void PlayClip(const AudioClipPtr& clip);

    // How many effects were asked for since the controller was made (for tests and the dump).
    int PlayedCount() const { return _played; }
    int PlayedCount(SoundEffect effect) const { return _playedEach[static_cast<size_t>(effect)]; }

protected:
    void Awake() override;

private:
    void Play(SoundEffect effect, float volumeScale = 1.0f);
    AudioSource* Source();

    std::array<AudioClipPtr, SoundEffectCount> _clips;
    Ref<AudioSource> _source;
    int _played = 0;
    std::array<int, SoundEffectCount> _playedEach{};
    static Ref<SoundController> s_instance;
    static ClipSource s_clipSource;
};

}  // namespace hw
