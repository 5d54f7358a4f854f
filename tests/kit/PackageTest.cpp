// The Debian package made by cpack from the build: its name, its declared dependencies and the
// files it installs; Debian's own checkers on the package and its desktop entry, and its manual
// page as man shows it.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

// One package for the suite: making it is the slow step, and every test only reads it.
class Package : public KitFixture {
protected:
  // GoogleTest calls this once, before the suite's first test. It makes no assertion itself: the
  // outcome stays in debs and makeLog, and SetUp judges it for each test.
  static void SetUpTestSuite() {
    if (!KANVO_PACKAGE_TEST) return;
    // The optional holds the directory from here until TearDownTestSuite, so the package outlives
    // the single fixture objects that read it.
    made.emplace("package");
    const Subprocess::Outcome outcome = Subprocess::run(
        {KANVO_CPACK, "-G", "DEB", "--config", std::string(KANVO_BUILD_DIR) + "/CPackConfig.cmake",
         "-B", made->path().string()},
        made->path().string(), {}, 180);
    makeLog = outcome.output + outcome.errors;
    // The iterator does not descend into subfolders, so a copy of the package deeper in cpack's
    // working tree is not counted. Only a file directly in the output folder is.
    for (const fs::directory_entry& entry : fs::directory_iterator(made->path()))
      if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    // A run that failed may still have left a package behind. Emptying the list makes the size
    // check in SetUp fail, with cpack's log as its message.
    if (outcome.exitCode != 0) debs.clear();
  }
  static void TearDownTestSuite() { made.reset(); }

  // A skip or a failed ASSERT here keeps the test body from running, so the bodies may rely on
  // there being exactly one package.
  void SetUp() override {
    if (!KANVO_PACKAGE_TEST) GTEST_SKIP() << "no package of a sanitizer build";
    ASSERT_EQ(debs.size(), 1u) << makeLog;
  }

  // Valid only after SetUp has passed, since front() of an empty vector is undefined.
  static const fs::path& deb() { return debs.front(); }
  /// The package's files unpacked under the scratch directory, as dpkg would install them.
  fs::path unpacked() const {
    const fs::path root = top / "root";
    const Subprocess::Outcome outcome =
        Subprocess::run({"/usr/bin/dpkg-deb", "-x", deb().string(), root.string()}, top.string());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a path. After a failed unpacking the caller still gets the path and
    // goes on.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    return root;
  }

  // These three are static because GoogleTest builds a new fixture object for each test, while the
  // package is made once for them all.
  static inline std::optional<ScratchDirectory> made;
  static inline std::vector<fs::path> debs;
  static inline std::string makeLog;
};

} // namespace

