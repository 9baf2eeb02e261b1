// What the browser tests of the web page share: the site of `make web`
// served by the project's own server (scripts/site_server.js), Debian's chromium
// driven by playwright-core in the windows the page must fit (a laptop, a
// full-HD screen, 200 % zoom, a phone), the recorder's pictures of the same
// keys, and the comparisons of the page's screen with them: the canvas
// pixel for pixel, and where the page shows it at a whole number of device
// pixels per screen pixel, the screenshot of it as well.
//
// Environment: MESH3_WEB_SITE (the site), MESH3_RECORD (the recorder),
// MESH3_CHROMIUM (the browser), MESH3_SCRATCH (a folder for the runs),
// MESH3_WEB_YARDSTICK (the smallest emscripten page, for the idle figures),
// NODE_PATH (where playwright-core and axe-core are installed).
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {chromium} = require('playwright-core');
const siteServer = require('../../scripts/site_server.js');

const site = process.env.MESH3_WEB_SITE;
const scratch = process.env.MESH3_SCRATCH;

const sampleCoefficients = '30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n';
const sampleLines = ['30 -10 0 -10 40 -20 0 -20 50', '5 0 -3'];
const sampleEcho = ['30J1 - 10J2 =  5;', ' - 10J1 + 40J2 - 20J3 =  0;', ' - 20J2 + 50J3 = -3;'];
const sampleCurrents = 'J1 = 0.17, J2 = 0.02, J3 = -0.05';
// The time a page may take to reach a state.
const patience = 30000;

// The windows the page is looked at in: playwright's context options.
const windows = {
  laptop: {viewport: {width: 1366, height: 768}},
  fullHd: {viewport: {width: 1920, height: 1080}},
  // A 1366x768 window at 200 % browser zoom: half the CSS pixels, each two
  // device pixels wide.
  zoomed: {viewport: {width: 683, height: 384}, deviceScaleFactor: 2},
  phone: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  narrowest: {viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  fourK: {viewport: {width: 3840, height: 2160}},
};

// ---- the recorder ----------------------------------------------------------

// Runs the recorder on `keys` in a folder of its own (with Coef.txt when
// given) and returns its pictures in order, its exit code and its message.
function record(name, keys, coefficients = null) {
  const folder = path.join(scratch, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  if (coefficients !== null) {
    fs.writeFileSync(path.join(folder, 'Coef.txt'), coefficients);
  }
  fs.writeFileSync(path.join(folder, 'keys'), keys);
  const run = spawnSync(process.env.MESH3_RECORD, ['screens', 'keys'], {cwd: folder, encoding: 'utf8'});
  assert.equal(run.error, undefined, `${process.env.MESH3_RECORD} did not start`);
  const screens = path.join(folder, 'screens');
  const number = (file) => Number(file.match(/-(\d+)\.png$/)[1]);
  const pictures = fs.readdirSync(screens).filter((file) => file.endsWith('.png'))
    .sort((a, b) => number(a) - number(b))
    .map((file) => ({name: file, bytes: fs.readFileSync(path.join(screens, file))}));
  return {pictures, exitCode: run.status, message: run.stderr};
}

// The recorder's text picture of the last wait in text mode before the
// results screen, and the results screen itself.
function echoAndResults(recording) {
  const results = recording.pictures.findIndex((picture) => picture.name.startsWith('screen-'));
  assert.ok(results > 0, `no results screen among ${recording.pictures.map((p) => p.name)}`);
  const echo = recording.pictures[results - 1];
  assert.match(echo.name, /^text-/);
  return {echo, results: recording.pictures[results]};
}

// ---- the site and the browser -------------------------------------------------

// The site (or another folder) served by scripts/site_server.js on a free
// port of this machine; its address.
async function serveSite(t, folder = site) {
  assert.ok(folder !== site || fs.existsSync(path.join(site, 'index.html')), `no site in ${site}: run make web`);
  const server = await siteServer.serveSite(folder);
  t.after(() => server.close());
  return `http://127.0.0.1:${server.address().port}/`;
}

// A fresh browser with a profile of its own in the window given; its first
// tab. The page must not throw.
async function openBrowser(t, window = windows.fullHd, options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mesh3-chromium-'));
  const asRoot = process.getuid() === 0;
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.MESH3_CHROMIUM,
    headless: true,
    chromiumSandbox: !asRoot, // root cannot have chromium's sandbox
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    ...window,
    ...options,
  });
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  const page = browser.pages()[0] ?? await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  t.after(() => assert.deepEqual(errors, [], 'the page threw'));
  return {browser, page, profile};
}

