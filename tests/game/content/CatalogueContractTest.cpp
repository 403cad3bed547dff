// The catalogue's contract: every template against what the rest of the game relies on, one
// row per template. A cell type is built by the room builder on a cell of a real room and is
// held first to what every cell keeps to (game/level/Catalogue.md): named after its
// type, its solid parts on its cell and standing on the floor, static exactly when the
// catalogue says, the spawn point's tag on the spawn point alone. Then to its row: the
// components, child names, tags, layers, animation states, Type and Price its Parts expect.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/combat/ArtilleryBulletController.h"
#include "game/combat/AttackController.h"
#include "game/combat/BombTimerBulletController.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/DestroyByTime.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossActivateTurretsAttackAbility.h"
#include "game/combat/FinalBossComputerController.h"
#include "game/combat/HiddenTurretController.h"
#include "game/combat/LaserAttackAbility.h"
#include "game/combat/LaserController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerSaver.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/combat/RotateToTarget.h"
#include "game/content/FightingTuning.h"
#include "game/content/Layers.h"
#include "game/content/ProjectileTrails.h"
#include "game/content/TemplateNames.h"
#include "game/content/WeaponTemplates.h"
#include "game/display/BulletsCounter.h"
#include "game/display/StatusBar.h"
#include "game/level/FloorPlan.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelObjectSets.h"
#include "game/level/LevelObjects.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/BridgeController.h"
#include "game/puzzle/ElectricGeneratorController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/puzzle/LevelButtonController.h"
#include "game/puzzle/LiftController.h"
#include "game/puzzle/LogicMachineController.h"
#include "game/puzzle/PuzzleActivatableColumnController.h"
#include "game/puzzle/PuzzleBallController.h"
#include "game/puzzle/ShootingRangeController.h"
#include "game/puzzle/ShootingRangeEndArea.h"
#include "game/puzzle/ShootingRangeSpawnerActivatableObjectController.h"
#include "game/puzzle/ShootingRangeTargetController.h"
#include "game/puzzle/ThrowFishFeedAbility.h"
#include "game/puzzle/TutorialDoorOpenerActivatableObjectController.h"
#include "game/room/ChestUsableObjectController.h"
#include "game/room/DoorController.h"
#include "game/room/DoorUser.h"
#include "game/room/DropAbility.h"
#include "game/room/DropCollector.h"
#include "game/room/DropItemController.h"
#include "game/room/ItemController.h"
#include "game/room/ItemsCollector.h"
#include "game/room/MagnetizedObjectController.h"
#include "game/room/RoomWallMaterialChanger.h"
#include "game/room/UsableObjectController.h"
#include "game/room/UsableObjectsDetector.h"
#include "game/ui/MapCellController.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/MapMenuController.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

using T = LevelObjectType;

// ---- What a row checks ----

// An empty text when the object keeps to it, else what is wrong.
using Check = std::function<std::string(GameObject&)>;

// Lists the root first, then its descendants level by level. The vector grows while it is walked,
// so the outer loop goes by index: push_back may move the storage, which would leave an iterator
// or a reference into it dangling.
std::vector<GameObject*> Hierarchy(GameObject& root) {
    std::vector<GameObject*> out{&root};
    for (size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->transform().Children()) out.push_back(&child->gameObject());
    return out;
}

// The solid and trigger colliders of the whole object together. Callers tell them apart with
// IsTrigger() and by layer.
std::vector<Collider*> Colliders(GameObject& root) { return root.GetComponentsInChildren<Collider>(true); }

// Looks at the root alone; Carries below accepts the component on a part as well. Use this one
// where other code fetches the component from the object itself.
template <class C>
Check Has(const std::string& what) {
    // The text is captured by copy because the check is stored in a row and runs long after the
    // argument, usually a temporary, is gone.
    return [what](GameObject& o) { return o.GetComponent<C>() ? "" : "no " + what + " on the root"; };
}
template <class C>
Check Carries(const std::string& what) {
    return [what](GameObject& o) { return o.GetComponentInChildren<C>(true) ? "" : "no " + what + " in it"; };
}
// The path is walked from the root, with a slash for each step down: "hatch/hatch_floor" is a
// child of "hatch", and "hatch_floor" directly under the root would not do.
Check Child(const std::string& path) {
    return [path](GameObject& o) { return o.transform().Find(path) ? "" : "no child \"" + path + "\""; };
}
Check Tag(const std::string& tag) {
    return [tag](GameObject& o) { return o.Tag() == tag ? "" : "tagged \"" + o.Tag() + "\", not \"" + tag + "\""; };
}
// The root counts too, since Hierarchy starts with it, so a template may carry the tag on itself
// or on a part.
Check TagInside(const std::string& tag) {
    return [tag](GameObject& o) {
        for (GameObject* part : Hierarchy(o))
            if (part->Tag() == tag) return std::string();
        return "nothing in it tagged \"" + tag + "\"";
    };
}
// The text describes what should hold, not what went wrong: when the predicate is false the
// failure prints the expectation itself, as in "marked static". Word new rows that way.
Check Is(const std::string& what, std::function<bool(GameObject&)> holds) {
    return [what, holds](GameObject& o) { return holds(o) ? "" : what; };
}
// A projectile that carries an effect as it flies, of a template that exists.
Check CarriesATrail() {
    // The return type is written out because the branches return both literals and built strings.
    // The carried effect is only a name in the bullet, so it is looked up in the current runtime,
    // which means the check must run while a runtime is up.
    return [](GameObject& o) -> std::string {
        auto* bullet = o.GetComponent<BulletController>();
        if (!bullet || bullet->ProjectileParticleTemplate().empty()) return "no carried effect";
        if (!Runtime::Current().HasTemplate(bullet->ProjectileParticleTemplate()))
            return "a carried effect \"" + bullet->ProjectileParticleTemplate() + "\" that is not registered";
        return "";
    };
}
// An animation controller with these states somewhere in it.
Check States(std::vector<std::string> states) {
    // One animator has to hold the whole list on its first layer. With {"Idle", "Jump"}, one
    // animator having "Idle" and another having "Jump" fails, because neither can play the full
    // set alone.
    return [states](GameObject& o) {
        for (Animator* animator : o.GetComponentsInChildren<Animator>(true)) {
            // Layer 0 is read below, so an animator without a controller or with an empty one is
            // passed over, not counted as a failure: another one in the object may still match.
            if (!animator->Controller() || animator->Controller()->Layers().empty()) continue;
            bool all = true;
            for (const std::string& state : states) all = all && animator->Controller()->Layers()[0].FindState(state);
            if (all) return std::string();
        }
        std::string names;
        for (const std::string& state : states) names += " \"" + state + "\"";
        return "no animation with the states" + names;
    };
}
// An animation that a boolean flag of this name moves.
Check Flag(const std::string& flag) {
    // Goes through the transitions of every layer, where States reads the first layer only. A
    // parameter that is declared but used by no transition condition does not count, since setting
    // it would move nothing.
    return [flag](GameObject& o) {
        for (Animator* animator : o.GetComponentsInChildren<Animator>(true)) {
            if (!animator->Controller()) continue;
            for (const AnimatorLayer& layer : animator->Controller()->Layers())
                for (const AnimatorTransition& transition : layer.Transitions)
                    for (const AnimatorCondition& condition : transition.Conditions)
                        if (condition.Parameter == flag) return std::string();
        }
        return "no animation moved by the flag \"" + flag + "\"";
    };
}

