#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

namespace kanvo {

namespace fs = std::filesystem;

KitFixture::KitFixture() : scratch(ScratchDirectory::labelForCurrentTest("kit")) {
  work = top / "work";
  fs::create_directory(work);
}

KitFixture::~KitFixture() {
  if (!HasFailure()) return;
  scratch.keep();
  ADD_FAILURE() << "the run's files are kept in " << top;
}

fs::path KitFixture::writeEvents(const std::string& events) const {
  const fs::path file = work / "run.events";
  writeFile(file, events);
  return file;
}

Subprocess::Outcome KitFixture::run(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::map<std::string, std::string>& environment) const {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::map<std::string, std::string> all = {{"QT_QPA_PLATFORM", "offscreen"}};
  for (const auto& [name, value] : environment) all[name] = value;
  return Subprocess::run(argv, work.string(), all);
}

fs::path
KitFixture::moduleFolder(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& modules) const {
  const fs::path folder = top / name;
  fs::create_directories(folder);
  for (const auto& [module, file] : modules) fs::copy_file(builtModule(module), folder / file);
  return folder;
}

fs::path KitFixture::builtModule(const std::string& name) {
  return fs::path(KANVO_MODULE_DIR) / (name + ".so");
}

std::string KitFixture::clientLog() const { return readFile(work / "client_log.txt"); }

void KitFixture::expectExit(const Subprocess::Outcome& run, int status) {
  EXPECT_FALSE(run.killed) << "the program did not end";
  EXPECT_EQ(run.signal, 0) << run.errors;
  EXPECT_EQ(run.exitCode, status) << run.errors;
}

} // namespace kanvo
