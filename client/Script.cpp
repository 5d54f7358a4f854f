#include "client/Script.h"

#include "client/ApplAdmin.h"
#include "client/AtomicFile.h"
#include "client/KVIfc.h"
#include "client/memFile.h"
#include "core/FileLookup.h"
#include "platform/framework/AfxMessageBox.h"

#include <cstring>
#include <fstream>

// The program's own helpers behind the kit's functions.
using kanvo::AfxMessageBox;
using kanvo::AtomicFile;
using kanvo::FileLookup;
using kanvo::MB_ICONSTOP;
using kanvo::MB_OK;
using kanvo::memFile;

const char* const scriptHeader = "Kanvo script file";

namespace {

// The engine of the administrator in force, or null: without one there is nowhere to send a
// script's requests and nothing to save.
KVIfc* currentEngine() { return theAdmin != nullptr ? theAdmin->engine : nullptr; }

// True when \p line begins with the header: a text of exactly the header's length is made from
// the line (a shorter line is filled up with blanks and so never matches).
bool isHeader(const char* line) {
  if (line == nullptr) return false;
  const int length = static_cast<int>(std::strlen(scriptHeader));
  return String(line, length) == scriptHeader;
}

} // namespace

void openScript(const String& path) {
  KVIfc* const engine = currentEngine();
  if (engine == nullptr) return;
  // A demonstration names its script without a folder: it is looked up where the program
  // keeps such files. The path as given is what the messages and the log show.
  memFile file(String(FileLookup::resolve(path.text()).c_str()));
  // Not consulted: a file that was not read yields no lines and so no header.
  (void)file.readAll();
  if (!isHeader(file.nextLine())) {
    const String message = String("File '%' is not a Kanvo input file").substitute(path, '%');
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    return;
  }
  clientLog << "Kanvo Script file '" << path << "' opened\n";
  addResult("Opened script: " + path.splitPath(false));
  // Straight into the engine's queue: a script's requests are not part of the request log.
  for (const char* line = file.nextLine(); line != nullptr; line = file.nextLine())
    engine->RequestQ(String(line));
}

void saveScript(const String& path) {
  KVIfc* const engine = currentEngine();
  if (engine == nullptr) return;
  // The script goes to a new file that replaces the old one only once it is wholly on the
  // disk: a save that fails half-way (a full disk) must not destroy the script it was saving
  // over, and the user must hear of it.
  AtomicFile file(path.text());
  if (file.isOpen()) {
    file.stream() << scriptHeader << '\n';
    engine->Save(file.stream());
  }
  if (!file.isOpen() || file.stream().fail() || !file.commit()) {
    const String message =
        String("The script could not be saved to '%'; the file was left as it was")
            .substitute(path, '%');
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    return;
  }
  clientLog << "Kanvo Script file '" << path << "' saved\n";
  addResult("Saved script: " + path.splitPath(false));
}