// Something solid stands on the cell above the floor: it stops the hero, shots and the ball.
Check Solid() {
    // One collider has to meet the three conditions at once. Bounds keep half sizes in Extents, so
    // centre plus extent is the top: a box centred at 0.6 with extent 0.6 tops out at 1.2 and
    // passes, while a floor slab with its top at 0 does not.
    return [](GameObject& o) {
        for (Collider* c : Colliders(o)) {
            const Bounds b = c->Bounds();
            if (!c->IsTrigger() && b.Center.y + b.Extents.y > 0.2f && c->gameObject().Layer() == Layers::Default)
                return std::string();
        }
        return std::string("nothing solid on the default layer above the floor");
    };
}
// A floor collider is solid as well, so this cannot stand in one row with OwnFloor. Triggers are
// allowed, which lets pickups and areas use it together with TriggerArea.
Check BlocksNothing() {
    return [](GameObject& o) {
        for (Collider* c : Colliders(o))
            if (!c->IsTrigger()) return "a solid collider on \"" + c->gameObject().Name() + "\"";
        return std::string();
    };
}
// Any trigger in the object will do, on the root or on a part, whatever its size or layer. Rows
// that need it on the root itself, as chests do, test that separately.
Check TriggerArea() {
    return [](GameObject& o) {
        for (Collider* c : Colliders(o))
            if (c->IsTrigger()) return std::string();
        return std::string("no trigger area");
    };
}
Check DrawsNothing() {
    return [](GameObject& o) {
        return o.GetComponentsInChildren<MeshRenderer>(true).empty() ? "" : "it draws something";
    };
}

// The hero can stand at the cell's centre: a floor collider whose top is the floor's height.
bool HasFloorAt(GameObject& o, Vec3 centre) {
    // The height and the extent must come from the same collider. A slab centred at -0.5 with
    // extent 0.5 has its top at 0 and passes; a top at 0.02 misses the 0.01 tolerance. Only the
    // centre point has to be covered, not the full cell.
    for (Collider* c : Colliders(o)) {
        const Bounds b = c->Bounds();
        if (c->IsTrigger() || c->gameObject().Layer() != Layers::Floor) continue;
        if (std::abs(b.Center.y + b.Extents.y) > 0.01f) continue;
        if (std::abs(centre.x - b.Center.x) <= b.Extents.x && std::abs(centre.z - b.Center.z) <= b.Extents.z) return true;
    }
    return false;
}
// The object's own position serves as the cell's centre, so this holds for templates whose origin
// is the middle of the cell. HasFloorAt takes the point apart from the object and reads world
// bounds.
Check OwnFloor() {
    return [](GameObject& o) { return HasFloorAt(o, o.transform().Position()) ? "" : "no floor at the cell's centre"; };
}
// Stricter than the negation of OwnFloor: a collider on the floor layer fails at whatever height
// it is, and even when it is a trigger.
Check NoFloor() {
    return [](GameObject& o) {
        for (Collider* c : Colliders(o))
            if (c->gameObject().Layer() == Layers::Floor) return "a floor collider on \"" + c->gameObject().Name() + "\"";
        return std::string();
    };
}

enum class Priced { Free, ForSale };
// The root's controller must name the type of its own template, or using the object would act as
// something else.
Check Usable(T type, Priced priced) {
    return [type, priced](GameObject& o) {
        auto* usable = o.GetComponent<UsableObjectController>();
        if (!usable) return std::string("no UsableObjectController on the root");
        if (usable->Type != type) return "Type " + LevelObjectTypeName(usable->Type);
        // The two sides are compared as booleans, so this fires when they disagree: Free with a
        // price of 5 gives false against true and reports "Price 5", and ForSale with a price of 0
        // fails the same way.
        if ((priced == Priced::ForSale) != (usable->Price > 0)) return "Price " + std::to_string(usable->Price);
        return std::string();
    };
}
// The lid flies off and the sparkle shows when it opens; the look-ahead finds its trigger.
Check Chest(T type) {
    // The checks go from the component to what it points at, because each later line dereferences
    // what an earlier one found. Only the first break is reported.
    return [type](GameObject& o) {
        auto* chest = o.GetComponent<ChestUsableObjectController>();
        if (!chest) return std::string("no ChestUsableObjectController on the root");
        if (chest->Type != type || chest->Price != 0) return std::string("wrong Type or a price");
        // The lid must lie within this chest's own hierarchy. A reference to an object elsewhere
        // would be set, yet opening the chest would move something that is not part of it.
        if (!chest->Top() || !chest->Top()->transform().IsChildOf(o.transform())) return std::string("no lid");
        if (!chest->Particle() || chest->Particle()->ActiveSelf()) return std::string("no sparkle, or one shown already");
        // The root's components are tried one by one because an object can carry several
        // colliders, and the solid one may come before the trigger. Colliders on parts are left
        // out on purpose: the trigger has to be on the object that has the controller.
        for (auto& component : o.Components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->IsTrigger()) return std::string();
        return std::string("no trigger on the chest's own object");
    };
}
// Counted by the room: brain and health on the root, tagged "Enemy", turning its "Body".
Check Enemy() {
    // Reports the first thing missing and stops, so a template with several faults shows them one
    // run at a time. Each part is looked for on the root, except "Body", which is a child.
    return [](GameObject& o) {
        if (o.Tag() != "Enemy") return std::string("not tagged \"Enemy\"");
        if (!o.GetComponent<EnemyController>() || !o.GetComponent<DamageableObject>())
            return std::string("not both EnemyController and DamageableObject on the root");
        if (!o.GetComponent<AttackController>()) return std::string("no AttackController");
        if (!o.transform().Find("Body")) return std::string("no \"Body\"");
        auto* loot = o.GetComponent<DropAbility>();
        // An ability with an empty item list is as bad as none here: the enemy would die and drop
        // nothing.
        if (!loot || loot->Items().empty()) return std::string("no loot");
        // A strike looks for the health on the object of the solid collider it touched.
        for (auto& component : o.Components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && !c->IsTrigger()) return std::string();
        return std::string("no solid collider beside its health");
    };
}

// What a test needs to know about one template. The checks run in order and each adds at most one
// line to the failure text.
struct Row {
    // Serves both as the key the runtime looks the template up by and as the label in failures.
    // For a cell type it is the type's name.
    std::string name;          // the template
    // Set by CellRow and empty from TemplateRow. The tests that walk CellRows dereference it
    // without asking, so a row without a type must not be put in that list.
    std::optional<T> cell;     // built on a cell, when it is a cell type
    std::vector<Check> checks;
};

