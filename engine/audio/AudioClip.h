#pragma once
// A sound held in memory: signed 16-bit PCM at 44100 Hz, mono or stereo (interleaved).
// Clips are shared (std::shared_ptr) and never change once made, so a source may keep
// playing one that its owner has already replaced.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hw {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    // Channel counts other than 1 and 2 are logged and become mono; a stereo buffer of odd
    // length loses its last half-frame.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    const std::vector<int16_t>& Samples() const { return _samples; }
    // Sample frames (one sample per channel).
    size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    float Length() const { return static_cast<float>(Frames()) / SampleRate; }

    // The clip as a RIFF/WAVE file image, the form the sound device loads.
    std::vector<uint8_t> ToWav() const;

private:
    AudioClip(std::string name, int channels, std::vector<int16_t> samples)
        : _name(std::move(name)), _channels(channels), _samples(std::move(samples)) {}

    std::string _name;
    int _channels;
    std::vector<int16_t> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hw
