// The page around mesh3: one run of the program at a time (program_run.js),
// its screen on the canvas (screen_view.js) and for screen readers
// (screen_reader.js), its keys from the page (key_input.js), Coef.txt from
// the text area (coefficients.js), and a status line under the screen that
// says what the program waits for.
//
// window.mesh3Page tells how the page stands, for a look from outside such
// as the browser test: the state of the run, its stage and exit code,
// whether it waits for a key, what the canvas shows and at what scale.

import {Coefficients} from './coefficients.js';
import {connectKeys} from './key_input.js';
import {ProgramRunner} from './program_run.js';
import {ScreenReaderText} from './screen_reader.js';
import {ScreenView} from './screen_view.js';

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const typing = element('typing');
const status = element('status');
const runAgainButton = element('run-again');
const savePngButton = element('save-png');
const copyResultsButton = element('copy-results');

// What the status line says at each stage of the run.
const stageTexts = {
  askingForMode: ['Type 1 or 2 and press Enter', '1: type the coefficients; 2: read Coef.txt (the text area)'],
  enteringCoefficients: ['Type the numbers asked for and press Enter', 'Blanks between numbers; several on a line will do'],
  readingCoefficientFile: ['Reading Coef.txt', ''],
  echoingSystem: null,
  waitingToSolve: ['Press Enter to solve', 'The equations as read are on the screen'],
  showingResults: ['Press Enter to finish', ''],
};

const pageState = {
  state: 'loading', // loading, running, ended, failed
  stage: null,
  exitCode: null,
  waitingForKey: false, // the program waits and no key is queued
  picture: null,        // {width, height, graphics, cursorShown}
  picturesShown: 0,
};
window.mesh3Page = pageState;

function showStatus(line, detail = '', ended = false) {
  element('status-line').textContent = line;
  element('status-detail').textContent = detail;
  status.classList.toggle('ended', ended);
}

const view = new ScreenView({
  canvas, frame: element('screen-frame'), room: element('screen-room'), below: status,
  bottom: document.querySelector('main'),
});
const reader = new ScreenReaderText({rows: element('screen-text'), announcer: element('announcer'), canvas});
// The screen's size: {deviceScale, roomWidth, roomHeight}.
Object.defineProperty(pageState, 'fitted', {get: () => view.fitted});

// The echo and the currents of this run, for "Copy results".
let echo = '';
let currents = '';

const runner = new ProgramRunner({
  coefficients: () => coefficients.bytes,
  listener: {
    loading() {
      Object.assign(pageState, {state: 'loading', stage: null, exitCode: null, waitingForKey: false});
      view.forgetResults();
      reader.clear();
      echo = '';
      currents = '';
      savePngButton.disabled = true;
      copyResultsButton.disabled = true;
      showStatus('Loading…');
    },
    started() {
      pageState.state = 'running';
    },
    picture(indices, width, height, palette, graphics, cursorShown, area) {
      view.show(indices, width, height, palette, graphics, area);
      pageState.picture = {width, height, graphics, cursorShown};
      pageState.picturesShown += 1;
      if (graphics) {
        savePngButton.disabled = false;
      }
    },
    text(rows, written, lineStarted) {
      reader.showText(rows, written, lineStarted);
    },
    // `written`: what the stage before wrote.
    stage(name, stageCurrents, written, lineStarted) {
      reader.showText('', written, lineStarted);
      pageState.stage = name;
      if (stageTexts[name] !== null) {
        showStatus(...stageTexts[name]);
      }
      if (name === 'waitingToSolve') {
        echo = written.replace(/\n$/, '');
      }
      if (name === 'showingResults') {
        currents = stageCurrents;
        reader.showResults(stageCurrents);
        copyResultsButton.disabled = false;
      }
    },
    waiting(waiting) {
      pageState.waitingForKey = waiting;
      if (waiting) {
        reader.speak();
      }
    },
    ended(code, explanation) {
      Object.assign(pageState, {state: 'ended', exitCode: code, waitingForKey: false});
      reader.speak();
      showStatus(`Finished (exit code ${code})`,
        `${explanation === '' ? '' : `${explanation}. `}Press Enter or "Run again" for a new run.`, true);
    },
    failed(error) {
      Object.assign(pageState, {state: 'failed', waitingForKey: false});
      showStatus('The program could not run', `${error}. Press "Run again" to try once more.`, true);
    },
  },
});

const coefficients = new Coefficients({
  text: element('coefficient-text'),
  picker: element('coefficient-file'),
  note: element('coefficient-note'),
  changed: () => runner.coefficientsChanged(),
});

// A touch screen gets the on-screen keys.
document.documentElement.classList.toggle('touch',
  navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches);

connectKeys({
  typing,
  screenFrame: element('screen-frame'),
  touchKeys: element('touch-keys'),
  to: (key) => runner.keyDown(key),
  ended: () => !runner.live,
  runAgain: () => runner.requestRun(),
});

// A file dropped anywhere on the page is Coef.txt; the keys go back to the
// screen.
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (event.dataTransfer.files.length > 0) {
    coefficients.takeFile(event.dataTransfer.files[0]);
    typing.focus();
  }
});
// After the file chooser, chosen or cancelled, the keys go to the screen.
element('coefficient-file').addEventListener('change', () => typing.focus());
element('coefficient-file').addEventListener('cancel', () => typing.focus());

runAgainButton.addEventListener('click', () => {
  typing.focus();
  runner.requestRun();
});

savePngButton.addEventListener('click', async () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(await view.resultsPng());
  link.download = 'mesh3-results.png';
  link.click();
  // The download reads the file after the click has returned.
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});

async function copy(text, button, done) {
  const label = button.textContent;
  try {
    await navigator.clipboard.writeText(text);
    button.textContent = done;
  } catch {
    button.textContent = 'Copying was refused';
  }
  setTimeout(() => {
    button.textContent = label;
  }, 2000);
}
copyResultsButton.addEventListener('click', () => copy(`${echo}\n${currents}\n`, copyResultsButton, 'Copied'));
element('copy-link').addEventListener('click', () => copy(window.location.href, element('copy-link'), 'Link copied'));

// Once loaded, the page works offline: the service worker keeps its files.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service_worker.js').catch((error) => console.warn(error));
}

typing.focus();
runner.requestRun();