// Turns a name from the tuning table back into its type by trying each one. An unknown name is
// recorded with ADD_FAILURE and the search returns None, because a fatal gtest assertion can only
// be used in a function that returns void.
T TypeNamed(const std::string& name) {
    for (int t = 0; t < LevelObjectTypeCount; ++t)
        if (LevelObjectTypeName(static_cast<T>(t)) == name) return static_cast<T>(t);
    ADD_FAILURE() << "no type named " << name;
    return T::None;
}

// The row's name is derived from the type, so a cell template has to be registered under exactly
// the name of its type.
Row CellRow(T type, std::vector<Check> checks) { return {LevelObjectTypeName(type), type, std::move(checks)}; }
Row TemplateRow(std::string name, std::vector<Check> checks) { return {std::move(name), std::nullopt, std::move(checks)}; }

// Blocking or not, scenery must bring no floor of its own. The two variants differ only in whether
// something solid is demanded or refused.
std::vector<Check> Scenery(bool blocks) { return {blocks ? Solid() : BlocksNothing(), NoFloor()}; }
std::vector<Check> Fighter() { return {Enemy(), NoFloor()}; }
// No NoFloor here, unlike Scenery and Fighter: a usable object may have a floor part, but it must
// still be solid above the floor.
std::vector<Check> Shop(T type, Priced priced) { return {Usable(type, priced), Solid()}; }
std::vector<Check> ChestRow(T type) { return {Chest(type), Solid()}; }

// ---- The rows ----

