#pragma once
// What stands behind the menus: a corner of a room in the game's own looks, the hero in it,
// lit and slowly looked about by the camera; the surround fades to the vignette. The main
// menu shows him ready among crates with a brawler beside him, the game-over screen fallen
// in the dungeon's red light. Looks only: nothing in it plays or saves.

namespace hw {

class Scene;

enum class MenuMood { Ready, Fallen };

// Builds the scenery and its camera (the scene's "Main Camera").
void BuildMenuScenery(Scene& scene, MenuMood mood);

}  // namespace hw
