#pragma once

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/FileText.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace kanvo {

// DialogToolkit is the toolkit for a whole test program that opens the real Client Manager:
// client_log.txt opened anew in the working folder, one application object, modal windows
// answering from the tests' queue and the help viewer kept closed, so nothing waits for a
// person. What a program needs beyond that (the manager's hooks, a path to remember) runs in
// \p started once the toolkit is up. It does not choose the working folder: register a
// PrivateWorkingDirectory before it.
class DialogToolkit : public ::testing::Environment {
public:
  explicit DialogToolkit(std::string programName, std::function<void()> started = {})
      : name(std::move(programName)), started(std::move(started)) {}

  void SetUp() override {
    reopenEmpty(clientLog, "client_log.txt");
    application = new QApplication(argc, argv);
    ScriptedUi::setScripted(true);
    HelpMgr::setViewerEnabled(false);
    if (started) started();
  }
  void TearDown() override {
    delete application;
    application = nullptr;
    clientLog.close();
  }

private:
  std::string name;
  std::function<void()> started;
  // The application object keeps referring to its arguments while it lives.
  int argc = 1;
  char* argv[2] = {name.data(), nullptr};
  QApplication* application = nullptr;
};

} // namespace kanvo