// The page served, in a fresh browser, at its first key wait: the mode
// prompt. `address` follows the site's address (a "#coef=..." link).
async function openPage(t, {window = windows.fullHd, address = '', options = {}} = {}) {
  const served = await serveSite(t);
  const {browser, page, profile} = await openBrowser(t, window, options);
  await page.clock.install();
  const started = Date.now();
  await page.goto(served + address);
  await waitForKeyWait(page);
  console.log(`page load to the mode prompt: ${Date.now() - started} ms`);
  return {page, browser, profile, served};
}

// The program waits for a key with none queued, and has shown a picture of
// the mode `graphics` asks for.
async function waitForKeyWait(page, graphics = false) {
  await page.waitForFunction((wanted) => {
    const shown = window.mesh3Page;
    return shown.waitingForKey && shown.picture !== null && shown.picture.graphics === wanted;
  }, graphics, {timeout: patience});
}

async function waitForStage(page, stage) {
  await page.waitForFunction((wanted) => window.mesh3Page.stage === wanted && window.mesh3Page.waitingForKey,
    stage, {timeout: patience});
}

async function waitForEnd(page) {
  await page.waitForFunction(() => window.mesh3Page.state === 'ended', null, {timeout: patience});
  return page.evaluate(() => window.mesh3Page.exitCode);
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function statusText(page) {
  return (await page.innerText('#status')).replace(/\s+/g, ' ').trim();
}

// ---- the screen against the recorder's pictures ---------------------------------

// In the page: how `shown` differs from the recorder's picture, read at
// `scale` shown pixels per picture pixel; null when it does not. `shown` is
// a PNG (a screenshot, cut to `box` when given), or null for the canvas
// itself, which is looked at only when it shows what the recorder draws (a
// graphics picture, or a text picture with the cursor shown): 'wait' until
// then.
async function screenDifference(page, picture, shown, scale, box = null) {
  return page.evaluate(async ([expected, screenshot, factor, cut]) => {
    const decode = async (base64, part = null) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const {x, y, width, height} = part ?? {x: 0, y: 0, width: image.width, height: image.height};
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      context.drawImage(image, -x, -y);
      return context.getImageData(0, 0, width, height);
    };
    const wanted = await decode(expected);
    let pixels;
    if (screenshot === null) {
      // From here on nothing waits, so the page cannot redraw meanwhile.
      const picture = window.mesh3Page.picture;
      if (!picture.graphics && !picture.cursorShown) {
        return 'wait';
      }
      const canvas = document.getElementById('screen');
      pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    } else {
      pixels = await decode(screenshot, cut);
    }
    if (pixels.width !== wanted.width * factor || pixels.height !== wanted.height * factor) {
      return `${pixels.width}x${pixels.height} shown for ${wanted.width}x${wanted.height} at ${factor}`;
    }
    let differing = 0;
    let first = null;
    for (let y = 0; y < pixels.height; ++y) {
      for (let x = 0; x < pixels.width; ++x) {
        const at = 4 * (y * pixels.width + x);
        const from = 4 * (Math.floor(y / factor) * wanted.width + Math.floor(x / factor));
        const [a, b] = [pixels.data, wanted.data];
        if (a[at] !== b[from] || a[at + 1] !== b[from + 1] || a[at + 2] !== b[from + 2]) {
          differing += 1;
          first ??= {x, y, shown: [a[at], a[at + 1], a[at + 2]], wanted: [b[from], b[from + 1], b[from + 2]]};
        }
      }
    }
    return differing === 0 ? null : `${differing} pixels differ, first ${JSON.stringify(first)}`;
  }, [picture.toString('base64'), shown === null ? null : shown.toString('base64'), scale, box]);
}

