// The framework's windows need the toolkit's application; one lives for the whole test run.

#include "platform/help/HelpMgr.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kanvo;

namespace {

class QtTestEnvironment : public testing::Environment {
public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc, argv);
    HelpMgr::setViewerEnabled(false);
  }
  void TearDown() override {
    delete application;
    application = nullptr;
  }

private:
  int argc = 1;
  char name[16] = "framework_tests";
  char* argv[2] = {name, nullptr};
  QApplication* application = nullptr;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace
