#pragma once

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/DialogSeam.h"
#include "client/KVIfc.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"
#include "tests/support/FileText.h"
#include "tests/support/ListTexts.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kanvo {

/// What one dispatch pass showed the dialog: its responses, requests and results.
struct PassLogs {
  std::vector<std::string> responses;
  std::vector<std::string> requests;
  std::vector<std::string> results;
};

// ApplicationFixture runs the demonstration applications as the program does: one recording
// engine attached to the administrator, a dialog stand-in whose refresh keeps what every pass
// saw, scripted file dialogs and message boxes, and a working directory of the test's own.
// The applications' own state is never reset here; tests that depend on it say so.
class ApplicationFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Recorder::reset();
    ScriptedUi::reset();
    ScriptedUi::setScripted(true);
    attachOnce();
    passes().clear();
    scratch.emplace(ScratchDirectory::labelForCurrentTest("apps"), ScratchDirectory::Enter::yes);
    folder = scratch->path();
  }

  void TearDown() override { scratch.reset(); }

  /// Makes the application \p name current (the dialog's way) and forgets what that recorded.
  void select(const std::string& name) {
    const auto names = applicationNames();
    int index = 0;
    while (index < static_cast<int>(names.size()) && names[index] != name) ++index;
    ASSERT_LT(index, static_cast<int>(names.size())) << name << " is not registered";
    theAdmin->selectAppl(index);
    Recorder::clearCalls();
    passes().clear();
  }

  /// One engine report: the response \p method with \p argument, then the response hook.
  void respond(const std::string& method, const std::string& argument = "") {
    if (argument.empty()) {
      Recorder::queueResponses({method});
    } else {
      Recorder::queueResponses({method, argument});
    }
    Recorder::engine()->responseHook();
  }

  /// The requests queued on the engine since the last clearCalls.
  static std::vector<std::string> requests() { return Recorder::argsOf("RequestQ"); }
  /// The requests, then forgets every recorded call.
  static std::vector<std::string> takeRequests() {
    auto taken = requests();
    Recorder::clearCalls();
    return taken;
  }

  /// Writes \p content to \p name in the test's folder and returns its full path.
  std::string writeFile(const std::string& name, const std::string& content) const {
    const auto path = folder / name;
    kanvo::writeFile(path, content);
    return path.string();
  }

  /// The names of the registered applications, in list order.
  static std::vector<std::string> applicationNames() {
    return textsOf(std::as_const(theAdmin->applications),
                   [](const Ptr<Appl>& a) { return std::string(a->name.text()); });
  }

  /// What each dispatch pass since the last select showed the dialog, in order.
  static std::vector<PassLogs>& passes() {
    static std::vector<PassLogs> seen;
    return seen;
  }

  /// The test's own working directory.
  std::filesystem::path folder;

private:
  std::optional<ScratchDirectory> scratch;

  static void refresh(CRunKanvoDlg*, const List<String> (&logs)[3]) {
    passes().push_back({textsOf(logs[0]), textsOf(logs[1]), textsOf(logs[2])});
  }

  // One engine for the whole run, as the program has; the dialog stand-in is opened through
  // the manager hook and stays open, so every pass is seen.
  static void attachOnce() {
    static bool attached = false;
    if (attached) return;
    attached = true;
    theAdmin->attach(new KVIfc);
    static char dialogToken;
    dialogSeam.construct = [](KVIfc*) { return reinterpret_cast<CRunKanvoDlg*>(&dialogToken); };
    dialogSeam.create = [](CRunKanvoDlg*) {};
    dialogSeam.refreshQueues = &refresh;
    Recorder::engine()->managerHook(true);
  }
};

// LogCapture collects what is written to clientLog while it lives.
class LogCapture {
public:
  LogCapture() : previous(static_cast<std::ostream&>(clientLog).rdbuf(captured.rdbuf())) {}
  ~LogCapture() { static_cast<std::ostream&>(clientLog).rdbuf(previous); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The captured lines that begin with \p head, in order.
  std::vector<std::string> linesStartingWith(const std::string& head) const {
    std::vector<std::string> lines;
    std::istringstream in(captured.str());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(head, 0) == 0) lines.push_back(line);
    return lines;
  }

private:
  std::ostringstream captured;
  std::streambuf* previous;
};

} // namespace kanvo
