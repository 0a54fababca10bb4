// The web build's manifest and its icons (build/web, from scripts/web): every icon it names is a
// PNG of the size it says, the service worker caches it for offline play, and a phone finds both
// an icon of any shape and a maskable one in the sizes it asks for (192 and 512).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { decodePng } = require('./Png.js');

const webDir = process.env.TARNBOLT_WEB_DIR || path.join(__dirname, '..', '..', 'build', 'web');

test('the manifest names icons the build has, at their sizes, and the worker keeps them', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
  const worker = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8');
  const cached = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(worker)[1].replace(/'/g, '"').replace(/,\s*\]/, ']'));
  const offered = new Set();
  for (const icon of manifest.icons) {
    const picture = decodePng(fs.readFileSync(path.join(webDir, icon.src)));
    assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
    assert.equal(icon.type, 'image/png', icon.src);
    assert.ok(cached.includes(icon.src), `${icon.src} is in the service worker's files`);
    for (const purpose of icon.purpose.split(' ')) offered.add(`${purpose} ${icon.sizes}`);
  }
  for (const wanted of ['any 192x192', 'any 512x512', 'maskable 512x512']) {
    assert.ok(offered.has(wanted), `an icon for ${wanted}`);
  }
});
