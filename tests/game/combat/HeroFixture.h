#pragma once
// A headless room for the hero: a floor of boxes on the floor layer (leave gaps for holes),
// the joystick, the message system, the HUD's jump button and medical kit icon, the main
// camera that follows the hero, the game's templates, and the hero built from the game's own
// "Player" template (his weapons, collectors, health, fall recovery and all). The store is a
// fresh in-memory one, so the hero starts from the default record.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UI.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/PrefStore.h"
#include "game/platform/SceneFader.h"
#include "game/presentation/CameraFollowTo.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/ui/InterfaceController.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

inline constexpr int FloorLayer = Layers::Floor;
inline constexpr float FrameTime = 0.02f;

struct Hero {
    GameObject* Object = nullptr;
    GameObject* Body = nullptr;
    Animator* Anim = nullptr;
    Rigidbody* Rb = nullptr;
    PlayerController* Controller = nullptr;
    DamageableObject* Health = nullptr;
    ResetPositionAfterFallDownController* FallRecovery = nullptr;
};

// The hero as the room builder creates him, from the "Player" template of the runtime whose
// scene `scene` is.
inline Hero BuildHero(Scene& scene, const Vec3& at) {
    Hero hero;
    hero.Object = Runtime::Current().Instantiate(TemplateNames::Player, at, Quat::Identity());
    EXPECT_EQ(&hero.Object->GetScene(), &scene);
    hero.Body = &hero.Object->transform().Find("Body")->gameObject();
    hero.Anim = hero.Object->GetComponentInChildren<Animator>();
    hero.Rb = hero.Object->GetComponent<Rigidbody>();
    hero.Controller = hero.Object->GetComponent<PlayerController>();
    hero.Health = hero.Object->GetComponent<DamageableObject>();
    hero.FallRecovery = hero.Object->GetComponent<ResetPositionAfterFallDownController>();
    return hero;
}

class HeroFixture : public ::testing::Test {
protected:
    HeroFixture() {
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        // Input reads first in a frame, then the interface refreshes the joystick from it.
        runtime.Service<Input>();
        runtime.Service<UI>();
        runtime.Service<PhysicsWorld>();
        RegisterTemplates(runtime);
        joystick = scene.CreateObject("Joystick")->AddComponent<Joystick>();
        messages = scene.CreateObject("UIMessageSystem")->AddComponent<UIMessageSystem>();
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({0, 8, -6});
        cameraObject->AddComponent<Camera>();
        follow = cameraObject->AddComponent<CameraFollowTo>();
        follow->SetObjectNameToFollow("Player");
        hud = scene.CreateObject("InterfaceController")->AddComponent<InterfaceController>();
        jumpButton = scene.CreateObject("JumpButton");
        jumpButton->SetActive(false);
        hud->SetJumpButton(jumpButton);
        medicalKitIcon = scene.CreateObject("MedicalKitIcon");
        hud->SetMedicalKitIcon(medicalKitIcon);
    }
    ~HeroFixture() override { GameData::DropCaches(); }

    // A floor slab whose top is at height 0.
    void AddFloor(float minX, float maxX, float minZ, float maxZ) {
        GameObject* floor = scene.CreateObject("Floor");
        floor->SetLayer(FloorLayer);
        floor->transform().SetPosition({(minX + maxX) / 2, -0.5f, (minZ + maxZ) / 2});
        floor->AddComponent<BoxCollider>()->SetSize({maxX - minX, 1, maxZ - minZ});
    }
    void SpawnHero(const Vec3& at = {0, 0, 0}) {
        hero = BuildHero(scene, at);
        Frame();
    }

    void Stick(float h, float v) { Input::Get().ScriptStick({h, v}); }
    void ReleaseStick() { Input::Get().ClearScriptStick(); }
    void Frame() { runtime.Tick(FrameTime); }
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FrameTime)); i < n; ++i) Frame();
    }
    Vec3 HeroPosition() const { return hero.Object->transform().Position(); }
    bool Logged(const std::string& line) const {
        for (const std::string& info : log.Infos())
            if (info == line) return true;
        return false;
    }

    LogRecorder log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Joystick* joystick = nullptr;
    UIMessageSystem* messages = nullptr;
    CameraFollowTo* follow = nullptr;
    InterfaceController* hud = nullptr;
    GameObject* jumpButton = nullptr;
    GameObject* medicalKitIcon = nullptr;
    Hero hero;
};

}  // namespace hw::test
