#pragma once

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/FileText.h"
#include "tests/support/ToolkitEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace kanvo {

// DialogToolkit is the toolkit for a whole test program that opens the real Client Manager:
// client_log.txt opened anew in the working folder, the toolkit's one application object
// (ToolkitEnvironment) and modal windows answering from the tests' queue, so nothing waits
// for a person. What a program needs beyond that (the manager's hooks, a path to remember) runs in
// \p started once the toolkit is up. It does not choose the working folder: register a
// PrivateWorkingDirectory before it.
class DialogToolkit : public ToolkitEnvironment {
public:
  explicit DialogToolkit(std::string programName, std::function<void()> started = {})
      : ToolkitEnvironment(std::move(programName)), started(std::move(started)) {}

  void SetUp() override {
    reopenEmpty(clientLog, "client_log.txt");
    ToolkitEnvironment::SetUp();
    ScriptedUi::setScripted(true);
    if (started) started();
  }
  void TearDown() override {
    ToolkitEnvironment::TearDown();
    clientLog.close();
  }

private:
  std::function<void()> started;
};

} // namespace kanvo
