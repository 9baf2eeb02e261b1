// Unix sockets standing in for a display server's: one a server listens on,
// and one left behind by a server that has gone (bound, never listening).
// The socket lives as long as the object; its file, if any, stays where the
// test's scratch directory removes it.
#pragma once

#include <string>

namespace e2e {

class UnixSocket {
 public:
  enum class Kind { listening, abandoned };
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
};

}  // namespace e2e
