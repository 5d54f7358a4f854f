#include "manager/ApplicationModules.h"

#include "client/AdminState.h"
#include "core/Warning.h"
#include "platform/framework/FolderWatch.h"
#include "platform/framework/ProgramCommands.h"

#include <ostream>

namespace kanvo {

ApplicationModules::ApplicationModules(std::ostream& errors) : errors(errors), loader(errors) {}

ApplicationModules::~ApplicationModules() = default;

void ApplicationModules::start(const std::vector<std::string>& folders, bool watching) {
  loader.loadFolders(folders);
  ProgramCommands& commands = programCommands();
  commands.currentApplicationEntry = [] { return currentApplicationPlace() + 1; };
  // Without module folders there is nothing to reload, and the canvas offers no reload.
  if (folders.empty()) return;
  commands.reloadModules = [this] {
    if (!reload()) Warning(errors) << "modules are not reloaded while an application's method runs";
  };
  if (!watching) return;
  watch = std::make_unique<FolderWatch>(".so", [this] { return reload(); });
  for (const std::string& folder : folders) {
    std::string why;
    if (!watch->watch(folder, why))
      Warning(errors) << "application folder " << folder << " not watched: " << why;
  }
}

void ApplicationModules::stop() {
  watch.reset();
  programCommands() = ProgramCommands();
}

bool ApplicationModules::reload() { return loader.reloadChanged() >= 0; }

} // namespace kanvo