std::vector<Row> CellRows() {
    // Built anew on each call. Order matters within the function: a later step that extends a row
    // finds it by type, so the row must have been added by then.
    std::vector<Row> rows;
    auto add = [&](T type, std::vector<Check> checks) { rows.push_back(CellRow(type, std::move(checks))); };
    for (T type : {T::LowBlock, T::LowBlockWide, T::BlockCenter, T::BlockSide, T::BlockCorner, T::Stairs, T::Box, T::Shelf,
                   T::ShelfWide, T::Cola, T::Hologram, T::TreeSmall})
        add(type, Scenery(true));
    for (T type : {T::Grass, T::GrassWide}) add(type, Scenery(false));
    add(T::SpawnPoint, {BlocksNothing(), DrawsNothing()});

    add(T::Floor, {OwnFloor()});
    add(T::PuzzleFloor, {OwnFloor()});
    // Counts through the enum, so it relies on FloorCube1 to FloorCube9 having neighbouring
    // values. A type slipped in between would be given a floor row, and a second row if it has its
    // own, which the one-row test reports.
    for (int t = static_cast<int>(T::FloorCube1); t <= static_cast<int>(T::FloorCube9); ++t) add(static_cast<T>(t), {OwnFloor()});
    add(T::FloorCube10, {OwnFloor()});
    add(T::FloorCube11, {OwnFloor()});
    for (int t = static_cast<int>(T::FloorPuzzleCube1); t <= static_cast<int>(T::FloorPuzzleCube10); ++t)
        add(static_cast<T>(t), {OwnFloor()});
    // The hole is the missing floor.
    add(T::FloorHole, {NoFloor(), BlocksNothing(), DrawsNothing()});

    for (T type : {T::ActivatableFloor, T::ActivatableFloorPuzzle})
        add(type, {Has<ActivatableFloorController>("ActivatableFloorController"), Child("hatch/hatch_floor"), OwnFloor(),
                   Flag("activated")});
    // The number is captured as [number = number] because a structured binding cannot be captured
    // by plain name before C++20. The same form recurs in the loops below.
    for (auto [type, number] : {std::pair{T::ActivatableFloorHidden1, 1}, std::pair{T::ActivatableFloorHidden2, 2}})
        add(type, {Is("a hidden floor answering " + std::to_string(number),
                      [number = number](GameObject& o) {
                          auto* floor = o.GetComponent<HiddenActivatableFloorController>();
                          return floor && floor->Number == number;
                      }),
                   Child("hatch/hatch_floor"), OwnFloor(), Flag("activated")});

    // Chests are chosen by LevelCell::IsChest and not listed, so a new chest type gets its row by
    // itself. The count starts at 1 to leave out the enum's first value.
    for (int t = 1; t < LevelObjectTypeCount; ++t)
        if (LevelCell::IsChest(static_cast<T>(t))) add(static_cast<T>(t), ChestRow(static_cast<T>(t)));
    // These must carry a price above zero, the types in the next list exactly none. Moving a type
    // between the two lists changes whether the hero is offered Buy or Use.
    for (T type : {T::MedicineShop, T::BombShop, T::HeartsShop, T::ShootingRangeTerminal}) add(type, Shop(type, Priced::ForSale));
    for (T type : {T::FishFeedShop, T::Teleport, T::MapTable, T::Workbench, T::Heal, T::InfoTerminal1, T::InfoTerminal2,
                   T::InfoTerminal3, T::InfoTerminal4, T::InfoTerminal5, T::InfoTerminal6, T::InfoTerminalHintGoBack,
                   T::InfoTerminalRateUs, T::InfoTerminalWeaponColorChangerMain, T::InfoTerminalWeaponColorChanger1,
                   T::InfoTerminalWeaponColorChanger2, T::InfoTerminalWeaponColorChanger3})
        add(type, Shop(type, Priced::Free));

    // The fighters come from the tuning table, so one added there is checked without a change
    // here. Its name must be that of a level object type.
    for (const FightingTuning::Fighter& fighter : FightingTuning::Fighters())
        add(TypeNamed(fighter.Name), Fighter());
    // The final boss already has the common fighter row from the loop above, and the extra ability
    // is appended to it. Adding a second row would break the rule of one row per type.
    for (Row& row : rows)
        if (row.cell == T::BossFinal)
            row.checks.push_back(Has<FinalBossActivateTurretsAttackAbility>("FinalBossActivateTurretsAttackAbility"));
    // Not held to Enemy(), which wants the brain and the tag on the root: here the tag is read
    // from whichever object carries the gun's brain, and the root has the controller that shows
    // it.
    add(T::HiddenTurret,
        {Has<HiddenTurretController>("HiddenTurretController"), OwnFloor(), Flag("activated"),
         Is("its gun's brain and aim held off until it is shown", [](GameObject& o) {
             // Both must exist and both must be switched off. With only one held back, a turret
             // still under the floor could already aim or attack.
             auto* brain = o.GetComponentInChildren<EnemyController>(true);
             auto* aim = o.GetComponentInChildren<RotateToTarget>(true);
             return brain && aim && !brain->Enabled() && !aim->Enabled() && brain->gameObject().Tag() == "Enemy";
         })});
    // The mask is compared as a whole, so one layer too many fails as surely as one missing: the
    // beam would then stop at the wrong things or pass through the right ones.
    add(T::Laser, {Has<LaserController>("LaserController"), Has<LaserAttackAbility>("LaserAttackAbility"), Solid(),
                   Is("a beam that stops at what the laser mask names",
                      [](GameObject& o) { return o.GetComponent<LaserAttackAbility>()->Mask() == Layers::LaserMask; })});
    add(T::FinalBossComputer,
        {Usable(T::FinalBossComputer, Priced::Free), Has<FinalBossComputerController>("FinalBossComputerController"), Solid()});
    // Breakable like a fighter but without a brain or tag, so it has its own check. The solid
    // collider has to be among the root's own components, next to the health, for a strike to find
    // both on one object.
    add(T::BoxWithHealth, {Is("health, loot and a solid shape on the root", [](GameObject& o) {
                               auto* loot = o.GetComponent<DropAbility>();
                               bool solid = false;
                               for (auto& component : o.Components())
                                   if (auto* c = dynamic_cast<Collider*>(component.get()); c && !c->IsTrigger()) solid = true;
                               return o.GetComponent<DamageableObject>() && loot && !loot->Items().empty() && solid;
                           })});
    // The key lies in the hero's way without stopping him: at least one trigger and no solid
    // collider anywhere. Its Type decides which item is picked up, so it is checked besides the
    // tag.
    add(T::SilverKey, {Tag("CollectableItem"), TriggerArea(), BlocksNothing(), Is("an item of Type SilverKey", [](GameObject& o) {
                           auto* item = o.GetComponent<ItemController>();
                           return item && item->Type == T::SilverKey;
                       })});

    // The puzzles and mechanisms, with the logic numbers and combinations of Mechanisms.md.
    for (auto [type, number] : {std::pair{T::LevelButton1, 1}, std::pair{T::LevelButton2, 2}, std::pair{T::LevelButton3, 3},
                                std::pair{T::LevelButtonOnHighBlock, 1}})
        add(type, {TriggerArea(), Solid(), NoFloor(), Is("a shot button sending " + std::to_string(number), [number = number](GameObject& o) {
                       // The dynamic_cast keeps the column's button out: it also counts as a
                       // BigLevelButtonController, so a template carrying it by mistake would
                       // otherwise pass. The number alone tells these buttons apart, and 1 is sent
                       // by two of them.
                       auto* button = o.GetComponent<BigLevelButtonController>();
                       return button && !dynamic_cast<PuzzleBigLevelButtonController*>(button) && button->LogicNumber == number;
                   })});
    add(T::LevelButtonUnhided, {TriggerArea(), Solid(), OwnFloor(), Has<PuzzleBigLevelButtonController>("the column button")});
    add(T::FloorButton, {OwnFloor(), Has<FloorButtonController>("FloorButtonController"), Has<AudioSource>("press sound"),
                         Is("its plate on the layer the ball looks for", [](GameObject& o) {
                             // A layer is an index and the mask a set of bits, so Layers::Mask
                             // turns the one into the other before the test. One solid collider on
                             // a layer of the mask is enough; a trigger on such a layer does not
                             // count.
                             for (Collider* c : Colliders(o))
                                 if (!c->IsTrigger() && (Layers::Mask(c->gameObject().Layer()) & Layers::BallObstacleMask)) return true;
                             return false;
                         })});
    // The projectile's trigger meets the ball's body: both hear of it.
    add(T::PuzzleBall, {Is("a solid body", [](GameObject& o) { return !BlocksNothing()(o).empty(); }),
                        Is("a ball that stops at what the ball's mask names", [](GameObject& o) {
                            auto* ball = o.GetComponent<PuzzleBallController>();
                            return ball && ball->LayerMask() == Layers::BallObstacleMask;
                        })});
    // The two types differ only in how they start. The same controller, floor and flag are asked
    // of both, and IsActive() must match the type right after building, before anything has
    // switched the column.
    for (auto [type, raised] : {std::pair{T::PuzzleActivatableColumnActive, true}, std::pair{T::PuzzleActivatableColumnDisabled, false}})
        add(type, {OwnFloor(), Flag("activated"), Is(raised ? "a column that starts raised" : "a column that starts lowered",
                                                     [raised = raised](GameObject& o) {
                                                         auto* column = o.GetComponent<PuzzleActivatableColumnController>();
                                                         return column && column->IsActive() == raised;
                                                     })});
    add(T::BridgeHorizontal, {Has<BridgeController>("BridgeController"), States({"BridgeActivation"})});
    add(T::LiftHorizontal, {Has<LiftController>("LiftController"), States({"LiftActivation"})});
    // The terminal has to be a part and not the root: a controller of the right Type on the
    // generator itself is passed over by the comparison with &o.
    add(T::ElectricGenerator, {Has<ElectricGeneratorController>("ElectricGeneratorController"), Flag("activated"),
                               Is("a terminal of Type ElectricGenerator under it", [](GameObject& o) {
                                   for (auto* usable : o.GetComponentsInChildren<UsableObjectController>(true))
                                       if (usable->Type == T::ElectricGenerator && &usable->gameObject() != &o) return true;
                                   return false;
                               })});
    // The counterpart of the row above: the same controller and flag, but no usable object
    // anywhere in it, so it can only be started from elsewhere.
    add(T::ElectricGeneratorWithoutTerminal, {Has<ElectricGeneratorController>("ElectricGeneratorController"), Flag("activated"),
                                              Is("nothing to use", [](GameObject& o) {
                                                  return o.GetComponentsInChildren<UsableObjectController>(true).empty();
                                              })});
    // The literals differ in length, yet fit one list because std::pair stores each as a const
    // char*. The order of the digits is part of the rule: "123" and "321" are different machines.
    for (auto [type, combination] : {std::pair{T::LogicMachine1, "123"}, std::pair{T::LogicMachine2, "321"},
                                     std::pair{T::LogicMachine3, "2132"}})
        add(type, {Solid(), Is(std::string("a machine that opens to ") + combination, [combination = combination](GameObject& o) {
                       auto* machine = o.GetComponent<LogicMachineController>();
                       return machine && machine->SuccessCombination == combination;
                   })});
    add(T::TutorialDoorOpener, {Has<TutorialDoorOpenerActivatableObjectController>("the door opener")});
    add(T::Aquarium, {Usable(T::Aquarium, Priced::Free), Solid(), Has<ThrowFishFeedAbility>("ThrowFishFeedAbility")});
    // The spawner itself must not stand in the way, so it may have triggers but no solid collider.
    // The number has to match the type, as it is what a spawner answers to.
    for (auto [type, number] : {std::pair{T::ShootingRangeTargetSpawner1, 1}, std::pair{T::ShootingRangeTargetSpawner2, 2},
                                std::pair{T::ShootingRangeTargetSpawner3, 3}})
        add(type, {BlocksNothing(), Is("a spawner answering " + std::to_string(number), [number = number](GameObject& o) {
                       auto* spawner = o.GetComponent<ShootingRangeSpawnerActivatableObjectController>();
                       return spawner && spawner->Number() == number;
                   })});
    add(T::ShootingRangeTargetSpawnerShort, {BlocksNothing(), Has<ShootingRangeSpawnerNonStop>("ShootingRangeSpawnerNonStop")});
    // Appends a check to a row that exists and does nothing when there is none, so call it after
    // the type's add. The check is moved into the row it finds; with two rows of one type the
    // second would receive an emptied function.
    auto also = [&](T type, Check check) {
        for (Row& row : rows)
            if (row.cell == type) row.checks.push_back(std::move(check));
    };
    // The terminal carries the range.
    also(T::ShootingRangeTerminal, Has<ShootingRangeController>("ShootingRangeController"));
    // A colour terminal shows the colour it gives the weapons when used.
    for (auto [type, colors] : {std::pair{T::InfoTerminalWeaponColorChanger1, std::vector{1}},
                                std::pair{T::InfoTerminalWeaponColorChanger2, std::vector{0}},
                                std::pair{T::InfoTerminalWeaponColorChanger3, std::vector{2}},
                                std::pair{T::InfoTerminalWeaponColorChangerMain, std::vector{0, 1, 2}}})
        also(type, Is("screens in the weapon colours it names", [colors = colors](GameObject& o) {
                 // Gathers the colours in the order the renderers are found, from objects named
                 // exactly "Screen". Renaming a screen in a template drops it from the list and
                 // the count below no longer fits.
                 std::vector<Color> shown;
                 for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true))
                     if (r->gameObject().Name() == "Screen" && r->Material()) shown.push_back(r->Material()->Color);
                 if (shown.size() != colors.size()) return false;
                 // Position counts as well as colour: the main terminal must show colours 0, 1 and
                 // 2 in that order, so the same three screens arranged as 1, 0, 2 fail at the
                 // first one.
                 for (size_t i = 0; i < colors.size(); ++i)
                     if (!(shown[i] == WeaponColorOf(colors[i]))) return false;
                 return true;
             }));
    for (T type : {T::ShootingRangeTable, T::ShootingRangeTableShort}) add(type, {Solid()});
    add(T::ShootingRangeEndArea, {TriggerArea(), Has<ShootingRangeEndArea>("ShootingRangeEndArea")});
    return rows;
}

