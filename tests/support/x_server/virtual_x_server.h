// A virtual X server (Xvfb) of a test's own, on a display number the server
// picks itself among the free ones, so tests can run side by side.
#pragma once

#include <sys/types.h>

#include <string>

class VirtualXServer {
 public:
  // True if the Xvfb program was found when the build was configured.
  static bool installed();

  // What the server does when its last client goes: stays as it is (as a
  // desktop's server, whose session keeps clients of its own), or ends (as
  // a server started for one program does, and as any server with no
  // other client resets, dropping what it had).
  enum class AtLastClient { staysUp, ends };

  // Starts `Xvfb -screen 0 WIDTHxHEIGHTx24 -nolisten tcp` with -noreset or
  // -terminate; throws if it does not come up.
  VirtualXServer(int width, int height, AtLastClient atLastClient = AtLastClient::staysUp);
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;
  ~VirtualXServer();

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  // Ends the server now, as a display server going away would.
  void kill();
  // False once the server has ended (by itself, or killed).
  bool running();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Sets DISPLAY (and clears WAYLAND_DISPLAY) for the scope, then restores both.
class DisplayVariable {
 public:
  explicit DisplayVariable(const char* display);
  DisplayVariable(const DisplayVariable&) = delete;
  DisplayVariable& operator=(const DisplayVariable&) = delete;
  ~DisplayVariable();

 private:
  std::string savedDisplay_, savedWayland_;
  bool hadDisplay_, hadWayland_;
};
