// The web page's site served from this machine only (127.0.0.1): for `make
// web-serve`, the page's tests and its benchmark. Each file of the folder
// with the content type a browser needs for it; where the browser takes a
// compressed form and the site has one beside the file (FILE.br, FILE.gz,
// which `make web` writes), that form, with its Content-Encoding and
// `Vary: Accept-Encoding`. A path never leads out of the folder: it is
// resolved against the site's root as against "/".
//
//   node scripts/site_server.js SITE [PORT]   (8000 unless told; 0: any free
//                                              port) prints the address served
//   const server = await serveSite(folder);
//   ... http://127.0.0.1:${server.address().port}/ ...
//   server.close();
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// The compressed forms in the order they are preferred.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The codings an Accept-Encoding header takes (those not given q=0).
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.split(';').map((item) => item.trim().toLowerCase());
    const quality = parameters.find((parameter) => parameter.startsWith('q='));
    if (name !== '' && (quality === undefined || Number(quality.slice(2)) !== 0)) {
      taken.add(name);
    }
  }
  return taken;
}

// The file a request names, or null for a path that is no file's.
function requestedFile(site, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  const file = path.join(site, path.posix.normalize(name));
  return name.endsWith('/') ? path.join(file, 'index.html') : file;
}

function answer(site, request, response) {
  const file = requestedFile(site, request.url);
  if (file === null) {
    response.writeHead(400).end();
    return;
  }
  const taken = acceptedEncodings(request.headers['accept-encoding']);
  const [encoding, suffix] = encodings.find(([name, ending]) => taken.has(name) && fs.existsSync(file + ending)) ??
    [null, ''];
  fs.readFile(file + suffix, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding !== null) {
      headers['Content-Encoding'] = encoding;
    }
    response.writeHead(200, headers);
    response.end(data);
  });
}

function serveSite(site, port = 0) {
  const server = http.createServer((request, response) => answer(site, request, response));
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {serveSite};

if (require.main === module) {
  const [site, port = '8000'] = process.argv.slice(2);
  if (site === undefined) {
    console.error('usage: node scripts/site_server.js SITE [PORT]');
    process.exit(64);
  }
  serveSite(site, Number(port)).then((server) => console.log(`http://127.0.0.1:${server.address().port}/`));
}
