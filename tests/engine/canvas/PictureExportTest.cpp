#include "platform/engine/canvas/PictureExport.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"

#include <QImage>
#include <gmock/gmock.h>

#include <string>

using namespace kanvo;

namespace {

using PictureExportTest = CanvasFixture;

} // namespace

TEST_F(PictureExportTest, ExportWritesPngOrSvgByTheFileType) {
  engine->Query("root link ring label; ring circle 40, colour red; label text \"Kanvo\";");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 300);
  ASSERT_EQ(window.exportPicture("picture.png").what(), "");
  const QImage png("picture.png");
  ASSERT_FALSE(png.isNull());
  EXPECT_GT(pixelsLike(png, QColor(220, 0, 0)), 100);

  ASSERT_EQ(window.exportPicture("picture.SVG").what(), "");
  const std::string svg = readFile("picture.SVG");
  EXPECT_EQ(readFile("picture.SVG").substr(0, 5), "<?xml");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 400 300\""), std::string::npos);
  // Vector drawing, not a picture of pixels: the ring is a red circle around the centre, 60
  // pixels across at 1.5 pixels a unit, the label is text.
  EXPECT_NE(svg.find("stroke=\"#dc0000\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"200\" cy=\"150\" r=\"60\"/>"), std::string::npos);
  EXPECT_NE(svg.find("Kanvo"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos);

  // The picture as a script: the script file's first line, then the statements that built it.
  ASSERT_EQ(window.exportPicture("picture.KVS").what(), "");
  EXPECT_EQ(readFile("picture.KVS"), "Kanvo script file\nroot link ring label;\n"
                                     "ring circle 40, colour red;\nlabel text \"Kanvo\";\n");

  for (const std::string bad :
       {"missing/folder/picture.svg", "missing/folder/picture.png", "missing/folder/picture.kvs"}) {
    SCOPED_TRACE(bad);
    const Failure failed = window.exportPicture(QString::fromStdString(bad));
    EXPECT_TRUE(failed);
    EXPECT_EQ(failed.what(), "cannot export the picture to '" + bad +
                                 "': No such file or directory; no file was made");
  }
}

// The file's extension, in any case, chooses the form: each bitmap form Qt's image writer knows
// holds its own kind of data, SVG is drawn, and a name that names no form writes nothing.
TEST_F(PictureExportTest, ExportWritesTheFormItsExtensionNamesOrNothing) {
  engine->Query("root link ring; ring circle 40, colour red;");
  CanvasWindow window(*engine->impl);
  window.view().resize(200, 150);
  struct Case {
    const char* name;
    std::string start; ///< the first bytes of the file, or empty when it must not be made
    const char* failure;
  } cases[] = {
      {"picture.PNG", "\x89PNG", ""},
      {"picture.jpg", "\xff\xd8\xff", ""},
      {"picture.JPEG", "\xff\xd8\xff", ""},
      {"picture.bmp", "BM", ""},
      {"picture.Svg", "<?xml", ""},
      {"picture.xyz", "", "'.xyz' is no picture form it can write"},
      {"picture", "", "the name has no extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Failure failed = window.exportPicture(c.name);
    if (c.start.empty()) {
      // A refusal names the forms that would have worked.
      EXPECT_THAT(failed.what(),
                  ::testing::StartsWith(std::string("cannot export the picture to '") + c.name +
                                        "': " + c.failure + "; it writes ."));
      for (const char* form : {".bmp", ".jpg", ".kvs", ".png", ".svg"})
        EXPECT_THAT(failed.what(), ::testing::HasSubstr(form));
      EXPECT_FALSE(std::filesystem::exists(c.name));
      continue;
    }
    ASSERT_EQ(failed.what(), "");
    EXPECT_EQ(readFile(c.name).substr(0, c.start.size()), c.start);
    if (c.start != "<?xml") {
      EXPECT_FALSE(QImage(c.name).isNull());
    }
  }
}

// A disk that fills up while the picture or the log is written leaves the old file whole and
// says so; each is written whole once there is room.
TEST_F(PictureExportTest, AFullDiskLeavesTheOldExportAndTheOldSavedLogWhole) {
  engine->Query("root link ring; ring circle 40, colour red;");
  engine->impl->log("a line for the session log");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 300);
  writeFile("old.png", "an old picture");
  writeFile("old.svg", "an old drawing");
  writeFile("old.txt", "an old log");
  // Enough lines that the saved log is far larger than the room left.
  const std::string log(8192, 'x');
  for (int i = 0; i < 200; ++i) engine->impl->log(log);
  const std::string kept = "File too large; the file was left as it was";
  {
    // Less room than the smallest of the three files takes.
    const FullDisk full(256);
    ASSERT_TRUE(full.active());
    EXPECT_EQ(window.exportPicture("old.png").what(),
              "cannot export the picture to 'old.png': " + kept);
    EXPECT_EQ(window.exportPicture("old.svg").what(),
              "cannot export the picture to 'old.svg': " + kept);
    EXPECT_EQ(window.sessionLog().saveTo("old.txt").what(),
              "The session log could not be saved to 'old.txt': " + kept);
  }
  EXPECT_EQ(readFile("old.png"), "an old picture");
  EXPECT_EQ(readFile("old.svg"), "an old drawing");
  EXPECT_EQ(readFile("old.txt"), "an old log");
  ASSERT_EQ(window.exportPicture("old.png").what(), "");
  EXPECT_FALSE(QImage("old.png").isNull());
  ASSERT_EQ(window.sessionLog().saveTo("old.txt").what(), "");
  EXPECT_NE(readFile("old.txt").find(log), std::string::npos);
}
