#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticBatching.h"

using namespace hw;

namespace {

struct Room {
    Runtime runtime;
    GameObject* root = nullptr;
    std::vector<MeshRenderer*> boxes;
    std::shared_ptr<Material> grey = Material::Create(ShaderKind::Lit, Color::Gray());
    std::shared_ptr<Material> red = Material::Create(ShaderKind::Lit, Color::Red());

    // `count` static boxes in a row; every fifth is red.
    explicit Room(int count, std::shared_ptr<Mesh> mesh = Mesh::Box()) {
        root = runtime.GetScene().CreateObject("Room");
        for (int i = 0; i < count; ++i) {
            GameObject* o = runtime.GetScene().CreateObject("Box" + std::to_string(i), &root->transform());
            o->SetStatic(true);
            o->transform().SetPosition({static_cast<float>(i), 0, 0});
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetMesh(mesh);
            r->SetMaterial(i % 5 == 4 ? red : grey);
            boxes.push_back(r);
        }
    }
    const StaticBatch::Group& GroupOf(const std::shared_ptr<Material>& m) const {
        for (const auto& g : root->GetComponent<StaticBatch>()->Groups())
            if (g.Material == m) return g;
        throw std::runtime_error("no group");
    }
    size_t VisibleIndices(const std::shared_ptr<Material>& m) const {
        size_t n = 0;
        for (SubMesh run : root->GetComponent<StaticBatch>()->VisibleRuns(GroupOf(m))) n += run.Count;
        return n;
    }
};

}  // namespace

TEST(StaticBatching, MergesStaticRenderersByMaterialInWorldSpace) {
    Room room(10);
    GameObject* moving = room.runtime.GetScene().CreateObject("Door", &room.root->transform());
    auto* door = moving->AddComponent<MeshRenderer>();
    door->SetMesh(Mesh::Box());
    door->SetMaterial(room.grey);

    EXPECT_EQ(StaticBatching::Combine(*room.root), 10);
    auto* batch = room.root->GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->Groups().size(), 2u);
    EXPECT_EQ(door->Batch(), nullptr);  // not static: draws itself
    for (MeshRenderer* r : room.boxes) EXPECT_EQ(r->Batch(), batch);

    const auto& grey = room.GroupOf(room.grey);
    EXPECT_EQ(grey.Members.size(), 8u);
    EXPECT_EQ(grey.Range.Count, 8 * Mesh::Box()->Indices.size());
    EXPECT_NEAR(grey.WorldBounds.Max.x, 8.5f, 1e-5f);  // box 8 is the last grey one
    EXPECT_EQ(batch->VisibleRuns(grey).size(), 1u);    // all in one draw
    // Both groups lie in one mesh: the shadow pass takes all ten boxes in one call.
    const auto& red = room.GroupOf(room.red);
    EXPECT_EQ(red.Mesh, grey.Mesh);
    EXPECT_EQ(grey.Mesh->Indices.size(), 10 * Mesh::Box()->Indices.size());
    auto casting = batch->CastingRuns();
    ASSERT_EQ(casting.size(), 1u);
    ASSERT_EQ(casting[0].Runs.size(), 1u);
    EXPECT_EQ(casting[0].Runs[0].Count, 10 * Mesh::Box()->Indices.size());

    // Combining again finds nothing new.
    EXPECT_EQ(StaticBatching::Combine(*room.root), 0);
}

TEST(StaticBatching, InactiveMembersAreSkippedAndComeBack) {
    Room room(10);
    StaticBatching::Combine(*room.root);
    const size_t perBox = Mesh::Box()->Indices.size();
    auto* batch = room.root->GetComponent<StaticBatch>();

    room.boxes[3]->gameObject().SetActive(false);
    EXPECT_EQ(room.VisibleIndices(room.grey), 7 * perBox);
    auto runs = batch->VisibleRuns(room.GroupOf(room.grey));
    ASSERT_EQ(runs.size(), 2u);  // the gap splits the group into two draws
    EXPECT_EQ(runs[0].Count, 3 * perBox);
    // So it does the shadow pass's, over both materials, and the hidden box casts nothing.
    auto casting = batch->CastingRuns();
    ASSERT_EQ(casting.size(), 1u);
    ASSERT_EQ(casting[0].Runs.size(), 2u);
    EXPECT_EQ(casting[0].Runs[0].Count + casting[0].Runs[1].Count, 9 * perBox);
    // A group that casts no shadow stays out of the shadow pass.
    {
        Room shy(3);
        for (MeshRenderer* r : shy.boxes) r->CastShadows = false;
        shy.boxes[0]->CastShadows = true;
        StaticBatching::Combine(*shy.root);
        auto shadow = shy.root->GetComponent<StaticBatch>()->CastingRuns();
        ASSERT_EQ(shadow.size(), 1u);
        ASSERT_EQ(shadow[0].Runs.size(), 1u);
        EXPECT_EQ(shadow[0].Runs[0].Count, perBox);
    }

    room.boxes[3]->gameObject().SetActive(true);
    room.boxes[0]->SetEnabled(false);
    EXPECT_EQ(room.VisibleIndices(room.grey), 7 * perBox);
    EXPECT_EQ(batch->VisibleRuns(room.GroupOf(room.grey)).size(), 1u);

    room.boxes[0]->SetEnabled(true);
    room.runtime.GetScene().Destroy(&room.boxes[1]->gameObject());
    room.runtime.Tick(0.02f);  // the destroy takes effect
    EXPECT_EQ(room.VisibleIndices(room.grey), 7 * perBox);
}

