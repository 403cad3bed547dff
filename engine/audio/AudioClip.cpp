#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace hw {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, std::vector<int16_t> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels given, using mono");
        channels = 1;
    }
    if (channels == 2 && samples.size() % 2 != 0) samples.pop_back();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(samples)));
}

namespace {
// Writes little-endian fields into a buffer sized up front (inserting would reallocate).
class WavWriter {
public:
    explicit WavWriter(size_t size) : _out(size) {}
    void U16(uint32_t v) {
        _out[_at++] = static_cast<uint8_t>(v & 0xff);
        _out[_at++] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void U32(uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<uint8_t>(tag[i]);
    }
    std::vector<uint8_t> Take() { return std::move(_out); }

private:
    std::vector<uint8_t> _out;
    size_t _at = 0;
};
}  // namespace

std::vector<uint8_t> AudioClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(_channels);
    WavWriter w(44 + size_t(dataBytes));
    w.Tag("RIFF");
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // integer PCM
    w.U16(channels);
    w.U32(SampleRate);
    w.U32(SampleRate * channels * 2);
    w.U16(channels * 2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (int16_t s : _samples) w.U16(static_cast<uint16_t>(s));
    return w.Take();
}

}  // namespace hw
