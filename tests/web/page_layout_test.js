// The web page as a whole: the screen as large as each window allows (a
// laptop, full HD, 200 % zoom, a phone, the narrowest phone, 4K), crisp at a
// whole-number scale, with nothing cut off, in the light and the dark
// preference; no accessibility violations (axe-core, best practices
// included) at the prompt, the echo, the results and the end; nothing
// running between the cursor's blinks; and the site sent compressed.
//
// The screenshots are kept in MESH3_SCRATCH/screenshots for a look; the
// load, idle and transfer figures are printed, beside those of the smallest
// emscripten page (MESH3_WEB_YARDSTICK, which `make bench` builds) where it
// has been built.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const {test} = require('node:test');
const {
  patience, sampleCoefficients, site, windows, record, openBrowser, openPage, serveSite, waitForKeyWait, waitForStage,
  waitForEnd, typeLine, assertScreenShows, axeViolations, browserProcessorTime,
} = require('./page_support.js');

const screenshots = path.join(process.env.MESH3_SCRATCH, 'screenshots');

// How the screen stands in the page: its frame's box, the room it was
// given, and whether anything sticks out of the window's width or the
// status line out of its height.
async function layout(page) {
  return page.evaluate(() => {
    const frame = document.getElementById('screen-frame').getBoundingClientRect();
    const status = document.getElementById('status').getBoundingClientRect();
    return {
      frame: {width: frame.width, height: frame.height},
      fitted: window.mesh3Page.fitted,
      ratio: window.devicePixelRatio,
      overflowsWidth: document.documentElement.scrollWidth > window.innerWidth,
      statusBottom: status.bottom + window.scrollY,
      windowHeight: window.innerHeight,
    };
  });
}

// The frame fills at least 90 % of the room's binding side; at a whole
// number of device pixels per pixel, the screen shows the recorder's
// picture exactly (unless the window's size was changed behind the back of
// the screenshots, `onScreen` false).
async function assertFitted(page, name, prompt, onScreen = true) {
  const shown = await layout(page);
  const filling = Math.min(shown.fitted.roomWidth / 640, shown.fitted.roomHeight / 480);
  assert.ok(shown.frame.width >= 0.9 * 640 * filling - 0.5,
    `${name}: a frame of ${shown.frame.width} CSS px for a room of ${JSON.stringify(shown.fitted)}`);
  assert.ok(shown.frame.width <= 640 * filling + 0.5, `${name}: the frame is larger than the room`);
  assert.ok(!shown.overflowsWidth, `${name}: something sticks out of the window's width`);
  await assertScreenShows(page, prompt,
    {onScreen: onScreen && Number.isInteger(shown.fitted.deviceScale), where: ` (${name})`});
  return shown;
}

test('screen_size', async (t) => {
  const prompt = record('screen_size', '').pictures[0];
  fs.mkdirSync(screenshots, {recursive: true});
  const served = await serveSite(t);
  const sizes = [];
  for (const [name, window] of Object.entries(windows)) {
    const {page} = await openBrowser(t, window);
    await page.clock.install();
    await page.goto(served);
    await waitForKeyWait(page);
    const shown = await assertFitted(page, name, prompt);
    if (!window.isMobile) {
      assert.ok(shown.statusBottom <= shown.windowHeight, `${name}: the status line is below the window`);
    }
    sizes.push(`${name} ${window.viewport.width}x${window.viewport.height} at ${window.deviceScaleFactor ?? 1}: ` +
      `screen ${shown.frame.width.toFixed(1)}x${shown.frame.height.toFixed(1)} CSS px, ` +
      `${(640 * shown.fitted.deviceScale).toFixed(0)}x${(480 * shown.fitted.deviceScale).toFixed(0)} device px, ` +
      `${Number.isInteger(shown.fitted.deviceScale) ? 'whole' : 'enlarged'} scale ${shown.fitted.deviceScale.toFixed(3)}`);
    // The page's colours follow the preference; the screen stays black.
    const colours = {};
    for (const colorScheme of ['light', 'dark']) {
      await page.emulateMedia({colorScheme});
      colours[colorScheme] = await page.evaluate(() => [document.body, document.getElementById('screen-frame')]
        .map((element) => getComputedStyle(element).backgroundColor));
      await page.screenshot({path: path.join(screenshots, `${name}-${colorScheme}.png`), fullPage: true});
    }
    assert.notEqual(colours.light[0], colours.dark[0], `${name}: the same page colour in light and dark`);
    assert.deepEqual([colours.light[1], colours.dark[1]], ['rgb(0, 0, 0)', 'rgb(0, 0, 0)']);
  }
  console.log(sizes.join('\n'));

  // A resize and a zoom re-fit the screen: the laptop's window zoomed to
  // 200 % has half the CSS pixels, each two device pixels.
  const {page, browser} = await openBrowser(t, windows.laptop);
  await page.clock.install();
  await page.goto(served);
  await waitForKeyWait(page);
  const before = await layout(page);
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: 683, height: 384, deviceScaleFactor: 2, mobile: false});
  await page.waitForFunction((scale) => window.mesh3Page.fitted.deviceScale !== scale, before.fitted.deviceScale);
  const zoomed = await assertFitted(page, 'laptop zoomed to 200 %', prompt, false);
  assert.equal(zoomed.ratio, 2);
});

