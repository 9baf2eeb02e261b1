// The web page's state stays right: "Save PNG" only for this run's results
// screen, the file picker and the text area telling one truth, any number
// of "Run again" presses ending in one fresh run, a failed start tried
// again, a clear word when opened
// from a file, the coefficients carried by a link, and the page working
// offline once it has been loaded.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');
const {
  patience, sampleCoefficients, sampleLines, site, openBrowser, openPage, serveSite, waitForKeyWait, waitForStage,
  waitForEnd, typeLine, statusText,
} = require('./page_support.js');

async function runToTheEnd(page, lines) {
  for (const line of lines) {
    await typeLine(page, line);
  }
  await waitForStage(page, 'waitingToSolve');
  await page.keyboard.press('Enter');
  await waitForKeyWait(page, true);
  await page.keyboard.press('Enter');
  return waitForEnd(page);
}

test('save_png_after_a_stop', async (t) => {
  const {page} = await openPage(t);
  assert.ok(await page.isDisabled('#save-png'));
  assert.equal(await runToTheEnd(page, ['1', ...sampleLines]), 0);
  assert.ok(await page.isEnabled('#save-png'));
  assert.ok(await page.isEnabled('#copy-results'));
  // A new run that stops before its results screen has none to save.
  await page.keyboard.press('Enter');
  await waitForKeyWait(page);
  assert.ok(await page.isDisabled('#save-png'));
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
  await page.keyboard.press('Control+C');
  assert.equal(await waitForEnd(page), 255);
  assert.ok(await page.isDisabled('#save-png'));
  assert.ok(await page.isDisabled('#copy-results'));
});

test('picker_and_text_area', async (t) => {
  const {page} = await openPage(t);
  const picked = () => page.$eval('#coefficient-file', (input) => input.files.length);
  // A file of 2 MB: its first 64 KB in the text area, at once, and a word
  // that it was cut.
  const big = Buffer.alloc(2 * 1024 * 1024, '1 ');
  const started = Date.now();
  await page.setInputFiles('#coefficient-file', {name: 'big.txt', mimeType: 'text/plain', buffer: big});
  await page.waitForFunction(() => document.getElementById('coefficient-text').value.length === 64 * 1024);
  assert.equal(await page.innerText('#coefficient-note'),
    'Only the first 64 KB of big.txt (2,048 KB) are in the text area.');
  console.log(`2 MB file picked to the text area filled: ${Date.now() - started} ms`);
  // A small file fills it whole; emptying the text area clears the picker,
  // and the run then finds no Coef.txt.
  await page.setInputFiles('#coefficient-file', {name: 'sample.txt', mimeType: 'text/plain',
    buffer: Buffer.from(sampleCoefficients)});
  await page.waitForFunction((text) => document.getElementById('coefficient-text').value === text,
    sampleCoefficients);
  assert.equal(await page.innerText('#coefficient-note'), '');
  assert.equal(await picked(), 1);
  await page.fill('#coefficient-text', '');
  assert.equal(await picked(), 0);
  // A file chooser closed without a file leaves the keys to the screen.
  await page.focus('#coefficient-file');
  await page.dispatchEvent('#coefficient-file', 'cancel');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.focus('#typing');
  await typeLine(page, '2');
  assert.equal(await waitForEnd(page), 2);
  assert.match(await statusText(page), /Coef\.txt was not found in \//);
});

// The presses come faster than a run starts; they end in one fresh run at
// the mode prompt whose keys work, however many they were.
test('run_again_presses', async (t) => {
  const {page} = await openPage(t);
  const presses = 300;
  await page.evaluate((count) => {
    for (let i = 0; i < count; ++i) {
      document.getElementById('run-again').click();
    }
  }, presses);
  await waitForKeyWait(page);
  // And as fast as a user's clicks can come, one by one.
  for (let i = 0; i < 30; ++i) {
    await page.click('#run-again');
  }
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.mesh3Page.state), 'running');
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
});

// A start that failed (the program's file could not be had) is tried
// again, fetch and all, by "Run again".
test('failed_start_tried_again', async (t) => {
  const served = await serveSite(t);
  const {page} = await openBrowser(t, undefined, {serviceWorkers: 'block'});
  await page.route('**/mesh3.wasm', (route) => route.abort());
  await page.goto(served);
  await page.waitForFunction(() => window.mesh3Page.state === 'failed', null, {timeout: patience});
  assert.match(await statusText(page), /^The program could not run .*Press "Run again" to try once more\.$/);
  await page.unroute('**/mesh3.wasm');
  await page.click('#run-again');
  await waitForKeyWait(page);
});

test('opened_as_a_file', async (t) => {
  const {page} = await openBrowser(t);
  await page.goto(`file://${path.join(site, 'index.html')}`);
  await page.waitForFunction(() => document.getElementById('status-line').textContent !== 'Loading…');
  assert.equal(await statusText(page), 'This page must be served by a web server. Opened as a file, it cannot ' +
    'load the program. Serve the folder with any static web server, for example `make web-serve`, and open ' +
    'the address it gives.');
  assert.ok(await page.isHidden('#run-again'));
});

test('coefficient_link', async (t) => {
  const linked = '2 -1 0\n-1 3 -1\n0 -1 4\n1 2 3\n';
  const {page} = await openPage(t, {address: `#coef=${encodeURIComponent(linked)}`});
  assert.equal(await page.inputValue('#coefficient-text'), linked);
  await typeLine(page, '2');
  await waitForStage(page, 'waitingToSolve');
  assert.ok((await page.innerText('#screen-text')).includes(' 2J1 -  1J2 =  1;'));
  // The address follows the text area, for a link to hand out.
  await page.fill('#coefficient-text', sampleCoefficients);
  const hash = () => page.evaluate(() => window.location.hash);
  assert.equal(await hash(), `#coef=${encodeURIComponent(sampleCoefficients)}`);
  await page.fill('#coefficient-text', '');
  assert.equal(await hash(), '');
});

// Once loaded, the page reloads and runs without a network, and can be
// installed as an app.
test('offline', async (t) => {
  const {page, browser} = await openPage(t);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller === null) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  const cdp = await browser.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await browser.setOffline(true);
  await page.reload();
  await waitForKeyWait(page);
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
});
