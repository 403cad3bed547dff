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
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> AudioClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(_channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, SampleRate);
    Put32(out, SampleRate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : _samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace hw
