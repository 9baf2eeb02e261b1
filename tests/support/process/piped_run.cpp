/*
 * Runs a program to its end while feeding its input and collecting both outputs from a single poll
 * loop. runPiped() makes three pipes, hands one end of each to spawnChild() and serves the others
 * until all are closed or the deadline passes. After that it polls for the exit under the same
 * deadline. A descriptor of -1 marks a closed end throughout.
 */
#include "support/process/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace e2e {
namespace {

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
};

Pipe makePipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) < 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  return {ends[0], ends[1]};
}

// Resetting to -1 makes a second call harmless and lets poll() skip the entry.
void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A program that stops reading early would make our next write raise SIGPIPE
// in the test runner; while this object lives the signal is blocked, and one
// that became pending is taken away before it is unblocked.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeBlocked() {
    // A zero timeout makes sigtimedwait() return at once when nothing is pending.
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipe_;
  sigset_t previous_;
};

// Reads what is there; false once the writer has closed its end.
bool readInto(int fd, std::string& out) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    out.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

PipedResult runPiped(const LaunchSpec& launch, std::string_view input, Duration timeout) {
  const SigpipeBlocked guard;
  Pipe in = makePipe();
  Pipe out = makePipe();
  Pipe err = makePipe();
  pid_t pid = -1;
  try {
    pid = spawnChild(launch, ChildStreams{in.readEnd, out.writeEnd, err.writeEnd, false});
  } catch (...) {
    // Pipe has no destructor, so all six ends are closed by hand here.
    for (int* fd : {&in.readEnd, &in.writeEnd, &out.readEnd, &out.writeEnd, &err.readEnd, &err.writeEnd}) {
      closeIfOpen(*fd);
    }
    throw;
  }
  // The child has its own copies. Were the write ends kept open here, reading the outputs would
  // never reach end of file.
  closeIfOpen(in.readEnd);
  closeIfOpen(out.writeEnd);
  closeIfOpen(err.writeEnd);
  // A blocking write of a large input could hang while the program itself waits for its full
  // output pipe to be read.
  fcntl(in.writeEnd, F_SETFL, O_NONBLOCK);

  PipedResult result;
  const auto deadline = Clock::now() + timeout;
  while (out.readEnd >= 0 || err.readEnd >= 0 || in.writeEnd >= 0) {
    // Closing is what gives the program end of file on its input, also when there was none to
    // begin with.
    if (in.writeEnd >= 0 && input.empty()) closeIfOpen(in.writeEnd);
    pollfd fds[3] = {{out.readEnd, POLLIN, 0}, {err.readEnd, POLLIN, 0}, {in.writeEnd, POLLOUT, 0}};
    const int left = millisecondsUntil(deadline);
    if (left == 0) break;
    if (poll(fds, 3, left) < 0 && errno != EINTR) break;
    // Any event leads to a read, a hang-up included, so output still in the pipe is fetched before
    // end of file closes it.
    if (fds[0].revents != 0 && !readInto(out.readEnd, result.output)) closeIfOpen(out.readEnd);
    if (fds[1].revents != 0 && !readInto(err.readEnd, result.errorOutput)) closeIfOpen(err.readEnd);
    if (fds[2].revents != 0) {
      const ssize_t n = write(in.writeEnd, input.data(), input.size());
      if (n > 0) {
        input.remove_prefix(static_cast<std::size_t>(n));
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        closeIfOpen(in.writeEnd);  // the program no longer reads its input
      }
    }
  }
  for (int* fd : {&in.writeEnd, &out.readEnd, &err.readEnd}) closeIfOpen(*fd);

  // A program can close its streams well before it ends, so its exit is awaited separately.
  for (;;) {
    if (auto status = pollChildExit(pid)) {
      result.exit = *status;
      return result;
    }
    if (millisecondsUntil(deadline) == 0) {
      killAndReap(pid);
      result.exit = ExitStatus::timedOut();
      return result;
    }
    // With no descriptors, this is a sleep of 10 ms between checks.
    poll(nullptr, 0, 10);
  }
}

}  // namespace e2e
