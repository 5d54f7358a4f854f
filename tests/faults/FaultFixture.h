#pragma once

#include "client/KVIfc.h"
#include "tests/support/FileText.h"
#include "tests/support/ListTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace kanvo {

// FaultTest gives each test a freshly attached recording engine, scripted message boxes, empty
// queue logs and an emptied client_log.txt. The whole binary runs in a private working
// directory that is removed at the end.
class FaultTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// The bytes of client_log.txt so far (the stream is flushed first).
  static std::string logText();
  /// The private working directory.
  static std::string workingDirectory();

  KVIfc* engine = nullptr;
};

} // namespace kanvo
