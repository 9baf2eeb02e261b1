// The web page of mesh3 in headless chromium, driven by playwright-core: the
// site of `make web` served from a local server, keys typed on the page, and
// the canvas compared pixel for pixel with what mesh3-record keeps of the
// same keys (its text-NNN.png and screen-NNN.png), at the page's scale.
//
// Environment: MESH3_WEB_SITE (the site), MESH3_RECORD (the recorder),
// MESH3_CHROMIUM (the browser), MESH3_SCRATCH (a folder for the runs),
// NODE_PATH (where playwright-core is installed).
//
// Each scenario prints its timings (page load to the mode prompt, Enter to
// the results screen) for a look; nothing here judges them.
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {chromium} = require('playwright-core');
const {serveSite} = require('./site_server.js');

const site = process.env.MESH3_WEB_SITE;
const recorder = process.env.MESH3_RECORD;
const scratch = process.env.MESH3_SCRATCH;

const sampleCoefficients = '30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n';
const sampleLines = ['30 -10 0 -10 40 -20 0 -20 50', '5 0 -3'];
// The time a page may take to reach a state.
const patience = 30000;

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
  const run = spawnSync(recorder, ['screens', 'keys'], {cwd: folder, encoding: 'utf8'});
  assert.equal(run.error, undefined, `${recorder} did not start`);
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

// ---- the page ---------------------------------------------------------------

// A fresh browser with a profile of its own, on the page; the page has
// reached its first key wait, the mode prompt.
async function openPage(t) {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no site in ${site}: run make web`);
  const server = await serveSite(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mesh3-chromium-'));
  const asRoot = process.getuid() === 0;
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.MESH3_CHROMIUM,
    headless: true,
    chromiumSandbox: !asRoot, // root cannot have chromium's sandbox
    viewport: {width: 1400, height: 1200},
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  t.after(async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  const page = browser.pages()[0] ?? await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  t.after(() => assert.deepEqual(errors, [], 'the page threw'));
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await waitForKeyWait(page);
  console.log(`page load to the mode prompt: ${Date.now() - started} ms`);
  return page;
}

// The program waits for a key with none queued, and has shown a picture of
// the mode `graphics` asks for.
async function waitForKeyWait(page, graphics = false) {
  await page.waitForFunction((wanted) => {
    const shown = window.mesh3Page;
    return shown.waitingForKey && shown.picture !== null && shown.picture.graphics === wanted;
  }, graphics, {timeout: patience});
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// How the canvas differs from the recorder's picture scaled by the page's
// scale: the count of pixels that differ and the first of them. A text
// picture is compared when the cursor is shown, as the recorder draws it.
async function compareCanvas(page, picture) {
  // The cursor blinks about seven times a second; a second is plenty.
  for (const started = Date.now(); Date.now() - started < 1000;) {
    const outcome = await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const expected = document.createElement('canvas');
      expected.width = image.width;
      expected.height = image.height;
      const expectedContext = expected.getContext('2d');
      expectedContext.drawImage(image, 0, 0);
      const wanted = expectedContext.getImageData(0, 0, image.width, image.height).data;
      // From here on nothing waits, so the page cannot redraw meanwhile.
      if (!window.mesh3Page.picture.graphics && !window.mesh3Page.picture.cursorShown) {
        return null;
      }
      const canvas = document.getElementById('screen');
      const scale = canvas.width / image.width;
      if (!Number.isInteger(scale) || canvas.height !== image.height * scale) {
        return {problem: `a canvas of ${canvas.width}x${canvas.height} for ${image.width}x${image.height}`};
      }
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let differing = 0;
      let first = null;
      for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const at = 4 * (y * canvas.width + x);
          const from = 4 * (Math.floor(y / scale) * image.width + Math.floor(x / scale));
          if (shown[at] !== wanted[from] || shown[at + 1] !== wanted[from + 1] || shown[at + 2] !== wanted[from + 2]) {
            differing += 1;
            first ??= {x, y, shown: Array.from(shown.slice(at, at + 3)), wanted: Array.from(wanted.slice(from, from + 3))};
          }
        }
      }
      return {scale, differing, first};
    }, picture.bytes.toString('base64'));
    if (outcome !== null) {
      return outcome;
    }
    await page.waitForTimeout(20);
  }
  return {problem: 'the cursor was never shown'};
}

// Whether two PNG files hold the same picture, pixel for pixel.
async function samePicture(page, first, second) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return {width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data};
    };
    const [one, other] = [await pixels(a), await pixels(b)];
    return one.width === other.width && one.height === other.height &&
      one.data.every((value, i) => value === other.data[i]);
  }, [first.toString('base64'), second.toString('base64')]);
}

async function assertCanvasShows(page, picture) {
  const outcome = await compareCanvas(page, picture);
  assert.equal(outcome.problem, undefined, `${picture.name}: ${outcome.problem}`);
  assert.ok(outcome.scale > 1, `scale ${outcome.scale}: the test's window has room for twice the size`);
  assert.equal(outcome.differing, 0, `${picture.name}: ${outcome.differing} pixels differ, first ${JSON.stringify(outcome.first)}`);
}

// The echo, then Enter and the results screen, then Enter and the end.
async function finishTheRun(page, recording) {
  const {echo, results} = echoAndResults(recording);
  await waitForKeyWait(page);
  await assertCanvasShows(page, echo);
  const entered = Date.now();
  await page.keyboard.press('Enter');
  await waitForKeyWait(page, true);
  console.log(`Enter to the results screen: ${Date.now() - entered} ms`);
  await assertCanvasShows(page, results);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.mesh3Page.state === 'ended', null, {timeout: patience});
  assert.equal(await page.evaluate(() => window.mesh3Page.exitCode), 0);
}

