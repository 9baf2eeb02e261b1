/*
 * Runs a minimal window manager in a forked child, which has the X server redirect map and
 * configure requests on the root's children to it. The constructor blocks on a pipe until the
 * child sends one byte, which it does once the redirection is in force; end of file instead means
 * that it failed to start. The child then answers events until the destructor kills it.
 */
#include "support/x_server/framing_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

void giveFrame(Display* display, Window window, long titleBarHeight) {
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // Xlib takes format 32 data as an array of long, even where long has 64 bits. A title bar of 24
  // gives {0, 0, 24, 0}.
  const long leftRightTopBottom[4] = {0, 0, titleBarHeight, 0};
  XChangeProperty(display, window, extents, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(leftRightTopBottom), 4);
}

// Runs in the child: takes the requests of the root window's clients and
// answers them, until killed.
[[noreturn]] void manage(const std::string& name, int titleBarHeight, int ready) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) {
    _exit(1);
  }
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window that went meanwhile
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
  // Waits until the server has handled the selection, so a window mapped after the ready byte is
  // sure to be redirected.
  XSync(display, False);
  const char yes = 1;
  [[maybe_unused]] const ssize_t written = write(ready, &yes, 1);
  close(ready);
  const Atom requestExtents = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapRequest) {
      // The property is set before the window is mapped, so the client can already read it when it
      // learns that it is shown.
      giveFrame(display, event.xmaprequest.window, titleBarHeight);
      XMapWindow(display, event.xmaprequest.window);
    } else if (event.type == ConfigureRequest) {
      const XConfigureRequestEvent& request = event.xconfigurerequest;
      // A redirected request has no effect until it is made again here. It is passed on unchanged,
      // and value_mask tells the server which of these fields count.
      XWindowChanges changes{request.x, request.y, request.width, request.height, request.border_width,
                             request.above, request.detail};
      XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
    } else if (event.type == ClientMessage && event.xclient.message_type == requestExtents) {
      giveFrame(display, event.xclient.window, titleBarHeight);
    }
    XFlush(display);
  }
}

}  // namespace

FramingWindowManager::FramingWindowManager(const std::string& display, int titleBarHeight) {
  int ready[2];
  if (pipe(ready) != 0) {
    throw std::runtime_error("cannot make a pipe for the window manager");
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    manage(display, titleBarHeight, ready[1]);
  }
  // With this copy closed, a child that dies early gives end of file, so the read below returns 0
  // instead of blocking.
  close(ready[1]);
  char answer = 0;
  const bool started = pid_ > 0 && read(ready[0], &answer, 1) == 1;
  close(ready[0]);
  if (!started) {
    throw std::runtime_error("the window manager did not start on " + display);
  }
}

FramingWindowManager::~FramingWindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}
