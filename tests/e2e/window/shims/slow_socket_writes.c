/* Preloaded into the program under test: each write to a socket waits
 * 50 ms first, as a thread of a loaded machine may between finding the
 * socket ready and writing to it. A server that hangs up right after it
 * takes a connection has then always hung up before the program's first
 * write, every run, not one run in sixty. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>

typedef ssize_t (*WriteVector)(int, const struct iovec*, int);
typedef ssize_t (*SendMessage)(int, const struct msghdr*, int);

static void waitIfSocket(int descriptor) {
  struct stat status;
  if (fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode)) {
    const struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
}

ssize_t writev(int descriptor, const struct iovec* vector, int count) {
  waitIfSocket(descriptor);
  return ((WriteVector)dlsym(RTLD_NEXT, "writev"))(descriptor, vector, count);
}

ssize_t sendmsg(int descriptor, const struct msghdr* message, int flags) {
  waitIfSocket(descriptor);
  return ((SendMessage)dlsym(RTLD_NEXT, "sendmsg"))(descriptor, message, flags);
}
