#pragma once

#include "client/KVIfc.h"
#include "tests/support/ScratchDirectory.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kanvo {

// The program's own pieces in one process, as start-up joins them: the reference engine, the
// five demonstration applications registered by their static objects, and the Client Manager
// opened by the manager hook. The canvas window itself is not shown; canvas input goes to the
// engine the way the canvas hands it on. Each test runs in a folder with the demonstration data.
class ProgramTest : public ::testing::Test {
protected:
  using Lines = std::vector<std::string>;

  void SetUp() override;
  void TearDown() override;

  /// Lets the loop run what the engine posted: batches of requests and hook calls.
  void settle() const;
  /// A person chooses entry \p index of the application box; the loop settles.
  void chooseApplication(int index);
  /// Canvas input, as the canvas hands it to the engine; the loop settles.
  void canvasInput(const std::vector<std::string>& responses);
  /// The lines of list \p listId and the edit text as UTF-8, so that failures read plainly.
  Lines lines(int listId) const;
  std::string editText() const;
  static Lines utf8(const QStringList& texts);
  /// The row of \p line in \p lines, -1 when it is not there.
  static int rowOf(const Lines& lines, const std::string& line);

  std::optional<ScratchDirectory> scratch;
  KVIfc* engine = nullptr;
  QWidget* dialog = nullptr;
};

/// The entry of myApp in the application box.
constexpr int myAppEntry = 1;

} // namespace kanvo
