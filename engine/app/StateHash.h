#pragma once
// A hash of the running game's state, to tell two runs apart at the first frame they differ:
// the clocks, the random source, every object of the scene (name, tag, layer, active flag,
// placement, components and whether they are on), the voices that play and how far they are,
// and what the registered extensions add
// (the game adds health and its saved store). Equal runs give equal hashes, frame by frame,
// within one build; the value means nothing across builds.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace hw {

// 64-bit FNV-1a over what is fed in.
class StateHasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _value = (_value ^ p[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Add(uint64_t v) { Bytes(&v, sizeof v); }
    void Add(int64_t v) { Bytes(&v, sizeof v); }
    void Add(int v) { Add(static_cast<int64_t>(v)); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 0)); }
    // Floats count by their bits: a run that differs in the last bit differs.
    void Add(float v) { Bytes(&v, sizeof v); }
    void Add(double v) { Bytes(&v, sizeof v); }
    void Add(const Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quat& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 0xcbf29ce484222325ull;
};

// Adds what the game knows of an object (health, ...).
using StateHashObjectExtension = std::function<void(const GameObject&, StateHasher&)>;
// Adds state beyond the scene (the saved store), once per hash.
using StateHashExtension = std::function<void(StateHasher&)>;

void AddStateHashObjectExtension(StateHashObjectExtension extension);
void AddStateHashExtension(StateHashExtension extension);
void ClearStateHashExtensions();

uint64_t HashState(Runtime& runtime);
// Sixteen hex digits.
std::string HashText(uint64_t hash);

}  // namespace hw
