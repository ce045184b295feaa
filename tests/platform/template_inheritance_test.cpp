/*
 * Checks how a scene file's templates are built from a base template and a list of differences.
 * Each test writes a small level document, passes it as text through SceneFile::parse, and looks
 * at the finished templates or at the problems reported. Expected results are made by editing a
 * copy of the base directly, so the merge is compared with a plain change to the same data. The
 * cases show the merge rules: components match by type, children by name, null takes a key away,
 * and "remove" drops a child.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene_file.hpp"

namespace vandor {
namespace {

using nlohmann::json;

// A base template with an object part, two components, and a child with children of its own.
const json kRifleman = json::parse(R"({
  "name": "Rifleman",
  "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]},
  "components": [
    {"type": "EnemyDamage", "hit_points": 100},
    {"type": "EnemyController", "waypoints": "/Routes/Quay", "damage": 3, "range": 40}
  ],
  "children": [
    {"name": "Body", "children": [
      {"name": "Torso", "transform": {"position": [0, 0.2, 0], "scale": [0.5, 0.65, 0.28]},
       "components": [{"type": "MeshRenderer", "color": "#5a6b3a"}]},
      {"name": "Cap", "components": [{"type": "MeshRenderer", "color": "#334433"}]}
    ]},
    {"name": "Limbs"}
  ]
})");

// The templates of a file holding the base and `derived`, after the file is read; the
// problems it brings go to `errors`.
json resolved(const json& derived, std::vector<std::string>& errors, const std::string& name) {
    // The inner braces hold two objects and so become a JSON array, while the outer ones hold name
    // and value pairs and become an object.
    const json doc = {{"objects", json::array()}, {"templates", {kRifleman, derived}}};
    const auto file = SceneFile::parse("level.json", doc.dump(), errors);
    // Turns into a JSON null, which equals no expected template, so a failed parse shows up as a
    // failed comparison in the caller.
    if (!file) return nullptr;
    const auto it = file->templates.find(name);
    return it == file->templates.end() ? nullptr : *it->second;
}

// Rifleman with `change` applied, as the derived template should come out.
json rifleman_with(const std::function<void(json&)>& change, const std::string& name) {
    // Works on a copy, since kRifleman is shared by the tests. There is no "base" key in the
    // result, so the comparison also requires that the finished template has lost it.
    json expected = kRifleman;
    expected["name"] = name;
    change(expected);
    return expected;
}

TEST(TemplateInheritance, ADerivedTemplateIsItsBaseWithItsDifferences) {
    const struct {
        const char* what;
        const char* derived;  // beside "name": "Veteran", "base": "Rifleman"
        std::function<void(json&)> expected;
    } cases[] = {
        {"a field of a component", R"("components": [{"type": "EnemyDamage", "hit_points": 140}])",
         [](json& t) { t["components"][0]["hit_points"] = 140; }},
        {"a field back to the class default",
         R"("components": [{"type": "EnemyController", "waypoints": null, "damage": 5}])",
         [](json& t) {
             // The key has to be gone, not present with a null value. The range of 40, which the
             // derived template does not mention, stays.
             t["components"][1].erase("waypoints");
             t["components"][1]["damage"] = 5;
         }},
        {"a component the base lacks, after the base's",
         R"("components": [{"type": "AudioSource"}])",
         [](json& t) {
             t["components"].push_back({{"type", "AudioSource"}});
         }},
        {"one key of an object part", R"("transform": {"scale": [1.12, 1.12, 1.12]})",
         [](json& t) {
             // Objects merge key by key but an array is replaced whole: the scale is new and the
             // position remains that of the base.
             t["transform"]["scale"] = {1.12, 1.12, 1.12};
         }},
        {"an object part back to its default", R"("transform": null)",
         [](json& t) { t.erase("transform"); }},
        {"a child's child, by names",
         R"("children": [{"name": "Body", "children": [
              {"name": "Torso", "transform": {"position": [0, 0.224, 0]},
               "components": [{"type": "MeshRenderer", "color": "#3d4a5c"}]}]}])",
         [](json& t) {
             // Body is the first child and Torso the first within it. The derived text reaches
             // them by name, and Torso's scale, Cap and Limbs stay untouched.
             json& torso = t["children"][0]["children"][0];
             torso["transform"]["position"] = {0, 0.224, 0};
             torso["components"][0]["color"] = "#3d4a5c";
         }},
        {"a child the base lacks, after the base's",
         R"("children": [{"name": "Body", "children": [{"name": "Beret"}]}])",
         [](json& t) {
             // Lands third, behind Torso and Cap.
             t["children"][0]["children"].push_back({{"name", "Beret"}});
         }},
        {"a child of the base dropped",
         R"("children": [{"name": "Body", "children": [{"name": "Cap", "remove": true}]}])",
         [](json& t) { t["children"][0]["children"].erase(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        const json derived = json::parse(
            std::string(R"({"name": "Veteran", "base": "Rifleman", )") + c.derived + "}");
        // JSON equality ignores the order of keys but not the order in arrays, so additions must
        // stand after what came from the base.
        EXPECT_EQ(resolved(derived, errors, "Veteran"), rifleman_with(c.expected, "Veteran"));
        // A merge can come out right and still report something, so the list of problems is
        // checked on its own.
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    }
}

TEST(TemplateInheritance, ABaseMayHaveABaseOfItsOwnAnywhereInTheFile) {
    // The templates stand in the reverse of the order they depend on each other, so Boss can't be
    // finished by reading the file once from top to bottom. The extra braces around each component
    // make a list of one; without them the pairs would form a single object.
    const json doc = {{"objects", json::array()},
                      {"templates",
                       {{{"name", "Boss"},
                         {"base", "Heavy"},
                         {"components", {{{"type", "EnemyDamage"}, {"hit_points", 800}}}}},
                        {{"name", "Heavy"},
                         {"base", "Rifleman"},
                         {"components", {{{"type", "EnemyController"}, {"damage", 5}}}}},
                        kRifleman}}};
    std::vector<std::string> errors;
    const auto file = SceneFile::parse("level.json", doc.dump(), errors);
    // The file is dereferenced next, so the test must stop here if parsing failed.
    ASSERT_TRUE(file) << ::testing::PrintToString(errors);
    const json& boss = *file->templates.at("Boss");
    // The chain adds up: 800 comes from Boss, the damage of 5 from Heavy, and the rest, such as
    // the range of 40, from Rifleman.
    EXPECT_EQ(boss, rifleman_with(
                        [](json& t) {
                            t["components"][0]["hit_points"] = 800;
                            t["components"][1]["damage"] = 5;
                        },
                        "Boss"));
}

TEST(TemplateInheritance, AMissingBaseOrObjectIsAProblemNamingItsField) {
    const struct {
        const char* what;
        json templates;
        // The full expected list, in order. The ring gives two problems, B's before A's, and
        // neither template counts as made.
        std::vector<std::string> problems;
    } cases[] = {
        {"an unknown base",
         {kRifleman, {{"name", "Veteran"}, {"base", "Rifelman"}}},
         {"level.json: template \"Veteran\", object \"Veteran\", field base: no template named "
          "\"Rifelman\""}},
        {"a base that is not a name",
         {kRifleman, {{"name", "Veteran"}, {"base", 3}}},
         {"level.json: template \"Veteran\", object \"Veteran\", field base: expected the name "
          "of a template, found an integer"}},
        {"bases in a ring",
         {{{"name", "A"}, {"base", "B"}}, {{"name", "B"}, {"base", "A"}}},
         {"level.json: template \"B\", object \"B\", field base: the base \"A\" cannot be made: "
          "its own base is missing, or the bases lead back here",
          "level.json: template \"A\", object \"A\", field base: the base \"B\" cannot be made: "
          "its own base is missing, or the bases lead back here"}},
        {"dropping an object the base lacks",
         {kRifleman,
          {{"name", "Veteran"},
           {"base", "Rifleman"},
           {"children",
            {{{"name", "Body"}, {"children", {{{"name", "Hat"}, {"remove", true}}}}}}}}},
         {"level.json: template \"Veteran\", object \"Veteran/Body/Hat\", field remove: the base "
          "has no object of this name to remove"}},
        {"a drop that also changes the object",
         {kRifleman,
          {{"name", "Veteran"},
           {"base", "Rifleman"},
           {"children", {{{"name", "Limbs"}, {"remove", true}, {"active", false}}}}}},
         {"level.json: template \"Veteran\", object \"Veteran/Limbs\", field remove: write only "
          "the name and \"remove\": true to drop an object of the base"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        // The returned file is ignored, because these cases are about the messages alone.
        SceneFile::parse("level.json",
                         json{{"objects", json::array()}, {"templates", c.templates}}.dump(),
                         errors);
        // Comparing whole lists also catches a second message about the same mistake. The object
        // is named by its path, as in "Veteran/Body/Hat", so a nested one can be found.
        EXPECT_EQ(errors, c.problems);
    }
}

}  // namespace
}  // namespace vandor