// Templates that are not cell types. They are created directly at the origin and not by the room
// builder, so the rules for cells do not apply and each row has to name what matters.
std::vector<Row> TemplateRows() {
    std::vector<Row> rows;
    // Makes the check for one size of floor. Width and height are captured by copy, so the lambda
    // can be used for several rows.
    auto plates = [](int width, int height) {
        // Drawn only: the room builder stands the hero on the plates that show.
        return Is("a plate \"floor/plate_floor.0NN\" of floor drawn under every cell", [width, height](GameObject& o) {
            Transform* floor = o.transform().Find("floor");
            if (!floor) return false;
            // A plate's number depends on how many plates make up a row, so the same cell has
            // another name in a wide room. 22 is above 11 and takes the wide row length; the 11 by
            // 7 and 11 by 14 floors both take the default width.
            const int row = width > 11 ? FloorPlan::QuadRowLength(LevelSizeType::WideA) : DefaultLevelWidth;
            for (int x = 0; x < width; ++x)
                for (int z = 0; z < height; ++z) {
                    Transform* plate = floor->Find(FloorPlan::PlateName(FloorPlan::PlateNumber({x, z}, row)));
                    // A missing plate, one on another layer or one that draws nothing each fail
                    // the whole floor, because a single such gap would be a cell without visible
                    // ground.
                    if (!plate || plate->gameObject().Layer() != Layers::Floor || !plate->gameObject().GetComponent<MeshRenderer>())
                        return false;
                }
            // The loop has found each expected plate; the count now rules out extras. 11 by 7 must
            // give exactly 77 children, 11 by 14 and 22 by 7 exactly 154.
            return static_cast<int>(floor->Children().size()) == width * height;
        });
    };
    // Made once and copied into each row that needs it. The marked object is the template's root;
    // its parts are not asked.
    auto staticMark = Is("marked static", [](GameObject& o) { return o.IsStatic(); });
    rows.push_back(TemplateRow(TemplateNames::FloorQuad, {plates(11, 7), staticMark}));
    rows.push_back(TemplateRow(TemplateNames::FloorQuadDoubleHeight, {plates(11, 14), staticMark}));
    rows.push_back(TemplateRow(TemplateNames::FloorQuadDoubleWidth, {plates(22, 7), staticMark}));
    // The top of the collider is what counts: a slab centred at -2 with extent 0.5 ends at -1.5
    // and passes, one ending at -0.8 does not. NoFloor keeps it off the floor layer, so it cannot
    // be taken for the room's floor.
    for (const char* ground : {TemplateNames::DownFloor, TemplateNames::DownFloorDoubleWidth})
        rows.push_back(TemplateRow(ground, {NoFloor(), Is("solid ground more than a unit below the floor", [](GameObject& o) {
                                               for (Collider* c : Colliders(o)) {
                                                   const Bounds b = c->Bounds();
                                                   if (!c->IsTrigger() && b.Center.y + b.Extents.y < -1.0f) return true;
                                               }
                                               return false;
                                           })}));
    for (const char* shell : {TemplateNames::RoomShellDefault, TemplateNames::RoomShellHigh, TemplateNames::RoomShellWideA,
                              TemplateNames::RoomShellWideB})
        rows.push_back(TemplateRow(shell, {Has<RoomWallMaterialChanger>("RoomWallMaterialChanger"), Solid(), staticMark}));
    // The controller may sit on a part, hence Carries and TagInside. The state names are matched
    // letter by letter, so "Openning" must be spelled in the animation as it is here.
    for (const char* door : {TemplateNames::Door, TemplateNames::HiddenDoor})
        rows.push_back(TemplateRow(door, {Carries<DoorController>("DoorController"), TagInside("Door"),
                                          States({"Lock", "Openning", "Open"}),
                                          Is("a locked collider and a hidden rubble", [](GameObject& o) {
                                              // The rubble must exist but be switched off, since a
                                              // door starts without it; the collider and the mesh
                                              // filter are references the controller must find
                                              // already filled in.
                                              auto* d = o.GetComponentInChildren<DoorController>(true);
                                              return d && d->LockedCollider() && d->BombLockedObject() &&
                                                     !d->BombLockedObject()->ActiveSelf() && d->MeshFilter();
                                          })}));
    rows.push_back(TemplateRow(TemplateNames::EmptyDoorPlace,
                               {Solid(), Is("no door", [](GameObject& o) { return !o.GetComponentInChildren<DoorController>(true); })}));
    for (const char* light : {TemplateNames::DirectionLightBase, TemplateNames::DirectionLightStorehouse,
                              TemplateNames::DirectionLightHall, TemplateNames::DirectionLightGarden, TemplateNames::DirectionLightBoss})
        rows.push_back(TemplateRow(light, {Carries<Light>("Light")}));
    // The hero's parts are split between Has and Carries: the ones named with Has must be on the
    // root, beside each other, while the two collectors may sit on a child.
    rows.push_back(TemplateRow(
        TemplateNames::Player,
        {Tag("Player"), Child("Body"), Has<PlayerController>("PlayerController"), Has<DamageableObject>("DamageableObject"),
         Has<PlayerSaver>("PlayerSaver"), Has<DoorUser>("DoorUser"), Has<UsableObjectsDetector>("UsableObjectsDetector"),
         Carries<ItemsCollector>("ItemsCollector"), Carries<DropCollector>("DropCollector"),
         States({"Idle", "Jump", "Fall", "Die"}), Is("a body that never turns", [](GameObject& o) {
             // FreezeRotation is a combination of bits, so the masked value is compared with the
             // whole of it. Testing for non-zero would accept a body frozen on one axis only,
             // which could still tip over.
             auto* body = o.GetComponent<Rigidbody>();
             return body && (body->Constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
         }),
         Is("a fall recovery that looks for the floor layers", [](GameObject& o) {
             // The mask is what tells the recovery where floor is. It is compared exactly, because
             // an added layer could put the hero back on something that is not floor.
             auto* fall = o.GetComponent<ResetPositionAfterFallDownController>();
             return fall && fall->Mask() == Layers::FallMask;
         }),
         Is("a look-ahead that sees the detector's layers", [](GameObject& o) {
             auto* detector = o.GetComponent<UsableObjectsDetector>();
             return detector && detector->Mask() == Layers::DetectorMask;
         })}));
    rows.push_back(TemplateRow(TemplateNames::FloatingHealthBar, {Carries<StatusBar>("StatusBar")}));
    rows.push_back(TemplateRow(WeaponTemplateNames::Bomb, {Tag("Bomb"), Has<BombTimerBulletController>("BombTimerBulletController"),
                                                           Has<Rigidbody>("Rigidbody"), CarriesATrail()}));
    // All three drops are picked up by the same means, so they share one row: the tag, the item
    // controller, the pull towards the hero and the body that moves them.
    for (const char* drop : {FightingTuning::Coin, FightingTuning::Heart, FightingTuning::BigCoin})
        rows.push_back(TemplateRow(drop, {Tag("Drop"), Has<DropItemController>("DropItemController"),
                                          Has<MagnetizedObjectController>("MagnetizedObjectController"), Has<Rigidbody>("Rigidbody")}));
    // Weapon types count from 1 and colours from 0, which explains the different loop bounds. Each
    // pair gives two rows: the sword strike needs only its bullet controller, while the pistol
    // shot must also carry a registered trail.
    for (int type = 1; type <= WeaponTemplateNames::WeaponTypes; ++type)
        for (int color = 0; color < WeaponTemplateNames::Colors; ++color) {
            rows.push_back(TemplateRow(WeaponTemplateNames::SwordStrikeName(type, color), {Has<BulletController>("BulletController")}));
            rows.push_back(TemplateRow(WeaponTemplateNames::PistolShotName(type, color),
                                       {Has<BulletController>("BulletController"), CarriesATrail()}));
        }
    // Blows and waves are bullets too, but carry no effect in flight. The two shots in the next
    // loop do, and are held to that.
    for (const char* shot : {FightingTuning::Strike, FightingTuning::BossStrike, FightingTuning::SawTouch, FightingTuning::Shockwave,
                             FightingTuning::BigShockwave})
        rows.push_back(TemplateRow(shot, {Has<BulletController>("BulletController")}));
    for (const char* shot : {FightingTuning::Shot, FightingTuning::HomingShot})
        rows.push_back(TemplateRow(shot, {Has<BulletController>("BulletController"), CarriesATrail()}));
    rows.push_back(TemplateRow(TemplateNames::ShootingRangeTarget,
                               {Has<ShootingRangeTargetController>("ShootingRangeTargetController"), Has<DamageableObject>("DamageableObject")}));
    rows.push_back(TemplateRow(TemplateNames::ShootingRangeCanvas, {Carries<Button>("fire button"), Carries<BulletsCounter>("BulletsCounter")}));
    rows.push_back(TemplateRow(TemplateNames::FishFeed, {Has<ArtilleryBulletController>("ArtilleryBulletController")}));
    rows.push_back(TemplateRow(WeaponTemplateNames::ArtilleryShell,
                               {Has<ArtilleryBulletController>("ArtilleryBulletController"), CarriesATrail()}));
    rows.push_back(TemplateRow(WeaponTemplateNames::ArtilleryArea,
                               {Has<DestroyByTime>("DestroyByTime that ends the marker"),
                                // The shell scales its mark by its blast's range (the fight bot reads it so).
                                Is("a rim of unit radius", [](GameObject& o) {
                                    // Only the rim is measured, not the whole marker, since other
                                    // parts of the marker may be larger or smaller than the radius
                                    // it stands for.
                                    Transform* rim = o.transform().Find("Mark/Rim");
                                    if (!rim) return false;
                                    // Starts empty and grows by each renderer's world bounds. A
                                    // rim without renderers leaves it empty, and the test for
                                    // Empty() below then fails it before a size is read.
                                    Aabb bounds;
                                    for (MeshRenderer* r : rim->gameObject().GetComponentsInChildren<MeshRenderer>(true))
                                        bounds.Encapsulate(r->WorldBounds());
                                    // Half the width is the radius: a width of 1.9 gives 0.95 and
                                    // passes, 2.3 gives 1.15 and misses by more than 0.1. Both
                                    // axes are measured so that an oval fails. With unit radius,
                                    // scaling by a range of 3 draws a rim 3 units out.
                                    return !bounds.Empty() && std::abs(bounds.Size().x * 0.5f - 1.0f) < 0.1f &&
                                           std::abs(bounds.Size().z * 0.5f - 1.0f) < 0.1f;
                                })}));
    // The chain is tested link by link, line, material, texture, because a beam lacking any of
    // them would have nothing to scroll.
    rows.push_back(TemplateRow("LaserBeam", {Is("a line whose material has a texture to scroll", [](GameObject& o) {
                                   auto* line = o.GetComponentInChildren<LineRenderer>(true);
                                   return line && line->Material() && line->Material()->Texture;
                               })}));
    // Strings and not literals, because the trail names added next are returned by a function for
    // each colour. An effect has no component of its own to look for, so these share one loose
    // check.
    std::vector<std::string> effects{"LaserBeamStart", "LaserBeamEnd", WeaponTemplateNames::HitSpark, WeaponTemplateNames::MuzzleFlash,
                                     WeaponTemplateNames::BombExplosion, ProjectileTrails::EnemyShotTrail,
                                     ProjectileTrails::HomingShotTrail, ProjectileTrails::ShellTrail, ProjectileTrails::BombFuse};
    for (int color = 0; color < WeaponTemplateNames::Colors; ++color) effects.push_back(ProjectileTrails::ShotTrailName(color));
    for (const std::string& effect : effects)
        rows.push_back(TemplateRow(effect, {Is("something to see", [](GameObject& o) {
                                       // Any one of the three kinds of renderer is enough. The
                                       // check asks that something can be drawn, not that it is
                                       // showing at this moment.
                                       return !o.GetComponentsInChildren<MeshRenderer>(true).empty() ||
                                              !o.GetComponentsInChildren<LineRenderer>(true).empty() ||
                                              !o.GetComponentsInChildren<ParticleSystem>(true).empty();
                                   })}));
    return rows;
}

// The cells an object covers, from its cell's centre, unturned (Catalogue.md, Mechanisms.md).
struct Footprint {
    // Offsets from the cell's centre in units of one cell; the defaults are therefore exactly one
    // cell. Left and right run along x, front and back along z.
    float left = -0.5f, right = 0.5f, front = -0.5f, back = 0.5f;
};
// The wide pieces grow to one side only: -0.5 to 1.5 is their own cell and the next one along x.
// The aquarium spans five cells across and four rows deep, its own row and three at lower z. A new
// type larger than a cell needs a line here, or CellRules reports it.
Footprint FootprintOf(T type) {
    if (type == T::LowBlockWide || type == T::ShelfWide || type == T::GrassWide) return {-0.5f, 1.5f, -0.5f, 0.5f};
    // The pool: two cells to either side and three rows in front of the feeder.
    if (type == T::Aquarium) return {-2.5f, 2.5f, -3.5f, 0.5f};
    return {};
}

// ---- The fixture ----

class CatalogueContract : public RoomFixture {
protected:
    // The assets root is saved before it is replaced, and both paths are set before Enter, because
    // entering the room already reads them. Moving Enter up would build the room from the wrong
    // data.
    void SetUp() override {
        RoomFixture::SetUp();
        // The texts the templates and the HUD show.
        _assets = Resources::AssetsRoot();
        Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/catalogue");
        Enter({3, 0});
    }
    // The base class tears down first, while the assets root is still the one the room was built
    // with. The old root is then put back so that later tests in the process are not affected.
    void TearDown() override {
        RoomFixture::TearDown();
        Resources::SetAssetsRoot(_assets);
    }
    std::string _assets;

    // Where the builder's cell (x, z) has its centre.
    Vec3 CellCentre(GridPoint cell) {
        // The builder's start is a flat point, so its y is the world's z. Cell {2, 4} therefore
        // lies 2 along x and 4 along z from the start, at floor height 0.
        const Vec2 start = Builder().StartPosition;
        return {start.x + static_cast<float>(cell.x), 0, start.y + static_cast<float>(cell.y)};
    }
    void Destroy(GameObject* object) { scene().Destroy(object); }

    // What every cell keeps to, whatever it is.
    std::vector<std::string> CellRules(GameObject& o, T type, Vec3 centre) {
        // Gathers every break and does not stop at the first, so one run shows all that is wrong
        // with a template. The centre is passed in, since a part is judged against the cell and
        // not against the object's own position.
        std::vector<std::string> broken;
        if (o.Name() != LevelObjectTypeName(type)) broken.push_back("named \"" + o.Name() + "\"");
        // Checked both ways: a mark the catalogue does not list is as wrong as a missing one,
        // because static objects are held to stricter rules below.
        if (o.IsStatic() != IsStaticTemplate(type))
            broken.push_back(o.IsStatic() ? "marked static, which the catalogue does not say" : "not marked static");
        for (GameObject* part : Hierarchy(o)) {
            if (part->Tag() == "SpawnPoint" && type != T::SpawnPoint) broken.push_back("a \"SpawnPoint\" tag on " + part->Name());
            if (o.IsStatic() && part->GetComponent<Rigidbody>()) broken.push_back("static, with a body that moves");
        }
        if (type == T::SpawnPoint && o.Tag() != "SpawnPoint") broken.push_back("the spawn point is not tagged \"SpawnPoint\"");
        // A static object may carry only renderers, colliders and animators. Anything else on any
        // of its parts counts as a game component, so a new harmless component type has to be
        // added to this list before static templates may use it.
        if (o.IsStatic())
            for (GameObject* part : Hierarchy(o))
                for (auto& component : part->Components())
                    if (!dynamic_cast<MeshRenderer*>(component.get()) && !dynamic_cast<Collider*>(component.get()) &&
                        !dynamic_cast<Animator*>(component.get()))
                        broken.push_back("static, with a game component on " + part->Name());
        // The solid parts above the floor stand on it and on the object's cells; fighters only
        // start there, and the bosses are bigger than a cell.
        if (o.GetComponent<EnemyController>()) return broken;
        const Footprint cells = FootprintOf(type);
        for (Collider* c : Colliders(o)) {
            const Bounds b = c->Bounds();
            // Floors have their top at 0 and fall under the 0.05 limit, so they are not measured;
            // triggers may reach as far as they like.
            if (c->IsTrigger() || b.Center.y + b.Extents.y < 0.05f) continue;
            // Taking the cell's centre off turns world edges into the offsets Footprint uses: a
            // box 0.6 wide in the middle gives -0.3 and 0.3 wherever the cell lies.
            const float left = b.Center.x - b.Extents.x - centre.x, right = b.Center.x + b.Extents.x - centre.x;
            const float front = b.Center.z - b.Extents.z - centre.z, back = b.Center.z + b.Extents.z - centre.z;
            constexpr float Slack = 0.02f;
            // The slack absorbs rounding and small overlaps: for a single cell an edge at 0.51
            // passes and one at 0.53 does not.
            if (left < cells.left - Slack || right > cells.right + Slack || front < cells.front - Slack || back > cells.back + Slack)
                broken.push_back("\"" + c->gameObject().Name() + "\" reaches beyond its cell");
            // A part may dip 0.2 into the floor, plus the slack, so that it leaves no gap under
            // it; a bottom at -0.25 is reported.
            if (b.Center.y - b.Extents.y < -0.2f - Slack) broken.push_back("\"" + c->gameObject().Name() + "\" sinks into the floor");
        }
        return broken;
    }
};

// Each line starts with its own break and indent, so the result can follow a colon directly. An
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n    " + line;
    return out;
}

