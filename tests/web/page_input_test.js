// The keys of the web page: the program takes those its dialogue uses and
// leaves the browser its own, and a paste types what is pasted.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {sampleEcho, openPage, waitForStage, typeLine} = require('./page_support.js');

// Whether the page took each key (kept the browser from acting on it), as a
// listener after the page's own sees the events.
async function keysTaken(page, keys) {
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => window.keysSeen.push(event.defaultPrevented));
  });
  const taken = {};
  for (const key of keys) {
    await page.keyboard.press(key);
    taken[key] = (await page.evaluate(() => window.keysSeen.pop())) ?? 'not seen';
  }
  return taken;
}

test('browser_keys', async (t) => {
  const {page} = await openPage(t);
  await typeLine(page, '1');
  await waitForStage(page, 'enteringCoefficients');
  const browsers = ['Control+R', 'F5', 'Control+Equal', 'Control+Minus', 'Control+Digit0', 'Alt+ArrowLeft',
    'Control+F', 'Control+S', 'Control+P', 'Control+D', 'Control+A', 'F11', 'F12', 'Control+Shift+I',
    'Control+Shift+C', 'Control+Tab', 'Control+W', 'Control+V', 'Shift+Insert'];
  const programs = ['Digit7', 'Minus', 'Period', 'Space', 'Backspace', 'Escape', 'Enter'];
  // Tab last: it takes the focus to the page's next button, whose keys are
  // its own.
  const taken = await keysTaken(page, [...browsers, ...programs, 'Tab']);
  assert.deepEqual(taken, Object.fromEntries([...browsers.map((key) => [key, false]),
    ...programs.map((key) => [key, true]), ['Tab', false]]));
  // Ctrl+F is the browser's: it does not recall the last line.
  const row = await page.$eval('#screen-text div:nth-child(5)', (div) => div.textContent);
  await page.keyboard.press('Control+F');
  await page.waitForTimeout(200);
  assert.equal(await page.$eval('#screen-text div:nth-child(5)', (div) => div.textContent), row);
  // The break key is the program's.
  await page.focus('#typing');
  assert.deepEqual(await keysTaken(page, ['Control+C']), {'Control+C': true});
});

// A paste at a prompt types it: line ends are Enter, other control
// characters are left out (the bell between 3 and 0 makes no gap).
test('paste', async (t) => {
  const {page} = await openPage(t);
  // Whether the page took the paste.
  const paste = (text, into = 'typing') => page.evaluate(([pasted, id]) => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', pasted);
    const event = new ClipboardEvent('paste', {clipboardData: transfer, bubbles: true, cancelable: true});
    document.getElementById(id).dispatchEvent(event);
    return event.defaultPrevented;
  }, [text, into]);
  assert.ok(await paste('1\r\n3\x070 -10\t 0 -10 40 -20 0 -20 50\n5 0 -3\r'));
  await waitForStage(page, 'waitingToSolve');
  const rows = (await page.innerText('#screen-text')).split('\n');
  assert.ok(rows.includes(' a[1,1] = 30 -10 0 -10 40 -20 0 -20 50'), JSON.stringify(rows));
  assert.ok(rows.some((row) => row.endsWith(sampleEcho[0])), JSON.stringify(rows));
  assert.deepEqual(rows.filter((row) => sampleEcho.slice(1).includes(row)), sampleEcho.slice(1));
  // A paste into the page's own fields is theirs.
  assert.equal(await paste('1 2 3', 'coefficient-text'), false);
});
