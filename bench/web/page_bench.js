// The web page's load, against the smallest emscripten page built on this
// machine (minimal_page.c), both served from this machine and opened in
// headless chromium in interleaved rounds, each in a fresh browser:
//   load to the prompt: from the start of the navigation until mesh3's page
//     waits for the first key with the mode prompt shown (the minimal page:
//     until its main has written its line); target 1.3x the minimal page
//   the compressed transfer: every file the page fetched, each as gzip -9
//     makes it; target 60 KB
//
//   node page_bench.js SITE MINIMAL_SITE [ROUNDS]     (9 rounds unless told)
//
// Environment: MESH3_CHROMIUM (the browser), NODE_PATH (where playwright-core
// is installed, as for the page's tests).
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require('playwright-core');
const {serveSite} = require('../../scripts/site_server.js');

// One load in a fresh browser: the milliseconds to `ready`, and the files
// fetched with their gzip -9 sizes.
async function load(site, page, ready) {
  const server = await serveSite(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mesh3-bench-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.MESH3_CHROMIUM,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const tab = browser.pages()[0] ?? await browser.newPage();
    const fetched = new Map();
    tab.on('response', (response) => {
      const name = new URL(response.url()).pathname.replace(/^\//, '') || 'index.html';
      const file = path.join(site, name);
      if (response.status() === 200 && fs.existsSync(file)) {
        fetched.set(name, zlib.gzipSync(fs.readFileSync(file), {level: 9}).length);
      }
    });
    const started = Date.now();
    await tab.goto(`http://127.0.0.1:${server.address().port}/${page}`);
    await tab.waitForFunction(ready, null, {timeout: 30000});
    return {milliseconds: Date.now() - started, fetched};
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const total = (fetched) => [...fetched.values()].reduce((sum, size) => sum + size, 0);

async function main() {
  const [site, minimalSite, roundsText] = process.argv.slice(2);
  const rounds = Number(roundsText ?? 9);
  if (!site || !minimalSite || !(rounds >= 1)) {
    console.error('usage: node page_bench.js SITE MINIMAL_SITE [ROUNDS]');
    process.exit(64);
  }
  const mesh3Ready = () => window.mesh3Page && window.mesh3Page.waitingForKey && window.mesh3Page.picture !== null;
  const minimalReady = () => document.getElementById('out').textContent === 'ready';
  const mesh3 = [];
  const minimal = [];
  let mesh3Files = new Map();
  let minimalFiles = new Map();
  for (let round = -1; round < rounds; ++round) { // the first warms the disk cache and the browser
    const a = await load(minimalSite, 'minimal_page.html', minimalReady);
    const b = await load(site, '', mesh3Ready);
    if (round >= 0) {
      minimal.push(a.milliseconds);
      mesh3.push(b.milliseconds);
      minimalFiles = a.fetched;
      mesh3Files = b.fetched;
    }
  }
  const m = median(mesh3);
  const y = median(minimal);
  console.log(`${site}: the web page in headless chromium over ${rounds} rounds (medians)`);
  console.log(`  ${'minimal emscripten page, load to its line'.padEnd(44)} ${y.toFixed(0).padStart(6)} ms`);
  console.log(`  ${'mesh3, load to the mode prompt'.padEnd(44)} ${m.toFixed(0).padStart(6)} ms  ${(m / y).toFixed(2)}x minimal  (target 1.3x)`);
  const kilobytes = (bytes) => (bytes / 1000).toFixed(1);
  console.log(`  ${'transfer, gzip -9, minimal page'.padEnd(44)} ${kilobytes(total(minimalFiles)).padStart(6)} KB`);
  console.log(`  ${'transfer, gzip -9, mesh3'.padEnd(44)} ${kilobytes(total(mesh3Files)).padStart(6)} KB  ${(total(mesh3Files) / total(minimalFiles)).toFixed(1)}x minimal  (target 60 KB)`);
  for (const [name, size] of [...mesh3Files].sort((a, b) => b[1] - a[1])) {
    console.log(`    ${name.padEnd(20)} ${kilobytes(size).padStart(6)} KB`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