// Guards the table itself: a template without a row would go unchecked, and a second row for a
// type would make the steps that extend rows unreliable.
TEST_F(CatalogueContract, EveryTypeWithATemplateHasExactlyOneRowAndEveryOtherNone) {
    std::map<T, int> rowsOf;
    for (const Row& row : CellRows()) ++rowsOf[*row.cell];
    int withTemplate = 0;
    for (int t = 0; t < LevelObjectTypeCount; ++t) {
        const T type = static_cast<T>(t);
        const bool templated = LevelObjects::GetTemplate(type).has_value();
        withTemplate += templated;
        // Asking the map for a type without a row yields 0, so the same comparison covers both
        // directions: a missing row gives 0 against 1, a row without a template 1 against 0.
        EXPECT_EQ(rowsOf[type], templated ? 1 : 0) << LevelObjectTypeName(type);
    }
    // The total is written out because the loop compares the two lists only with each other: a
    // type dropped from both would agree. Change it when a template is added or removed.
    EXPECT_EQ(withTemplate, 121);
}

// Each type is built in the same cell, one after another, through the builder's own path, so that
// naming, placing and the static mark are tested as a real room gets them.
TEST_F(CatalogueContract, EveryCellTemplateStandsOnItsCellAndCarriesWhatItsPartsExpect) {
    const GridPoint cell{2, 4};
    const Vec3 centre = CellCentre(cell);
    for (const Row& row : CellRows()) {
        const T type = *row.cell;
        ASSERT_TRUE(_runtime->HasTemplate(row.name)) << row.name;
        // The second value is 0, which keeps the object unturned; the footprints are given for
        // that position only.
        GameObject* built = Builder().BuildCell(cell, {type, 0});
        ASSERT_NE(built, nullptr) << row.name;
        // The general rules and the row's own checks go into one list, so a failure names the
        // template once with all its breaks below it.
        std::vector<std::string> broken = CellRules(*built, type, centre);
        for (const Check& check : row.checks)
            if (std::string what = check(*built); !what.empty()) broken.push_back(what);
        EXPECT_TRUE(broken.empty()) << row.name << ":" << Joined(broken);
        Destroy(built);
        // A frame passes after the destruction, so the old object is gone before the next one is
        // built in its place.
        Frames(1);
    }
    // Read once at the end, so an error logged while any of the templates was built or removed
    // fails the test even when its checks passed.
    EXPECT_TRUE(_log.Errors().empty()) << Joined(_log.Errors());
}

