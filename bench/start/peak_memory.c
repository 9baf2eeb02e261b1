/* mesh3_peak_memory PROGRAM: runs PROGRAM (its standard input and output are
   this one's, its standard error goes nowhere) and writes its peak memory in
   KiB, as the kernel reports it, to standard error.

   That figure counts what the process held before it became the program
   (its last exec) as well: a process started by mesh3_start_bench would
   carry the benchmark's own few megabytes. Here the program is started from
   this small, statically linked process, so only its own memory counts. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    return 64;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    return 70;
  }
  fprintf(stderr, "%ld\n", usage.ru_maxrss);
  return 0;
}