// ---- the scenarios ----------------------------------------------------------

test('keyboard_mode', async (t) => {
  const recording = record('keyboard_mode', `1\r${sampleLines.join('\r')}\r\r\r`);
  assert.equal(recording.exitCode, 0, recording.message);
  const page = await openPage(t);
  await typeLine(page, '1');
  for (const line of sampleLines) {
    await typeLine(page, line);
  }
  await finishTheRun(page, recording);
  // The run has ended; "Save PNG" still gives its results screen.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-png')]);
  const saved = fs.readFileSync(await download.path());
  assert.ok(await samePicture(page, saved, echoAndResults(recording).results.bytes),
    'the saved PNG is not the recorder\'s results screen');
});

// Coef.txt given in each of the page's three ways, one run after another.
test('file_mode', async (t) => {
  const page = await openPage(t);
  const ways = [
    ['file picker', sampleCoefficients, async (text) => {
      await page.setInputFiles('#coefficient-file', {name: 'Coef.txt', mimeType: 'text/plain', buffer: Buffer.from(text)});
    }],
    ['drop', '2 -1 0 -1 3 -1 0 -1 4\n1 2 3\n', async (text) => {
      const dropped = await page.evaluateHandle((content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([content], 'Coef.txt', {type: 'text/plain'}));
        return transfer;
      }, text);
      await page.dispatchEvent('#screen', 'drop', {dataTransfer: dropped});
    }],
    // Only the nine matrix elements: the right-hand sides read as 0.
    ['text area', '1 0 0 0 1 0 0 0 1', async (text) => {
      await page.fill('#coefficient-text', text);
      await page.click('#screen');
    }],
  ];
  for (const [way, text, give] of ways) {
    const recording = record(`file_mode_${way.replace(' ', '_')}`, '2\r\r\r', text);
    assert.equal(recording.exitCode, 0, `${way}: ${recording.message}`);
    if (way !== ways[0][0]) {
      await page.click('#run-again');
      await waitForKeyWait(page);
    }
    await give(text);
    await page.waitForFunction((content) => document.getElementById('coefficient-text').value === content,
      text, {timeout: patience});
    await typeLine(page, '2');
    await finishTheRun(page, recording);
  }
});

test('runtime_error', async (t) => {
  // A letter where a number belongs: invalid number, run-time error 106.
  // The letter is the Cyrillic ж of a Russian layout, A6h in CP866.
  const recording = record('runtime_error', Buffer.from('1\r\xA6\r', 'latin1'));
  assert.equal(recording.exitCode, 106, recording.message);
  // The run-time error line, then the line in plain words.
  const [errorLine, explanation, ...rest] = recording.message.trim().split(/\r?\n/);
  assert.match(errorLine, /^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.$/);
  assert.equal(explanation, "mesh3: '\u0436' typed at the keyboard is not a number");
  assert.deepEqual(rest, []);
  const page = await openPage(t);
  await typeLine(page, '1');
  await waitForKeyWait(page);
  // A synthetic key event: the test's keyboard has no Russian layout.
  await page.evaluate(() => document.getElementById('screen').dispatchEvent(
    new KeyboardEvent('keydown', {key: '\u0436', code: 'Semicolon', bubbles: true})));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.mesh3Page.state === 'ended', null, {timeout: patience});
  assert.equal(await page.evaluate(() => window.mesh3Page.exitCode), 106);
  // The message stands on the text screen, in the row below the typed line.
  const rows = (await page.textContent('#screen-text')).split('\n');
  const typed = rows.findIndex((row) => row.endsWith('= \u0436'));
  assert.ok(typed >= 0, `no typed line among ${JSON.stringify(rows)}`);
  assert.deepEqual(rows.slice(typed + 1, typed + 3), [errorLine, explanation]);
  // The page offers a new run; until then keys do nothing.
  assert.match(await page.textContent('#status'), /Run again/);
  const shown = await page.evaluate(() => window.mesh3Page.picturesShown);
  await typeLine(page, '1');
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => window.mesh3Page.picturesShown), shown);
  // Run again: a fresh run at the mode prompt, as the recorder's first picture.
  await page.click('#run-again');
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.mesh3Page.state), 'running');
  await assertCanvasShows(page, recording.pictures[0]);
});

test('run_again_and_break', async (t) => {
  const recording = record('run_again_and_break', '1\r');
  const page = await openPage(t);
  // "Run again" in the middle of a run: the mode prompt of a fresh run.
  await typeLine(page, '1');
  await page.waitForFunction(() => window.mesh3Page.waitingForKey && window.mesh3Page.picturesShown > 1,
    null, {timeout: patience});
  await page.click('#run-again');
  await waitForKeyWait(page);
  await assertCanvasShows(page, recording.pictures[0]);
  // Ctrl-C is the break key: "^C" at the cursor, exit code 255.
  await typeLine(page, '1');
  await waitForKeyWait(page);
  await page.keyboard.press('Control+C');
  await page.waitForFunction(() => window.mesh3Page.state === 'ended', null, {timeout: patience});
  assert.equal(await page.evaluate(() => window.mesh3Page.exitCode), 255);
  const rows = (await page.textContent('#screen-text')).split('\n');
  assert.ok(rows.some((row) => row.endsWith('= ^C')), `no ^C among ${JSON.stringify(rows)}`);
});
