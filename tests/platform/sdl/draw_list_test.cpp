#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/view_frustum.hpp"

namespace vandor::testing {
namespace {

constexpr float kNear = 0.1f, kFar = 100.0f;

// A 90-degree square view from `eye` towards `target`.
glm::mat4 view_projection(Vec3 eye = Vec3(0.0f), Vec3 target = Vec3(0, 0, -1)) {
    return glm::perspective(glm::radians(90.0f), 1.0f, kNear, kFar) *
           glm::lookAt(eye, target, Vec3(0, 1, 0));
}

TEST(ViewFrustumTest, SeesWhatReachesIntoTheView) {
    struct Case {
        const char* what;
        Vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, -10}, 0.5f, true},
        {"behind the eye", {0, 0, 10}, 0.5f, false},
        {"behind, but big enough to reach past the near plane", {0, 0, 1}, 1.5f, true},
        {"past the far plane", {0, 0, -101}, 0.5f, false},
        {"across the far plane", {0, 0, -100.3f}, 0.5f, true},
        {"beyond the right edge", {12, 0, -10}, 1.0f, false},
        {"straddling the right edge", {10.5f, 0, -10}, 1.0f, true},
        {"beyond the top edge", {0, 12, -10}, 1.0f, false},
        {"beyond the left edge", {-12, 0, -10}, 1.0f, false},
        {"below the bottom edge", {0, -12, -10}, 1.0f, false},
    };
    const ViewFrustum frustum(view_projection());
    for (const Case& c : cases) EXPECT_EQ(frustum.sees(c.center, c.radius), c.seen) << c.what;
}

TEST(ViewFrustumTest, FollowsTheCamera) {
    // Turned to look along +X from (5, 0, 0): what lay ahead before is now off to the side.
    const ViewFrustum frustum(view_projection(Vec3(5, 0, 0), Vec3(6, 0, 0)));
    EXPECT_TRUE(frustum.sees(Vec3(20, 0, 0), 0.5f));
    EXPECT_FALSE(frustum.sees(Vec3(0, 0, -10), 0.5f));
    EXPECT_FALSE(frustum.sees(Vec3(-10, 0, 0), 0.5f));
}

TEST(RoundDetailTest, OutlineStaysWithinHalfAPixelUpToTheQualityCap) {
    struct Case {
        float radius_px;
        int max_segments;
        int segments;
    } cases[] = {
        {0.0f, 32, 6},    {1.0f, 32, 6},    {4.0f, 32, 8},  {20.0f, 32, 16},
        {50.0f, 32, 24},  {100.0f, 32, 32}, {1e4f, 32, 32}, {100.0f, 20, 20},
        {100.0f, 12, 12}, {4.0f, 12, 8},    {1e4f, 6, 6},
    };
    for (const Case& c : cases) {
        const int level = round_detail_level(c.radius_px, c.max_segments);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, kRoundDetailLevels);
        EXPECT_EQ(kRoundSegments[static_cast<std::size_t>(level)], c.segments)
            << c.radius_px << " px, at most " << c.max_segments;
    }
}

glm::mat4 placed(Vec3 at, Vec3 scale = Vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
}

float distance_of(const MeshInstance& instance) {
    return glm::length(Vec3(instance.model[12], instance.model[13], instance.model[14]));
}

class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.view_projection = view_projection();
        view.pixels_per_unit = 360.0f;  // a 720-pixel-high view at 90 degrees
        list.begin(view);
    }

    const DrawBatch* batch(const std::vector<DrawBatch>& batches, MeshShape shape) {
        for (const DrawBatch& b : batches)
            if (b.shape == shape) return &b;
        return nullptr;
    }

    DrawView view;
    DrawList list;
    const Color solid{0.5f, 0.5f, 0.5f, 1.0f};
    const Color glass{0.5f, 0.5f, 0.5f, 0.4f};
};

TEST_F(DrawListTest, OneBatchPerShapeWhateverTheNumberOfShapes) {
    for (int i = 0; i < 50; ++i) list.add(MeshShape::Box, placed({i % 5, 0, -5 - i}), solid);
    list.add(MeshShape::Plane, placed({0, -1, -10}), solid);
    list.add(MeshShape::Box, placed({0, 0, -8}), glass);
    list.finish();
    ASSERT_EQ(list.solid().size(), 2u);
    EXPECT_EQ(batch(list.solid(), MeshShape::Box)->instances.size(), 50u);
    EXPECT_EQ(batch(list.solid(), MeshShape::Plane)->instances.size(), 1u);
    ASSERT_EQ(list.see_through().size(), 1u);
    EXPECT_EQ(list.see_through()[0].instances.size(), 1u);
    EXPECT_EQ(list.culled(), 0);
}

TEST_F(DrawListTest, SolidShapesNearFirstSeeThroughOnesFarFirst) {
    for (const float z : {-30.0f, -5.0f, -60.0f, -12.0f}) {
        list.add(MeshShape::Box, placed({0, 0, z}), solid);
        list.add(MeshShape::Box, placed({1, 0, z}), glass);
    }
    list.finish();
    const auto& near_first = list.solid().at(0).instances;
    const auto& far_first = list.see_through().at(0).instances;
    ASSERT_EQ(near_first.size(), 4u);
    ASSERT_EQ(far_first.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_LT(distance_of(near_first[i - 1]), distance_of(near_first[i]));
        EXPECT_GT(distance_of(far_first[i - 1]), distance_of(far_first[i]));
    }
}

