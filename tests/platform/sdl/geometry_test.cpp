#include <gtest/gtest.h>

#include <numbers>

#include "platform/sdl/frame_damage.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/mesh_shapes.hpp"
#include "platform/sdl/ui_batch.hpp"

namespace vandor::testing {
namespace {

TEST(MeshShapesTest, TrianglesFaceOutwardAndShapesHaveTheirSizes) {
    struct Case {
        MeshShape shape;
        const char* name;
        Vec3 size;
    } cases[] = {
        {MeshShape::Box, "box", {1, 1, 1}},
        {MeshShape::Plane, "plane", {1, 0, 1}},
        {MeshShape::Sphere, "sphere", {1, 1, 1}},
        {MeshShape::Capsule, "capsule", {1, 2, 1}},
        {MeshShape::Cylinder, "cylinder", {1, 2, 1}},
        {MeshShape::RoundedBox, "rounded box", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const MeshData m = make_mesh(c.shape, 16);
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        }
        EXPECT_LT(glm::length(hi - lo - c.size), 1e-4f) << c.name;
        EXPECT_LT(glm::length(hi + lo), 1e-4f) << c.name << " is centred";
        int faces = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& d = m.vertices[m.indices[i + 2]];
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // the collapsed triangles at a pole
            ++faces;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
                << c.name << " triangle " << i / 3 << " turns the wrong way";
        }
        EXPECT_GT(faces, 0) << c.name;
    }
}

std::vector<UiVertex> vertices(const UiBatch& batch) {
    std::vector<UiVertex> all;
    for (const UiRun& run : batch.runs())
        all.insert(all.end(), run.vertices.begin(), run.vertices.end());
    return all;
}

float area(const UiBatch& batch) {
    float total = 0;
    const auto v = vertices(batch);
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
        total += 0.5f * std::abs(e1.x * e2.y - e1.y * e2.x);
    }
    return total;
}

TEST(UiBatchTest, FillsCoverTheirShareOfTheRectangle) {
    const UiRect r{{10, 20}, {110, 220}};  // 100 x 200
    for (const FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        for (const float amount : {0.0f, 0.1f, 0.3f, 0.5f, 0.9f, 1.0f}) {
            UiBatch batch;
            batch.filled(r, Color{1, 1, 1, 1}, method, amount);
            // Radial fills sweep angles, not area: check it through the corners it passed.
            if (method == FillMethod::Radial && amount != 0.0f && amount != 0.5f && amount != 1.0f)
                continue;
            EXPECT_NEAR(area(batch), 20000.0f * amount, 1.0f)
                << static_cast<int>(method) << " at " << amount;
        }
    }
    UiBatch quarter;  // a square's first quarter turn is its top-right quarter
    quarter.filled(UiRect{{0, 0}, {100, 100}}, Color{1, 1, 1, 1}, FillMethod::Radial, 0.25f);
    EXPECT_NEAR(area(quarter), 2500.0f, 1.0f);
    for (const UiVertex& v : vertices(quarter)) {
        EXPECT_GE(v.position.x, 50.0f - 1e-3f);
        EXPECT_LE(v.position.y, 50.0f + 1e-3f);
    }
    UiBatch horizontal;
    horizontal.filled(r, Color{1, 1, 1, 1}, FillMethod::Horizontal, 0.25f, 8.0f);
    for (const UiVertex& v : vertices(horizontal)) {
        EXPECT_LE(v.position.x, 35.0f + 1e-3f);
        EXPECT_EQ(v.half_size, Vec2(50, 100)) << "the shape stays that of the whole rectangle";
    }
}

TEST(FramePacerTest, DeltasAreMeasuredAndCappedAndFramesSpaced) {
    FramePacer pacer(50.0);  // 0.02 s a frame
    constexpr double kTolerance = 1e-9;
    EXPECT_NEAR(pacer.frame_started(10.0), 0.02, kTolerance);
    EXPECT_NEAR(pacer.next_start(10.005), 10.02, kTolerance);
    EXPECT_NEAR(pacer.frame_started(10.02), 0.02, kTolerance);
    EXPECT_NEAR(pacer.frame_started(10.05), 0.03, kTolerance) << "a slow frame reports its length";
    EXPECT_NEAR(pacer.next_start(10.051), 10.06, kTolerance) << "and the schedule keeps its beat";
    EXPECT_DOUBLE_EQ(pacer.frame_started(12.0), FramePacer::kMaxDelta) << "a stall is capped";
    EXPECT_DOUBLE_EQ(pacer.next_start(12.5), 12.5) << "far behind, no rush to catch up";
}

TEST(UiBatchTest, PrimitivesJoinEarlierRunsOnlyPastRunsTheyMiss) {
    const Color white{1, 1, 1, 1};
    const UiRect left{{0, 0}, {100, 100}}, right{{200, 0}, {300, 100}};
    UiBatch batch;
    batch.rect(left, white);                      // run 0: shapes
    batch.glyph(left, Vec2(0), Vec2(1), white);   // run 1: text over it
    batch.rect(right, white);                     // beside the text: joins run 0
    batch.glyph(right, Vec2(0), Vec2(1), white);  // joins run 1
    ASSERT_EQ(batch.runs().size(), 2u);
    batch.rect(left, white);  // over the first text: must come after it
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_FALSE(batch.runs()[2].text);
    EXPECT_EQ(batch.runs()[0].vertices.size(), 12u);
    EXPECT_EQ(batch.runs()[1].vertices.size(), 12u);
}

TEST(FrameDamageTest, OnlyWhatChangedIsRedrawnUnlessTheOrderChanged) {
    const auto piece = [](float x, std::uint64_t digest) {
        return DrawnPiece{UiRect{{x, 0}, {x + 10, 10}}, digest};
    };
    const std::vector<DrawnPiece> before{piece(0, 1), piece(20, 2), piece(40, 3), piece(60, 4)};
    EXPECT_EQ(changed_area(before, before), std::nullopt);

    auto after = before;
    after[2] = piece(45, 3);  // moved
    auto area = changed_area(before, after);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->min.x, 40.0f);
    EXPECT_EQ(area->max.x, 55.0f) << "the old and the new place";

    after = {piece(0, 1), piece(40, 3), piece(60, 4)};  // one gone
    area = changed_area(before, after);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->min.x, 20.0f);
    EXPECT_EQ(area->max.x, 30.0f);

    after = {piece(20, 2), piece(0, 1), piece(40, 3), piece(60, 4)};  // two swapped
    area = changed_area(before, after);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->min.x, 0.0f);
    EXPECT_EQ(area->max.x, 70.0f) << "a new order redraws everything";
}

}  // namespace
}  // namespace vandor::testing
