/*
 * Writes small build.json texts to a temporary folder, reads them back through BuildSettings and
 * compares the complete list of problems. Messages are matched word for word, including the file's
 * path and the place of the fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scene_manager.hpp"

namespace vandor {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class BuildSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::path(::testing::TempDir()) / "build-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The problems of a build.json with this text.
    std::vector<std::string> problems(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(folder_ / "build.json") << text;
        std::vector<std::string> errors;
        BuildSettings::read(folder_, errors);
        return errors;
    }
    std::string where() const { return (folder_ / "build.json").string() + ": "; }

    fs::path folder_;
};

TEST_F(BuildSettingsTest, ASceneFileOutsideTheScenesFolderIsRefused) {
    // Paths are judged by where they lead: "levels/.." comes back to the scenes folder itself and
    // is refused, while "./levels/../level.json" ends at a file inside it and passes.
    for (const std::string file :
         {"../level.json", "/etc/hosts", "levels/../../level.json", "levels/..", ".", ""}) {
        EXPECT_THAT(problems(R"({"scenes": [{"name": "Level", "file": ")" + file + R"("}]})"),
                    ElementsAre(where() + "scenes[0]: the file \"" + file +
                                "\" is not inside the scenes folder"))
            << file;
    }
    for (const std::string file : {"level.json", "levels/level.json", "./levels/../level.json"})
        EXPECT_THAT(problems(R"({"scenes": [{"name": "Level", "file": ")" + file + R"("}]})"),
                    ::testing::IsEmpty())
            << file;
}

TEST_F(BuildSettingsTest, AHugeNumberOrARepeatedKeyIsAProblemAtItsPlace) {
    // Column 54 is where 1e400 starts, counting the spaces that indent the second line of the raw
    // string, so indenting it differently changes the expected message.
    EXPECT_THAT(problems(R"({"scenes": [{"name": "A", "file": "a.json"}],
                             "settings": {"quality": 1e400}})"),
                ElementsAre(where() + "line 2, column 54: number 1e400 is too large"));
    EXPECT_THAT(problems(R"({"scenes": [{"name": "A", "file": "a.json", "file": "b.json"}]})"),
                ElementsAre(where() + R"(line 1, column 45: the key "file" appears twice in one )"
                                      "object"));
}

TEST_F(BuildSettingsTest, DeeplyNestedSettingsAreReadWithoutExhaustingStack) {
    const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
    EXPECT_THAT(problems(R"({"scenes": [{"name": "A", "file": "a.json"}], "settings": {"x": )" +
                         nested + "}}"),
                ::testing::IsEmpty());
}

}  // namespace
}  // namespace vandor
