// The page around mesh3: one run of the program at a time, its screen on the
// canvas, its keys from the page's keyboard, Coef.txt from the file picker, a
// file dropped on the page or the text area.
//
// Each run is a fresh instance of the program (createMesh3Program, from
// mesh3.js), so "Run again" starts from the mode prompt with nothing left of
// the run before. The program reaches the page through the Module functions
// named mesh3*: its key waits, its pictures, the site's files.
//
// window.mesh3Page tells how the page stands (for a look from outside, such
// as the browser test): the state of the run, its exit code, and what the
// canvas shows.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const screenArea = document.getElementById('screen-area');
  const screenText = document.getElementById('screen-text');
  const status = document.getElementById('status');
  const runAgainButton = document.getElementById('run-again');
  const savePngButton = document.getElementById('save-png');
  const coefficientPicker = document.getElementById('coefficient-file');
  const coefficientText = document.getElementById('coefficient-text');

  const pageState = {
    state: 'loading',     // loading, running, ended, failed
    exitCode: null,
    waitingForKey: false, // the program waits and no key is queued
    picture: null,        // {width, height, graphics, cursorShown, scale}
    picturesShown: 0,
  };
  window.mesh3Page = pageState;

  // The program's code, fetched and compiled once for all runs.
  const compiledProgram = fetch('mesh3.wasm')
    .then((response) => {
      if (!response.ok) {
        throw new Error(`mesh3.wasm: ${response.status} ${response.statusText}`);
      }
      return response.arrayBuffer();
    })
    .then((bytes) => WebAssembly.compile(bytes));

  // Files of the site the program asks for, each fetched once.
  const siteFiles = new Map();
  function siteFile(name) {
    if (!siteFiles.has(name)) {
      siteFiles.set(name, fetch(name)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .then((bytes) => (bytes === null ? null : new Uint8Array(bytes)))
        .catch(() => null));
    }
    return siteFiles.get(name);
  }

  // Coef.txt as the next run finds it: null for no file at all.
  let coefficientBytes = null;
  function setCoefficients(bytes) {
    coefficientBytes = bytes;
    if (currentRun !== null && currentRun.live) {
      currentRun.writeCoefficients();
    }
  }
  coefficientText.addEventListener('input', () => {
    setCoefficients(coefficientText.value === '' ? null : new TextEncoder().encode(coefficientText.value));
  });
  // A chosen or dropped file; the keys go back to the screen.
  function takeCoefficientFile(file) {
    canvas.focus();
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      coefficientText.value = new TextDecoder().decode(bytes);
      setCoefficients(bytes);
    });
  }
  coefficientPicker.addEventListener('change', () => {
    if (coefficientPicker.files.length > 0) {
      takeCoefficientFile(coefficientPicker.files[0]);
    }
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer.files.length > 0) {
      takeCoefficientFile(event.dataTransfer.files[0]);
    }
  });

  // The picture at its own size; the canvas shows it scaled.
  const picture = document.createElement('canvas');
  const pictureContext = picture.getContext('2d');
  let resultsScreen = null; // the last graphics picture, for "Save PNG"

  // The largest whole-number scale, in device pixels, at which the picture
  // fits the page's width and the window's height (at least 1). The height
  // is that of the taller mode, the graphics, so that the screen keeps its
  // scale when the mode changes.
  const tallestPicture = 480;
  function pictureScale(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const otherHeight = document.body.scrollHeight - canvas.getBoundingClientRect().height;
    const roomWidth = screenArea.clientWidth * ratio;
    const roomHeight = (window.innerHeight - otherHeight - 16) * ratio;
    return Math.max(1, Math.floor(Math.min(roomWidth / width, roomHeight / Math.max(height, tallestPicture))));
  }

  function drawScaled() {
    if (pageState.picture === null) {
      return;
    }
    const {width, height} = pageState.picture;
    const scale = pictureScale(width, height);
    const ratio = window.devicePixelRatio || 1;
    canvas.width = width * scale;
    canvas.height = height * scale;
    canvas.style.width = `${(width * scale) / ratio}px`;
    canvas.style.height = `${(height * scale) / ratio}px`;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, width * scale, height * scale);
    pageState.picture.scale = scale;
  }
  window.addEventListener('resize', drawScaled);

  // A picture from the program: palette indices, row by row, and the 16
  // colours as red, green, blue bytes.
  function showPicture(indices, width, height, palette, graphics, cursorShown) {
    picture.width = width;
    picture.height = height;
    const image = pictureContext.createImageData(width, height);
    const colours = [];
    for (let i = 0; i < 16; ++i) {
      colours.push([palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]]);
    }
    const rgba = image.data;
    for (let i = 0; i < indices.length; ++i) {
      const [red, green, blue] = colours[indices[i] & 15];
      rgba[4 * i] = red;
      rgba[4 * i + 1] = green;
      rgba[4 * i + 2] = blue;
      rgba[4 * i + 3] = 255;
    }
    pictureContext.putImageData(image, 0, 0);
    if (graphics) {
      resultsScreen = image;
      savePngButton.disabled = false;
    }
    pageState.picture = {width, height, graphics, cursorShown, scale: 1};
    pageState.picturesShown += 1;
    drawScaled();
  }

  savePngButton.addEventListener('click', () => {
    canvas.focus();
    if (resultsScreen === null) {
      return;
    }
    const still = document.createElement('canvas');
    still.width = resultsScreen.width;
    still.height = resultsScreen.height;
    still.getContext('2d').putImageData(resultsScreen, 0, 0);
    still.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'mesh3-results.png';
      link.click();
      // The download reads the blob after the click has returned.
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }, 'image/png');
  });

  // One run of the program: its keys waiting to be read, and the read that
  // waits for the next one.
  class Run {
    constructor() {
      this.live = true;
      this.keys = [];
      this.waiting = null; // resolves the program's pending key read
      this.timer = null;
      this.program = null;
    }

    keyDown(key) {
      if (this.waiting !== null) {
        const resolve = this.waiting;
        this.stopWaiting();
        resolve(key);
      } else {
        this.keys.push(key);
      }
      this.updateWaiting();
    }

    // The next key, or null once `timeout` milliseconds have passed (-1:
    // no time limit). A run that is over never gets one.
    nextKey(timeout) {
      if (!this.live) {
        return new Promise(() => {});
      }
      if (this.keys.length > 0) {
        const key = this.keys.shift();
        this.updateWaiting();
        return Promise.resolve(key);
      }
      return new Promise((resolve) => {
        this.waiting = resolve;
        if (timeout >= 0) {
          this.timer = setTimeout(() => {
            this.stopWaiting();
            resolve(null);
          }, timeout);
        }
        this.updateWaiting();
      });
    }

    stopWaiting() {
      this.waiting = null;
      if (this.timer !== null) {
        clearTimeout(this.timer);
        this.timer = null;
      }
    }

    updateWaiting() {
      if (this === currentRun) {
        pageState.waitingForKey = this.live && this.waiting !== null && this.keys.length === 0;
      }
    }

    discardKeys() {
      this.keys.length = 0;
    }

    writeCoefficients() {
      if (this.program === null) {
        return;
      }
      const {FS} = this.program;
      if (coefficientBytes === null) {
        if (FS.analyzePath('/Coef.txt').exists) {
          FS.unlink('/Coef.txt');
        }
      } else {
        FS.writeFile('/Coef.txt', coefficientBytes);
      }
    }

    end() {
      this.live = false;
      this.stopWaiting();
      this.discardKeys();
    }
  }

  let currentRun = null;

  function showStatus(text, ended) {
    status.textContent = text;
    status.classList.toggle('ended', ended);
  }

  function startRun() {
    if (currentRun !== null) {
      currentRun.end();
    }
    const run = new Run();
    currentRun = run;
    Object.assign(pageState, {state: 'loading', exitCode: null, waitingForKey: false});
    showStatus('Loading…', false);
    createMesh3Program({
      instantiateWasm(imports, done) {
        compiledProgram
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => done(instance))
          .catch((error) => failed(run, error));
        return {};
      },
      preRun: [(program) => {
        run.program = program;
        run.writeCoefficients();
      }],
      onRuntimeInitialized() {
        if (run === currentRun) {
          pageState.state = 'running';
          showStatus('Running: the keyboard types into the screen.', false);
        }
      },
      mesh3NextKey: (timeout) => run.nextKey(timeout),
      mesh3DiscardKeys: () => run.discardKeys(),
      mesh3Show: (...args) => {
        if (run.live) {
          showPicture(...args);
        }
      },
      mesh3ShowText: (text) => {
        if (run.live) {
          screenText.textContent = text;
        }
      },
      mesh3SiteFile: siteFile,
      mesh3Ended(code) {
        if (run === currentRun) {
          run.end();
          Object.assign(pageState, {state: 'ended', exitCode: code, waitingForKey: false});
          showStatus(`The program has ended (exit code ${code}). Press "Run again" for a new run.`, true);
        }
      },
      onAbort(what) {
        failed(run, what);
      },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    }).catch((error) => failed(run, error));
  }

  function failed(run, error) {
    if (run === currentRun) {
      run.end();
      Object.assign(pageState, {state: 'failed', waitingForKey: false});
      showStatus(`The program could not run: ${error}. Press "Run again" to try once more.`, true);
    }
  }

  runAgainButton.addEventListener('click', () => {
    canvas.focus();
    startRun();
  });

  // Keys typed into the page's own fields and buttons stay there; every
  // other key goes to the running program. Once it has ended, keys do
  // nothing. Tab is left to the page, so that the keyboard reaches the
  // buttons: at the program's prompts it changes nothing anyway.
  document.addEventListener('keydown', (event) => {
    const inField = event.target instanceof Element && event.target.closest('textarea, input, button') !== null;
    if (inField || event.key === 'Tab' || event.metaKey || event.isComposing) {
      return;
    }
    if (currentRun === null || !currentRun.live) {
      return;
    }
    event.preventDefault();
    currentRun.keyDown({key: event.key, code: event.code, ctrlKey: event.ctrlKey, altKey: event.altKey});
  });

  canvas.focus();
  startRun();
})();
