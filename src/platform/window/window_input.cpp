/*
 * Sends each SDL event one of two ways. Typed keys and the break key are stored until the owner
 * fetches them; a close or a lost picture is not stored but only returned, so the owner must act
 * on it at once.
 */
#include "platform/window/window_input.h"

#include <SDL.h>

#include "platform/window/window_keys.h"

WindowInput::Request WindowInput::take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      // One text event can carry several characters; each becomes a key of its own, in order.
      for (const Key key : translateTextInput(event.text.text)) {
        keys_.push(key);
      }
      return Request::none;
    case SDL_KEYDOWN: {
      const KeyDown down = translateKeyDown(event.key.keysym);
      if (down.action == KeyDown::Action::key) {
        keys_.push(down.key);
      } else if (down.action == KeyDown::Action::breakKey) {
        // A flag beside the queue: repeated presses count once, and it holds until clear().
        breakTyped_ = true;
      }
      return Request::none;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return Request::close;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          return Request::repaint;
        default:
          return Request::none;
      }
    default:
      return Request::none;
  }
}

void WindowInput::clear() {
  keys_.clear();
  breakTyped_ = false;
}
