#include "manager/ApplicationModules.h"

#include "client/AdminState.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "core/Warning.h"
#include "platform/services/FolderWatch.h"
#include "platform/services/ProgramSeam.h"

#include <ostream>

namespace kanvo {

ApplicationModules::ApplicationModules(std::ostream& errors) : errors(errors), loader(errors) {}

// Defined here because FolderWatch is complete at this point, as deleting the unique_ptr's object
// requires.
ApplicationModules::~ApplicationModules() = default;

void ApplicationModules::start(const std::vector<std::string>& folders, bool watching) {
  loader.loadFolders(folders);
  ProgramSeam& commands = programSeam();
  commands.currentApplicationEntry = [] { return currentApplicationPlace() + 1; };
  // Without module folders there is nothing to reload, and the canvas offers no reload.
  if (folders.empty()) return;
  commands.reloadModules = [this] {
    if (reload()) return;
    const char* const refused = "modules are not reloaded while an application's method runs";
    Warning(errors) << refused;
    // Said where the person who asked looks, too: the canvas's log and its console.
    if (theAdmin != nullptr && theAdmin->engine != nullptr)
      theAdmin->engine->Log(String("Error: ") + refused);
  };
  if (!watching) return;
  // Libraries and Python files alike; a folder is named once if it cannot be watched.
  for (const char* suffix : {".so", ".py"})
    watches.push_back(std::make_unique<FolderWatch>(suffix, [this] { return reload(); }));
  for (const std::string& folder : folders) {
    for (const std::unique_ptr<FolderWatch>& watch : watches) {
      // One line for a folder that cannot be watched, however many watches it has.
      if (const Failure failed = watch->watch(folder)) {
        Warning(errors) << "application folder " << folder << " not watched: " << failed.what();
        break;
      }
    }
  }
}

void ApplicationModules::stop() {
  watches.clear();
  programSeam() = ProgramSeam();
  loader.finish();
}

void ApplicationModules::tellEngine() { loader.tellEngine(); }

// A negative result means the loader did nothing; zero still counts as success.
bool ApplicationModules::reload() { return loader.reloadChanged() >= 0; }

} // namespace kanvo
