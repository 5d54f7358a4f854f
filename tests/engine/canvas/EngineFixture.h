#pragma once

#include "client/KVIfc.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SvgWriterPlace.h"
#include "tests/support/ToolkitEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kanvo {

// The toolkit for the whole test program of every test that includes this.
[[maybe_unused]] inline ::testing::Environment* const engineToolkit =
    ToolkitEnvironment::add("kanvo_engine_tests");

// Runs each engine test in a fresh working folder (the engine writes engine_log.txt there).
class EngineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    scratch.emplace(ScratchDirectory::labelForCurrentTest("engine"), ScratchDirectory::Enter::yes);
    engine = new KVIfc;
  }
  void TearDown() override {
    delete engine;
    scratch.reset();
  }

  /// Every line now in the result queue.
  std::vector<std::string> results() {
    std::vector<std::string> lines;
    for (String line = engine->ResultQ(); line.length() > 0; line = engine->ResultQ())
      lines.push_back(line.text());
    return lines;
  }
  /// Every line now in the response queue.
  std::vector<std::string> responses() {
    std::vector<std::string> lines;
    for (String line = engine->ResponseQ(); line.length() > 0; line = engine->ResponseQ())
      lines.push_back(line.text());
    return lines;
  }
  /// Lets the loop run what was posted.
  static void settle() {
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  /// Writes a 2 x 2 bitmap of 24-bit pixels, all of one colour.
  static void writeBitmap(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> bytes(54 + 16, 0);
    auto put32 = [&](size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, 16);
    for (size_t row = 0; row < 2; ++row)
      for (size_t px = 0; px < 2; ++px) {
        const size_t at = 54 + row * 8 + px * 3;
        bytes[at] = b;
        bytes[at + 1] = g;
        bytes[at + 2] = r;
      }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }

  KVIfc* engine = nullptr;

private:
  std::optional<ScratchDirectory> scratch;
};

} // namespace kanvo
