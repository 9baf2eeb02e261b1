// Coef.txt as the page gives it to the program: the text area holds it (the
// sample system to begin with), and the run reads what the text area holds
// (UTF-8; empty: no Coef.txt). A file
// chosen with the picker or dropped on the page fills the text area with at
// most its first 64 KB, and the note under it says when the file was cut;
// the picker shows the file's name only while the text area holds the
// file's text. The address carries the text area's content as #coef=...,
// so that a link hands out a prepared system.

const largestFile = 64 * 1024;
const linkPrefix = '#coef=';

function kilobytes(bytes) {
  return `${Math.round(bytes / 1024).toLocaleString('en')} KB`;
}

export class Coefficients {
  constructor({text, picker, note, changed}) {
    this.text = text;
    this.picker = picker;
    this.note = note;
    this.changed = changed;
    this.bytes = null;
    this.encode();
    text.addEventListener('input', () => {
      this.picker.value = '';
      this.note.textContent = '';
      this.takeText();
    });
    picker.addEventListener('change', () => {
      if (picker.files.length > 0) {
        this.takeFile(picker.files[0]);
      }
    });
    window.addEventListener('hashchange', () => this.takeLink());
    this.takeLink();
  }

  // A file chosen or dropped; only its first 64 KB are read.
  async takeFile(file) {
    const bytes = new Uint8Array(await file.slice(0, largestFile).arrayBuffer());
    // A character cut in two at the end is left out.
    this.text.value = new TextDecoder('utf-8', {ignoreBOM: true}).decode(bytes, {stream: true});
    this.note.textContent = file.size > largestFile
      ? `Only the first ${kilobytes(largestFile)} of ${file.name} (${kilobytes(file.size)}) are in the text area.`
      : '';
    this.takeText();
  }

  takeLink() {
    const hash = window.location.hash;
    if (!hash.startsWith(linkPrefix)) {
      return;
    }
    let linked;
    try {
      linked = decodeURIComponent(hash.slice(linkPrefix.length));
    } catch {
      this.note.textContent = 'The link\'s coefficients are not readable (a broken %-escape).';
      return;
    }
    if (linked !== this.text.value) {
      this.text.value = linked;
      this.picker.value = '';
      this.note.textContent = 'From the link.';
      this.takeText();
    }
  }

  encode() {
    this.bytes = this.text.value === '' ? null : new TextEncoder().encode(this.text.value);
  }

  takeText() {
    const value = this.text.value;
    this.encode();
    const address = new URL(window.location.href);
    address.hash = value === '' ? '' : linkPrefix + encodeURIComponent(value);
    if (address.href !== window.location.href) {
      window.history.replaceState(null, '', address.href);
    }
    this.changed();
  }
}
