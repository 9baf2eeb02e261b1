// Unix sockets standing in for a display server's: one a server listens on,
// one left behind by a server that has gone (bound, never listening), and one
// whose server takes each connection and hangs up right away (20 ms on),
// without a word.
// The socket lives as long as the object; its file, if any, stays where the
// test's scratch directory removes it.
#pragma once

#include <string>
#include <thread>

namespace e2e {

class UnixSocket {
 public:
  enum class Kind { listening, abandoned, hangingUp };
  // An `address` starting with '@' is abstract: no file, the rest its name.
  UnixSocket(const std::string& address, Kind kind);
  UnixSocket(const UnixSocket&) = delete;
  UnixSocket& operator=(const UnixSocket&) = delete;
  ~UnixSocket();

  // False if the socket could not be made as asked.
  bool ready() const { return ready_; }

 private:
  int descriptor_ = -1;
  bool ready_ = false;
  std::thread hangingUp_;  // takes and closes the connections of a hanging-up server
};

}  // namespace e2e
