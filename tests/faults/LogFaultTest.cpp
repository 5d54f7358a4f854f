// The program runs on when client_log.txt cannot be written. Root writes wherever it likes, so
// the fault is made in two ways: client_log.txt is a directory (works for every user), and the
// working directory is read-only for an ordinary user that the probe is started as (only where
// setpriv can switch to "nobody"). The same ordinary user meets a demonstration script it may
// not read.
#include "tests/faults/FaultFixture.h"
#include "tests/support/Subprocess.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace kanvo;

using ::testing::HasSubstr;

class LogFault : public FaultTest {
protected:
  /// Runs the probe as the user nobody in \p directory; false when setpriv cannot do that.
  static bool runAsNobody(const std::string& directory, const std::vector<std::string>& args,
                          Subprocess::Outcome& run);
  /// A fresh directory below the private one, holding the probe's script.
  static std::string probeDirectory(const char* name);
};

std::string LogFault::probeDirectory(const char* name) {
  const std::filesystem::path directory =
      std::filesystem::path(FaultTest::workingDirectory()) / name;
  std::filesystem::create_directories(directory);
  std::ofstream((directory / "probe.kvs").string(), std::ios::binary)
      << "Kanvo script file\na;\nb;\n";
  return directory.string();
}

TEST_F(LogFault, ALogThatIsADirectoryLeavesEverythingElseWorking) {
  const std::string directory = probeDirectory("logdir");
  std::filesystem::create_directory(std::filesystem::path(directory) / "client_log.txt");

  const Subprocess::Outcome run = Subprocess::run({KANVO_LOG_PROBE}, directory);

  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "log open: no\n"
                        "requests: a; b;\n"
                        "results: [Opened script: probe.kvs] [kept] [Saved script: saved.kvs]\n"
                        "saved file: Kanvo script file\noscar pos 3j4;\n\n"
                        "messages: 0\n");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(directory) / "client_log.txt"));
  EXPECT_EQ(run.errors, "runkanvo: cannot write client_log.txt in " + directory +
                            " (Is a directory); running on without the log\n");
}

bool LogFault::runAsNobody(const std::string& directory, const std::vector<std::string>& args,
                           Subprocess::Outcome& run) {
  if (!std::filesystem::exists("/usr/bin/setpriv")) return false;
  std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                   "--clear-groups", KANVO_LOG_PROBE};
  argv.insert(argv.end(), args.begin(), args.end());
  run = Subprocess::run(argv, directory);
  return !(run.exitCode != 0 && run.errors.find("setpriv") != std::string::npos);
}

TEST_F(LogFault, AReadOnlyWorkingDirectoryForAnOrdinaryUser) {
  const std::string directory = probeDirectory("readonly");
  // The private directory above is root's own (0700); the probe, as nobody, starts inside.
  ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
  ASSERT_EQ(chmod((directory + "/probe.kvs").c_str(), 0444), 0);

  Subprocess::Outcome run;
  if (!runAsNobody(directory, {}, run))
    GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;

  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // No log, no saved file; the script is still read, its requests sent and its line added,
  // and the user is told that the save failed.
  EXPECT_EQ(run.output, "log open: no\n"
                        "requests: a; b;\n"
                        "results: [Opened script: probe.kvs] [kept]\n"
                        "saved file: (none)\n"
                        "messages: 1\n"
                        "The script could not be saved to 'saved.kvs': Permission denied; no file "
                        "was made\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(directory) / "client_log.txt"));
  EXPECT_EQ(run.errors, "runkanvo: cannot write client_log.txt in " + directory +
                            " (Permission denied); running on without the log\n");
  chmod(directory.c_str(), 0755);
}

TEST_F(LogFault, AScriptTheUserMayNotReadIsRefused) {
  const std::string directory = probeDirectory("locked");
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  ASSERT_EQ(chmod((directory + "/probe.kvs").c_str(), 0), 0);

  Subprocess::Outcome run;
  if (!runAsNobody(directory, {"probe.kvs"}, run))
    GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;

  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "log open: yes\n"
                        "requests:\n"
                        "results: [kept] [Saved script: saved.kvs]\n"
                        "saved file: Kanvo script file\noscar pos 3j4;\n\n"
                        "messages: 1\n"
                        "File 'probe.kvs' is not a Kanvo input file\n");
}
