#pragma once

#include "manager/ModuleImage.h"
#include "manager/PythonSupport.h"

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Appl;

namespace kanvo {

// ModuleLoader brings in the client applications built outside the program. A module is a
// regular file whose name ends in ".so" or, written in Python, ".py"; loading it runs its
// static constructors (or the Python file, through PythonSupport's plugin), so its Appl and
// Sub objects register exactly as the built-in applications do and their applications
// follow those already in the list: folders in the order given, modules in file-name order
// within a folder, each file once however it is reached. A folder or module that cannot be
// read or loaded, and a module that registers no application, is named on the error stream in
// one line with the reason, and loading goes on with the next; so is an application name that
// the box already shows. A module that does not load is also told in the engine's log (the
// session log, the status bar, engine_log.txt), where a person who started the program from the
// desktop looks; those of the start, before there is an engine, once the engine is there. A module
// whose loading ends the program is named before it ends.
//
// It also reloads: a module whose file changed since it was loaded is unloaded and loaded
// again, its applications taking the places of the old ones, the current one chosen again. It
// never does so while a dispatch pass runs (a method of the module could be on the stack).
// Every version is loaded from a private copy of the file (ModuleImage), so a new build runs
// even when the dynamic loader keeps the old one, and writing over a loaded module file in
// place harms nothing; "reloaded" is said only when the new version registered applications.
// A static destructor that ends the program while a module is unloaded is named as a static
// constructor is at loading.
// Otherwise modules stay loaded until the program ends. The loader does not look for folders
// itself; start-up hands it those of the command line.
class ModuleLoader {
public:
  /// Reports go to \p errors.
  explicit ModuleLoader(std::ostream& errors);

  /// Loads every module of \p folders; returns how many applications they registered.
  int loadFolders(const std::vector<std::string>& folders);
  /// Loads the module \p file; returns how many applications it registered.
  int loadModule(const std::filesystem::path& file);
  /// Loads again every module whose file changed; returns how many were reloaded, or -1 when
  /// a dispatch pass or a reload is running and nothing was done.
  int reloadChanged();
  /// Tells the engine's log of the modules that failed before there was an engine.
  void tellEngine();
  /// The program ends, no method runs any more: the Python files end as a Python program ends
  /// (PythonPlugin::finish). The libraries stay mapped until the process ends, when their
  /// static objects end.
  void finish();

private:
  /// What identifies the contents of a file: a new file renamed over the old one, or the old
  /// one written again, differs in one of these.
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    [[nodiscard]] bool operator==(const FileIdentity& other) const;
  };
  static constexpr std::size_t unplaced = static_cast<std::size_t>(-1);
  /// A module file once tried: its applications (none while its file fails to load).
  struct Module {
    std::filesystem::path file;
    std::filesystem::path realPath;
    FileIdentity identity;
    void* handle = nullptr;
    /// The private copy the dynamic loader maps while the module is loaded.
    std::unique_ptr<ModuleImage> image;
    std::vector<Appl*> applications;
    /// Where its applications stood in the list when it last had some; unplaced before.
    std::size_t place = unplaced;
  };

  /// The module files of \p folder in name order; reports and returns none when unreadable.
  std::vector<std::filesystem::path> modulesIn(const std::filesystem::path& folder);
  /// Opens \p module's file and records the applications it registered; false when it could
  /// not be loaded (reported).
  bool open(Module& module);
  /// Opens the library \p module from a private copy; fails with the reason.
  [[nodiscard]] Failure openLibrary(Module& module);
  /// Runs the Python file \p module, the list holding \p before applications until then; fails
  /// with the reason, whatever it registered taken out again.
  [[nodiscard]] Failure openScript(Module& module, std::size_t before);
  /// True for a Python application file.
  [[nodiscard]] static bool isScript(const Module& module);
  /// Unloads \p module and loads its file again, its applications at the old places.
  void reload(Module& module);
  /// Where the applications of \p module, which never had any, go in \p all: before those of
  /// the first module loaded after it that has some, or at the end.
  [[nodiscard]] std::size_t placeAfter(const Module& module, const std::vector<Appl*>& all) const;
  /// Closes \p module's library, its static destructors guarded.
  void unload(Module& module);
  /// Says which of \p module's applications carry a name the box already shows.
  void reportTakenNames(const Module& module);
  /// Says that \p module did not load (\p what: "not loaded: " and why) on the error stream
  /// and in the engine's log, or keeps it for tellEngine while there is no engine.
  void reportFailure(const Module& module, const std::string& what);
  /// The reason a load failed, as a person can read it.
  [[nodiscard]] std::string loadFailure(const Module& module, const ModuleImage& image,
                                        const char* reason) const;
  [[nodiscard]] static bool identify(const std::filesystem::path& file, FileIdentity& identity);

  std::ostream& errors;
  PythonSupport python;
  bool reloading = false;
  std::vector<Module> modules;
  /// The real path of every module file tried, loaded or not.
  std::set<std::filesystem::path> tried;
  /// Copies of versions the dynamic loader would not unload: they stay mapped, and so named.
  std::vector<std::unique_ptr<ModuleImage>> lingering;
  /// Failures reported before there was an engine to log them.
  std::vector<std::string> untold;
};

} // namespace kanvo
