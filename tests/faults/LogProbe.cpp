// A small client run, started by the fault tests in a working directory where client_log.txt
// cannot be written. It works through what a session does (select, a traced pass, open and
// save a script) on the recording engine and prints what came of each step, one line each, so
// the test can tell that the program ran on without its log. The script to open is the first
// argument ("probe.kvs" when none is given).
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/Script.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"

#include <fstream>
#include <iostream>
#include <sstream>

using namespace kanvo;

int main(int argc, char** argv) {
  const char* const script = argc > 1 ? argv[1] : "probe.kvs";
  std::cout << "log open: " << (clientLog.is_open() && clientLog.good() ? "yes" : "no") << "\n";
  ScriptedUi::setScripted(true);
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  KVIfc engine;
  theAdmin->attach(&engine);
  traceQueues = true;
  theAdmin->selectAppl(-1);
  Recorder::queueResponses({"pivot", "3j4"});
  onResponses();

  openScript(script);
  std::cout << "requests:";
  for (const std::string& request : Recorder::argsOf("RequestQ")) std::cout << " " << request;
  std::cout << "\n";
  addResult("kept");
  Recorder::setSaveText("oscar pos 3j4;\n");
  saveScript("saved.kvs");
  std::cout << "results:";
  for (List<String>::Iter at(static_cast<const List<String>&>(queueLog[2])); at.cur != nullptr;
       at.advance())
    std::cout << " [" << at.item().text() << "]";
  std::cout << "\n";
  std::ifstream saved("saved.kvs", std::ios::binary);
  std::ostringstream bytes;
  bytes << saved.rdbuf();
  std::cout << "saved file: " << (saved.is_open() ? bytes.str() : "(none)") << "\n";
  std::cout << "messages: " << ScriptedUi::messages().size() << "\n";
  for (const ShownMessage& message : ScriptedUi::messages()) std::cout << message.text << "\n";
  theAdmin->engine = nullptr;
  return 0;
}
