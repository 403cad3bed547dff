// World placements are kept once worked out: whatever changes on the way to the root, a
// child reads what a hierarchy built fresh with the same local values reads.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {

// Plain pointers to objects that live in the scene. The names give the places at building time; a
// test may move `middle` elsewhere later.
struct Chain {
    GameObject* top;
    GameObject* middle;
    GameObject* leaf;
};

// Gives each level a local placement of its own, so a level left out or applied twice on the way
// to the root changes what the leaf reads.
Chain Build(Scene& scene) {
    Chain c{scene.CreateObject("top"), scene.CreateObject("middle"), scene.CreateObject("leaf")};
    c.top->transform().SetPosition({1, 2, 3});
    c.top->transform().SetLocalRotation(Quat::Euler(0, 30, 0));
    // Uneven on purpose: with equal axes, a mix-up of axes or of the order of scale and rotation
    // could go unseen.
    c.top->transform().SetLocalScale({2, 1, 1});
    // With false the local values stay as they are and the world placement changes; with true it
    // is the other way round.
    c.middle->transform().SetParent(&c.top->transform(), false);
    c.middle->transform().SetLocalPosition({0, 1, 0.5f});
    c.middle->transform().SetLocalRotation(Quat::Euler(10, 0, 0));
    c.leaf->transform().SetParent(&c.middle->transform(), false);
    c.leaf->transform().SetLocalPosition({0.25f, 0, 1});
    return c;
}

// Compares world position, rotation, scale and matrix. Calling it also makes both transforms work
// out their placement, which the test below needs before it changes anything.
void ExpectSame(const Transform& a, const Transform& b, const std::string& what) {
    const float eps = 1e-5f;
    EXPECT_NEAR(a.Position().x, b.Position().x, eps) << what;
    EXPECT_NEAR(a.Position().y, b.Position().y, eps) << what;
    EXPECT_NEAR(a.Position().z, b.Position().z, eps) << what;
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Quat::Dot(a.Rotation(), b.Rotation())), 1.0f, eps) << what;
    EXPECT_NEAR(a.LossyScale().x, b.LossyScale().x, eps) << what;
    EXPECT_NEAR(a.LossyScale().y, b.LossyScale().y, eps) << what;
    float ma[16], mb[16];
    a.LocalToWorldMatrix(ma);
    b.LocalToWorldMatrix(mb);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(ma[i], mb[i], eps) << what << " matrix " << i;
}

// Copies the local values of every level of `from` onto a fresh chain with the same parents.
void Mirror(const Chain& from, Chain& to, Scene& scene) {
    // Only local values are copied, so `to` must already have matching parents. The top has none,
    // and its local values are its world ones.
    for (auto [src, dst] : {std::pair{from.top, to.top}, std::pair{from.middle, to.middle}, std::pair{from.leaf, to.leaf}}) {
        dst->transform().SetLocalPosition(src->transform().LocalPosition());
        dst->transform().SetLocalRotation(src->transform().LocalRotation());
        dst->transform().SetLocalScale(src->transform().LocalScale());
    }
}

}  // namespace

TEST(Transform, AChildFollowsEveryChangeAboveItAfterItsPlacementWasRead) {
    struct Case {
        std::string name;
        // `other` is a separate root, used by the cases that give `middle` a new parent.
        std::function<void(Chain&, GameObject* other)> change;
    };
    const std::vector<Case> cases = {
        {"top moved", [](Chain& c, GameObject*) { c.top->transform().SetPosition({-4, 0, 2}); }},
        {"top turned", [](Chain& c, GameObject*) { c.top->transform().Rotate({0, 45, 0}); }},
        {"top scaled", [](Chain& c, GameObject*) { c.top->transform().SetLocalScale({1, 3, 0.5f}); }},
        {"middle moved in the world", [](Chain& c, GameObject*) { c.middle->transform().SetPosition({0, 0, 0}); }},
        {"middle turned in the world", [](Chain& c, GameObject*) { c.middle->transform().SetRotation(Quat::Euler(0, 90, 0)); }},
        {"middle under another, staying", [](Chain& c, GameObject* o) { c.middle->transform().SetParent(&o->transform(), true); }},
        {"middle under another, local kept", [](Chain& c, GameObject* o) { c.middle->transform().SetParent(&o->transform(), false); }},
        {"middle made a root", [](Chain& c, GameObject*) { c.middle->transform().SetParent(nullptr, false); }},
    };
    for (const Case& test : cases) {
        // A new runtime for each case, so that no change carries over to the next.
        Runtime runtime;
        Scene& scene = runtime.GetScene();
        Chain chain = Build(scene);
        GameObject* other = scene.CreateObject("other");
        other->transform().SetPosition({5, 0, 0});
        other->transform().SetLocalRotation(Quat::Euler(0, -60, 0));
        // Read everything once, so that the placements are kept, then change.
        Chain reread = Build(scene);
        // Also shows that two calls of Build give equal chains, on which the comparison after the
        // change rests.
        ExpectSame(chain.leaf->transform(), reread.leaf->transform(), test.name + " before");
        test.change(chain, other);

        Chain fresh = Build(scene);
        Transform* middleParent = chain.middle->transform().Parent();
        // Repeats the changed shape: a middle still under its own top goes under the fresh top,
        // otherwise it shares the new parent, or null when it was made a root.
        fresh.middle->transform().SetParent(middleParent == &chain.top->transform() ? &fresh.top->transform() : middleParent,
                                            false);
        // The local values are read back after the change, so setters that take world values are
        // tested too: what they stored must lead to the same world placement.
        Mirror(chain, fresh, scene);
        ExpectSame(chain.leaf->transform(), fresh.leaf->transform(), test.name);
        // The changed level itself must be right, not only the leaf below it.
        ExpectSame(chain.middle->transform(), fresh.middle->transform(), test.name);
    }
}

TEST(Transform, ALeafTakenOutOfItsChainAndPutBackStandsWhereEachParentPutsIt) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Chain chain = Build(scene);
    const Vec3 before = chain.leaf->transform().Position();
    // Makes sure the parents really move the leaf; otherwise the checks below could pass without
    // noticing them.
    EXPECT_NE(before, chain.leaf->transform().LocalPosition());
    chain.leaf->transform().SetParent(nullptr, false);
    // Without a parent the two are the same, so the world position worked out under the chain must
    // be gone.
    EXPECT_EQ(chain.leaf->transform().Position(), chain.leaf->transform().LocalPosition());
    chain.leaf->transform().SetParent(&chain.middle->transform(), false);
    // No local value was touched, so the same parent must put the leaf back in the same place.
    EXPECT_EQ(chain.leaf->transform().Position(), before);
}
