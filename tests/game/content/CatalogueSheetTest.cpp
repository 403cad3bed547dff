// The catalogue's contact sheet: every type with a template, each rendered on its own in a
// real window from the game's angle, checked for what a player must be able to tell: every
// object that draws shows something (not a flat patch of floor), and objects meant to be told
// apart do not look alike.
//
// With HATCHWORKS_CATALOGUE_SHEET set to a file name the tiles are also written there as one
// PNG, a grid of named tiles in the order of the types (scripts/catalogue-sheet.sh does that);
// the sheet is not kept in the repository.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/TemplateNames.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelObjectSets.h"
#include "game/level/LevelObjects.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"
#include "tests/support/SheetTest.h"

using namespace hw;

namespace {

using T = LevelObjectType;
constexpr int Tile = 192;
constexpr int Columns = 11;

// What draws nothing in the game: markers and switches without a body.
const std::set<T> c_Unseen{T::SpawnPoint, T::FloorHole, T::TutorialDoorOpener};

// Types that share one look on purpose: each chest holds something else, each terminal tells
// something else, but a player needs only to see a chest or a terminal.
std::string LookOf(T type) {
    if (LevelCell::IsChest(type)) return "Chest";
    switch (type) {
        case T::InfoTerminal1: case T::InfoTerminal2: case T::InfoTerminal3: case T::InfoTerminal4: case T::InfoTerminal5:
        case T::InfoTerminal6: case T::InfoTerminalHintGoBack: case T::InfoTerminalRateUs:
            return "InfoTerminal";
        // A machine is a machine; its combination is the puzzle.
        case T::LogicMachine1: case T::LogicMachine2: case T::LogicMachine3:
            return "LogicMachine";
        // Floor cubes with inner corners differ by a notch.
        case T::FloorCube5: case T::FloorCube8: return "FloorCubeNotch";
        case T::FloorPuzzleCube5: case T::FloorPuzzleCube8: return "FloorPuzzleCubeNotch";
        // Spawners stand apart from the range and send the same targets.
        case T::ShootingRangeTargetSpawner1: case T::ShootingRangeTargetSpawner2: case T::ShootingRangeTargetSpawner3:
            return "Spawner";
        // A hidden floor looks like the floor round it until it opens.
        case T::ActivatableFloorHidden1: case T::ActivatableFloorHidden2: case T::Floor: case T::FloorCube1:
            return "PlainFloor";
        default:
            return LevelObjectTypeName(type);
    }
}

struct Shot {
    T type;
    Image image;  // without its name, for the checks
    Image empty;  // the same stage without the object
    Image named;  // with its name, for the sheet
};

class CatalogueSheet : public test::SheetTest<Tile> {
protected:
    // One type on a stage of its own: the default room's floor under it unless it brings its
    // own, the default light, the camera at the game's slant framing what it draws.
    static Shot Render(T type) {
        Shot shot{type, {}, {}, {}};
        const bool ownFloor = IsCellDontNeedFloor(type) || type == T::Floor || type == T::PuzzleFloor ||
                              type == T::ActivatableFloor || type == T::ActivatableFloorPuzzle;
        for (int pass = 0; pass < 3; ++pass) {
            Runtime runtime;
            runtime.Service<PhysicsWorld>();
            runtime.Service<Input>().SetScreenSize(Tile, Tile);
            Renderer& renderer = runtime.Service<Renderer>();
            renderer.AttachWindow(s_window.get());
            RegisterTemplates(runtime);
            Scene& scene = runtime.GetScene();
            if (!ownFloor) {
                GameObject* ground = scene.CreateObject("Ground");
                ContentShapes::Box(scene, &ground->transform(), "Plate", {6, 0.2f, 6}, {0, -0.1f, 0},
                                   ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1}), true);
            }
            runtime.Instantiate(TemplateNames::DirectionLightBase);
            GameObject* object = pass == 1 ? nullptr : runtime.Instantiate(*LevelObjects::GetTemplate(type), Vec3::Zero(), Quat::Identity());
            // Framed by what the object draws (the stage without it by the same frame).
            Aabb bounds;
            GameObject* probe = object ? object : runtime.Instantiate(*LevelObjects::GetTemplate(type), Vec3::Zero(), Quat::Identity());
            for (MeshRenderer* r : probe->GetComponentsInChildren<MeshRenderer>()) bounds.Encapsulate(r->WorldBounds());
            if (bounds.Empty()) bounds.Encapsulate(Aabb{{-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}});
            if (!object) probe->SetActive(false);
            const float size = std::max({bounds.Size().x, bounds.Size().y, bounds.Size().z, 1.0f});
            GameObject* cameraObject = scene.CreateObject("Camera");
            const Vec3 target = bounds.Center();
            cameraObject->transform().SetPosition(target + Vec3{0, 11, -7}.Normalized() * (size * 1.7f + 0.8f));
            cameraObject->transform().LookAt(target);
            auto* camera = cameraObject->AddComponent<Camera>();
            camera->FieldOfView = 40;
            camera->BackgroundColor = Color(0.07f, 0.08f, 0.10f, 1);
            if (pass == 2) {
                Canvas* canvas = UI::CreateCanvas("Names", 1);
                canvas->ReferenceResolution = {Tile, Tile};
                GameObject* band = UI::CreateWidget("Band", &canvas->gameObject());
                RectTransform& rect = RectTransform::Of(*band);
                rect.AnchorMin = {0, 0};
                rect.AnchorMax = {1, 0.16f};
                rect.SizeDelta = {0, 0};
                UI::CreateLabel("Name", band, std::to_string(static_cast<int>(type)) + " " + LevelObjectTypeName(type), 13);
            }
            runtime.Tick(0.0001f);
            runtime.Tick(0.0001f);
            Image image = renderer.ReadPixels();
            renderer.AttachWindow(nullptr);
            (pass == 0 ? shot.image : pass == 1 ? shot.empty : shot.named) = std::move(image);
        }
        return shot;
    }

};

