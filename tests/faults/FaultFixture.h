#pragma once

#include "client/KVIfc.h"
#include "core/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// FaultTest gives each test a freshly attached recording engine, scripted message boxes, empty
// queue logs and an emptied client_log.txt. The whole binary runs in a private working
// directory that is removed at the end.
class FaultTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// The bytes of client_log.txt so far (the stream is flushed first).
  static std::string logText();
  /// The entries of one queue log.
  static std::vector<std::string> entries(const List<String>& log);
  /// Writes \p bytes to the file \p path.
  static void writeFile(const std::string& path, const std::string& bytes);
  /// The bytes of the file \p path ("" when it cannot be read).
  static std::string readFile(const std::string& path);
  /// The private working directory.
  static std::string workingDirectory();

  KVIfc* engine = nullptr;
};
