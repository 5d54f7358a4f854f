#include "manager/ModuleLoader.h"

#include "client/AdminState.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "core/ListItems.h"
#include "core/RegularFile.h"
#include "core/Warning.h"
#include "manager/ModuleLoadGuard.h"
#include "manager/RunKanvoDlg.h"
#include "python/PythonPlugin.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

// Names that stand for no application: the box's first entry and the canvas's title.
const struct {
  const char* name;
  const char* meaning;
} reservedNames[] = {{"none", "the box's entry for no application"},
                     {"untitled", "the title of no application"}};

// The registered applications in list order.
std::vector<Appl*> registered() {
  std::vector<Appl*> applications;
  if (theAdmin == nullptr) return applications;
  for (const Ptr<Appl>& application : ListItems(theAdmin->applications))
    applications.push_back(application.get());
  return applications;
}

// Makes \p applications the administrator's list, in this order.
void setRegistered(const std::vector<Appl*>& applications) {
  theAdmin->applications.clear();
  for (Appl* application : applications) theAdmin->applications.append(Ptr<Appl>(application));
}

// The machine an ELF file is built for, when the file begins like one of this program's class.
std::optional<std::uint16_t> elfMachine(const fs::path& file) {
  std::array<unsigned char, EI_NIDENT + 4> header{};
  std::ifstream stream(file, std::ios::binary);
  if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (header[EI_MAG0] != ELFMAG0 || header[EI_MAG1] != ELFMAG1 || header[EI_MAG2] != ELFMAG2 ||
      header[EI_MAG3] != ELFMAG3)
    return std::nullopt;
  // e_machine follows the identification and the two bytes of e_type.
  const unsigned first = header[EI_NIDENT + 2], second = header[EI_NIDENT + 3];
  return static_cast<std::uint16_t>(header[EI_DATA] == ELFDATA2MSB ? first << 8 | second
                                                                   : second << 8 | first);
}

std::string machineName(std::uint16_t machine) {
  static const struct {
    std::uint16_t number;
    const char* name;
  } names[] = {{EM_386, "x86 (32-bit)"}, {EM_X86_64, "x86-64"},     {EM_ARM, "ARM (32-bit)"},
               {EM_AARCH64, "AArch64"},  {EM_RISCV, "RISC-V"},      {EM_PPC, "PowerPC"},
               {EM_PPC64, "PowerPC 64"}, {EM_S390, "IBM Z (s390)"}, {EM_MIPS, "MIPS"},
               {EM_SPARCV9, "SPARC V9"}, {EM_IA_64, "IA-64"}};
  for (const auto& known : names)
    if (known.number == machine) return known.name;
  return "machine number " + std::to_string(machine);
}

// "undefined symbol: _Z3fooRK6String" with the symbol as the source names it.
std::string demangledSymbols(std::string reason) {
  const std::string marker = "undefined symbol: ";
  const std::size_t at = reason.find(marker);
  if (at == std::string::npos) return reason;
  const std::size_t start = at + marker.size();
  const std::size_t end = reason.find_first_of(", ", start);
  const std::string symbol = reason.substr(start, end == std::string::npos ? end : end - start);
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
  if (status != 0 || readable == nullptr) return reason;
  return reason.replace(start, symbol.size(), readable.get());
}

} // namespace

bool ModuleLoader::FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ModuleLoader::ModuleLoader(std::ostream& errors) : errors(errors) {}

int ModuleLoader::loadFolders(const std::vector<std::string>& folders) {
  int added = 0;
  for (const std::string& folder : folders) {
    for (const fs::path& file : modulesIn(folder)) added += loadModule(file);
  }
  return added;
}

