// kanvo_peak_memory PROGRAM [ARGUMENT...]: runs PROGRAM to its end and prints, on one line of
// the standard output, its peak resident size in kibibytes, its wall time in seconds and its
// exit status ("peak_kib=N seconds=S status=X").
//
// The kernel counts a process's peak resident size from the memory of the process it was forked
// from, and keeps it across exec: a program started straight from a benchmark driver (a Python
// interpreter holding the test data) would be charged the driver's pages. This launcher is that
// fork's parent instead, and it holds almost nothing, so what is printed is the program's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kanvo_peak_memory PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("kanvo_peak_memory: fork");
    return 2;
  }
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::perror("kanvo_peak_memory: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("kanvo_peak_memory: wait");
    return 2;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("peak_kib=%ld seconds=%.6f status=%d\n", usage.ru_maxrss, seconds, code);
  return code;
}