TEST_F(CatalogueContract, TheOtherTemplatesThePartsNameCarryWhatTheyExpect) {
    for (const Row& row : TemplateRows()) {
        ASSERT_TRUE(_runtime->HasTemplate(row.name)) << row.name;
        // At the origin and unturned, world bounds can be compared directly with floor height 0,
        // as the rows for the ground and the marker's rim do.
        GameObject* built = _runtime->Instantiate(row.name, {0, 0, 0}, Quat::Identity());
        ASSERT_NE(built, nullptr) << row.name;
        std::vector<std::string> broken;
        for (const Check& check : row.checks)
            if (std::string what = check(*built); !what.empty()) broken.push_back(what);
        EXPECT_TRUE(broken.empty()) << row.name << ":" << Joined(broken);
        Destroy(built);
        Frames(1);
    }
}

TEST_F(CatalogueContract, EveryMapCellHasItsIconThatCanBlink) {
    auto* hud = scene().FindObjectOfType<InterfaceController>();
    ASSERT_NE(hud, nullptr);
    hud->OpenMap();  // opening the map lays its cells out
    ASSERT_NE(scene().FindObjectOfType<MapMenuController>(), nullptr);
    std::vector<MapCellController*> cells = scene().FindObjectsOfType<MapCellController>(true);
    // A fixed number, checked before the loop: with no cells found the loop would run zero times
    // and the test would pass without having looked at anything.
    ASSERT_EQ(cells.size(), 96u);
    for (MapCellController* cell : cells) {
        Transform* icon = cell->transform().Find("Icon");
        ASSERT_NE(icon, nullptr) << cell->gameObject().Name();
        // The check is called directly on the icon and not through a row; an empty text means the
        // blinking state was found. Searching from the icon keeps an animator elsewhere on the
        // cell from counting.
        EXPECT_TRUE(States({MapMenuController::BlinkingState})(icon->gameObject()).empty()) << cell->gameObject().Name();
    }
}

