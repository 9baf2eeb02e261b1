// A pseudo-terminal pair for tests of the terminal platform: the test plays
// the user at the master side, the code under test owns the slave side.
#pragma once

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

class PseudoTerminal {
 public:
  PseudoTerminal() { EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() {
    closeMaster();
    close(slave_);
  }

  // The user's side goes away: the terminal hangs up.
  void closeMaster() {
    if (master_ >= 0) {
      close(master_);
      master_ = -1;
    }
  }

  int master() const { return master_; }
  int slave() const { return slave_; }

  void type(const std::string& keys) const {
    EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  termios settings() const {
    termios now{};
    EXPECT_EQ(tcgetattr(slave_, &now), 0);
    return now;
  }

  // What the slave side has to read within the time, without blocking longer.
  static std::string readAvailable(int fd, int milliseconds) {
    std::string out;
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    while (poll(&ready, 1, milliseconds) > 0 && (ready.revents & POLLIN) != 0) {
      char chunk[256];
      const ssize_t count = read(fd, chunk, sizeof chunk);
      if (count <= 0) {
        break;
      }
      out.append(chunk, static_cast<std::size_t>(count));
      milliseconds = 20;
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

inline bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}
