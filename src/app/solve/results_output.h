// Standard output of mesh3-solve: each piece written whole at once, so that
// the results of the files solved so far are out even when a later one takes
// long, and a failed write (a full disk, a closed output) is noticed at once.
#pragma once

#include <string>
#include <string_view>

class ResultsOutput {
 public:
  explicit ResultsOutput(int fd) : fd_(fd) {}

  // False once a write has failed; nothing more is written then.
  bool write(std::string_view text);
  bool failed() const { return error_ != 0; }
  // "mesh3-solve: write error: REASON" and a line end.
  std::string failureMessage() const;

 private:
  int fd_;
  int error_ = 0;  // errno of the failed write
};
