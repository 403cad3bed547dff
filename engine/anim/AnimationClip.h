#pragma once
// Keyframed tracks over time. Each track animates one property of the animated object
// ("" path) or of a descendant found by name or path ("Body", "Body/Arm"):
// local position, local rotation (quaternion or Euler keys), local scale, the active flag,
// or the main colour of that object's MeshRenderer (or of its image or text, for interface widgets).
//
// Values between keys are interpolated linearly (quaternions by slerp, Euler keys angle by
// angle, so a key of 360 spins a full turn); the active flag steps, taking the last key at or
// before the time. Before the first key a track holds that key, after the last it holds the
// last. Clips are built once and shared by every Animator that plays them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace hw {

class AnimationTargets;

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale, Active, MaterialColor };

template <class T>
struct Key {
    float Time = 0;
    T Value{};
};

class AnimationClip {
public:
    struct Track {
        std::string Path;
        AnimatedProperty Property = AnimatedProperty::LocalPosition;
        std::vector<float> Times;   // ascending
        std::vector<float> Values;  // four floats per key
    };

    explicit AnimationClip(std::string name = {}, bool loop = false) : Name(std::move(name)), Loop(loop) {}

    std::string Name;
    bool Loop = false;

    // The builders sort keys by time; a track with no keys is dropped.
    AnimationClip& Position(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& Rotation(std::string path, std::vector<Key<Quat>> keys);
    AnimationClip& EulerRotation(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& Scale(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& Active(std::string path, std::vector<Key<bool>> keys);
    AnimationClip& MaterialColor(std::string path, std::vector<Key<hw::Color>> keys);

    // The time of the last key of any track, unless set longer or shorter.
    float Length() const { return _length >= 0 ? _length : _lastKey; }
    void SetLength(float seconds) { _length = seconds; }

    const std::vector<Track>& Tracks() const { return _tracks; }

    // Writes the pose at `time` (seconds, already wrapped or clamped by the caller).
    void Sample(AnimationTargets& targets, float time) const;

private:
    template <class T, class Pack>
    AnimationClip& AddTrack(std::string path, AnimatedProperty property, std::vector<Key<T>> keys, Pack pack);

    std::vector<Track> _tracks;
    float _lastKey = 0;
    float _length = -1;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace hw
