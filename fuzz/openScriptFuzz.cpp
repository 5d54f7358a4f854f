// Fuzzes openScript on arbitrary file contents through the recording engine. A file whose
// first line starts with the header sends exactly its further complete lines as requests (up
// to the first NUL) and adds one result line; anything else shows one message box and sends
// nothing.
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/Script.h"
#include "core/ListItems.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"

#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace kanvo;

namespace {

KVIfc* engine = nullptr;
long runs = 0;

std::vector<std::string> resultLog() {
  std::vector<std::string> lines;
  for (const String& line : ListItems(queueLog[2])) lines.emplace_back(line.text());
  return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A directory of its own for the script and client_log.txt.
  const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                          ("kanvo_fuzz_openscript." + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  std::filesystem::current_path(directory);
  clientLog.close();
  clientLog.open("client_log.txt", std::ios::out | std::ios::trunc);
  ScriptedUi::setScripted(true);
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  engine = new KVIfc;
  theAdmin->attach(engine);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("in.kvs", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  Recorder::clearCalls();
  ScriptedUi::reset();
  queueLog[2].clear();
  // The log gains a line per opened script; keep it small over millions of runs.
  if (++runs % 10000 == 0) {
    clientLog.close();
    clientLog.open("client_log.txt", std::ios::out | std::ios::trunc);
  }

  openScript("in.kvs");

  const std::vector<std::string> lines = linesBeforeNul(bytes);
  const bool script = !lines.empty() && lines[0].compare(0, 17, "Kanvo script file") == 0;
  if (!script) {
    fuzzCheck(ScriptedUi::messages().size() == 1, "a refused file shows one message box");
    fuzzCheck(ScriptedUi::messages()[0].text == "File 'in.kvs' is not a Kanvo input file",
              "message");
    fuzzCheck(Recorder::calls().empty(), "a refused file sends nothing");
    fuzzCheck(resultLog().empty(), "a refused file adds no result");
    return 0;
  }
  fuzzCheck(ScriptedUi::messages().empty(), "a script shows no message box");
  const std::vector<std::string> requests(lines.begin() + 1, lines.end());
  fuzzCheck(Recorder::argsOf("RequestQ") == requests, "requests sent");
  fuzzCheck(Recorder::calls().size() == requests.size(), "nothing but requests");
  fuzzCheck(resultLog() == std::vector<std::string>{"Opened script: in.kvs"}, "result line");
  return 0;
}
