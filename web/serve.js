// Serves a folder (the web build, build/web/) over HTTP, for playing it and for its browser test.
//   node web/serve.js [--root FOLDER] [--port N] [--host ADDRESS]
// Listens on 127.0.0.1 unless --host says otherwise (0.0.0.0: every interface, for a phone on the
// same network). Prints "Serving FOLDER at http://HOST:PORT/" once it listens; port 0 takes a free
// one. Also usable as a module: serve({ root, port, host }) resolves to { server, url }.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

function serve({ root, port = 0, host = '127.0.0.1' }) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = path.join(base, path.normalize(name));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    if (name.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      // The build's large files have a gzip copy beside them (scripts/web), sent to a browser
      // that takes gzip.
      const gzipped = file + '.gz';
      const takesGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const sent = takesGzip && fs.existsSync(gzipped) ? gzipped : file;
      // Asked again (the service worker fills its cache right after the page has loaded), an
      // unchanged file is a 304 from the browser's own cache rather than a second download.
      const tag = `"${stat.size}-${stat.mtimeMs}${sent === file ? '' : '-gzip'}"`;
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
      if (sent !== file) headers['Content-Encoding'] = 'gzip';
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(sent, (error, body) => {
        if (error) {
          response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
          return;
        }
        response.writeHead(200, headers);
        response.end(body);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      resolve({ server, url: `http://${shown}:${address.port}/` });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] !== undefined ? args[at + 1] : fallback;
  };
  const root = option('--root', path.join(__dirname, '..', 'build', 'web'));
  serve({ root, port: Number(option('--port', '8080')), host: option('--host', '127.0.0.1') })
    .then(({ url }) => console.log(`Serving ${root} at ${url}`))
    .catch((error) => {
      console.error(`web/serve.js: ${error.message}`);
      process.exit(1);
    });
}
