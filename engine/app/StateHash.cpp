/*
 * Feeds the clock, the random draw count, the scene's objects and the audio voices into one
 * running hash, then lets registered callbacks add to it. The order of the feeds is part of the
 * result, so moving one changes the value. Callbacks sit in one process-wide list and run in the
 * order they were registered, so two runs compare only if both registered the same ones in the
 * same order.
 */
#include "engine/app/StateHash.h"

#include <cstdio>
#include <typeinfo>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"

namespace hw {

namespace {
struct Extensions {
    std::vector<StateHashObjectExtension> objects;
    std::vector<StateHashExtension> state;
};

Extensions& Registered() {
    // Built on the first call, so registering also works from another file's static initialiser.
    static Extensions extensions;
    return extensions;
}
}  // namespace

void AddStateHashObjectExtension(StateHashObjectExtension extension) {
    Registered().objects.push_back(std::move(extension));
}
void AddStateHashExtension(StateHashExtension extension) { Registered().state.push_back(std::move(extension)); }
void ClearStateHashExtensions() { Registered() = {}; }

uint64_t HashState(Runtime& runtime) {
    StateHasher h;
    const Clock& clock = runtime.GetClock();
    h.Add(runtime.ActiveSceneName());
    h.Add(clock.frameCount);
    h.Add(clock.time);
    h.Add(clock.unscaledTime);
    h.Add(clock.fixedStepCount);
    h.Add(clock.timeScale);
    h.Add(Random::Draws());
    const Extensions& extensions = Registered();
    // Creation order is the scene's own order, the same in equal runs.
    for (const auto& object : runtime.GetScene().Objects()) {
        const Transform& t = object->transform();
        h.Add(object->Name());
        h.Add(object->Tag());
        h.Add(object->Layer());
        h.Add(object->ActiveSelf());
        h.Add(t.LocalPosition());
        h.Add(t.LocalRotation());
        h.Add(t.LocalScale());
        h.Add(static_cast<uint64_t>(t.ChildCount()));
        for (const auto& component : object->Components()) {
            // The mangled name: one string per class, cheap to read.
            const Component& kind = *component;
            // The string_view wrapper matters: a bare const char* would convert to bool and pick
            // that overload, hashing each class as 1.
            h.Add(std::string_view(typeid(kind).name()));
            h.Add(component->Enabled());
        }
        for (const auto& extension : extensions.objects) extension(*object, h);
    }
    // What plays, and how far: music that ends on another frame changes what follows.
    if (const AudioSystem* audio = runtime.FindService<AudioSystem>()) {
        for (const AudioVoice& voice : audio->Voices()) {
            h.Add(static_cast<uint64_t>(voice.Id));
            h.Add(voice.Elapsed);
            h.Add(voice.Pending);
            h.Add(voice.Loop);
        }
    }
    for (const auto& extension : extensions.state) extension(h);
    return h.Value();
}

std::string HashText(uint64_t hash) {
    // Sixteen digits and the closing zero; short values are padded, so 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace hw
