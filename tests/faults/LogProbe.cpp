// A small client run, started by the fault tests in a working directory where client_log.txt
// cannot be written. It works through what a session does (select, a traced pass, open and
// save a script) on the recording engine and prints what came of each step, one line each, so
// the test can tell that the program ran on without its log. The script to open is the first
// argument ("probe.kvs" when none is given).
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/Script.h"
#include "core/ListItems.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

using namespace kanvo;

int main(int argc, char** argv) {
  const char* const script = argc > 1 ? argv[1] : "probe.kvs";
  // The log opens with its first line, so whether it could be written is known only after the
  // session: its line comes first all the same.
  std::ostringstream report;
  ScriptedUi::setScripted(true);
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  KVIfc engine;
  theAdmin->attach(&engine);
  traceQueues = true;
  theAdmin->selectAppl(-1);
  Recorder::queueResponses({"pivot", "3j4"});
  onResponses();

  openScript(script);
  report << "requests:";
  for (const std::string& request : Recorder::argsOf("RequestQ")) report << " " << request;
  report << "\n";
  addResult("kept");
  Recorder::setSaveText("oscar pos 3j4;\n");
  saveScript("saved.kvs");
  report << "results:";
  for (const String& result : ListItems(queueLog[2])) report << " [" << result.text() << "]";
  report << "\n";
  std::ifstream saved("saved.kvs", std::ios::binary);
  std::ostringstream bytes;
  bytes << saved.rdbuf();
  report << "saved file: " << (saved.is_open() ? bytes.str() : "(none)") << "\n";
  report << "messages: " << ScriptedUi::messages().size() << "\n";
  for (const ShownMessage& message : ScriptedUi::messages()) report << message.text << "\n";
  std::cout << "log open: " << (clientLog.is_open() && clientLog.good() ? "yes" : "no") << "\n"
            << report.str();
  theAdmin->engine = nullptr;
  return 0;
}
