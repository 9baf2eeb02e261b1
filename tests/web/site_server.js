// A static site served from this machine on a free port of 127.0.0.1, for
// the page's tests and its benchmark: each file of the folder as it is, with
// the content types a browser needs for the page's own files.
//
//   const server = await serveSite(folder);
//   ... http://127.0.0.1:${server.address().port}/ ...
//   server.close();
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const contentTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm'};

function serveSite(site) {
  const server = http.createServer((request, response) => {
    let file = path.join(site, path.normalize(decodeURIComponent(new URL(request.url, 'http://page').pathname)));
    if (file.endsWith(path.sep)) {
      file = path.join(file, 'index.html');
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = {serveSite};
