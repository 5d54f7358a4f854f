#include "manager/ModuleLoader.h"

#include "client/Appl.h"
#include "client/ApplAdmin.h"

#include <dlfcn.h>

#include <algorithm>
#include <ostream>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

int registeredApplications() {
  if (theAdmin == nullptr) return 0;
  int count = 0;
  for (List<Ptr<Appl>>::Iter at(static_cast<const List<Ptr<Appl>>&>(theAdmin->applications));
       at.cur != nullptr; at.advance())
    ++count;
  return count;
}

} // namespace

ModuleLoader::ModuleLoader(std::ostream& errors) : errors(errors) {}

int ModuleLoader::loadFolders(const std::vector<std::string>& folders) {
  int added = 0;
  for (const std::string& folder : folders) {
    for (const fs::path& file : modulesIn(folder)) added += loadModule(file);
  }
  return added;
}

std::vector<fs::path> ModuleLoader::modulesIn(const fs::path& folder) {
  std::vector<fs::path> modules;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    errors << "runkanvo: application folder " << folder.string() << " not read: " << error.message()
           << std::endl;
    return modules;
  }
  for (const fs::directory_entry& entry : entries) {
    if (entry.path().extension() == ".so") modules.push_back(entry.path());
  }
  std::sort(modules.begin(), modules.end());
  return modules;
}

int ModuleLoader::loadModule(const fs::path& file) {
  const int before = registeredApplications();
  // Method objects of a module join an application of that module only, never the last
  // application registered before it.
  applBeingRegistered = nullptr;
  // Every symbol is bound now, so a module missing one of the program's is refused here
  // instead of failing in the middle of a dispatch pass.
  if (dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
    const char* reason = dlerror();
    errors << "runkanvo: application module " << file.string()
           << " not loaded: " << (reason != nullptr ? reason : "unknown reason") << std::endl;
    return 0;
  }
  applBeingRegistered = nullptr;
  const int added = registeredApplications() - before;
  if (added == 0)
    errors << "runkanvo: application module " << file.string() << " registers no application"
           << std::endl;
  return added;
}

} // namespace kanvo