TEST_F(Package, HoldsTheProgramTheDataTheGuidesAndTheKitWithItsDependencies) {
  const fs::path deb = Package::deb();
  EXPECT_THAT(deb.filename().string(), ::testing::StartsWith("kanvo_" KANVO_VERSION "_"));

  const Subprocess::Outcome contents =
      Subprocess::run({"/usr/bin/dpkg-deb", "--contents", deb.string()}, top.string());
  ASSERT_EQ(contents.exitCode, 0) << contents.errors;
  for (const char* file : {"./usr/bin/runkanvo",
                           "./usr/include/kanvo/client/Appl.h",
                           "./usr/include/kanvo/client/ApplAdmin.h",
                           "./usr/include/kanvo/client/KVIfc.h",
                           "./usr/include/kanvo/client/Script.h",
                           "./usr/include/kanvo/core/String.h",
                           "./usr/include/kanvo/core/List.h",
                           "./usr/include/kanvo/core/Points.h",
                           "./usr/share/kanvo/Kanvo.hlp",
                           "./usr/share/kanvo/Kanvo_C.hlp",
                           "./usr/share/kanvo/myApp.kvs",
                           "./usr/share/kanvo/Cat3.bmp",
                           "./usr/share/doc/kanvo/user-guide.md",
                           "./usr/share/doc/kanvo/writing-applications.md",
                           "./usr/share/doc/kanvo/examples/dotApp/CMakeLists.txt",
                           "./usr/share/doc/kanvo/examples/dotsPy/dotsPy.py",
                           "./usr/lib/kanvo/plugins/kanvo-python.so",
                           "./usr/lib/kanvo/plugins/kanvo-svg.so",
                           "./usr/lib/cmake/Kanvo/KanvoConfig.cmake",
                           "./usr/lib/cmake/Kanvo/KanvoTargets.cmake",
                           "./usr/lib/cmake/Kanvo/KanvoApplication.cmake",
                           "./usr/lib/cmake/Kanvo/KanvoApplicationTest.cmake",
                           "./usr/share/doc/kanvo/copyright",
                           "./usr/share/doc/kanvo/changelog.gz",
                           "./usr/share/man/man1/runkanvo.1.gz",
                           "./usr/share/applications/kanvo.desktop",
                           "./usr/share/icons/hicolor/32x32/apps/kanvo.png",
                           "./usr/share/icons/hicolor/128x128/apps/kanvo.png"}) {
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
  for (const char* dependency : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6svg6",
                                 "qt6-qpa-plugins", "libstdc++6", "libc6", "libpython3"}) {
    SCOPED_TRACE(dependency);
    EXPECT_THAT(fields.output, HasSubstr(dependency));
  }
}

// At its pedantic level, with the informational tags shown: the hardening, the spelling and the
// section tags among them. The package's own overrides, each with its reason, are not shown.
TEST_F(Package, LintianFindsNoTagEvenAtItsPedanticLevel) {
  const Subprocess::Outcome checked = Subprocess::run(
      {"/usr/bin/lintian", "--display-info", "--pedantic", deb().string()}, top.string(), {}, 180);
  // The only line allowed: lintian's own remark on being run by root, as the test may be.
  std::istringstream lines(checked.output + checked.errors);
  for (std::string line; std::getline(lines, line);) {
    if (line == "running with root privileges is not recommended!") continue;
    ADD_FAILURE() << line;
  }
  EXPECT_EQ(checked.exitCode, 0) << checked.output << checked.errors;
}

