// The contact sheet: the hero in every pose, every fighter and the room of every theme, each
// rendered on its own in a real window, checked for what a player must be able to tell: each
// frame shows something with form (not one flat colour), every pose differs from every other
// pose, every fighter from every other fighter, every theme from every other theme.
//
// With HATCHWORKS_CONTACT_SHEET set to a file name the frames are also written there as one
// PNG (scripts/contact-sheet.sh does that); the sheet is not kept in the repository.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/content/ContentTemplates.h"
#include "game/content/FightingTuning.h"
#include "game/content/HeroAnimations.h"
#include "game/content/RoomLooks.h"
#include "game/content/TemplateNames.h"
#include "game/level/LevelTheme.h"
#include "game/platform/PrefStore.h"
#include "game/room/RoomWallMaterialChanger.h"
#include "game/state/GameData.h"
#include "tests/support/SheetTest.h"

using namespace hw;

namespace {

constexpr int Tile = 256;

struct Frame {
    std::string name;
    Image image;
    // Where the subject is: the pixels that differ from the stage without it.
    std::vector<bool> silhouette;
};

class ContactSheet : public test::SheetTest<Tile> {
protected:
    // A fresh runtime with the game's templates, a camera as the game's looks down at a
    // subject of `size` standing at the origin, and the default room's light and surround.
    struct Stage {
        Runtime runtime;
        Renderer& renderer = runtime.Service<Renderer>();
        Stage(float size, LevelTheme theme, bool ground = true) {
            runtime.Service<PhysicsWorld>();
            renderer.AttachWindow(s_window.get());
            RegisterTemplates(runtime);
            Scene& scene = runtime.GetScene();
            GameObject* camera = scene.CreateObject("Camera");
            // The game's angle, from closer.
            camera->transform().SetPosition(Vec3{0, 10.5f, -6.2f} * (size / 8.0f) + Vec3{0, size * 0.3f, 0});
            camera->transform().LookAt({0, size * 0.3f, 0});
            camera->AddComponent<Camera>()->FieldOfView = 45;
            if (ground) {
                // Characters stand on the default room's floor, as in a room.
                GameObject* floor = scene.CreateObject("Ground");
                floor->transform().SetPosition({0, -0.5f, 0});
                floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
                auto* look = floor->AddComponent<MeshRenderer>();
                look->SetMesh(Mesh::Box({size * 3, 1, size * 3}));
                look->SetMaterial(RoomSurfaceMaterial(LevelTheme::None));
            }
            runtime.Instantiate(theme == LevelTheme::FinalBossDungeon ? TemplateNames::DirectionLightBoss
                                                                       : TemplateNames::DirectionLightBase);
            ApplyRoomAtmosphere(scene, theme);
        }
        ~Stage() { renderer.AttachWindow(nullptr); }
        Image Shot() {
            runtime.Tick(0.0001f);
            return renderer.ReadPixels();
        }
    };

};

// Pixels that differ by more than a little, in a share of the tile.
float DifferentShare(const Image& a, const Image& b) {
    if (a.Width != b.Width || a.Height != b.Height || a.Empty()) return 1.0f;
    size_t different = 0;
    for (size_t i = 0; i + 3 < a.Pixels.size(); i += 4) {
        int d = std::abs(a.Pixels[i] - b.Pixels[i]) + std::abs(a.Pixels[i + 1] - b.Pixels[i + 1]) +
                std::abs(a.Pixels[i + 2] - b.Pixels[i + 2]);
        if (d > 40) ++different;
    }
    return static_cast<float>(different) / static_cast<float>(a.Width * a.Height);
}

// The share of the tile taken by its most common colour (in steps of 16).
float FlattestShare(const Image& image) {
    std::map<int, int> counts;
    for (size_t i = 0; i + 3 < image.Pixels.size(); i += 4)
        ++counts[(image.Pixels[i] / 16) << 8 | (image.Pixels[i + 1] / 16) << 4 | (image.Pixels[i + 2] / 16)];
    int most = 0;
    for (auto& [colour, count] : counts) most = std::max(most, count);
    return static_cast<float>(most) / static_cast<float>(std::max(1, image.Width * image.Height));
}

std::vector<bool> Silhouette(const Image& shot, const Image& empty) {
    std::vector<bool> mask(static_cast<size_t>(shot.Width * shot.Height), false);
    for (size_t p = 0; p < mask.size(); ++p) {
        size_t i = p * 4;
        int d = std::abs(shot.Pixels[i] - empty.Pixels[i]) + std::abs(shot.Pixels[i + 1] - empty.Pixels[i + 1]) +
                std::abs(shot.Pixels[i + 2] - empty.Pixels[i + 2]);
        mask[p] = d > 40;
    }
    return mask;
}

// How much two silhouettes differ: the pixels in one and not the other, over those in either.
float ShapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t either = 0, one = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
}

// Shapes first: a set of look-alikes in other colours does not pass.
void ExpectShapesDiffer(const std::vector<Frame>& frames, float minimum) {
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_GT(ShapeDifference(frames[i].silhouette, frames[j].silhouette), minimum)
                << frames[i].name << " has the outline of " << frames[j].name;
}

void ExpectAllDiffer(const std::vector<Frame>& frames, float minimum) {
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_GT(DifferentShare(frames[i].image, frames[j].image), minimum)
                << frames[i].name << " looks like " << frames[j].name;
}

