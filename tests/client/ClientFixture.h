#pragma once

#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "platform/recorder/Recorder.h"
#include "tests/support/FileText.h"
#include "tests/support/ListTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace kanvo {

/// The bytes of a literal, NUL bytes included (without the literal's own closing NUL).
template <std::size_t N> std::string bytesOf(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

// ClientTest gives every test the state of a freshly started client, whatever ran before it:
// an administrator holding the registered applications (made again if a test shut it down), a
// new recording engine attached to it, no current application, no dialog, no tracing, empty
// queue logs, an emptied client_log.txt and a clean recorder. The whole binary runs in a
// private working directory (removed at the end), so parallel test processes never share a log.
class ClientTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// The bytes of client_log.txt so far (the stream is flushed first).
  static std::string logText();
  /// The index of the registered application named \p name, -1 when there is none.
  static int indexOf(const char* name);
  /// The registered application named \p name, null when there is none.
  static Appl* applNamed(const char* name);
  /// Makes \p name current, then forgets the calls, the log and the trail this caused.
  void selectFresh(const char* name);
  /// Empties client_log.txt.
  static void truncateLog();

  KVIfc* engine = nullptr;
};

} // namespace kanvo