std::vector<fs::path> ModuleLoader::modulesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    Warning(errors) << "application folder " << folder.string() << " not read: " << error.message();
    return found;
  }
  for (const fs::directory_entry& entry : entries) {
    const fs::path extension = entry.path().extension();
    if (extension == ".so" || extension == ".py") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

int ModuleLoader::loadModule(const fs::path& file) {
  std::error_code error;
  fs::path realPath = fs::canonical(file, error);
  if (error) realPath = file;
  // The same file reached twice (a folder given twice, a link beside its target) is one module,
  // and is told of once.
  if (!tried.insert(realPath).second) return 0;
  Module module{file, realPath, {}, nullptr, nullptr, {}};
  const bool opened = open(module);
  const int added = static_cast<int>(module.applications.size());
  // A file that is there but does not load yet is kept, so that a reload tries it again.
  if (opened || identify(module.realPath, module.identity)) modules.push_back(std::move(module));
  return added;
}

bool ModuleLoader::open(Module& module) {
  (void)identify(module.realPath, module.identity);
  std::error_code error;
  // Opening a named pipe or a device would wait for a writer, or read without end; a file
  // that is not there is left to the loader, which says so.
  if (fs::exists(module.realPath, error) && !RegularFile::is(module.realPath.string())) {
    reportFailure(module, "not loaded: not a regular file");
    return false;
  }
  const std::size_t before = registered().size();
  // Method objects of a module join an application of that module only, never the last
  // application registered before it.
  applBeingRegistered = nullptr;
  const Failure failed = isScript(module) ? openScript(module, before) : openLibrary(module);
  applBeingRegistered = nullptr;
  if (failed) {
    reportFailure(module, "not loaded: " + failed.what());
    return false;
  }
  const std::vector<Appl*> now = registered();
  module.applications.assign(now.begin() + static_cast<std::ptrdiff_t>(before), now.end());
  if (module.applications.empty()) reportFailure(module, "registers no application");
  reportTakenNames(module);
  return true;
}

Failure ModuleLoader::openLibrary(Module& module) {
  std::unique_ptr<ModuleImage> image;
  if (Failure failed = ModuleImage::copy(module.realPath, image)) return failed;
  void* handle = nullptr;
  {
    const ModuleLoadGuard guard(module.file.string());
    // Every symbol is bound now, so a module missing one of the program's is refused here
    // instead of failing in the middle of a dispatch pass.
    handle = dlopen(image->loaderPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (handle == nullptr) return Failure(loadFailure(module, *image, dlerror()));
  module.image = std::move(image);
  module.handle = handle;
  return {};
}

Failure ModuleLoader::openScript(Module& module, std::size_t before) {
  PythonPlugin* plugin = nullptr;
  if (Failure missing = python.plugin(plugin)) return missing;
  Failure raised;
  {
    const ModuleLoadGuard guard(module.file.string());
    raised = plugin->load(module.file.string());
  }
  if (!raised) return {};
  // A file that raised is not loaded at all: what it registered before goes with it.
  std::vector<Appl*> all = registered();
  all.resize(std::min(before, all.size()));
  setRegistered(all);
  plugin->unload(module.file.string());
  return raised;
}

bool ModuleLoader::isScript(const Module& module) { return module.file.extension() == ".py"; }

void ModuleLoader::reportFailure(const Module& module, const std::string& what) {
  const std::string text = "application module " + module.file.string() + " " + what;
  Warning(errors) << text;
  // A program started from the desktop has no error stream anyone reads; the engine's log is
  // where its windows show what happened.
  if (theAdmin == nullptr || theAdmin->engine == nullptr) {
    untold.push_back(text);
    return;
  }
  theAdmin->engine->Log(text.c_str());
}

void ModuleLoader::tellEngine() {
  if (theAdmin == nullptr || theAdmin->engine == nullptr) return;
  for (const std::string& text : std::exchange(untold, {})) theAdmin->engine->Log(text.c_str());
}

void ModuleLoader::finish() {
  if (PythonPlugin* plugin = python.ifOpened()) plugin->finish();
}

void ModuleLoader::reportTakenNames(const Module& module) {
  const std::vector<Appl*> all = registered();
  for (Appl* application : module.applications) {
    const auto place = std::find(all.begin(), all.end(), application) - all.begin();
    std::string takenBy;
    for (const auto& reserved : reservedNames)
      if (application->name == reserved.name) takenBy = reserved.meaning;
    for (auto other = all.begin(); takenBy.empty() && other != all.begin() + place; ++other)
      if ((*other)->name == application->name)
        takenBy = "entry " + std::to_string(other - all.begin() + 1) + " of the application box";
    if (takenBy.empty()) continue;
    Warning(errors) << "application module " << module.file.string() << ": the name '"
                    << application->name << "' is taken already (" << takenBy
                    << "); this one is entry " << place + 1;
  }
}

std::string ModuleLoader::loadFailure(const Module& module, const ModuleImage& image,
                                      const char* reason) const {
  std::string text = reason != nullptr ? reason : "unknown reason";
  // The loader begins its reason with the file it was given, which the line names already.
  const std::string named = image.loaderPath() + ": ";
  if (text.rfind(named, 0) == 0) text.erase(0, named.size());
  static const std::optional<std::uint16_t> ownMachine = elfMachine("/proc/self/exe");
  const std::optional<std::uint16_t> machine = elfMachine(module.realPath);
  if (machine && ownMachine && *machine != *ownMachine)
    return "it is built for another architecture (" + machineName(*machine) +
           ") than this program (" + machineName(*ownMachine) + ")";
  return demangledSymbols(text);
}

bool ModuleLoader::identify(const fs::path& file, FileIdentity& identity) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  identity = {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  return true;
}

int ModuleLoader::reloadChanged() {
  // A Python file that loads for long lets the loop turn (the interrupt from the canvas): a
  // watched folder's change then waits for the reload that runs.
  if (dispatchRunning() || reloading) return -1;
  if (theAdmin == nullptr) return 0;
  reloading = true;
  const struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reloading};
  Appl* const current = theAdmin != nullptr ? theAdmin->currentAppl : nullptr;
  std::optional<std::pair<const Module*, std::size_t>> currentIn;
  int reloaded = 0;
  for (Module& module : modules) {
    FileIdentity now;
    if (!identify(module.realPath, now) || now == module.identity) continue;
    const auto at = std::find(module.applications.begin(), module.applications.end(), current);
    if (current != nullptr && at != module.applications.end())
      currentIn.emplace(&module, static_cast<std::size_t>(at - module.applications.begin()));
    reload(module);
    ++reloaded;
  }
  if (theAdmin->dialog != nullptr) theAdmin->dialog->showApplications();
  if (reloaded == 0 && theAdmin->engine != nullptr)
    theAdmin->engine->Log("No application module changed");
  if (!currentIn || theAdmin == nullptr) return reloaded;
  // The current application's module came back: the application in its place is chosen
  // again, so that its init runs with the new code.
  const auto& [module, index] = *currentIn;
  if (index >= module->applications.size()) {
    theAdmin->selectAppl(-1);
    return reloaded;
  }
  const std::vector<Appl*> all = registered();
  theAdmin->selectAppl(static_cast<int>(
      std::find(all.begin(), all.end(), module->applications[index]) - all.begin()));
  return reloaded;
}

void ModuleLoader::reload(Module& module) {
  std::vector<Appl*> all = registered();
  const auto first = std::find_first_of(all.begin(), all.end(), module.applications.begin(),
                                        module.applications.end());
  // A module whose last version did not load keeps the place its applications had; one that
  // never loaded goes where its file's order puts it, before the modules that follow it.
  if (first != all.end()) module.place = static_cast<std::size_t>(first - all.begin());
  const std::size_t place = module.place != unplaced ? module.place : placeAfter(module, all);
  std::erase_if(all, [&module](Appl* application) {
    return std::find(module.applications.begin(), module.applications.end(), application) !=
           module.applications.end();
  });
  // Nothing may point into the module once it is gone.
  if (std::find(module.applications.begin(), module.applications.end(), theAdmin->currentAppl) !=
      module.applications.end())
    theAdmin->currentAppl = nullptr;
  setRegistered(all);
  module.applications.clear();
  unload(module);
  if (!open(module)) return;
  // The new applications were appended; they go where the old ones stood.
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(std::min(place, all.size())),
             module.applications.begin(), module.applications.end());
  setRegistered(all);
  // A version that registered nothing has already been told of; it did not come back.
  if (theAdmin->engine != nullptr && !module.applications.empty())
    theAdmin->engine->Log(
        ("Application module " + module.file.filename().string() + " reloaded").c_str());
}

std::size_t ModuleLoader::placeAfter(const Module& module, const std::vector<Appl*>& all) const {
  const auto self = std::find_if(modules.begin(), modules.end(),
                                 [&module](const Module& other) { return &other == &module; });
  for (auto later = self; later != modules.end(); ++later) {
    const auto first = std::find_first_of(all.begin(), all.end(), later->applications.begin(),
                                          later->applications.end());
    if (first != all.end()) return static_cast<std::size_t>(first - all.begin());
  }
  return all.size();
}

void ModuleLoader::unload(Module& module) {
  if (isScript(module)) {
    // A plugin that could not be had loaded nothing to unload.
    PythonPlugin* plugin = nullptr;
    if (!python.plugin(plugin)) {
      const ModuleLoadGuard guard(module.file.string(), ModuleLoadGuard::Stage::unloading);
      plugin->unload(module.file.string());
    }
    return;
  }
  if (module.handle == nullptr) return;
  {
    const ModuleLoadGuard guard(module.file.string(), ModuleLoadGuard::Stage::unloading);
    dlclose(module.handle);
  }
  module.handle = nullptr;
  // A library the dynamic loader keeps (a unique symbol pins it) still maps its copy; the copy
  // lives on, so that no later copy is opened by its name and taken for it.
  if (void* kept = dlopen(module.image->loaderPath().c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(kept);
    lingering.push_back(std::move(module.image));
  }
  module.image.reset();
}

} // namespace kanvo