test('accessibility', async (t) => {
  const {page} = await openPage(t, {address: `#coef=${encodeURIComponent(sampleCoefficients)}`});
  assert.equal(await page.title(), 'mesh3: the mesh currents of a three-mesh DC circuit');
  const states = [
    ['the prompt', async () => {}],
    ['the echo', async () => {
      await typeLine(page, '2');
      await waitForStage(page, 'waitingToSolve');
    }],
    ['the results', async () => {
      await page.keyboard.press('Enter');
      await waitForKeyWait(page, true);
    }],
    ['the end', async () => {
      await page.keyboard.press('Enter');
      await waitForEnd(page);
    }],
  ];
  // The keys' field shows its focus around the screen; the buttons stay in
  // their place whichever mode the screen is in.
  const whereButtons = () => page.evaluate(() => JSON.stringify(document.getElementById('run-again').getBoundingClientRect()));
  const buttons = await whereButtons();
  for (const [state, reach] of states) {
    await reach();
    assert.deepEqual(await axeViolations(page), [], state);
    assert.equal(await whereButtons(), buttons, `the buttons moved at ${state}`);
  }
  await page.focus('#typing');
  assert.deepEqual(await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('screen-frame'));
    return [style.outlineStyle, parseFloat(style.outlineWidth) >= 2];
  }), ['solid', true]);
});

// The processor time the page takes over `seconds`, once it has settled for
// a second: on the main thread of its tab and in all of the browser's
// processes; the timers it set and the pictures it showed meanwhile.
async function idleCost(page, browser, profile, seconds) {
  await page.waitForTimeout(1000);
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'ThreadTime').value;
  const counts = () => page.evaluate(() => [window.timersSet, window.mesh3Page?.picturesShown ?? 0]);
  const [tasks, processes, [timers, pictures]] = [await taskTime(), browserProcessorTime(profile), await counts()];
  await page.waitForTimeout(seconds * 1000);
  const [tasksAfter, processesAfter, [timersAfter, picturesAfter]] =
    [await taskTime(), browserProcessorTime(profile), await counts()];
  return {
    tab: (tasksAfter - tasks) / seconds,
    browser: (processesAfter - processes) / seconds,
    timers: timersAfter - timers,
    pictures: picturesAfter - pictures,
  };
}

const percent = (share) => `${(100 * share).toFixed(2)} %`;

// Counts the timers the page sets.
function countTimers() {
  window.timersSet = 0;
  const setTimer = window.setTimeout;
  window.setTimeout = (...args) => {
    window.timersSet += 1;
    return setTimer(...args);
  };
}

