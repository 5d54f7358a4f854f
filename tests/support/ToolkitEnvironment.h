#pragma once

#include "platform/help/HelpMgr.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kanvo {

// ToolkitEnvironment is the toolkit for a whole test program: one application object for the
// run, on the offscreen platform unless the environment names another (the real display
// test does), and the help viewer kept closed so that no window waits for a person. Every
// test program that needs the toolkit registers one, and only one (add).
class ToolkitEnvironment : public ::testing::Environment {
public:
  explicit ToolkitEnvironment(std::string programName) : name(std::move(programName)) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc, argv);
    HelpMgr::setViewerEnabled(false);
  }
  void TearDown() override {
    delete application;
    application = nullptr;
  }

  /// Registers the toolkit for the test program \p programName; the test framework owns it.
  static ::testing::Environment* add(std::string programName) {
    return ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment(std::move(programName)));
  }

private:
  std::string name;
  // The application object keeps referring to its arguments while it lives.
  int argc = 1;
  char* argv[2] = {name.data(), nullptr};
  QApplication* application = nullptr;
};

} // namespace kanvo