TEST(StaticBatching, ChangingAMembersLookTakesItOutOfTheBatch) {
    Room room(5);
    StaticBatching::Combine(*room.root);
    const size_t perBox = Mesh::Box()->Indices.size();
    auto green = Material::Create(ShaderKind::Lit, Color::Green());

    room.boxes[0]->SetMaterial(green);
    room.boxes[1]->SetMesh(Mesh::Sphere());
    EXPECT_EQ(room.boxes[0]->Batch(), nullptr);
    EXPECT_EQ(room.boxes[1]->Batch(), nullptr);
    EXPECT_EQ(room.VisibleIndices(room.grey), 2 * perBox);  // boxes 2 and 3

    // Removing the batch hands every member back to itself.
    room.runtime.GetScene().Destroy(room.root->GetComponent<StaticBatch>());
    room.runtime.Tick(0.02f);
    for (MeshRenderer* r : room.boxes) EXPECT_EQ(r->Batch(), nullptr);
}

TEST(StaticBatching, TheSameRoomBuiltAgainGetsTheMergedMeshItHad) {
    auto box = Mesh::Box();
    Room first(10, box);
    StaticBatching::Combine(*first.root);
    const auto& had = first.GroupOf(first.grey);

    Room again(10, box);
    StaticBatching::Combine(*again.root);
    const auto& grey = again.GroupOf(again.grey);
    EXPECT_EQ(grey.Mesh, had.Mesh);  // nothing merged again, GPU buffers included
    EXPECT_EQ(grey.Range.Start, had.Range.Start);
    EXPECT_EQ(grey.Range.Count, had.Range.Count);
    EXPECT_NEAR(grey.WorldBounds.Max.x, 8.5f, 1e-5f);
    ASSERT_EQ(grey.Members.size(), had.Members.size());
    for (size_t i = 0; i < grey.Members.size(); ++i) {
        EXPECT_EQ(grey.Members[i].Renderer.Get(), again.boxes[i + i / 4]);  // this room's own boxes
        EXPECT_EQ(grey.Members[i].Start, had.Members[i].Start);
        EXPECT_EQ(grey.Members[i].Count, had.Members[i].Count);
    }
    // The members still come and go on their own.
    again.boxes[3]->gameObject().SetActive(false);
    EXPECT_EQ(again.VisibleIndices(again.grey), 7 * box->Indices.size());
    EXPECT_EQ(first.VisibleIndices(first.grey), 8 * box->Indices.size());

    // A room that differs in a place, a shadow flag or a mesh's contents is merged anew.
    auto variant = [&](const std::function<void(Room&)>& change) {
        Room other(10, box);
        change(other);
        StaticBatching::Combine(*other.root);
        return other.GroupOf(other.grey);
    };
    const auto moved = variant([](Room& r) { r.boxes[8]->transform().SetPosition({12, 0, 0}); });
    EXPECT_NE(moved.Mesh, had.Mesh);
    EXPECT_NEAR(moved.WorldBounds.Max.x, 12.5f, 1e-5f);
    EXPECT_NEAR(moved.Mesh->LocalBounds().Max.x, 12.5f, 1e-5f);
    EXPECT_NE(variant([](Room& r) { r.boxes[0]->CastShadows = false; }).Mesh, had.Mesh);
    // Every box in its own old place, but somewhere else in the world: lifted with the whole
    // room, or one of them lifted under an object of its own.
    const auto lifted = variant([](Room& r) { r.root->transform().SetPosition({0, 1, 0}); });
    EXPECT_NE(lifted.Mesh, had.Mesh);
    EXPECT_NEAR(lifted.Mesh->LocalBounds().Max.y, 1.5f, 1e-5f);
    const auto shelved = variant([](Room& r) {
        GameObject* shelf = r.runtime.GetScene().CreateObject("Shelf", &r.root->transform());
        shelf->transform().SetLocalPosition({0, 1, 0});
        r.boxes[6]->transform().SetParent(&shelf->transform(), false);
    });
    EXPECT_NE(shelved.Mesh, had.Mesh);
    EXPECT_NEAR(shelved.Mesh->LocalBounds().Max.y, 1.5f, 1e-5f);
    for (Vec3& p : box->Positions) p = p * 2.0f;
    box->MarkChanged();
    const auto grown = variant([](Room&) {});
    EXPECT_NE(grown.Mesh, had.Mesh);
    EXPECT_NEAR(grown.WorldBounds.Max.x, 9.0f, 1e-5f);  // box 8 now a unit either side
}
