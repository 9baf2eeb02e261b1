/* Preloaded into the program under test: the threads the program itself
 * asks for (through the C++ run-time's std::thread) cannot be created, as
 * when the process has reached its limit. The libraries' own threads still
 * can: a graphics driver refused one would wait for it for ever. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <string.h>

typedef int (*CreateThread)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

/* The main program (whose name the loader may leave empty), its window
 * module, or the C++ run-time, where std::thread starts its threads. */
static int askedForByTheProgram(void* caller) {
  Dl_info info;
  if (dladdr(caller, &info) == 0 || info.dli_fname == NULL) {
    return 0;
  }
  const char* slash = strrchr(info.dli_fname, '/');
  const char* name = slash != NULL ? slash + 1 : info.dli_fname;
  return name[0] == '\0' || strncmp(name, "mesh3", 5) == 0 || strncmp(name, "libstdc++", 9) == 0;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) {
  if (askedForByTheProgram(__builtin_return_address(0))) {
    return EAGAIN;
  }
  const CreateThread create = (CreateThread)dlsym(RTLD_NEXT, "pthread_create");
  return create(thread, attributes, start, argument);
}
