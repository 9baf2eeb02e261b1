#include "terminal_graphics/support/answering_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <thread>

namespace {

constexpr int settleMs = 100;

// The questions answered, each found whole (inside tmux's passthrough too,
// where its Esc comes doubled). The last two close a batch.
constexpr std::string_view kittyQuestion = "\x1b_Ga=q";
constexpr std::string_view textAreaQuestion = "\x1b[14t";
constexpr std::string_view cellQuestion = "\x1b[16t";
constexpr std::string_view sixelGeometryQuestion = "\x1b[?2;1;0S";
constexpr std::string_view statusQuestion = "\x1b[5n";
constexpr std::string_view attributesQuestion = "\x1b[c";
constexpr std::array<std::string_view, 6> questions = {kittyQuestion,         textAreaQuestion, cellQuestion,
                                                       sixelGeometryQuestion, statusQuestion,   attributesQuestion};

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 20);
      continue;
    }
    if (n < 0) throwErrno("write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void readAvailable(int& fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // nothing more for now, or the other end is gone
  }
}

}  // namespace

AnsweringTerminal::AnsweringTerminal(const AnsweringTerminalOptions& options) : options_(options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_xpixel = static_cast<unsigned short>(options.pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(options.pixelHeight);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) < 0) throwErrno("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  settingsBefore_ = e2e::TerminalSettings::of(slave_);
  int errorEnds[2];
  if (pipe2(errorEnds, O_CLOEXEC) < 0) throwErrno("pipe2");
  errorPipe_ = errorEnds[0];
  fcntl(errorPipe_, F_SETFL, fcntl(errorPipe_, F_GETFL) | O_NONBLOCK);
  child_ = e2e::spawnChild(options.launch, e2e::ChildStreams{slave_, slave_, errorEnds[1], true});
  close(errorEnds[1]);
}

AnsweringTerminal::~AnsweringTerminal() {
  if (child_ > 0 && !exit_) e2e::killAndReap(child_);
  for (int fd : {errorPipe_, slave_, master_}) {
    if (fd >= 0) close(fd);
  }
}

void AnsweringTerminal::sendKeys(std::string_view bytes) { writeAll(master_, bytes); }

void AnsweringTerminal::pump(int maxWaitMs) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
  if (poll(fds, errorPipe_ >= 0 ? 2 : 1, maxWaitMs) <= 0) return;
  if (fds[0].revents != 0) readAvailable(master_, output_);
  if (errorPipe_ >= 0 && fds[1].revents != 0) readAvailable(errorPipe_, errorOutput_);
  answerQuestions();
}

void AnsweringTerminal::answerQuestions() {
  for (;;) {
    // The earliest question not yet answered; one cut in two by a read is
    // found on the next pump.
    std::size_t first = std::string::npos;
    std::string_view question;
    for (const std::string_view q : questions) {
      const std::size_t at = output_.find(q, lookedAt_);
      if (at < first) {
        first = at;
        question = q;
      }
    }
    if (first == std::string::npos) {
      return;
    }
    lookedAt_ = first + question.size();
    answers_ += answerTo(question);
    if (question == attributesQuestion || question == statusQuestion) {
      if (question == attributesQuestion) askedAt_ = e2e::Clock::now();
      std::this_thread::sleep_for(options_.answering.answerDelay);
      writeAll(master_, answers_);
      answers_.clear();
    }
  }
}

std::string AnsweringTerminal::answerTo(std::string_view question) const {
  const TerminalAnswering& a = options_.answering;
  if (question == kittyQuestion) return a.kittyGraphics ? "\x1b_Gi=31;OK\x1b\\" : "";
  if (question == textAreaQuestion) return a.textAreaInPixels;
  if (question == cellQuestion) return a.cellSizeInPixels;
  if (question == sixelGeometryQuestion) return a.sixelGeometry;
  if (question == statusQuestion) return a.deviceAttributes.empty() ? "" : "\x1b[0n";
  return a.deviceAttributes;
}

void AnsweringTerminal::resize(int rows, int columns, int pixelWidth, int pixelHeight) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
  if (ioctl(master_, TIOCSWINSZ, &size) < 0) throwErrno("TIOCSWINSZ");
}

void AnsweringTerminal::sendSignal(int signal) {
  if (!exit_ && kill(child_, signal) < 0) throwErrno("kill");
}

bool AnsweringTerminal::waitForStop(e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(child_, &status, WUNTRACED | WNOHANG) == child_) {
      if (WIFSTOPPED(status)) return true;
      exit_ = e2e::ExitStatus::fromWaitStatus(status);
      return false;
    }
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0) return false;
    pump(std::min(left, 20));
  }
}

int AnsweringTerminal::unreadInputBytes() const {
  // In canonical mode only whole lines would count; a shell's line editor
  // reads every byte.
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) return -1;
  termios byteByByte = settings;
  byteByByte.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(slave_, TCSANOW, &byteByByte);
  int waiting = -1;
  if (ioctl(slave_, FIONREAD, &waiting) != 0) waiting = -1;
  tcsetattr(slave_, TCSANOW, &settings);
  return waiting;
}

bool AnsweringTerminal::waitForOutput(std::string_view text, e2e::Duration timeout) {
  return waitUntil([text](const std::string& output) { return output.find(text) != std::string::npos; }, timeout);
}

bool AnsweringTerminal::waitUntil(const std::function<bool(const std::string&)>& done, e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  while (!done(output_)) {
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0) return false;
    if (exit_) {
      return false;  // ended, and everything it wrote has been read
    }
    pump(std::min(left, 20));
    if ((exit_ = e2e::pollChildExit(child_))) {
      pump(settleMs);
    }
  }
  return true;
}

e2e::ExitStatus AnsweringTerminal::waitForExit(e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  while (!exit_) {
    if (auto status = e2e::pollChildExit(child_)) {
      exit_ = status;
      break;
    }
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0) return e2e::ExitStatus::timedOut();
    pump(std::min(left, 20));
  }
  const auto quietUntil = e2e::Clock::now() + std::chrono::milliseconds(settleMs);
  while (e2e::millisecondsUntil(quietUntil) > 0) pump(20);
  settingsAfter_ = e2e::TerminalSettings::of(slave_);
  return *exit_;
}
