#pragma once
// A headless room for the hero: a floor of boxes on the floor layer (leave gaps for holes),
// the joystick, the message system, the HUD's jump button and medical kit icon, the main camera that follows the hero, and the hero built
// as its template builds it: tag "Player", child "Body" with the Animator, a Rigidbody with
// rotation frozen and a capsule collider, PlayerController, DamageableObject and the fall
// recovery. The store is a fresh in-memory one, so the hero starts from the default record.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UI.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/platform/PrefStore.h"
#include "game/platform/SceneFader.h"
#include "game/scenes/presentation/CameraFollowTo.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/display/UIMessageSystem.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

inline constexpr int FloorLayer = 8;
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

// The hero's animation states, poses left out: the tests read states and flags only.
inline AnimatorControllerPtr HeroAnimations() {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* state : {"Idle", "Run", "Jump", "Fall", "Die", "Attack"}) controller->AddState(state, nullptr);
    controller->AddTransition({"Idle", "Run", {{"run", ConditionMode::If}}});
    controller->AddTransition({"Run", "Idle", {{"run", ConditionMode::IfNot}}});
    return controller;
}

// The hero as the "Player" template assembles it.
inline Hero BuildHero(Scene& scene, const Vec3& at) {
    BuildScope build(scene);
    Hero hero;
    hero.Object = scene.CreateObject("Player");
    hero.Object->SetTag("Player");
    hero.Object->transform().SetPosition(at);
    hero.Body = scene.CreateObject("Body", &hero.Object->transform());
    hero.Anim = hero.Body->AddComponent<Animator>();
    hero.Anim->SetController(HeroAnimations());
    hero.Rb = hero.Object->AddComponent<Rigidbody>();
    hero.Rb->Constraints = RigidbodyConstraints::FreezeRotation;
    auto* capsule = hero.Object->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.4f);
    capsule->SetCenter({0, 0.7f, 0});
    hero.Health = hero.Object->AddComponent<DamageableObject>();
    hero.Controller = hero.Object->AddComponent<PlayerController>();
    hero.FallRecovery = hero.Object->AddComponent<ResetPositionAfterFallDownController>();
    hero.FallRecovery->SetMask(1u << FloorLayer);
    hero.FallRecovery->SetRotationBody(hero.Body);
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
