// The page's files kept for use offline. Each request for one of the site's
// files goes to the network first, so a served page is always the newest,
// and its answer is kept; without a network the kept answer serves. The
// site's files are all kept when the worker is installed, so a page loaded
// once works offline even before it has fetched everything through it.
// The build writes the list of the files into this script.
'use strict';

const cacheName = 'mesh3-site';
const siteFiles = ['./', @mesh3_site_file_list@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request)
    .then((response) => {
      if (response.ok) {
        const kept = response.clone();
        event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, kept)));
      }
      return response;
    })
    .catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept ?? Response.error())));
});
