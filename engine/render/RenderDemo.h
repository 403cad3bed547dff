#pragma once
// A small lit room for looking at the renderer by eye and for measuring it: a tiled floor,
// walls, a few dozen boxes and the other primitives casting shadows under a sun, a lamp,
// a beam and a camera looking down into the room.

namespace hw {

class Scene;

// Builds into `scene`; with `batchStatic` the walls, floor and crates are combined.
void BuildRenderDemo(Scene& scene, bool batchStatic = false);

}  // namespace hw