TEST_F(Package, TheDesktopEntryIsValidAndStartsTheProgramInItsUserFolder) {
  const fs::path root = unpacked();
  const fs::path entry = root / "usr/share/applications/kanvo.desktop";
  const Subprocess::Outcome checked =
      Subprocess::run({"/usr/bin/desktop-file-validate", entry.string()}, top.string());
  EXPECT_EQ(checked.exitCode, 0) << checked.output << checked.errors;
  EXPECT_EQ(checked.output + checked.errors, "") << "hints count too";
  const std::string text = readFile(entry);
  EXPECT_THAT(text, HasSubstr("\nExec=runkanvo --user-folder\n"));
  EXPECT_THAT(text, HasSubstr("\nIcon=kanvo\n"));
  // A German desktop names and describes it in German.
  EXPECT_THAT(text, HasSubstr("\nName[de]=Kanvo Client Manager\n"));
  EXPECT_THAT(text, HasSubstr("\nComment[de]=Die Kanvo-Bild-Engine mit ihren Demonstrations- und "
                              "geladenen Client-Anwendungen steuern\n"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/32x32/apps/kanvo.png"));
}

TEST_F(Package, TheManualPageRendersWithTheOptionsAndTheFiles) {
  const fs::path root = unpacked();
  const Subprocess::Outcome shown = Subprocess::run(
      {"/usr/bin/man", "-l", (root / "usr/share/man/man1/runkanvo.1.gz").string()}, top.string(),
      {{"MANPAGER", "cat"}, {"PAGER", "cat"}, {"MANWIDTH", "80"}, {"MAN_KEEP_FORMATTING", ""}});
  ASSERT_EQ(shown.exitCode, 0) << shown.errors;
  EXPECT_EQ(shown.errors, "");
  for (const char* text :
       {"RUNKANVO(1)", "runkanvo - client manager of the Kanvo picture engine", "SYNOPSIS",
        "--apps", "--events", "--user-folder", "ENVIRONMENT", "XDG_STATE_HOME", "FILES",
        "/usr/share/kanvo", "client_log.txt", "engine_log.txt", "Kanvo " KANVO_VERSION,
        // What the usage text does not hold: the keys, the request history's file, the guides.
        "KEYS", "Ctrl+H", "Ctrl+Enter", "~/.local/state/kanvo", "SEE ALSO",
        "/usr/share/doc/kanvo"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT(shown.output, HasSubstr(text));
  }
}

TEST_F(Package, TheCopyrightFileIsTheLicenceInDebiansFormatAndTheChangelogIsTheTrees) {
  const fs::path root = unpacked();
  const std::string copyright = readFile(root / "usr/share/doc/kanvo/copyright");
  EXPECT_THAT(copyright, ::testing::StartsWith("Format: "
                                               "https://www.debian.org/doc/packaging-manuals/"
                                               "copyright-format/1.0/\n"));
  EXPECT_THAT(copyright, HasSubstr("\nFiles: *\n"));
  EXPECT_THAT(copyright, HasSubstr("\nLicense: Expat\n"));
  // Every line of the licence, each indented by one blank, an empty one written " .".
  std::istringstream licence(readFile(KANVO_SOURCE_DIR "/LICENSE"));
  // The title line is read and checked apart, and stays out of the expected text, because the
  // Debian format names this licence Expat in its License field.
  std::string line;
  std::getline(licence, line);
  EXPECT_EQ(line, "MIT License");
  std::string expected;
  for (bool first = true; std::getline(licence, line);) {
    // Drops the blank lines between the title and the text. Once a line with text has come, first
    // is false and blank lines count: "", "A", "", "B" gives " A", " .", " B".
    if (first && line.empty()) continue;
    first = false;
    expected += line.empty() ? " .\n" : " " + line + "\n";
  }
  EXPECT_THAT(copyright, ::testing::EndsWith("License: Expat\n" + expected));

  const Subprocess::Outcome changelog = Subprocess::run(
      {"/bin/gzip", "-dc", (root / "usr/share/doc/kanvo/changelog.gz").string()}, top.string());
  ASSERT_EQ(changelog.exitCode, 0) << changelog.errors;
  EXPECT_EQ(changelog.output, readFile(KANVO_SOURCE_DIR "/CHANGELOG"));
  // Together with the comparison above, this makes the top entry of the source tree's CHANGELOG
  // carry the version being built, so raising the version needs a new entry there.
  EXPECT_THAT(changelog.output, ::testing::StartsWith("kanvo (" KANVO_VERSION ") "));
}

TEST_F(Package, UnpackedItRunsEveryDemonstrationFromAnEmptyFolder) {
  const fs::path root = unpacked();
  // The path handed over is that of the unpacked executable, so the package's own copy is played,
  // not the one in the build folder.
  playEveryDemonstration((root / "usr/bin/runkanvo").string());
}

// The packaged program finds its packaged Python support: the Python example plays its session
// to the client log it was recorded with.
TEST_F(Package, UnpackedItRunsThePythonExample) {
  const fs::path root = unpacked();
  const fs::path example = root / "usr/share/doc/kanvo/examples/dotsPy";
  const Subprocess::Outcome outcome =
      run((root / "usr/bin/runkanvo").string(),
          {"--apps", example.string(), "--events", (example / "session.events").string()});
  expectExit(outcome, 0);
  EXPECT_EQ(clientLog(), readFile(example / "session_client_log.txt"));
}

TEST_F(Package, TheAppStreamMetadataIsValidAndShowsTheTourOfBothWindows) {
  const fs::path root = unpacked();
  const fs::path metainfo = root / "usr/share/metainfo/org.kanvo_project.kanvo.metainfo.xml";
  const Subprocess::Outcome checked = Subprocess::run(
      {"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()},
      top.string());
  EXPECT_EQ(checked.exitCode, 0) << checked.output << checked.errors;
  EXPECT_THAT(checked.output, Not(HasSubstr("W: "))) << checked.output;

  const std::string text = readFile(metainfo);
  // The desktop entry it launches is the package's, under its own unchanged name.
  EXPECT_THAT(text, HasSubstr("<launchable type=\"desktop-id\">kanvo.desktop</launchable>"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications/kanvo.desktop"));
  // Every entry of the changelog is a release, the newest first.
  EXPECT_THAT(text, HasSubstr("<release version=\"" KANVO_VERSION "\" date=\"2026-12-18\"/>"));
  EXPECT_THAT(text, HasSubstr("/kanvo-screenshot.png</image>"));

  // The screenshot is the program's own: the canvas and the Client Manager side by side, wider
  // than high (a PNG gives its size big-endian at bytes 16 and 20).
  const std::string png = readFile(root / "usr/share/kanvo/screenshots/kanvo-screenshot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto word = [&png](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  EXPECT_GT(word(16), word(20));
  EXPECT_GT(word(20), 400u);
}

// Packing the same build again, a second later, gives the same bytes: every member carries the
// time of the last commit, not of the run, and no path of the tree or the build is inside.
TEST_F(Package, PackedTwiceItIsTheSameToTheByteWithTheLastCommitsTime) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const ScratchDirectory again("package-again");
  const Subprocess::Outcome outcome = Subprocess::run(
      {KANVO_CPACK, "-G", "DEB", "--config", std::string(KANVO_BUILD_DIR) + "/CPackConfig.cmake",
       "-B", again.path().string()},
      again.path().string(), {}, 180);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output << outcome.errors;
  const fs::path second = again.path() / deb().filename();
  ASSERT_TRUE(fs::is_regular_file(second));
  EXPECT_EQ(readFile(second), readFile(deb())) << "the two packages differ";

  const char* given = std::getenv("SOURCE_DATE_EPOCH");
  const Subprocess::Outcome commit = Subprocess::run(
      {"/usr/bin/git", "-C", KANVO_SOURCE_DIR, "log", "-1", "--format=%ct"}, top.string());
  const std::string epoch =
      given ? std::string(given) : commit.output.substr(0, commit.output.find('\n'));
  ASSERT_FALSE(epoch.empty()) << commit.errors;
  const Subprocess::Outcome stamp =
      Subprocess::run({"/usr/bin/date", "-u", "-d", "@" + epoch, "+%Y-%m-%d %H:%M"}, top.string());
  const std::string when = stamp.output.substr(0, stamp.output.find('\n'));
  const Subprocess::Outcome listing = Subprocess::run(
      {"/usr/bin/dpkg-deb", "--contents", deb().string()}, top.string(), {{"TZ", "UTC"}});
  ASSERT_EQ(listing.exitCode, 0) << listing.errors;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_THAT(line, HasSubstr(" " + when + " "));
  }

  // Neither as bytes nor as the toolkit's 16-bit texts, in the program or its modules.
  const auto wide = [](const std::string& text) {
    std::string out;
    for (const char c : text) out += std::string{c, '\0'};
    return out;
  };
  const fs::path root = unpacked();
  for (const char* file : {"usr/bin/runkanvo", "usr/lib/kanvo/plugins/kanvo-svg.so",
                           "usr/lib/kanvo/plugins/kanvo-python.so"}) {
    SCOPED_TRACE(file);
    const std::string bytes = readFile(root / file);
    ASSERT_FALSE(bytes.empty());
    for (const std::string& folder :
         {std::string(KANVO_SOURCE_DIR), std::string(KANVO_BUILD_DIR)}) {
      EXPECT_EQ(bytes.find(folder), std::string::npos) << folder;
      EXPECT_EQ(bytes.find(wide(folder)), std::string::npos) << folder;
    }
  }
}
