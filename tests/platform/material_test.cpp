/*
 * Checks that a material's name resolves to the same look at three levels. The table is queried
 * directly, then scene text built by wall_with goes through the loader, and last a MeshRenderer
 * has its name changed in code. An empty name means the plain material at all three, while an
 * unknown one is null from the table, a listed problem from the loader and plain once drawn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "loader_fixture.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MaterialTableTest, EveryMaterialOfTheWorldIsThereByItsSceneName) {
    const char* names[] = {"plain",          "brick",        "plaster",
                           "concrete",       "asphalt",      "corrugated_metal",
                           "painted_metal",  "rusted_metal", "wood_planks",
                           "crate_wood",     "tarpaulin",    "sandbags",
                           "grass",          "dirt",         "gravel",
                           "sand",           "water",        "glass",
                           "uniform_fabric", "skin",         "gun_metal",
                           "polymer"};
    // Set size, list size and table size must agree: 22 distinct names found and 22 materials in
    // the table, so an entry added to the table must be added here as well.
    std::set<std::string_view> seen;
    for (const char* name : names) {
        const Material* m = find_material(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->name, name);
        EXPECT_GT(m->repeats, 0.0f) << name;
        for (const float unit : {m->variation, m->relief, m->roughness}) {
            EXPECT_GE(unit, 0.0f) << name;
            EXPECT_LE(unit, 1.0f) << name;
        }
        seen.insert(m->name);
    }
    EXPECT_EQ(seen.size(), std::size(names));
    EXPECT_EQ(materials().size(), std::size(names));
    EXPECT_EQ(find_material(""), &plain_material()) << "no material given is plain";
    // The lookup is exact: a capital, a plural or a leading space is enough to miss.
    for (const char* unknown : {"Brick", "bricks", "steel", " brick"})
        EXPECT_EQ(find_material(unknown), nullptr) << unknown;
}

// The fields are spliced in raw after a comma, so pass at least one field and no trailing comma,
// or the JSON breaks.
std::string wall_with(const std::string& fields) {
    return R"({"objects": [{"name": "Yard", "children": [{"name": "Wall", "components": [
        {"type": "MeshRenderer", )" +
           fields + "}]}]}]}";
}

TEST_F(LoaderTest, MaterialsAndTheirParametersLoadWithinTheirRanges) {
    // The limits themselves are allowed: 0.1 and 10 for the scale, 0 and 2 for the variation.
    for (const char* fields : {
             R"("material": "brick", "material_scale": 2, "material_variation": 0)",
             R"("material": "water", "material_scale": 0.1, "material_variation": 2)",
             R"("material": "", "material_scale": 10)",
         })
        EXPECT_THAT(problems(wall_with(fields)), ElementsAre()) << fields;
}

TEST_F(LoaderTest, AnUnknownMaterialOrAParameterOutOfRangeIsListedWhereItIs) {
    struct Case {
        std::string fields;
        std::string field;
        std::string says;
    } cases[] = {
        {R"("material": "bricks")", "material", R"(no material named "bricks")"},
        {R"("material": "Brick")", "material", R"(no material named "Brick")"},
        {R"("material_scale": 0)", "material_scale", "0 is outside 0.1..10"},
        {R"("material_scale": -3)", "material_scale", "-3 is outside 0.1..10"},
        {R"("material_scale": 11)", "material_scale", "11 is outside 0.1..10"},
        {R"("material_variation": -0.5)", "material_variation", "-0.5 is outside 0..2"},
        {R"("material_variation": 2.5)", "material_variation", "2.5 is outside 0..2"},
    };
    for (const Case& c : cases) {
        const auto listed = problems(wall_with(c.fields));
        // One bad field must give one problem; the assertion also guards the listed[0] reads
        // below.
        ASSERT_EQ(listed.size(), 1u) << c.fields;
        EXPECT_THAT(listed[0], HasSubstr(kFile)) << c.fields;
        EXPECT_THAT(listed[0], HasSubstr("\"Yard/Wall\"")) << c.fields;
        EXPECT_THAT(listed[0], HasSubstr("MeshRenderer")) << c.fields;
        // The colon closes the field's name, so "material" cannot be matched by a line about
        // "material_scale".
        EXPECT_THAT(listed[0], HasSubstr("field " + c.field + ":")) << c.fields;
        EXPECT_THAT(listed[0], HasSubstr(c.says)) << c.fields;
    }
}

TEST_F(LoaderTest, TheGameDrawsAnUnknownMaterialPlainAndLogsIt) {
    launch({{"Level", wall_with(R"("material": "marble", "material_scale": 40)")}});
    const auto& wall = component<MeshRenderer>("Yard/Wall");
    EXPECT_EQ(&wall.surface(), &plain_material());
    // A scale of 40 falls back to 1, it is not clamped to the upper limit of 10.
    EXPECT_FLOAT_EQ(wall.material_scale, 1.0f);
    bool logged = false;
    for (const std::string& line : memory->lines())
        logged = logged || line.find(R"(no material named "marble")") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(MeshRendererTest, TheMaterialFollowsItsNameWhenTheNameChanges) {
    MeshRenderer mesh;
    EXPECT_EQ(&mesh.surface(), &plain_material());
    mesh.material = "glass";
    EXPECT_EQ(mesh.surface().name, "glass");
    // Going from a known name to an unknown one and on to another known one shows that neither an
    // earlier find nor an earlier miss sticks.
    mesh.material = "no such thing";
    EXPECT_EQ(&mesh.surface(), &plain_material());
    mesh.material = "sand";
    EXPECT_EQ(mesh.surface().name, "sand");
}

}  // namespace
}  // namespace vandor::testing
