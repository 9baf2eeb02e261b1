/*
 * Finds, captures, types into and closes other clients' windows over one Xlib connection owned by
 * the object. Errors arrive apart from the calls that cause them, so they are noted in the shared
 * flag requestFailed, which is read after a reply or an XSync. The private helpers searchBelow and
 * titleOf install no handlers themselves and rely on the trap set by findViewableWindow. Flag and
 * handlers belong to the whole process, so requests must not overlap on several threads.
 */
#include "support/x_server/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Xlib reports errors through process-wide handlers; the default ones end
// the process, and the program's own (the window display's, in the window
// tests) take any error for their own. So the handlers here are in place
// only for the length of each request made here, which checks this flag
// after a round trip; a broken connection (a test may end the server) makes
// the requests fail too.
bool requestFailed = false;

int noteError(Display*, XErrorEvent*) {
  requestFailed = true;
  return 0;
}

// When this returns, Xlib goes on to the connection's exit handler, which the constructor replaces
// with one that does nothing.
int noteBrokenConnection(Display*) {
  requestFailed = true;
  return 0;
}

// Installs the two handlers and clears the flag, then puts the previous handlers back on whichever
// path leaves the scope. A trap made inside another would wipe out a failure already noted.
class ErrorTrap {
 public:
  ErrorTrap() : previous_(XSetErrorHandler(noteError)), previousIo_(XSetIOErrorHandler(noteBrokenConnection)) {
    requestFailed = false;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  ~ErrorTrap() {
    XSetErrorHandler(previous_);
    XSetIOErrorHandler(previousIo_);
  }

 private:
  XErrorHandler previous_;
  XIOErrorHandler previousIo_;
};

// Scales the bits under the mask to 0..255. With mask F800h the shift is 11 and the maximum 31, so
// a field of 31 gives 255 and one of 16 gives 131. The mask's bits must be adjacent; a zero mask
// is turned away first because the loop would find no set bit to stop at.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1) == 0) {
    ++shift;
  }
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long maximum = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / maximum);
}

}  // namespace

XConnection::XConnection(const std::string& display) {
  connection_ = XOpenDisplay(display.c_str());
  if (connection_ == nullptr) {
    throw std::runtime_error("cannot connect to the X server " + display);
  }
  // After a broken connection Xlib would end the process all the same.
  XSetIOErrorExitHandler(connection_, [](Display*, void*) {}, nullptr);
}

// A connection whose server has gone is only closed, not shut down through
// Xlib, whose handling of a dead connection on the way out unlocks a lock it
// does not hold.
XConnection::~XConnection() {
  // A timeout of 0 only looks at the state without waiting. POLLHUP and POLLERR are reported even
  // though only POLLIN is asked for.
  pollfd state{.fd = ConnectionNumber(connection_), .events = POLLIN, .revents = 0};
  if (poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR)) != 0) {
    close(state.fd);
    return;
  }
  const ErrorTrap trap;
  XCloseDisplay(connection_);
}

std::optional<unsigned long> XConnection::findViewableWindow(const std::string& title) {
  const ErrorTrap trap;
  return searchBelow(DefaultRootWindow(connection_), title);
}

bool XConnection::destroyWindow(unsigned long window) {
  const ErrorTrap trap;
  XDestroyWindow(connection_, window);
  // XDestroyWindow has no reply and may still sit in the buffer; the round trip brings in its
  // error, if there is one, before the flag is read.
  XSync(connection_, False);
  return !requestFailed;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME if that is missing or of another type.
// The length of 1024 counts 32-bit units, so at most 4096 bytes are read.
std::string XConnection::titleOf(unsigned long window) {
  const Atom netName = XInternAtom(connection_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(connection_, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(connection_, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
  }
  if (data != nullptr) {
    XFree(data);
  }
  char* name = nullptr;
  if (XFetchName(connection_, window, &name) != 0 && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

// Searches depth first, testing a child before its descendants and stopping at the first match.
// XQueryTree lists children from the bottom of the stack up, so of two matching siblings without
// matching descendants the lower one is found. A parent that has gone simply yields nothing.
std::optional<unsigned long> XConnection::searchBelow(unsigned long parent, const std::string& title) {
  Window root = 0, parentOfParent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  requestFailed = false;
  if (XQueryTree(connection_, parent, &root, &parentOfParent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<unsigned long> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    // Cleared for each child, so that one window vanishing does not rule out its later siblings.
    requestFailed = false;
    const bool described = XGetWindowAttributes(connection_, children[i], &attributes) != 0;
    // The flag is tested again after titleOf because the window may go between the two requests;
    // && keeps that order.
    if (described && !requestFailed && attributes.map_state == IsViewable && titleOf(children[i]) == title &&
        !requestFailed) {
      found = children[i];
    } else {
      found = searchBelow(children[i], title);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

std::optional<RgbPicture> XConnection::capture(unsigned long window) {
  const ErrorTrap trap;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection_, window, &attributes) == 0 || requestFailed) {
    return std::nullopt;
  }
  // The window must be viewable and lie wholly on the screen, or the server answers BadMatch and
  // the result is empty.
  XImage* image = XGetImage(connection_, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  XSync(connection_, False);
  if (image == nullptr || requestFailed) {
    if (image != nullptr) {
      XDestroyImage(image);
    }
    return std::nullopt;
  }
  RgbPicture picture(attributes.width, attributes.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.set(x, y, {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                         channel(pixel, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return picture;
}

bool XConnection::typeKeys(unsigned long window, std::string_view keys) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(connection_, &event, &error, &major, &minor)) {
    return false;
  }
  const ErrorTrap trap;
  // XTEST key events name no window and go to whichever has the focus, so this must come before
  // the keys.
  XSetInputFocus(connection_, window, RevertToParent, CurrentTime);
  for (const char key : keys) {
    // Keysyms of printable ASCII characters equal their codes, so 'a' is 61h; Return has a keysym
    // of its own.
    const KeySym symbol = key == '\r' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(key));
    const KeyCode code = XKeysymToKeycode(connection_, symbol);
    // No key gives this symbol. The keys before it have already been requested.
    if (code == 0) {
      return false;
    }
    // Only the key is pressed, without modifiers: 'A' finds the same key as 'a' and would be typed
    // as 'a'.
    XTestFakeKeyEvent(connection_, code, True, CurrentTime);
    XTestFakeKeyEvent(connection_, code, False, CurrentTime);
  }
  XSync(connection_, False);
  return !requestFailed;
}

bool XConnection::requestClose(unsigned long window) {
  requestFailed = false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the message to the client that created the window,
  // whatever events it selected. Closing is then up to that client.
  XSendEvent(connection_, window, False, NoEventMask, &event);
  XSync(connection_, False);
  return !requestFailed;
}