// Stops the page's clock a moment from now. The moment is the page's time
// when asked plus a margin; on a loaded machine the page's clock may pass
// it before the pause arrives, which playwright refuses (it cannot go back),
// so a larger margin is tried then.
async function pauseClockSoon(page) {
  for (let margin = 50; ; margin *= 4) {
    try {
      await page.clock.pauseAt(await page.evaluate(() => Date.now()) + margin);
      return;
    } catch (error) {
      if (!String(error).includes('Cannot fast-forward to the past') || margin > 5000) {
        throw error;
      }
    }
  }
}

// The page's canvas holds the recorder's picture; where the screen is shown
// at a whole number of device pixels per pixel, the screenshot shows it so.
// The page's clock (playwright's, installed by openPage) stands still for
// the look, so that the cursor's blink cannot change the picture between
// the canvas and the screenshot; it moves on by a blink's half period until
// the cursor is shown, as the recorder draws it.
async function assertScreenShows(page, picture, {onScreen = true, where = ''} = {}) {
  const blinkHalfPeriod = 115;
  await pauseClockSoon(page);
  try {
    let onCanvas = await screenDifference(page, picture.bytes, null, 1);
    for (let tries = 0; onCanvas === 'wait' && tries < 3; ++tries) {
      await page.clock.runFor(blinkHalfPeriod);
      onCanvas = await screenDifference(page, picture.bytes, null, 1);
    }
    assert.equal(onCanvas, null, `${picture.name}: ${onCanvas === 'wait' ? 'the cursor was never shown' : onCanvas}`);
    if (!onScreen) {
      return;
    }
    const {deviceScale} = await page.evaluate(() => window.mesh3Page.fitted);
    assert.ok(Number.isInteger(deviceScale), `the screen is shown at ${deviceScale} device pixels a pixel`);
    // The canvas's box in the window's device pixels: the browser paints it
    // from the nearest device pixel on.
    const box = await page.evaluate(() => {
      const ratio = window.devicePixelRatio;
      const {x, y, width, height} = document.getElementById('screen').getBoundingClientRect();
      return {x: Math.round(x * ratio), y: Math.round(y * ratio), width: width * ratio, height: height * ratio};
    });
    const shot = await page.screenshot();
    const shown = await screenDifference(page, picture.bytes, shot, deviceScale, box);
    assert.equal(shown, null, `${picture.name} on the screen${where}: ${shown}`);
  } finally {
    await page.clock.resume();
  }
}

// Whether a PNG file holds the recorder's picture, pixel for pixel.
async function samePicture(page, png, picture) {
  return await screenDifference(page, picture, png, 1) === null;
}

// ---- accessibility and costs ----------------------------------------------------

// axe-core's violations on the page as it stands, best practices included.
async function axeViolations(page) {
  if (!await page.evaluate(() => 'axe' in window)) {
    await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  }
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
}

// The processor time, in seconds, that chromium's processes of a profile
// have used so far.
function browserProcessorTime(profile) {
  const ticksPerSecond = 100;
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let commandLine;
    let stat;
    try {
      commandLine = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    if (commandLine.includes(profile)) {
      // utime and stime, the 14th and 15th fields; the name in parentheses
      // before them may hold blanks.
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    }
  }
  return ticks / ticksPerSecond;
}

module.exports = {
  patience, sampleCoefficients, sampleLines, sampleEcho, sampleCurrents, site, windows,
  record, echoAndResults, serveSite, openBrowser, openPage, waitForKeyWait, waitForStage, waitForEnd,
  typeLine, statusText, assertScreenShows, samePicture, axeViolations, browserProcessorTime,
};
