// Whole runs of mesh3 on its web page, in headless chromium: typed on a
// desktop keyboard, typed on a phone (its keyboard's insertText and the
// on-screen keys), from Coef.txt given in each of the page's ways, stopped by
// a run-time error and by the break key. The screen is compared pixel for
// pixel with what mesh3-record keeps of the same keys, on the canvas and, at
// the desktop's whole-number scale, on the screen; the status line and what
// screen readers get are checked on the way.
//
// Each scenario prints its timings (page load to the mode prompt, Enter to
// the results screen) for a look; nothing here judges them.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {test} = require('node:test');
const {
  sampleCoefficients, sampleLines, sampleEcho, sampleCurrents, windows, record, echoAndResults, openPage,
  waitForKeyWait, waitForStage, waitForEnd, typeLine, statusText, assertScreenShows, samePicture,
} = require('./page_support.js');

// What the live region has read out, one announcement a line.
async function announcements(page) {
  return page.$$eval('#announcer p', (paragraphs) => paragraphs.map((p) => p.textContent));
}

// The echo, then Enter and the results screen, then Enter and the end.
async function finishTheRun(page, recording, {press, onScreen = true}) {
  const {echo, results} = echoAndResults(recording);
  await waitForStage(page, 'waitingToSolve');
  assert.equal(await statusText(page), 'Press Enter to solve The equations as read are on the screen');
  await assertScreenShows(page, echo, {onScreen});
  const entered = Date.now();
  await press('Enter');
  await waitForKeyWait(page, true);
  console.log(`Enter to the results screen: ${Date.now() - entered} ms`);
  assert.match(await statusText(page), /^Press Enter to finish/);
  await assertScreenShows(page, results, {onScreen});
  await press('Enter');
  assert.equal(await waitForEnd(page), 0);
  assert.match(await statusText(page), /^Finished \(exit code 0\) Press Enter or "Run again" for a new run\.$/);
}

test('keyboard_mode', async (t) => {
  const recording = record('keyboard_mode', `1\r${sampleLines.join('\r')}\r\r\r`);
  assert.equal(recording.exitCode, 0, recording.message);
  const {page, browser} = await openPage(t);
  await browser.grantPermissions(['clipboard-read', 'clipboard-write']);
  const prompt = 'Ввести значения с клавиатуры (1) / считать с файла (2)';
  assert.equal(await statusText(page), 'Type 1 or 2 and press Enter 1: type the coefficients; 2: read Coef.txt (the text area)');
  assert.deepEqual(await announcements(page), [prompt]);

  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
  assert.match(await statusText(page), /^Type the numbers asked for and press Enter/);
  assert.deepEqual(await announcements(page), [prompt, 'введите коэф. а[i,j]\na[1,1] =']);
  // Typed keys are not read out, and the screen's text changes where they go.
  const rows = await page.$$eval('#screen-text div', (divs) => divs.map((div) => div.textContent));
  await page.keyboard.type('30 -1');
  await page.waitForFunction(() => document.querySelector('#screen-text div:nth-child(5)').textContent.endsWith('30 -1'));
  const rowsNow = await page.$$eval('#screen-text div', (divs) => divs.map((div) => div.textContent));
  assert.deepEqual(rowsNow.map((row, i) => (row === rows[i] ? null : i)).filter((i) => i !== null), [4]);
  assert.equal((await announcements(page)).length, 2);
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await typeLine(page, sampleLines[0].slice('30 '.length));
  await typeLine(page, sampleLines[1]);
  await waitForStage(page, 'waitingToSolve');
  // The echo begins on the row of the last prompts, as the screen shows it.
  assert.deepEqual((await announcements(page)).at(-1), ['b[2] = b[3] =' + sampleEcho[0], ...sampleEcho.slice(1)]
    .map((line) => line.trim()).join('\n'));

  await finishTheRun(page, recording, {press: (key) => page.keyboard.press(key)});
  // The results were given as text too; "Save PNG" and "Copy results" still
  // give this run's once it has ended.
  assert.ok((await announcements(page)).includes(sampleCurrents));
  await page.click('#copy-results');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${sampleEcho.join('\n')}\n${sampleCurrents}\n`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-png')]);
  assert.ok(await samePicture(page, fs.readFileSync(await download.path()), echoAndResults(recording).results.bytes),
    'the saved PNG is not the recorder\'s results screen');
});

// The results screen as screen readers get it: its text and its name.
test('results_text', async (t) => {
  const {page} = await openPage(t, {address: `#coef=${encodeURIComponent(sampleCoefficients)}`});
  await typeLine(page, '2');
  await waitForStage(page, 'waitingToSolve');
  await page.keyboard.press('Enter');
  await waitForKeyWait(page, true);
  assert.equal((await page.innerText('#screen-text')).trim(), sampleCurrents);
  assert.match(await page.getAttribute('#screen', 'aria-label'), new RegExp(`^The results screen: .*${sampleCurrents}$`));
  assert.equal(await page.getAttribute('#screen-text', 'lang'), 'ru');
});

