// The screen for screen readers. Its text (lang="ru"): the text mode's 25
// rows, each row's element rewritten only when that row has changed, or on
// the results screen the currents as the screen draws them, which also name
// the picture. One live region reads out what the program has written since
// the last line was entered, once it waits for the next line: each new line
// or prompt once, never the whole screen, never a typed key.

const rowCount = 25;
// The announcements kept in the live region; older ones are dropped.
const announcementsKept = 4;

export class ScreenReaderText {
  constructor({rows, announcer, canvas}) {
    this.announcer = announcer;
    this.canvas = canvas;
    this.rows = [];
    for (let i = 0; i < rowCount; ++i) {
      this.rows.push(rows.appendChild(document.createElement('div')));
    }
    this.unspoken = '';
    this.currents = '';
  }

  // A new run: nothing on the screen yet.
  clear() {
    this.showRows('');
    this.unspoken = '';
    this.currents = '';
    this.canvas.setAttribute('aria-label', 'The PC screen');
  }

  // The text mode's rows, each followed by "\n"; none in graphics mode.
  // `written`: what was written since the last call; it is to be read out
  // unless it is the echo of keys typed in the middle of a line.
  showText(rowsText, written, lineStarted) {
    if (rowsText !== '') {
      this.showRows(rowsText);
      this.canvas.setAttribute('aria-label', 'The PC screen in text mode; its text follows');
    }
    if (lineStarted) {
      this.unspoken += written;
    }
  }

  // The results screen: its currents, "J1 = 0.17, J2 = 0.02, J3 = -0.05".
  showResults(currents) {
    this.currents = currents;
    this.showRows(`${currents}\n`);
    this.canvas.setAttribute('aria-label',
      `The results screen: the circuit of three meshes with R1 to R6, E1 and E2, and the currents ${currents}`);
    this.unspoken += currents;
  }

  // The program waits: what it has written since the line began is read out.
  speak() {
    const text = this.unspoken.split('\n').map((line) => line.trim()).filter((line) => line !== '').join('\n');
    this.unspoken = '';
    if (text === '') {
      return;
    }
    const announcement = document.createElement('p');
    announcement.textContent = text;
    this.announcer.appendChild(announcement);
    while (this.announcer.childElementCount > announcementsKept) {
      this.announcer.firstElementChild.remove();
    }
  }

  showRows(rowsText) {
    const lines = rowsText.split('\n');
    this.rows.forEach((row, i) => {
      const line = lines[i] ?? '';
      if (row.textContent !== line) {
        row.textContent = line;
      }
    });
  }
}
