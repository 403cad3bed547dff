/*
 * Builds keyframe tracks and poses objects from them. Each builder hands its keys and a packing
 * function to AddTrack, which sorts them and flattens every value to four floats, so tracks of
 * different types share one layout. Sample walks the tracks in the order they were added, resolves
 * each path through the caller's AnimationTargets, has Locate pick the two surrounding keys and
 * writes the blended value to the object. Sampling leaves the clip unchanged, so what is
 * remembered about targets stays with the caller.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>

#include "engine/anim/AnimationTargets.h"
#include "engine/core/GameObject.h"

namespace hw {

namespace {
using Packed = std::array<float, 4>;

Packed PackVec(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
Vec3 UnpackVec(const float* p) { return {p[0], p[1], p[2]}; }
Quat UnpackQuat(const float* p) { return {p[0], p[1], p[2], p[3]}; }

// The key before `time` and how far towards the next one it is (0..1).
struct Span {
    size_t key;
    size_t next;
    float t;
};
// Needs at least one key and ascending times, both of which AddTrack provides. Outside the keyed
// range both indices name the same end key with t 0, so blending yields that key exactly. With
// times 0, 1, 3 and time 2, upper_bound finds index 2, so key is 1, next is 2 and t is (2 - 1) / 2
// = 0.5.
Span Locate(const std::vector<float>& times, float time) {
    if (time <= times.front()) return {0, 0, 0};
    if (time >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const size_t key = next - 1;
    const float gap = times[next] - times[key];
    return {key, next, gap > 0 ? (time - times[key]) / gap : 1.0f};
}
}  // namespace

template <class T, class Pack>
AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, std::vector<Key<T>> keys, Pack pack) {
    if (keys.empty()) return *this;
    // Stable, so keys with equal times keep the order they were given, which makes a jump
    // possible: with times 0, 1, 1, 2 the value heads for the first key at 1 and continues from
    // the second once time reaches 1.
    std::stable_sort(keys.begin(), keys.end(), [](const Key<T>& a, const Key<T>& b) { return a.Time < b.Time; });
    Track track{std::move(path), property, {}, {}};
    for (const Key<T>& k : keys) {
        track.Times.push_back(k.Time);
        const Packed p = pack(k.Value);
        track.Values.insert(track.Values.end(), p.begin(), p.end());
    }
    // Starts from 0, so keys that all lie at negative times leave the default length at 0.
    _lastKey = std::max(_lastKey, track.Times.back());
    _tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<Key<Vec3>> keys) {
    return AddTrack(std::move(path), AnimatedProperty::LocalPosition, std::move(keys), PackVec);
}
AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Key<Quat>> keys) {
    // Keys are brought to unit length once here, so Sample can slerp them without normalizing each
    // time.
    return AddTrack(std::move(path), AnimatedProperty::LocalRotation, std::move(keys), [](const Quat& q) {
        const Quat n = q.Normalized();
        return Packed{n.x, n.y, n.z, n.w};
    });
}
AnimationClip& AnimationClip::EulerRotation(std::string path, std::vector<Key<Vec3>> keys) {
    return AddTrack(std::move(path), AnimatedProperty::LocalEulerAngles, std::move(keys), PackVec);
}
AnimationClip& AnimationClip::Scale(std::string path, std::vector<Key<Vec3>> keys) {
    return AddTrack(std::move(path), AnimatedProperty::LocalScale, std::move(keys), PackVec);
}
AnimationClip& AnimationClip::Active(std::string path, std::vector<Key<bool>> keys) {
    return AddTrack(std::move(path), AnimatedProperty::Active, std::move(keys),
                    [](bool on) { return Packed{on ? 1.0f : 0.0f, 0, 0, 0}; });
}
AnimationClip& AnimationClip::MaterialColor(std::string path, std::vector<Key<hw::Color>> keys) {
    return AddTrack(std::move(path), AnimatedProperty::MaterialColor, std::move(keys),
                    [](const hw::Color& c) { return Packed{c.r, c.g, c.b, c.a}; });
}

void AnimationClip::Sample(AnimationTargets& targets, float time) const {
    for (const Track& track : _tracks) {
        GameObject* object = targets.Find(track.Path);
        if (!object) continue;
        const Span s = Locate(track.Times, time);
        // Every key occupies four floats whatever its type, so key 2 starts at index 8; vectors
        // leave the fourth float unused.
        const float* a = &track.Values[s.key * 4];
        const float* b = &track.Values[s.next * 4];
        Transform& tr = object->transform();
        switch (track.Property) {
            case AnimatedProperty::LocalPosition:
                tr.SetLocalPosition(Vec3::Lerp(UnpackVec(a), UnpackVec(b), s.t));
                break;
            case AnimatedProperty::LocalScale:
                tr.SetLocalScale(Vec3::Lerp(UnpackVec(a), UnpackVec(b), s.t));
                break;
            case AnimatedProperty::LocalRotation:
                tr.SetLocalRotation(Quat::Slerp(UnpackQuat(a), UnpackQuat(b), s.t));
                break;
            case AnimatedProperty::LocalEulerAngles:
                tr.SetLocalEulerAngles(Vec3::Lerp(UnpackVec(a), UnpackVec(b), s.t));
                break;
            case AnimatedProperty::Active:
                // Reads only the earlier key, so the flag steps instead of blending. SetActive is
                // called only on a change, not on every sample.
                if (object->ActiveSelf() != (a[0] > 0.5f)) object->SetActive(a[0] > 0.5f);
                break;
            case AnimatedProperty::MaterialColor:
                targets.SetColor(*object, hw::Color::Lerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, s.t));
                break;
        }
    }
}

}  // namespace hw
