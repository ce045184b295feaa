#include "app/scenes_folder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace vandor {
namespace {

namespace fs = std::filesystem;

class ScenesFolder : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vandor-scenes-folder-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
        fs::create_directories(root_ / "source" / "scenes");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void add_build_json(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << "{}";
    }

    fs::path root_;
};

// An installed game reads the scenes installed beside it, even when the source tree it was built
// from is still there; a build folder's game falls back to the source tree; with neither, the
// installed folder is named, so that the error says where an installed game looks.
TEST_F(ScenesFolder, TheInstalledScenesComeFirstThenTheSourceTree) {
    const fs::path executable = root_ / "prefix" / "bin" / "vandor";
    const fs::path installed = root_ / "prefix" / "share" / "vandor" / "scenes";
    const fs::path source = root_ / "source" / "scenes";

    EXPECT_EQ(find_scenes_dir(executable, source), installed) << "neither holds build.json";
    EXPECT_EQ(find_scenes_dir(executable, ""), installed) << "no source tree compiled in";

    add_build_json(source);
    EXPECT_EQ(find_scenes_dir(executable, source), source) << "only the source tree";

    // A scenes folder without build.json is not taken for an installed one.
    fs::create_directories(installed);
    EXPECT_EQ(find_scenes_dir(executable, source), source) << "empty installed folder";

    add_build_json(installed);
    EXPECT_EQ(find_scenes_dir(executable, source), installed) << "both";
}

TEST(RunningExecutable, NamesThisTestProgram) {
    const fs::path self = running_executable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_EQ(self.filename(), "vandor_app_tests");
}

}  // namespace
}  // namespace vandor
