#pragma once
// The sound card, through SDL_mixer (loaded as the device opens, MixerLibrary): one mixer
// channel per playing voice. It only renders; the AudioSystem decides when voices start, stop
// and how loud they are.
//
// A stereo clip plays straight from its own samples when the card takes 16-bit stereo at the
// clips' rate (no copy, so a long piece of music starts without a pause); any other clip is
// loaded as a copy in the card's format.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace hw {

struct MixerLibrary;

using VoiceId = uint64_t;

class AudioDevice {
public:
    // None (and `error` set) when no device opens, e.g. on a machine without a sound card.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Start(VoiceId voice, const AudioClipPtr& clip, bool loop, float gain);
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    // Whether the device still sounds the voice (it may end a moment before the system does).
    bool IsSounding(VoiceId voice) const;
    int Channels() const { return static_cast<int>(_channelVoice.size()); }
    // Frees the samples of clips nobody holds any more and no channel plays.
    void ReleaseUnused();

private:
    explicit AudioDevice(const MixerLibrary& mix) : _mix(mix) {}
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(VoiceId voice) const;

    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        // A chunk that plays the clip's own samples holds the clip until the chunk goes.
        AudioClipPtr keep;
    };
    const MixerLibrary& _mix;
    std::unordered_map<const AudioClip*, CachedChunk> _chunks;
    std::vector<VoiceId> _channelVoice;  // which voice each channel was last given (0: none)
    // The device plays 16-bit stereo at the clips' rate: such clips play from their own samples.
    bool _stereoPcm = false;
    std::unordered_map<VoiceId, int> _voiceChannel;
};

}  // namespace hw
