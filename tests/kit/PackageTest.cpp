// The Debian package made by cpack from the build: its name, its declared dependencies and the
// files it installs.
#include "tests/kit/KitFixture.h"

#include <gmock/gmock.h>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

using Package = KitFixture;

} // namespace

TEST_F(Package, HoldsTheProgramTheDataTheGuidesAndTheKitWithItsDependencies) {
  if (!KANVO_PACKAGE_TEST) GTEST_SKIP() << "no package of a sanitizer build";
  const fs::path output = top / "package";
  const Subprocess::Outcome made =
      Subprocess::run({KANVO_CPACK, "-G", "DEB", "--config",
                       std::string(KANVO_BUILD_DIR) + "/CPackConfig.cmake", "-B", output.string()},
                      top.string(), {}, 180);
  ASSERT_EQ(made.exitCode, 0) << made.output << made.errors;
  std::vector<fs::path> debs;
  for (const fs::directory_entry& entry : fs::directory_iterator(output))
    if (entry.path().extension() == ".deb") debs.push_back(entry.path());
  ASSERT_EQ(debs.size(), 1u) << made.output;
  const fs::path deb = debs.front();
  EXPECT_THAT(deb.filename().string(), ::testing::StartsWith("kanvo_" KANVO_VERSION "_"));

  const Subprocess::Outcome contents =
      Subprocess::run({"/usr/bin/dpkg-deb", "--contents", deb.string()}, top.string());
  ASSERT_EQ(contents.exitCode, 0) << contents.errors;
  for (const char* file :
       {"./usr/bin/runkanvo", "./usr/include/kanvo/client/Appl.h",
        "./usr/include/kanvo/client/ApplAdmin.h", "./usr/include/kanvo/client/KVIfc.h",
        "./usr/include/kanvo/client/Script.h", "./usr/include/kanvo/core/String.h",
        "./usr/include/kanvo/core/List.h", "./usr/include/kanvo/core/Points.h",
        "./usr/share/kanvo/Kanvo.hlp", "./usr/share/kanvo/Kanvo_C.hlp",
        "./usr/share/kanvo/myApp.kvs", "./usr/share/kanvo/Cat3.bmp",
        "./usr/share/doc/kanvo/user-guide.md", "./usr/share/doc/kanvo/writing-applications.md",
        "./usr/share/doc/kanvo/examples/dotApp/CMakeLists.txt",
        "./usr/lib/cmake/Kanvo/KanvoConfig.cmake", "./usr/lib/cmake/Kanvo/KanvoTargets.cmake",
        "./usr/lib/cmake/Kanvo/KanvoApplication.cmake"}) {
    SCOPED_TRACE(file);
    EXPECT_THAT(contents.output, HasSubstr(std::string(" ") + file + "\n"));
  }
  // Nothing of the tests: neither their programs nor their modules.
  EXPECT_THAT(contents.output, Not(HasSubstr("_tests")));
  EXPECT_THAT(contents.output, Not(HasSubstr("tallyApp")));

  const Subprocess::Outcome fields = Subprocess::run(
      {"/usr/bin/dpkg-deb", "--field", deb.string(), "Package", "Version", "Depends"},
      top.string());
  ASSERT_EQ(fields.exitCode, 0) << fields.errors;
  EXPECT_THAT(fields.output, HasSubstr("Package: kanvo\n"));
  EXPECT_THAT(fields.output, HasSubstr("Version: " KANVO_VERSION "\n"));
  for (const char* dependency :
       {"libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins", "libstdc++6", "libc6"}) {
    SCOPED_TRACE(dependency);
    EXPECT_THAT(fields.output, HasSubstr(dependency));
  }
}