TEST_F(DrawListTest, DropsWhatTheCameraCannotSeeByItsPlacedSize) {
    list.add(MeshShape::Box, placed({0, 0, 10}), solid);       // behind
    list.add(MeshShape::Sphere, placed({30, 0, -10}), solid);  // far off to the right
    list.add(MeshShape::Box, placed({0, 0, -150}), glass);     // past the far plane
    // Centred out of view, but scaled wide enough to reach into it.
    list.add(MeshShape::Box, placed({30, 0, -10}, {45, 1, 1}), solid);
    // A ground plane whose centre lies behind the camera, stretching far ahead.
    list.add(MeshShape::Plane, placed({0, -2, 20}, {100, 1, 100}), solid);
    list.finish();
    EXPECT_EQ(list.culled(), 3);
    EXPECT_EQ(batch(list.solid(), MeshShape::Box)->instances.size(), 1u);
    EXPECT_NE(batch(list.solid(), MeshShape::Plane), nullptr);
    EXPECT_EQ(batch(list.solid(), MeshShape::Sphere), nullptr);
    EXPECT_TRUE(list.see_through().empty());
}

TEST_F(DrawListTest, RoundShapesGetCoarserWithDistanceBoxesNever) {
    view.max_segments = 32;
    list.begin(view);
    for (const float z : {-1.5f, -40.0f}) {
        list.add(MeshShape::Sphere, placed({0, 0, z}), solid);
        list.add(MeshShape::Cylinder, placed({0, 0, z}), solid);
        list.add(MeshShape::Box, placed({0, 0, z}), solid);
    }
    list.finish();
    for (const MeshShape shape : {MeshShape::Sphere, MeshShape::Cylinder}) {
        std::vector<int> segments;
        for (const DrawBatch& b : list.solid())
            if (b.shape == shape) segments.push_back(kRoundSegments[std::size_t(b.detail)]);
        ASSERT_EQ(segments.size(), 2u) << "a near and a far batch";
        EXPECT_EQ(segments[1], 32) << "close up, as round as the quality allows";
        EXPECT_LE(segments[0], 12) << "far away";
    }
    const DrawBatch* boxes = batch(list.solid(), MeshShape::Box);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->instances.size(), 2u);
    EXPECT_EQ(boxes->detail, 0);
}

TEST_F(DrawListTest, LowQualityCapsTheRoundnessCloseUp) {
    view.max_segments = 12;
    list.begin(view);
    list.add(MeshShape::Sphere, placed({0, 0, -1.5f}), solid);
    list.finish();
    ASSERT_EQ(list.solid().size(), 1u);
    EXPECT_EQ(kRoundSegments[std::size_t(list.solid()[0].detail)], 12);
}

TEST_F(DrawListTest, OneBatchPerPatternMaterialValuesGoWithEachShape) {
    const SurfaceLook brick{find_material("brick")};
    const SurfaceLook big_brick{find_material("brick"), 2.0f, 0.5f};
    const SurfaceLook sand{find_material("sand")};
    list.add(MeshShape::Box, placed({0, 0, -5}), solid, brick);
    list.add(MeshShape::Box, placed({0, 0, -6}), solid, big_brick);
    list.add(MeshShape::Box, placed({0, 0, -7}), solid, sand);
    list.add(MeshShape::Box, placed({0, 0, -8}), solid);
    list.finish();
    ASSERT_EQ(list.solid().size(), 3u) << "plain, grain and bricks";
    std::vector<SurfacePattern> patterns;
    for (const DrawBatch& b : list.solid()) patterns.push_back(b.pattern);
    EXPECT_EQ(patterns, (std::vector<SurfacePattern>{SurfacePattern::Plain, SurfacePattern::Grain,
                                                     SurfacePattern::Bricks}));
    const auto& bricks = list.solid()[2].instances;
    ASSERT_EQ(bricks.size(), 2u);
    const Material& m = *brick.material;
    EXPECT_FLOAT_EQ(bricks[0].surface[0], m.repeats);
    EXPECT_FLOAT_EQ(bricks[1].surface[0], m.repeats / 2.0f) << "a larger pattern repeats less";
    EXPECT_FLOAT_EQ(bricks[1].surface[1], m.variation * 0.5f);
    EXPECT_FLOAT_EQ(bricks[1].surface[2], m.relief);
    EXPECT_FLOAT_EQ(bricks[1].surface[3], m.roughness);
}

TEST_F(DrawListTest, WithoutMaterialsEverySurfaceIsPlain) {
    view.materials = false;
    list.begin(view);
    list.add(MeshShape::Box, placed({0, 0, -5}), solid, SurfaceLook{find_material("brick")});
    list.add(MeshShape::Box, placed({0, 0, -6}), solid, SurfaceLook{find_material("water")});
    list.finish();
    ASSERT_EQ(list.solid().size(), 1u);
    EXPECT_EQ(list.solid()[0].pattern, SurfacePattern::Plain);
    EXPECT_FLOAT_EQ(list.solid()[0].instances[1].surface[3], plain_material().roughness);
}

}  // namespace
}  // namespace vandor::testing
