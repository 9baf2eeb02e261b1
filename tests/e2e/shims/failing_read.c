/* Preloaded into the program under test: reading a file named Coef.txt
 * fails with EIO at the byte offset MESH3_READ_FAULT_AT, as a disk with a
 * bad block there would. A read that reaches the offset gets the bytes
 * before it; the next one fails. Other files read as they are. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef ssize_t (*ReadFunction)(int, void*, size_t);

static int isCoefficientFile(int fd) {
  char link[64];
  char target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) {
    return 0;
  }
  target[length] = '\0';
  const char* slash = strrchr(target, '/');
  return strcmp(slash != NULL ? slash + 1 : target, "Coef.txt") == 0;
}

ssize_t read(int fd, void* buffer, size_t count) {
  const ReadFunction next = (ReadFunction)dlsym(RTLD_NEXT, "read");
  const char* faultAt = getenv("MESH3_READ_FAULT_AT");
  if (faultAt != NULL && isCoefficientFile(fd)) {
    const off_t fault = (off_t)strtoll(faultAt, NULL, 10);
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position >= fault) {
      errno = EIO;
      return -1;
    }
    if ((off_t)count > fault - position) {
      count = (size_t)(fault - position);
    }
  }
  return next(fd, buffer, count);
}
