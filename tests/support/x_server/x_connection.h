// A test's own connection to an X server, to look at the windows another
// process shows there: find a mapped window by its title, read back what it
// shows, and type into it as a user would (through the XTEST extension). The windows belong to someone else and may go at any moment, so
// an X error on a request here makes that request fail instead of ending the
// test program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/pictures/rgb_picture.h"

struct _XDisplay;

class XConnection {
 public:
  // Throws std::runtime_error if the server cannot be reached.
  explicit XConnection(const std::string& display);
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ~XConnection();

  // A window anywhere below the root that is mapped and viewable and whose
  // title (the EWMH name, else the ICCCM one) is `title`.
  std::optional<unsigned long> findViewableWindow(const std::string& title);
  // The whole of the window's inside as it is shown now; nothing if the
  // window has gone.
  std::optional<RgbPicture> capture(unsigned long window);
  // Destroys someone else's window, as another client may; false if it had
  // gone already.
  bool destroyWindow(unsigned long window);
  // Gives the window the keyboard focus and types the keys: CR is Return,
  // the other bytes ASCII characters that need no Shift. False if the
  // server has no XTEST or the window has gone.
  bool typeKeys(unsigned long window, std::string_view keys);
  // Asks the window to close, as a window manager's close button does
  // (WM_DELETE_WINDOW); false if the window has gone.
  bool requestClose(unsigned long window);

 private:
  std::optional<unsigned long> searchBelow(unsigned long parent, const std::string& title);
  std::string titleOf(unsigned long window);

  _XDisplay* connection_ = nullptr;
};