// The hero's look-ahead finds every usable object in front of him and offers Use, or Buy with
// the price: what he can use is seen to be usable.
TEST_F(CatalogueContract, TheHeroFacingAUsableObjectIsOfferedItsUseOrItsPrice) {
    GameObject* hero = Hero();
    ASSERT_NE(hero, nullptr);
    auto* detector = hero->GetComponent<UsableObjectsDetector>();
    Transform* body = hero->transform().Find("Body");
    // The body is what turns, so its forward gives the direction and the hero's root the place.
    // Worked out once: every object is put 0.75 in front of him, which holds because he is not
    // moved during the test.
    const Vec3 ahead = hero->transform().Position() + body->Forward() * 0.75f;
    // What the hero can use by its type (Parts 3.3, 4.7, 5.5): the chests and these.
    std::vector<T> usables{T::MedicineShop, T::BombShop, T::HeartsShop, T::ShootingRangeTerminal, T::FishFeedShop,
                           T::Teleport, T::MapTable, T::Workbench, T::Heal, T::InfoTerminal1, T::InfoTerminal2,
                           T::InfoTerminal3, T::InfoTerminal4, T::InfoTerminal5, T::InfoTerminal6,
                           T::InfoTerminalHintGoBack, T::InfoTerminalRateUs, T::InfoTerminalWeaponColorChangerMain,
                           T::InfoTerminalWeaponColorChanger1, T::InfoTerminalWeaponColorChanger2,
                           T::InfoTerminalWeaponColorChanger3, T::FinalBossComputer, T::Aquarium};
    for (int t = 1; t < LevelObjectTypeCount; ++t)
        if (LevelCell::IsChest(static_cast<T>(t))) usables.push_back(static_cast<T>(t));
    // 23 types are listed by hand and the remaining 13 are chests. The number catches a chest type
    // added or lost, which the loop above would otherwise take in silently.
    ASSERT_EQ(usables.size(), 36u);
    for (T type : usables) {
        const std::string name = LevelObjectTypeName(type);
        // Turned half round about the vertical axis and created directly, not through the builder,
        // because it has to stand in front of the hero and not on the grid.
        GameObject* probe = _runtime->Instantiate(name, ahead, Quat::Euler(0, 180, 0));
        auto* usable = probe->GetComponent<UsableObjectController>();
        ASSERT_NE(usable, nullptr) << name;
        // The look-ahead works during frames, so the object has to be in the room for a while
        // before it can have been noticed and the buttons switched.
        Frames(2);
        ASSERT_NE(detector->CurrentUsableObject(), nullptr) << name << " is not seen";
        // Being seen is not enough: it must be this very object, as something else in the room in
        // front of the hero would also make the detector's answer non-null.
        EXPECT_EQ(detector->CurrentUsableObject(), usable) << name;
        const std::string shown = usable->Price > 0 ? "BuyButton" : "UseButton";
        const std::string hidden = usable->Price > 0 ? "UseButton" : "BuyButton";
        GameObject* offered = nullptr;
        GameObject* other = nullptr;
        // The scene's full list is searched by name because one of the two buttons is expected to
        // be switched off, and it has to be found as well for that to be tested.
        for (const auto& object : scene().Objects()) {
            if (object->Name() == shown) offered = object.get();
            if (object->Name() == hidden) other = object.get();
        }
        ASSERT_TRUE(offered && other);
        EXPECT_TRUE(offered->ActiveSelf()) << name;
        EXPECT_FALSE(other->ActiveSelf()) << name;
        Destroy(probe);
        // Gives the detector time to lose the object, so that the next one is judged on its own
        // and not on what was left from this one.
        Frames(2);
    }
}

}  // namespace
}  // namespace hw