void WriteSheet(const std::vector<std::vector<Frame>>& rows) {
    const char* path = std::getenv("HATCHWORKS_CONTACT_SHEET");
    if (!path || !*path) return;
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    Image sheet;
    sheet.Width = static_cast<int>(columns) * Tile;
    sheet.Height = static_cast<int>(rows.size()) * Tile;
    sheet.Pixels.assign(static_cast<size_t>(sheet.Width) * static_cast<size_t>(sheet.Height) * 4, 40);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Image& tile = rows[r][c].image;
            for (int y = 0; y < std::min(tile.Height, Tile); ++y)
                std::copy_n(tile.Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y * tile.Width) * 4),
                            static_cast<size_t>(std::min(tile.Width, Tile)) * 4,
                            sheet.Pixels.begin() + static_cast<std::ptrdiff_t>(
                                ((r * Tile + static_cast<size_t>(y)) * static_cast<size_t>(sheet.Width) + c * Tile) * 4));
        }
    EXPECT_TRUE(PngWriter::Write(path, sheet));
}

}  // namespace

TEST_F(ContactSheet, PosesFightersAndThemesEachReadOnTheirOwn) {
    std::vector<std::vector<Frame>> rows;

    // The hero, sword and pistol in hand, in each pose part-way through it.
    std::vector<Frame> poses;
    for (const std::string& pose : HeroPoseNames()) {
        Stage stage(2.2f, LevelTheme::None);
        Image empty = stage.Shot();
        GameObject* hero = stage.runtime.Instantiate(TemplateNames::Player, Vec3::Zero(), Quat::Euler(0, 200, 0));
        ASSERT_NE(hero, nullptr);
        stage.runtime.Tick(0.02f);
        for (const char* weapon : {"Sword1", "Pistol1"})
            if (Transform* held = hero->transform().Find(weapon)) held->gameObject().SetActive(true);
        Animator* animator = hero->transform().Find("Body")->gameObject().GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        const float at = pose == "Die" || pose == "Fall" ? 0.99f : pose == "Idle" ? 0.5f : 0.3f;
        animator->Play(pose, 0, at);
        Image shot = stage.Shot();
        EXPECT_GT(DifferentShare(shot, empty), 0.03f) << pose << ": the hero is hardly there";
        EXPECT_LT(FlattestShare(shot), 0.9f) << pose;
        poses.push_back({pose, shot, Silhouette(shot, empty)});
    }
    ExpectShapesDiffer(poses, 0.12f);
    rows.push_back(poses);

    // Every fighter, facing the camera.
    std::vector<Frame> fighters;
    for (const FightingTuning::Fighter& fighter : FightingTuning::Fighters()) {
        Stage stage(fighter.Height > 1.7f ? 3.2f : fighter.Height > 1.1f ? 2.6f : 1.8f, LevelTheme::None);
        Image empty = stage.Shot();
        GameObject* object = stage.runtime.Instantiate(fighter.Name, Vec3::Zero(), Quat::Identity());
        ASSERT_NE(object, nullptr) << fighter.Name;
        if (Transform* body = object->transform().Find("Body")) body->SetLocalRotation(Quat::Euler(0, 200, 0));
        stage.runtime.Tick(0.02f);
        Image shot = stage.Shot();
        EXPECT_GT(DifferentShare(shot, empty), 0.03f) << fighter.Name << ": the fighter is hardly there";
        EXPECT_LT(FlattestShare(shot), 0.9f) << fighter.Name;
        fighters.push_back({fighter.Name, shot, Silhouette(shot, empty)});
    }
    ExpectShapesDiffer(fighters, 0.15f);
    rows.push_back(std::vector<Frame>(fighters.begin(), fighters.begin() + static_cast<std::ptrdiff_t>(fighters.size() / 2)));
    rows.push_back(std::vector<Frame>(fighters.begin() + static_cast<std::ptrdiff_t>(fighters.size() / 2), fighters.end()));

    // The room shell and floor of every theme, as the builder themes them.
    std::vector<Frame> themes;
    const RoomTextures textures = AllRoomTextures();
    for (int t = 0; t <= static_cast<int>(LevelTheme::FinalBossDungeon); ++t) {
        auto theme = static_cast<LevelTheme>(t);
        Stage stage(9.0f, theme, false);
        GameObject* shell = stage.runtime.Instantiate(TemplateNames::RoomShellDefault);
        GameObject* floor = stage.runtime.Instantiate(TemplateNames::FloorQuad);
        GameObject* door = stage.runtime.Instantiate(TemplateNames::Door, {0, 0, 4}, Quat::Euler(0, 180, 0));
        ASSERT_TRUE(shell && floor && door);
        for (GameObject* place : {shell, door}) {
            auto* changer = place->GetComponent<RoomWallMaterialChanger>();
            ASSERT_NE(changer, nullptr);
            changer->SetMaterial(RoomSurfaceMaterial(theme));
            changer->SetTrimMaterial(RoomTrimMaterial(theme));
        }
        for (MeshRenderer* plate : floor->GetComponentsInChildren<MeshRenderer>(true)) plate->SetMaterial(RoomSurfaceMaterial(theme));
        Image shot = stage.Shot();
        EXPECT_LT(FlattestShare(shot), 0.5f) << "theme " << t << " is mostly one flat colour";
        themes.push_back({"theme " + std::to_string(t), shot, {}});
    }
    ExpectAllDiffer(themes, 0.2f);
    rows.push_back(themes);

    WriteSheet(rows);
}
