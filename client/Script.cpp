#include "client/Script.h"

#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/memFile.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "core/FileLookup.h"
#include "core/RegularFile.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/FailureNotice.h"

#include <cstring>
#include <iostream>
#include <string>

// The program's own helpers behind the kit's functions.
using kanvo::AfxMessageBox;
using kanvo::AtomicFile;
using kanvo::Failure;
using kanvo::FailureNotice;
using kanvo::FileLookup;
using kanvo::MB_ICONSTOP;
using kanvo::MB_OK;
using kanvo::memFile;
using kanvo::RegularFile;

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

const char* const noHeader = "its first line is not the header \"Kanvo script file\"";

// Why \p file is no script that could be read; none when it is one, wholly read, with its
// header line taken. The header's characters are looked at before the rest is read: a file of
// nearly 2 GiB that is no script is not read whole to find that out.
Failure whyNotAScript(memFile& file) {
  if (file.loadState == 1) {
    if (Failure why = RegularFile::whyUnreadable(file.fileName.text())) return why;
    return Failure("it cannot be opened for reading");
  }
  const auto length = static_cast<std::streamsize>(std::strlen(scriptHeader));
  std::string start(static_cast<size_t>(length), '\0');
  file.read(start.data(), length);
  if (file.gcount() != length || start != scriptHeader) return Failure(noHeader);
  if (!file.readAll())
    return Failure(file.byteCount < 0 ? "it is too large (2 GiB or more)" : "it cannot be read");
  return isHeader(file.nextLine()) ? Failure() : Failure(noHeader);
}

} // namespace

void openScript(const String& path) {
  KVIfc* const engine = currentEngine();
  if (engine == nullptr) return;
  // A demonstration names its script without a folder: it is looked up where the program
  // keeps such files. The path as given is what the messages and the log show.
  memFile file(String(FileLookup::resolve(path.text()).c_str()));
  if (const Failure why = whyNotAScript(file)) {
    // The box says what the user must know; whoever started the program from a terminal also
    // reads why.
    std::cerr << "script '" << path.text() << "': " << why.what() << std::endl;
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
  // The script is put in place only once it is wholly written: a save that fails half-way
  // (a full disk) must not destroy the script it was saving over, and the user must hear of it.
  AtomicFile file(path.text());
  if (file.isOpen()) {
    file.stream() << scriptHeader << '\n';
    engine->Save(file.stream());
  }
  if (const Failure failed = file.commit()) {
    FailureNotice::tell("The script could not be saved to '" + std::string(path.text()) +
                        "': " + failed.what());
    return;
  }
  clientLog << "Kanvo Script file '" << path << "' saved\n";
  addResult("Saved script: " + path.splitPath(false));
}
