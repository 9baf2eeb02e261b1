// mesh3_paste_bench: a 1 MiB paste at mesh3's mode prompt on a
// pseudo-terminal, as a ratio against `cat` given the same paste on a
// pseudo-terminal in its usual mode (the terminal echoes each line, cat
// writes it back), all measured in this one run, in interleaved rounds. For
// a look, also cat on a raw terminal, which only copies the bytes.
//
//   mesh3_paste_bench [ROUNDS [PROGRAM]]   (5 rounds of the built mesh3
//                                          unless told)
//
// The paste: lines of 62 blanks (which the mode read skips like line ends),
// then "3" and two Enters: mode 3, the zero system's echo, the wait, and the
// solver's stop. mesh3's time runs from the first byte pasted to its end,
// cat's to the copy of the "3" line. Target: within 2x cat in the usual mode.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process/child_process.h"
#include "support/bench_processes.h"
#include "support/scratch_directory.h"

namespace {

constexpr int defaultRounds = 5;
constexpr std::size_t pasteBytes = std::size_t{1} << 20;

std::string pasteText() {
  const std::string line = std::string(62, ' ') + "\r";
  std::string paste;
  while (paste.size() + line.size() <= pasteBytes - 3) {
    paste += line;
  }
  return paste + "3\r\r";
}

// A child on a pseudo-terminal of its own; the parent holds the master end.
class PtyChild {
 public:
  PtyChild(const std::vector<std::string>& command, const std::filesystem::path& directory) {
    int slave = -1;
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    e2e::LaunchSpec launch{command.front(), {command.begin() + 1, command.end()}, directory, {"PATH=/usr/bin:/bin"}};
    pid_ = e2e::spawnChild(launch, {slave, slave, nowhere, true});
    ::close(slave);
    ::close(nowhere);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;
  ~PtyChild() {
    e2e::killAndReap(pid_);
    ::close(master_);
  }

  // Reads until the output holds `text`.
  void waitFor(const std::string& text) {
    std::string output;
    while (output.find(text) == std::string::npos) {
      if (!pump(output, {}, nullptr)) {
        throw std::runtime_error("the output ended before \"" + text + "\"");
      }
    }
  }

  // Writes `keys` while reading the output, until `done` says so or the
  // output ends; the milliseconds that took.
  template <typename Done>
  double paste(const std::string& keys, Done done) {
    const auto begin = bench::Clock::now();
    std::string output;
    std::size_t written = 0;
    while (!done(output) && pump(output, keys, &written)) {
    }
    return bench::millisecondsSince(begin);
  }

 private:
  // One wait for the terminal; false once its output has ended (the child
  // and all it started are gone).
  bool pump(std::string& output, const std::string& keys, std::size_t* written) {
    const bool writing = written != nullptr && *written < keys.size();
    pollfd ready{.fd = master_, .events = static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), .revents = 0};
    if (::poll(&ready, 1, 10000) <= 0) {
      throw std::runtime_error("the terminal went quiet");
    }
    if ((ready.revents & POLLOUT) != 0 && writing) {
      const ssize_t sent = ::write(master_, keys.data() + *written, std::min<std::size_t>(keys.size() - *written, 4096));
      if (sent > 0) {
        *written += static_cast<std::size_t>(sent);
      }
    }
    if ((ready.revents & (POLLIN | POLLHUP)) != 0) {
      char buffer[65536];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) {
        return false;
      }
      output.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
};

double mesh3Paste(const std::string& program, const std::filesystem::path& directory, const std::string& paste) {
  PtyChild child({program}, directory);
  child.waitFor("(2) ");
  return child.paste(paste, [](const std::string&) { return false; });
}

// The terminal in its usual mode echoes the "3" line and cat copies it: done
// at the second "3" line on the output.
double catPaste(const std::filesystem::path& directory, const std::string& paste) {
  PtyChild child({"/bin/sh", "-c", "printf ready && exec cat"}, directory);
  child.waitFor("ready");
  return child.paste(paste, [](const std::string& output) {
    const auto first = output.find("\n3\r\n");
    return first != std::string::npos && output.find("\n3\r\n", first + 1) != std::string::npos;
  });
}

double rawCatPaste(const std::filesystem::path& directory, const std::string& paste) {
  PtyChild child({"/bin/sh", "-c", "stty raw -echo && printf ready && exec cat"}, directory);
  child.waitFor("ready");
  return child.paste(paste, [&paste](const std::string& output) { return output.size() >= paste.size(); });
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = bench::roundsAndProgram(argc, argv, defaultRounds, MESH3_PROGRAM);
  if (!arguments) {
    return 64;
  }
  const int rounds = arguments->rounds;
  const std::string& program = arguments->program;
  ScratchDirectory directory;
  const std::string paste = pasteText();
  std::vector<double> cats, rawCats, pastes;
  for (int round = 0; round < rounds; ++round) {
    cats.push_back(catPaste(directory.path(), paste));
    rawCats.push_back(rawCatPaste(directory.path(), paste));
    pastes.push_back(mesh3Paste(program, directory.path(), paste));
  }
  const double cat = bench::median(cats);
  const double rawCat = bench::median(rawCats);
  const double mesh3 = bench::median(pastes);
  std::printf("%s echoing a 1 MiB paste at the mode prompt on a pseudo-terminal, over %d rounds (medians)\n",
              program.c_str(), rounds);
  std::printf("  %-40s %8.1f ms\n", "cat, the terminal in its usual mode", cat);
  std::printf("  %-40s %8.1f ms  %6.2fx cat\n", "cat, the terminal raw", rawCat, rawCat / cat);
  std::printf("  %-40s %8.1f ms  %6.2fx cat  %6.2fx raw cat  (target 2x cat)\n",
              "mesh3, paste to the end of the run", mesh3, mesh3 / cat, mesh3 / rawCat);
  return 0;
}
