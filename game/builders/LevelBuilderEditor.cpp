/*
 * Shows a level in the editor as still objects, one slot per cell. BuildCells() empties the old
 * display, sizes a new one and lets the base class walk the cells, which calls BuildCell() here
 * for each filled one; the editor can also replace a single cell that way. Each new object loses
 * its behaviour, gets a mark if it has no mesh, and is then stored in its slot, through which it
 * is later found and destroyed.
 */
#include "game/builders/LevelBuilderEditor.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentShapes.h"
#include "game/level/LevelObjects.h"

namespace hw {

namespace {
// What the platform draws, collides, animates or plays with; everything else is the game's
// behaviour.
bool IsPlatformComponent(Component& c) {
    // The casts accept derived classes too, so one base such as Collider covers its kinds. A
    // component type that matches none of these counts as behaviour and is removed, so a new
    // platform type has to be added here.
    return dynamic_cast<MeshRenderer*>(&c) || dynamic_cast<Collider*>(&c) || dynamic_cast<Rigidbody*>(&c) ||
           dynamic_cast<Light*>(&c) || dynamic_cast<LineRenderer*>(&c) || dynamic_cast<StaticBatch*>(&c) ||
           dynamic_cast<Animator*>(&c) || dynamic_cast<AudioSource*>(&c) || dynamic_cast<RectTransform*>(&c) ||
           dynamic_cast<Graphic*>(&c) || dynamic_cast<Canvas*>(&c) || dynamic_cast<GridLayoutGroup*>(&c);
}

// Gathers the components of the object and of its children at every depth into a list, so the
// caller changes them only after the walk is over.
void CollectBehaviours(GameObject& object, std::vector<Component*>& out) {
    for (auto& component : object.Components())
        if (!IsPlatformComponent(*component)) out.push_back(component.get());
    for (Transform* child : object.transform().Children()) CollectBehaviours(child->gameObject(), out);
}

// Just above the editor's floor plane, which lies under the floor pieces' 0.2 thickness.
constexpr float FloorMarkHeight = -0.18f;
}  // namespace

// A size with either side at zero or below becomes 0 by 0, so {5, 0} gives no slots. The old
// references are overwritten without destroying their objects, so ClearCells() has to run before a
// filled grid is replaced.
void LevelBuilderEditor::MakeGrid(GridPoint size) {
    _width = size.x > 0 && size.y > 0 ? size.x : 0;
    _height = size.x > 0 && size.y > 0 ? size.y : 0;
    _cells.assign(static_cast<size_t>(_width * _height), Ref<GameObject>());
}

void LevelBuilderEditor::BuildClear(GridPoint size) {
    // A display that already has slots keeps its own size, and the given one is ignored.
    if (_cells.empty()) MakeGrid(size);
    ClearCells();
}

void LevelBuilderEditor::ClearCells() {
    for (Ref<GameObject>& shown : _cells) {
        Destroy(shown.Get());
        shown.Reset();
    }
}

void LevelBuilderEditor::BuildCells(LevelCellGrid& cells, LevelData& levelData) {
    // Clearing must come before MakeGrid(), which forgets the old objects. The base pass comes
    // last because BuildCell() refuses positions outside the new size.
    ClearCells();
    MakeGrid({cells.Width(), cells.Height()});
    LevelBuilderBase::BuildCells(cells, levelData);
}

GameObject* LevelBuilderEditor::ShownAt(GridPoint position) const {
    if (position.x < 0 || position.x >= _width || position.y < 0 || position.y >= _height) return nullptr;
    // Cells lie column after column: with a height of 8, cell (2, 3) is slot 2 * 8 + 3 = 19.
    return _cells[static_cast<size_t>(position.x * _height + position.y)].Get();
}

GameObject* LevelBuilderEditor::BuildCell(GridPoint position, const LevelCell& cell) {
    // A y past the height would otherwise fall into the next column's slots, so both coordinates
    // are tested, not just the index.
    if (position.x < 0 || position.x >= _width || position.y < 0 || position.y >= _height) {
        Log::Error("Cell (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
                   ") lies outside the editor's display of " + std::to_string(_width) + " by " +
                   std::to_string(_height) + "; nothing shown");
        return nullptr;
    }
    Ref<GameObject>& slot = _cells[static_cast<size_t>(position.x * _height + position.y)];
    // The old object goes before the new type is looked at, so placing None works as erasing.
    Destroy(slot.Get());
    slot.Reset();

    std::optional<std::string> name = LevelObjects::GetTemplate(cell.type);
    if (cell.type == LevelObjectType::None || !name) return nullptr;
    GameObject* object = Runtime::Current().HasTemplate(*name) ? LevelBuilderBase::BuildCell(position, cell)
                                                              : BuildStandIn(position, cell);
    if (!object) return nullptr;
    RemoveAllControllersFromObject(*object);

    // The search takes in inactive children, so an object whose mesh is merely switched off gets
    // no mark.
    if (object->GetComponentsInChildren<MeshRenderer>(true).empty()) {
        // Holes read as a dark gap in the floor, other unseen objects (the spawn point) as a plate.
        bool hole = cell.type == LevelObjectType::FloorHole;
        auto material = hole ? ContentShapes::Plain("EditorHoleMark", {0.02f, 0.02f, 0.03f, 1})
                             : ContentShapes::Plain("EditorMark", {0.20f, 0.75f, 0.70f, 1});
        ContentShapes::Box(object->GetScene(), &object->transform(), "EditorMark", {0.8f, 0.02f, 0.8f},
                           {0, hole ? FloorMarkHeight : 0.02f, 0}, material, false);
    }
    slot.Reset(object);
    return object;
}

GameObject* LevelBuilderEditor::BuildStandIn(GridPoint position, const LevelCell& cell) {
    std::string name = LevelObjectTypeName(cell.type);
    Log::Info("No template for " + name + " yet: a stand-in shows its cell");
    Scene& scene = gameObject().GetScene();
    GameObject* object = scene.CreateObject(name);
    auto material = ContentShapes::Plain("EditorStandIn", {0.80f, 0.30f, 0.70f, 1});
    // The height offset 0.175 is half of the block's 0.35, which rests it on floor level.
    ContentShapes::Box(scene, &object->transform(), "Model", {0.7f, 0.35f, 0.7f}, {0, 0.175f, 0}, material, false);
    // A nose on the front edge, so that the rotation shows.
    ContentShapes::Box(scene, &object->transform(), "Front", {0.2f, 0.1f, 0.2f}, {0, 0.4f, 0.25f},
                       ContentShapes::Plain("EditorStandInFront", {0.35f, 0.08f, 0.30f, 1}), false);
    // Placed and turned the same way as a template's object, so the cell keeps its look of
    // position and rotation once the template exists.
    PlaceOnCell(*object, position);
    object->transform().Rotate({0, static_cast<float>(cell.rotation), 0});
    return object;
}

void LevelBuilderEditor::RemoveAllControllersFromObject(GameObject& object) {
    std::vector<Component*> behaviours;
    CollectBehaviours(object, behaviours);
    Log::Info("Removing object monobehs. Count = " + std::to_string(behaviours.size()));
    // Disabled at once, so that none of them starts before the destroy lands at the frame's end.
    for (Component* behaviour : behaviours) {
        behaviour->SetEnabled(false);
        Destroy(behaviour);
    }
    // Bodies count as platform components and survive the removal. Kinematic and without speed,
    // they stay where the cell put them.
    for (Rigidbody* body : object.GetComponentsInChildren<Rigidbody>(true)) {
        body->SetKinematic(true);
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
}

}  // namespace hw
