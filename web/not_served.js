// Opened from a file (file://), the page cannot fetch the program it runs:
// it says so, with what to do instead, and offers no run that cannot work.
// A classic script, since the browser loads no module from a file.
'use strict';

if (window.location.protocol === 'file:') {
  window.mesh3NotServed = true;
  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('status-line').textContent = 'This page must be served by a web server.';
    document.getElementById('status-detail').textContent =
      'Opened as a file, it cannot load the program. Serve the folder with any static web server, ' +
      'for example `make web-serve`, and open the address it gives.';
    document.getElementById('status').classList.add('ended');
    document.getElementById('run-again').hidden = true;
    document.getElementById('typing').disabled = true;
  });
}
