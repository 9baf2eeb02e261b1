// The program's runs, one at a time. Each run is a fresh instance of the
// program (createMesh3Program, from mesh3.js) on the code compiled once for
// all, so a new run starts at the mode prompt with nothing left of the one
// before. The program reaches the page through the Module functions named
// mesh3*: its key waits, its pictures and text, its stages, its end.
//
// Starting a run takes a moment; asks for new runs meanwhile are one ask,
// met once the start under way is done, and a run that is replaced lets go
// of its instance first. So no number of "Run again" presses makes more
// than one instance at a time wait for the memory it is given.

// One run: its keys waiting to be read, and the read that waits for the next.
class Run {
  constructor(listener) {
    this.listener = listener;
    this.live = true;
    this.keys = [];
    this.waiting = null; // resolves the program's pending key read
    this.timer = null;
    this.program = null;
    // The last key the program took was Enter (or it has taken none): what
    // it writes now begins a new line of the dialogue.
    this.lineStarted = true;
  }

  keyDown(key) {
    if (this.waiting !== null) {
      const resolve = this.waiting;
      this.stopWaiting();
      this.take(key);
      resolve(key);
    } else {
      this.keys.push(key);
    }
    this.tellWaiting();
  }

  // The next key, or null once `timeout` milliseconds have passed (-1: no
  // time limit). A run that is over never gets one.
  nextKey(timeout) {
    if (!this.live) {
      return new Promise(() => {});
    }
    if (this.keys.length > 0) {
      const key = this.keys.shift();
      this.take(key);
      this.tellWaiting();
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
      this.tellWaiting();
    });
  }

  take(key) {
    this.lineStarted = key.key === 'Enter';
  }

  stopWaiting() {
    this.waiting = null;
    if (this.timer !== null) {
      clearTimeout(this.timer);
      this.timer = null;
    }
  }

  tellWaiting() {
    this.listener.waiting(this, this.live && this.waiting !== null && this.keys.length === 0);
  }

  // Lets go of everything, the instance included, so that it can be freed.
  end() {
    this.live = false;
    this.stopWaiting();
    this.keys.length = 0;
    this.program = null;
  }
}

export class ProgramRunner {
  // listener: loading(), started(), picture(...), text(rows, written,
  // lineStarted), stage(name, currents, written, lineStarted),
  // waiting(waiting), ended(code, explanation), failed(error). coefficients(): Coef.txt's bytes, or null for none.
  constructor({listener, coefficients}) {
    this.listener = listener;
    this.coefficients = coefficients;
    this.current = null;
    this.starting = false;
    this.runWanted = false;
    this.compiledProgram = null;
    this.siteFiles = new Map();
  }

  // The program's code, fetched and compiled once for all runs, or again
  // after a run that failed.
  compile() {
    this.compiledProgram ??= fetch('mesh3.wasm')
      .then((response) => {
        if (!response.ok) {
          throw new Error(`mesh3.wasm: ${response.status} ${response.statusText}`);
        }
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
    return this.compiledProgram;
  }

  get live() {
    return this.current !== null && this.current.live;
  }

  keyDown(key) {
    if (this.live) {
      this.current.keyDown(key);
    }
  }

  // A new run, as soon as the start under way (if any) is done.
  requestRun() {
    if (this.starting) {
      this.runWanted = true;
      return;
    }
    this.start();
  }

  // Coef.txt has changed: the run finds the new one when it opens it.
  coefficientsChanged() {
    if (this.live && this.current.program !== null) {
      this.writeCoefficients(this.current.program);
    }
  }

  // Files of the site the program asks for, each fetched once.
  siteFile(name) {
    if (!this.siteFiles.has(name)) {
      this.siteFiles.set(name, fetch(name)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .then((bytes) => (bytes === null ? null : new Uint8Array(bytes)))
        .catch(() => null));
    }
    return this.siteFiles.get(name);
  }

  writeCoefficients(program) {
    const bytes = this.coefficients();
    if (bytes === null) {
      if (program.FS.analyzePath('/Coef.txt').exists) {
        program.FS.unlink('/Coef.txt');
      }
    } else {
      program.FS.writeFile('/Coef.txt', bytes);
    }
  }

  start() {
    if (this.current !== null) {
      this.current.end();
    }
    const listener = this.listener;
    const run = new Run({waiting: (from, waiting) => from === this.current && listener.waiting(waiting)});
    this.current = run;
    this.starting = true;
    listener.loading();
    const mine = (action) => (...args) => {
      if (run === this.current && run.live) {
        action(...args);
      }
    };
    createMesh3Program({
      instantiateWasm: (imports, done) => {
        this.compile()
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => done(instance))
          .catch((error) => this.failed(run, error));
        return {};
      },
      preRun: [(program) => {
        run.program = program;
        this.writeCoefficients(program);
      }],
      onRuntimeInitialized: () => this.started(run),
      mesh3NextKey: (timeout) => run.nextKey(timeout),
      mesh3DiscardKeys: () => {
        run.keys.length = 0;
      },
      mesh3Show: mine((...args) => listener.picture(...args)),
      mesh3ShowText: mine((rows, written) => listener.text(rows, written, run.lineStarted)),
      mesh3Stage: mine((name, currents, written) => listener.stage(name, currents, written, run.lineStarted)),
      mesh3SiteFile: (name) => this.siteFile(name),
      mesh3Ended: mine((code, explanation) => {
        run.end();
        listener.ended(code, explanation);
      }),
      onAbort: (what) => this.failed(run, what),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    }).catch((error) => this.failed(run, error));
  }

  // The start is done: the run goes on, or makes way for the one asked for
  // meanwhile.
  started(run) {
    if (run !== this.current) {
      return;
    }
    this.starting = false;
    if (this.runWanted) {
      this.runWanted = false;
      this.start();
      return;
    }
    this.listener.started();
  }

  failed(run, error) {
    if (run !== this.current) {
      return;
    }
    run.end();
    this.starting = false;
    this.runWanted = false;
    this.compiledProgram = null;
    this.listener.failed(error);
  }
}