// The share of the tile whose colour differs by more than a little.
float DifferentShare(const Image& a, const Image& b) {
    if (a.Width != b.Width || a.Height != b.Height || a.Empty()) return 1.0f;
    size_t different = 0;
    for (size_t i = 0; i + 3 < a.Pixels.size(); i += 4) {
        const int d = std::abs(a.Pixels[i] - b.Pixels[i]) + std::abs(a.Pixels[i + 1] - b.Pixels[i + 1]) +
                      std::abs(a.Pixels[i + 2] - b.Pixels[i + 2]);
        if (d > 40) ++different;
    }
    return static_cast<float>(different) / static_cast<float>(a.Width * a.Height);
}

Image Sheet(const std::vector<Shot>& shots) {
    Image sheet;
    sheet.Width = Columns * Tile;
    sheet.Height = static_cast<int>((shots.size() + Columns - 1) / Columns) * Tile;
    sheet.Pixels.assign(static_cast<size_t>(sheet.Width * sheet.Height) * 4, 255);
    for (size_t n = 0; n < shots.size(); ++n) {
        const Image& tile = shots[n].named;
        const int ox = static_cast<int>(n % Columns) * Tile, oy = static_cast<int>(n / Columns) * Tile;
        for (int y = 0; y < tile.Height && y < Tile; ++y)
            for (int x = 0; x < tile.Width && x < Tile; ++x)
                for (int c = 0; c < 4; ++c)
                    sheet.Pixels[(static_cast<size_t>(oy + y) * sheet.Width + ox + x) * 4 + c] =
                        tile.Pixels[(static_cast<size_t>(y) * tile.Width + x) * 4 + c];
    }
    return sheet;
}

}  // namespace

TEST_F(CatalogueSheet, EveryTypeShowsItselfAndTheTypesMeantToBeToldApartLookApart) {
    std::vector<Shot> shots;
    for (int t = 1; t < LevelObjectTypeCount; ++t) {
        const T type = static_cast<T>(t);
        if (!LevelObjects::GetTemplate(type)) continue;
        shots.push_back(Render(type));
    }
    ASSERT_EQ(shots.size(), 121u);

    for (const Shot& shot : shots) {
        const std::string name = LevelObjectTypeName(shot.type);
        ASSERT_EQ(shot.image.Width, Tile) << name;
        const float shown = DifferentShare(shot.image, shot.empty);
        if (c_Unseen.count(shot.type)) {
            EXPECT_LT(shown, 0.001f) << name << " draws nothing in the game";
        } else {
            EXPECT_GT(shown, 0.02f) << name << " hardly shows: " << shown;
        }
    }
    for (size_t a = 0; a < shots.size(); ++a) {
        for (size_t b = a + 1; b < shots.size(); ++b) {
            if (c_Unseen.count(shots[a].type) || c_Unseen.count(shots[b].type)) continue;
            if (LookOf(shots[a].type) == LookOf(shots[b].type)) continue;
            EXPECT_GT(DifferentShare(shots[a].image, shots[b].image), 0.01f)
                << LevelObjectTypeName(shots[a].type) << " and " << LevelObjectTypeName(shots[b].type) << " look alike";
        }
    }

    if (const char* out = std::getenv("HATCHWORKS_CATALOGUE_SHEET")) {
        EXPECT_TRUE(PngWriter::Write(out, Sheet(shots))) << out;
    }
}
