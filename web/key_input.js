// The keys of the page that go to the program, all as key events of one
// form ({key, code, ctrlKey, altKey}, what the program's key path reads):
//
// - key-down events of a physical keyboard, on the screen's hidden field or
//   anywhere outside the page's own fields and buttons, for the keys the
//   dialogue uses: typed characters, Enter, Backspace, Esc, and Ctrl-C or
//   Ctrl-Break (the break key). Every other combination is the browser's:
//   zoom, reload, back and forward, find, print, save, full screen, tabs,
//   developer tools, Tab for the focus, and paste (which types, below);
// - what a phone's keyboard or an input method puts into the hidden field
//   (insertText, insertLineBreak, deleteContentBackward, a composition's
//   committed text);
// - a paste: its characters as keys, line ends as Enter, other control
//   characters dropped, at most pasteLimit characters;
// - the on-screen keys (touch screens), which keep the focus where it is.

const pasteLimit = 4096;
const enter = {key: 'Enter', code: 'Enter', ctrlKey: false, altKey: false};
const backspace = {key: 'Backspace', code: 'Backspace', ctrlKey: false, altKey: false};
const breakKey = {key: 'c', code: 'KeyC', ctrlKey: true, altKey: false};
const namedKeys = new Set(['Enter', 'Backspace', 'Escape']);
// The on-screen keys that are no characters, by their data-key.
const touchKeyEvents = {Enter: enter, Backspace: backspace, break: breakKey};

function characterKey(character) {
  return {key: character, code: '', ctrlKey: false, altKey: false};
}

// Whether a key-down event is one the program takes.
export function isProgramKey(event) {
  if (event.metaKey || event.isComposing || event.key === 'Unidentified' || event.key === 'Process') {
    return false;
  }
  if (event.ctrlKey && !event.altKey) {
    const breaks = event.code === 'KeyC' || event.code === 'Pause' || event.key === 'Cancel';
    return breaks && !event.shiftKey;
  }
  if (event.altKey && !event.ctrlKey) {
    return false;
  }
  // Ctrl and Alt together are AltGr, which types characters.
  return namedKeys.has(event.key) || [...event.key].length === 1;
}

// A pasted text as keys.
export function pastedKeys(text) {
  const keys = [];
  for (const character of text.slice(0, pasteLimit).replace(/\r\n?/g, '\n')) {
    if (character === '\n') {
      keys.push(enter);
    } else if (!/[\p{Cc}]/u.test(character)) {
      keys.push(characterKey(character));
    }
  }
  return keys;
}

function keysOfText(text) {
  return [...text].map(characterKey);
}

// Whether an event's target is one of the page's own fields and buttons,
// whose keys stay theirs.
function inPageField(target, typing) {
  return target instanceof Element && target !== typing &&
    target.closest('textarea, input, button, select, summary, a[href]') !== null;
}

// to(key): hands a key to the program. ended(): whether the run is over, so
// that Enter starts a new one through runAgain().
export function connectKeys({typing, screenFrame, touchKeys, to, ended, runAgain}) {
  document.addEventListener('keydown', (event) => {
    if (inPageField(event.target, typing) || !isProgramKey(event)) {
      return;
    }
    event.preventDefault();
    if (ended()) {
      if (event.key === 'Enter') {
        runAgain();
      }
      return;
    }
    to({key: event.key, code: event.code, ctrlKey: event.ctrlKey, altKey: event.altKey});
  });

  typing.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') {
      return;
    }
    event.preventDefault();
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        keysOfText(event.data ?? '').forEach(to);
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        to(enter);
        break;
      case 'deleteContentBackward':
        to(backspace);
        break;
      default:
        break;
    }
  });
  // An input method's text arrives whole when the composition ends.
  typing.addEventListener('compositionend', (event) => {
    keysOfText(event.data ?? '').forEach(to);
    typing.value = '';
  });

  document.addEventListener('paste', (event) => {
    if (inPageField(event.target, typing) || ended()) {
      return;
    }
    event.preventDefault();
    pastedKeys(event.clipboardData.getData('text/plain')).forEach(to);
  });

  // A tap or click on the screen's frame (around the field) puts the focus
  // in the field, which brings up a phone's keyboard.
  screenFrame.addEventListener('click', () => typing.focus());

  for (const button of touchKeys.querySelectorAll('button[data-key]')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      const name = button.dataset.key;
      if (ended()) {
        if (name === 'Enter') {
          runAgain();
        }
        return;
      }
      to(touchKeyEvents[name] ?? characterKey(name));
    });
  }
}
