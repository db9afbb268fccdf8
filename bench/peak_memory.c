/* Runs a program and prints the most memory it held at once (its peak resident set, in KiB).
   A process's peak counts the memory of the process it was forked or spawned from until it
   runs its program, so the benchmark, itself a hundred megabytes, starts this small program,
   and this one the program measured. Standard output goes to /dev/null; the figure goes to
   standard error, the only line there. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  fprintf(stderr, "%ld\n", usage.ru_maxrss);
  return 0;
}
