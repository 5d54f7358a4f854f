#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <string>
#include <utility>
#include <vector>

using namespace kanvo;

namespace {

// The session log as the engine fills it, pass by pass.
using SessionLogPassTest = CanvasFixture;

} // namespace

// The log keeps its lines' texts packed in large blocks: lines that fill a block exactly, cross
// from one block to the next, or are longer than a block must each read back whole, and the
// earlier ones must not be overwritten by the later ones.
TEST(SessionLogModelTest, LinesOfEverySizeReadBackWholeAfterManyMore) {
  SessionLogModel log;
  std::vector<std::string> texts;
  for (size_t size : {0u, 1u, 7u, 4000u, 65536u, 65535u, 1u, 200000u, 3u, 65537u, 30u}) {
    texts.push_back(std::string(size, static_cast<char>('a' + texts.size())));
    log.append(SessionLine::Kind::Response, texts.back());
  }
  for (int i = 0; i < 20000; ++i) texts.push_back("line " + std::to_string(i));
  for (size_t i = 11; i < texts.size(); ++i) log.append(SessionLine::Kind::Request, texts[i]);
  ASSERT_EQ(log.rowCount(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string prefix = i < 11 ? "  response: " : "  request:  ";
    ASSERT_EQ(log.textAt(static_cast<int>(i)).toStdString(), prefix + texts[i]);
  }
  log.clear();
  log.append(SessionLine::Kind::Result, "Error: after clearing");
  EXPECT_EQ(log.textAt(0).toStdString(), "  result:   Error: after clearing");
  EXPECT_TRUE(log.isError(0));
}

// A request queued inside a hook call runs after the call, so its pass is written before it
// runs; a request queued after that belongs to the next pass although both run in one batch.
TEST_F(SessionLogPassTest, TheSessionLogPutsEachRequestInThePassThatQueuedIt) {
  static bool queueInTheHook = true;
  queueInTheHook = true;
  engine->responseHook = [] {
    dispatch();
    if (std::exchange(queueInTheHook, false)) hookedEngine()->RequestQ("first wibble;");
  };
  engine->Respond();
  engine->RequestQ("second wibble;");
  settle();
  SessionLogModel& log = engine->impl->sessionLog();
  std::vector<std::string> rows;
  for (int row = 0; row < log.rowCount(); ++row) {
    const std::string text = log.textAt(row).toStdString();
    rows.push_back(text.rfind("Pass ", 0) == 0 ? "Pass" : text);
  }
  // The second request ran before its pass was written: a caret marks its wrong word.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Pass", "  request:  first wibble;", "Pass", "  request:  second wibble;",
                      "                   ^^^^^^",
                      "  result:   Error: unknown operation 'wibble' in 'first wibble'",
                      "  result:   Error: unknown operation 'wibble' in 'second wibble'"}));
}