// A phone: no key-down events with characters, only what its keyboard
// inserts into the focused field, and the on-screen keys.
test('phone_keyboard_mode', async (t) => {
  const recording = record('phone_keyboard_mode', `1\r${sampleLines.join('\r')}\r\r\r`);
  const {page} = await openPage(t, {window: windows.phone});
  // A tap on the screen puts the focus where a phone's keyboard types.
  await page.tap('#screen-frame');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  assert.ok(await page.isVisible('#touch-keys'));
  const enter = () => page.tap('#touch-keys [data-key="Enter"]');
  for (const line of ['1', ...sampleLines]) {
    await page.keyboard.insertText(line);
    await enter();
  }
  await finishTheRun(page, recording, {press: enter, onScreen: false});
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the on-screen keys took the focus');
});

// Coef.txt given in each of the page's ways, one run after another: the
// sample system the page begins with, then others.
test('file_mode', async (t) => {
  const {page} = await openPage(t);
  const ways = [
    ['as the page begins', sampleCoefficients, async () => {}],
    ['file picker', '4 -1 0\n-1 4 -1\n0 -1 4\n1 0 1\n', async (text) => {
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
      await page.click('#screen-frame');
    }],
  ];
  for (const [way, text, give] of ways) {
    const recording = record(`file_mode_${way.replaceAll(' ', '_')}`, '2\r\r\r', text);
    assert.equal(recording.exitCode, 0, `${way}: ${recording.message}`);
    if (way !== ways[0][0]) {
      await page.click('#run-again');
      await waitForKeyWait(page);
    }
    await give(text);
    await page.waitForFunction((content) => document.getElementById('coefficient-text').value === content,
      text, {timeout: 5000});
    await typeLine(page, '2');
    await finishTheRun(page, recording, {press: (key) => page.keyboard.press(key)});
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
  const {page} = await openPage(t);
  await typeLine(page, '1');
  await waitForKeyWait(page);
  // A synthetic key event: the test's keyboard has no Russian layout.
  await page.evaluate(() => document.getElementById('typing').dispatchEvent(
    new KeyboardEvent('keydown', {key: '\u0436', code: 'Semicolon', bubbles: true})));
  await page.keyboard.press('Enter');
  assert.equal(await waitForEnd(page), 106);
  // The message stands on the text screen, in the row below the typed line.
  const rows = (await page.innerText('#screen-text')).split('\n');
  const typed = rows.findIndex((row) => row.endsWith('= \u0436'));
  assert.ok(typed >= 0, `no typed line among ${JSON.stringify(rows)}`);
  assert.deepEqual(rows.slice(typed + 1, typed + 3), [errorLine, explanation]);
  // The status says the same in plain words and offers a new run; until
  // then keys do nothing but Enter, which starts it.
  assert.equal(await statusText(page),
    `Finished (exit code 106) ${explanation}. Press Enter or "Run again" for a new run.`);
  const shown = await page.evaluate(() => window.mesh3Page.picturesShown);
  await page.keyboard.type('1');
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => window.mesh3Page.picturesShown), shown);
  await page.keyboard.press('Enter');
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.mesh3Page.state), 'running');
  await assertScreenShows(page, recording.pictures[0]);
});

test('run_again_and_break', async (t) => {
  const recording = record('run_again_and_break', '1\r');
  const {page} = await openPage(t);
  // "Run again" in the middle of a run: the mode prompt of a fresh run.
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
  await page.click('#run-again');
  await waitForKeyWait(page);
  await assertScreenShows(page, recording.pictures[0]);
  // Ctrl-C is the break key: "^C" at the cursor, exit code 255.
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
  await page.keyboard.press('Control+C');
  assert.equal(await waitForEnd(page), 255);
  const rows = (await page.innerText('#screen-text')).split('\n');
  assert.ok(rows.some((row) => row.endsWith('= ^C')), `no ^C among ${JSON.stringify(rows)}`);
  assert.equal(await statusText(page), 'Finished (exit code 255) Press Enter or "Run again" for a new run.');
});
