/*
 * Forks a child that execs the program with its output going to two files, while the parent polls
 * for its exit and kills it when the guard runs out. The parent reads the files only once the
 * child is gone. With pipes, a child that filled one would block until the guard ended it.
 */
#include "tests/support/Subprocess.h"

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kanvo {

namespace {

[[noreturn]] void becomeChild(const std::vector<std::string>& argv, const std::string& directory,
                              const std::map<std::string, std::string>& environment,
                              const std::string& out, const std::string& err) {
  const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int nullFd = open("/dev/null", O_RDONLY);
  // _exit skips the exit handlers and unflushed buffers copied from the parent; 126 reports a
  // failed set-up, 127 below a failed execv.
  if (outFd < 0 || errFd < 0 || nullFd < 0 || chdir(directory.c_str()) != 0) _exit(126);
  dup2(nullFd, 0);
  dup2(outFd, 1);
  dup2(errFd, 2);
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // No PATH search happens here, and a relative argv[0] is resolved after the chdir, so against
  // directory.
  execv(args[0], args.data());
  _exit(127);
}

} // namespace

Subprocess::Outcome Subprocess::run(const std::vector<std::string>& argv,
                                    const std::string& directory,
                                    const std::map<std::string, std::string>& environment,
                                    int guardSeconds) {
  Outcome outcome;
  // The child's two streams go to files of the parent's own, removed with the directory.
  const ScratchDirectory streams("subprocess");
  const std::string out = (streams.path() / "out").string();
  const std::string err = (streams.path() / "err").string();
  const pid_t child = fork();
  if (child == 0) becomeChild(argv, directory, environment, out, err);
  int status = 0;
  for (int waited = 0; child > 0; ++waited) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    // Each turn sleeps a tenth of a second, so a guard of 120 allows 1200 sleeps, about two
    // minutes.
    if (waited >= guardSeconds * 10) {
      kill(child, SIGKILL);
      // Reaps the child; if it exited just before the kill, status holds its normal exit although
      // killed is true.
      waitpid(child, &status, 0);
      outcome.killed = true;
      break;
    }
    usleep(100000);
  }
  if (child > 0 && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (child > 0 && WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.output = readFile(out);
  outcome.errors = readFile(err);
  return outcome;
}

} // namespace kanvo