test('idle', async (t) => {
  const seconds = 3;
  const served = await serveSite(t);
  const {page, browser, profile} = await openBrowser(t, windows.fullHd);
  await page.addInitScript(countTimers);
  let started = Date.now();
  await page.goto(`${served}#coef=${encodeURIComponent(sampleCoefficients)}`);
  await waitForKeyWait(page);
  const load = Date.now() - started;
  const atPrompt = await idleCost(page, browser, profile, seconds);
  // The cursor's blink changes 8.75 times a second: a timer and a cell each.
  const blinks = Math.ceil(seconds * 70 / 8);
  assert.ok(atPrompt.timers <= blinks + 1, `${atPrompt.timers} timers in ${seconds} s at the prompt`);
  assert.ok(atPrompt.pictures <= blinks + 1, `${atPrompt.pictures} pictures in ${seconds} s at the prompt`);
  // The blink's repaint is the browser's own work, 1.5 to 3 ms a change here
  // as the machine is loaded (drawing the whole picture at each change took
  // 5.5 % unloaded).
  assert.ok(atPrompt.tab < 0.04, `the tab's main thread busy ${percent(atPrompt.tab)} of the time at the prompt`);
  // No cursor on the results screen: nothing at all.
  await typeLine(page, '2');
  await waitForStage(page, 'waitingToSolve');
  await page.keyboard.press('Enter');
  await waitForKeyWait(page, true);
  const atResults = await idleCost(page, browser, profile, 1);
  assert.deepEqual([atResults.timers, atResults.pictures], [0, 0]);
  console.log(`mesh3: load to the mode prompt ${load} ms; idle at the prompt: its tab ${percent(atPrompt.tab)}, ` +
    `the browser ${percent(atPrompt.browser)} of a core, ${atPrompt.timers} timers and ${atPrompt.pictures} ` +
    `pictures in ${seconds} s; at the results screen: the browser ${percent(atResults.browser)}`);

  const yardstick = process.env.MESH3_WEB_YARDSTICK;
  if (!fs.existsSync(path.join(yardstick ?? '', 'minimal_page.html'))) {
    console.log(`no smallest emscripten page in ${yardstick} to compare with (make bench builds it)`);
    return;
  }
  const least = await openBrowser(t, windows.fullHd);
  started = Date.now();
  await least.page.goto(`${await serveSite(t, yardstick)}minimal_page.html`);
  await least.page.waitForFunction(() => document.getElementById('out')?.textContent === 'ready', null,
    {timeout: patience});
  const leastLoad = Date.now() - started;
  const leastIdle = await idleCost(least.page, least.browser, least.profile, seconds);
  console.log(`the smallest emscripten page: load to its main ${leastLoad} ms; idle: its tab ` +
    `${percent(leastIdle.tab)}, the browser ${percent(leastIdle.browser)} of a core`);
});

// One file of the site as the server sends it for an Accept-Encoding.
function fetchFile(address, file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, address), {headers: {'Accept-Encoding': acceptEncoding}}, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(parts)}));
    }).on('error', reject);
  });
}

test('transfer', async (t) => {
  const address = await serveSite(t);
  const files = fs.readdirSync(site).filter((file) => !/\.(gz|br)$/.test(file));
  const totals = {identity: 0, gzip: 0, br: 0};
  const decoders = {gzip: zlib.gunzipSync, br: zlib.brotliDecompressSync};
  const suffixes = {gzip: '.gz', br: '.br'};
  const lines = [];
  for (const file of files) {
    const raw = fs.readFileSync(path.join(site, file));
    const sent = {};
    for (const encoding of Object.keys(totals)) {
      const {headers, body} = await fetchFile(address, file, encoding);
      const compressed = encoding in suffixes && fs.existsSync(path.join(site, file + suffixes[encoding]));
      assert.equal(headers['content-encoding'], compressed ? encoding : undefined, `${file} asked for as ${encoding}`);
      const decode = decoders[headers['content-encoding']] ?? ((same) => same);
      assert.ok(decode(body).equals(raw), `${file} sent as ${encoding} is not the file`);
      sent[encoding] = body.length;
      totals[encoding] += body.length;
    }
    lines.push(`${file}: ${sent.identity} bytes, gzip ${sent.gzip}, brotli ${sent.br}`);
  }
  // The compressed forms are there for the two large files at least.
  for (const file of ['mesh3.wasm', 'mesh3.js']) {
    assert.ok(fs.existsSync(path.join(site, `${file}.gz`)), `no ${file}.gz`);
  }
  // The page itself, asked for by its folder, comes compressed too.
  const {headers} = await fetchFile(address, '/', 'gzip, br');
  assert.equal(headers['content-encoding'], 'br');
  assert.equal(headers['content-type'], 'text/html; charset=utf-8');
  console.log(`${lines.join('\n')}\nthe whole site: ${totals.identity} bytes, gzip ${totals.gzip}, brotli ${totals.br}`);
});
