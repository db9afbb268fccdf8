/* The floor of --judge: the same program run on the same inputs with the same parallelism by a
 * plain loop of fork, exec and wait, its output read and dropped, nothing checked.
 * Usage: judge_floor JOBS PROGRAM INPUT... */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

static void RunOne(const char* program, const char* input) {
  int out[2];
  if (pipe(out) != 0) exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input, O_RDONLY);
    dup2(in, 0);
    dup2(out[1], 1);
    close(out[0]);
    execl(program, program, (char*)0);
    _exit(127);
  }
  close(out[1]);
  char buffer[65536];
  while (read(out[0], buffer, sizeof buffer) > 0) {
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int jobs = atoi(argv[1]);
  const char* program = argv[2];
  const int inputs = argc - 3;
  for (int worker = 0; worker < jobs; ++worker) {
    if (fork() == 0) {
      for (int i = worker; i < inputs; i += jobs)
        RunOne(program, argv[3 + i]);
      _exit(0);
    }
  }
  int status = 0;
  while (wait(&status) > 0) {
  }
  return 0;
}
