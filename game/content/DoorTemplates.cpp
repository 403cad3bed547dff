// The door (with its lock looks and states), the hidden door and the closed wall piece.
//
// Door states: "Open" (the default: leaf down, doorway clear), "Lock" (leaf up, the locked
// collider blocks the doorway) and "Openning" (the leaf slides down and the doorway clears).
//
// A door place fills the gap that the shell leaves in its wall: local z from 0 (the wall's outer
// face) to the wall's thickness (its inner face, towards the room). Whatever closes the gap is
// flush with both faces, and the doorway has floor, so no door place is a pit beside the room.
// A door place takes the room theme's surface and trim like the shell (RoomWallMaterialChanger):
// an empty one is plain wall, a hidden door's leaf is wall too. On the camera's side a door
// place is as low as the wall there (DoorPlaceLook).

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/content/WallPieces.h"
#include "game/level/RoomLayout.h"
#include "game/room/DoorController.h"
#include "game/room/RoomWallMaterialChanger.h"

namespace hw {

namespace {
constexpr float DoorHeight = 2.2f;
constexpr float WallHeight = WallPieces::Height;
constexpr float Depth = RoomLayout::WallThickness;
// The middle of the wall, where the door's pieces stand.
constexpr float Middle = Depth * 0.5f;
// The frame stands a little proud of both wall faces, so it shows instead of flickering in them.
constexpr float FrameDepth = Depth + 0.08f;
constexpr float FrameHeight = WallHeight + WallPieces::CapHeight;
constexpr float ThresholdThickness = 0.2f;
// On the camera's side the leaf is a low barrier and the frame stops at the low wall's cap.
constexpr float LowLeaf = WallPieces::LowHeight / DoorHeight;
const char* const FighterBarrier = "FighterBarrier";
const Vec3 LeafUp{0, DoorHeight * 0.5f, Middle};
const Vec3 LeafDown{0, -DoorHeight * 0.5f - 0.1f, Middle};

Color Darker(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

AnimatorControllerPtr DoorStates() {
    static AnimatorControllerPtr s_controller = [] {
        // The fighters' barrier stands in for the locked collider while the door is open, so a
        // locked door is what the hero looks at and uses.
        auto open = std::make_shared<AnimationClip>("Open");
        open->Position("Leaf", {{0, LeafDown}}).Active("LockedCollider", {{0, false}})
            .Active(FighterBarrier, {{0, true}});
        auto lock = std::make_shared<AnimationClip>("Lock");
        lock->Position("Leaf", {{0, LeafUp}}).Active("LockedCollider", {{0, true}})
            .Active(FighterBarrier, {{0, false}});
        auto opening = std::make_shared<AnimationClip>("Openning");
        opening->Position("Leaf", {{0, LeafUp}, {0.6f, LeafDown}})
            .Active("LockedCollider", {{0, true}, {0.5f, false}})
            .Active(FighterBarrier, {{0, false}, {0.5f, true}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Open", open).AddState("Lock", lock).AddState("Openning", opening);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

// Builds the tall or the low look of a door place once it stands where the builder put it:
// only the one that shows is made (a room change would build and tear down both).
class DoorPlaceLook : public Component {
public:
    void SetLookBuilder(std::function<void(GameObject& place, bool low)> build) { _build = std::move(build); }
    // Parts that move down with the low look (lamps) and the leaf's panel that shrinks.
    void SetLowered(std::vector<GameObject*> lowered, float by) {
        for (GameObject* o : lowered) _lowered.emplace_back(o);
        _by = by;
    }
    void SetPanel(GameObject* panel) { _panel.Reset(panel); }

protected:
    void Awake() override {
        const bool low = WallPieces::FacesAwayFromCamera(transform());
        if (_build) _build(gameObject(), low);
        _build = nullptr;
        if (!low) return;
        for (const Ref<GameObject>& o : _lowered)
            if (o) o->transform().SetLocalPosition(o->transform().LocalPosition() - Vec3{0, _by, 0});
        if (_panel) {
            // The panel stands on the leaf's foot, as high as the low wall.
            _panel->transform().SetLocalScale({1, LowLeaf, 1});
            _panel->transform().SetLocalPosition({0, -DoorHeight * 0.5f * (1 - LowLeaf), 0});
        }
    }

private:
    std::function<void(GameObject& place, bool low)> _build;
    Ref<GameObject> _panel;
    std::vector<Ref<GameObject>> _lowered;
    float _by = 0;
};

// A door lamp: the point light and the glowing bulb it belongs to, over the doorway.
GameObject* Lamp(Scene& scene, Transform* parent, const char* name, Color color) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition({0, DoorHeight + 0.15f, Middle + 0.35f});
    auto* light = object->AddComponent<hw::Light>();
    light->Type = LightType::Point;
    light->Color = color;
    light->Intensity = 1.6f;
    light->Range = 3;
    auto bulb = ContentShapes::Named(std::string(name) + "Bulb", ShaderKind::Unlit, color);
    bulb->Emission = 1.2f;
    GameObject* lamp = ContentShapes::Box(scene, &object->transform(), "Bulb", {0.36f, 0.1f, 0.1f}, {0, 0, -0.08f}, bulb, false);
    lamp->GetComponent<MeshRenderer>()->CastShadows = false;
    return object;
}

// Fills the open doorway for fighters only (their layer alone meets it), so that an open door
// lets the hero out and keeps the room's enemies in.
void AddFighterBarrier(Scene& scene, GameObject& door) {
    GameObject* barrier = scene.CreateObject(FighterBarrier, &door.transform());
    barrier->transform().SetLocalPosition({0, DoorHeight * 0.5f, Middle});
    barrier->AddComponent<BoxCollider>()->SetSize({1.0f, DoorHeight, Depth});
    ContentShapes::MarkStatic(*barrier, Layers::Doorways);
}

// A leaf panel of the door's own colour with a darker band and rim; the silver and gold locks
// show a plate of their metal with a keyhole.
std::shared_ptr<Mesh> LeafMesh(Color panel, Color plate, bool withPlate, float depth) {
    // Made once for each look: every door of a room change would merge the same parts again.
    // The doors only swap these meshes, never edit them.
    using Key = std::array<float, 10>;
    static std::map<Key, std::shared_ptr<Mesh>> s_made;
    const Key key{panel.r, panel.g, panel.b, panel.a, plate.r, plate.g, plate.b, plate.a, withPlate ? 1.0f : 0.0f, depth};
    std::shared_ptr<Mesh>& made = s_made[key];
    if (made) return made;
    auto box = [](Vec3 size, Vec3 at, Color c) {
        c.a = 0;  // lit, not glowing
        auto m = Mesh::Box(size);
        for (Vec3& p : m->Positions) p += at;
        m->Colors.assign(m->Positions.size(), c);
        return m;
    };
    std::vector<Mesh::Part> parts;
    parts.push_back({box({1.0f, DoorHeight, depth}, Vec3::Zero(), panel), Mat4::Identity()});
    Color band = Darker(panel, 0.7f);
    for (float y : {-0.55f, 0.55f})
        parts.push_back({box({0.9f, 0.1f, depth + 0.02f}, {0, y, 0}, band), Mat4::Identity()});
    if (withPlate) {
        parts.push_back({box({0.5f, 0.6f, depth + 0.04f}, {0, 0.1f, 0}, plate), Mat4::Identity()});
        parts.push_back({box({0.08f, 0.2f, depth + 0.06f}, {0, 0.05f, 0}, Color(0.08f, 0.08f, 0.1f, 1)), Mat4::Identity()});
    }
    made = Mesh::Merge(parts);
    return made;
}

GameObject* BuildDoor(Scene& scene, const char* name, bool hidden) {
    GameObject* root = scene.CreateObject(name);
    // The door place stands still, so its frame joins the room's static batches; the leaf
    // moves and stays out (only static objects are combined, each by its own mark).
    root->SetStatic(true);
    auto* changer = root->AddComponent<RoomWallMaterialChanger>();
    auto* look = root->AddComponent<DoorPlaceLook>();

    // The frame: posts and a lintel in the trim, tall; or two short posts on the camera's side.
    GameObject* frame = scene.CreateObject("Frame", &root->transform());
    look->SetLookBuilder([changer, held = Ref<GameObject>(frame)](GameObject& place, bool low) {
        GameObject* frame = held.Get();
        if (!frame) return;
        Scene& at = place.GetScene();
        if (low) {
            frame->SetName("FrameLow");
            for (float x : {-0.6f, 0.6f})
                WallPieces::AddPost(at, frame->transform(), *changer, "Post", x, Middle, 0.2f, FrameDepth,
                                    WallPieces::LowHeight + WallPieces::CapHeight + 0.06f);
        } else {
            for (float x : {-0.6f, 0.6f})
                WallPieces::AddPost(at, frame->transform(), *changer, "Post", x, Middle, 0.2f, FrameDepth, FrameHeight);
            GameObject* lintel = ContentShapes::Box(at, &frame->transform(), "Lintel", {1.4f, FrameHeight - DoorHeight, FrameDepth},
                                                    {0, (FrameHeight + DoorHeight) * 0.5f, Middle},
                                                    ContentShapes::Plain("RoomDefaultTrim", Color::Hex(0x2B3440)), false);
            changer->AddTrimRendererToChange(lintel->GetComponent<MeshRenderer>());
        }
        ContentShapes::MarkStatic(*frame, Layers::Default);
    });
    // Under the doorway the wall's plinth goes on, so the room stands on a closed base.
    GameObject* plinth = ContentShapes::Box(scene, &root->transform(), "Plinth", {1.0f, WallPieces::PlinthDepth, Depth},
                                            {0, -ThresholdThickness - WallPieces::PlinthDepth * 0.5f, Middle},
                                            ContentShapes::Plain("RoomDefault", Color::Hex(0x6F8096)), false);
    changer->AddRendererToChange(plinth->GetComponent<MeshRenderer>());
    ContentShapes::MarkStatic(*plinth, Layers::Default);
    // The doorway's own floor, level with the room's.
    GameObject* threshold = ContentShapes::Box(scene, &root->transform(), "Threshold", {1.0f, ThresholdThickness, Depth},
                                               {0, -ThresholdThickness * 0.5f, Middle},
                                               ContentShapes::Plain("RoomDefaultTrim", Color::Hex(0x2B3440)), true);
    changer->AddTrimRendererToChange(threshold->GetComponent<MeshRenderer>());
    ContentShapes::MarkStatic(*threshold, Layers::Floor);

    // The leaf moves; its panel is what shows (and what a silver or gold lock changes).
    GameObject* leaf = scene.CreateObject("Leaf", &root->transform());
    leaf->transform().SetLocalPosition(LeafDown);
    const Color panelColor = hidden ? Color::White() : Color::Hex(0x8A94A3);
    GameObject* panel = scene.CreateObject("Panel", &leaf->transform());
    auto* panelRenderer = panel->AddComponent<MeshRenderer>();
    if (hidden) {
        // A hidden door is the wall: the theme's surface, without a seam.
        panelRenderer->SetMesh(Mesh::Box({1.0f, DoorHeight, Depth}));
        panelRenderer->SetMaterial(ContentShapes::Plain("RoomDefault", Color::Hex(0x6F8096)));
        changer->AddRendererToChange(panelRenderer);
    } else {
        panelRenderer->SetMesh(LeafMesh(panelColor, panelColor, false, 0.15f));
        panelRenderer->SetMaterial(ContentShapes::Plain("DoorLeaf", Color::White()));
    }
    look->SetPanel(panel);

    // As deep as the wall, so a locked doorway leaves no niche to step into.
    GameObject* locked = ContentShapes::Box(scene, &root->transform(), "LockedCollider", {1.0f, DoorHeight, Depth},
                                            {0, DoorHeight * 0.5f, Middle}, ContentShapes::Plain("DoorLock", {0.2f, 0.2f, 0.22f, 1}), true);
    locked->GetComponent<MeshRenderer>()->SetEnabled(false);
    locked->SetActive(false);
    GameObject* rubble = scene.CreateObject("BombLockedObject", &root->transform());
    rubble->transform().SetLocalPosition({0, 0, Middle});
    rubble->AddComponent<BoxCollider>()->SetSize({1.1f, 1.2f, Depth + 0.1f});
    rubble->GetComponent<BoxCollider>()->SetCenter({0, 0.6f, 0});
    // A heap of broken blocks, the same for every door, made once.
    static const std::shared_ptr<Mesh> s_heap = [] {
        auto stone = Color::Hex(0x7A6E62);
        std::vector<Mesh::Part> rocks;
        const Vec3 sizes[] = {{0.5f, 0.45f, 0.5f}, {0.45f, 0.4f, 0.45f}, {0.4f, 0.35f, 0.4f}, {0.35f, 0.3f, 0.35f}, {0.3f, 0.3f, 0.3f}};
        const Vec3 spots[] = {{-0.3f, 0.22f, 0.0f}, {0.28f, 0.2f, 0.05f}, {0.0f, 0.55f, -0.02f}, {-0.1f, 0.18f, 0.2f}, {0.3f, 0.55f, 0.0f}};
        for (int i = 0; i < 5; ++i) {
            auto rock = Mesh::Box(sizes[i]);
            Color tone = Darker(stone, 0.8f + 0.1f * static_cast<float>(i % 3));
            tone.a = 0;
            rock->Colors.assign(rock->Positions.size(), tone);
            rocks.push_back({rock, Mat4::TRS(spots[i], Quat::Euler(7.0f * static_cast<float>(i), 23.0f * static_cast<float>(i), 5), Vec3::One())});
        }
        return Mesh::Merge(rocks);
    }();
    auto* heap = rubble->AddComponent<MeshRenderer>();
    heap->SetMesh(s_heap);
    heap->SetMaterial(ContentShapes::Plain("Rubble", Color::White()));
    rubble->SetActive(false);
    GameObject* trigger = ContentShapes::TriggerBox(scene, &root->transform(), "DoorTrigger", {1.0f, 2.0f, 0.6f}, {0, 1.0f, 0});
    trigger->SetTag("Door");
    AddFighterBarrier(scene, *root);

    GameObject* openLight = Lamp(scene, &root->transform(), "OpenLight", Color::Hex(0x4CFF6A));
    GameObject* closedLight = Lamp(scene, &root->transform(), "ClosedLight", Color::Hex(0xFF4030));
    look->SetLowered({openLight, closedLight}, DoorHeight - WallPieces::LowHeight);

    auto* door = root->AddComponent<DoorController>();
    door->SetLockedCollider(locked);
    door->SetBombLockedObject(rubble);
    door->SetOpenLight(openLight);
    door->SetClosedLight(closedLight);
    door->SetLockedMeshes(LeafMesh(panelColor, Color::Hex(0xC8CDD6), true, 0.25f),
                          LeafMesh(panelColor, Color::Hex(0xE8B923), true, 0.3f));
    door->SetMeshFilter(panelRenderer);
    door->UpdateLight();
    root->AddComponent<Animator>()->SetController(DoorStates());
    return root;
}

GameObject* BuildEmptyDoorPlace(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::EmptyDoorPlace);
    auto* changer = root->AddComponent<RoomWallMaterialChanger>();
    // The shell's wall, carried on across the gap, tall or low as the wall beside it.
    root->AddComponent<DoorPlaceLook>()->SetLookBuilder([changer](GameObject& place, bool low) {
        GameObject* wall = place.GetScene().CreateObject(low ? "Low" : "Tall", &place.transform());
        WallPieces::AddRun(place.GetScene(), wall->transform(), *changer, -0.5f, 0.5f, low);
        ContentShapes::MarkStatic(*wall, Layers::Default);
    });
    ContentShapes::MarkStatic(*root, Layers::Default);
    return root;
}
}  // namespace

void RegisterDoorTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(TemplateNames::Door, [](Scene& s) { return BuildDoor(s, TemplateNames::Door, false); });
    runtime.RegisterTemplate(TemplateNames::HiddenDoor, [](Scene& s) { return BuildDoor(s, TemplateNames::HiddenDoor, true); });
    runtime.RegisterTemplate(TemplateNames::EmptyDoorPlace, BuildEmptyDoorPlace);
}

}  // namespace hw
