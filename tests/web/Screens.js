// Screenshots against the expected pictures in docs/screenshots/: regions of the screen that must
// look the same, compared in coarse blocks (the mean colour of each block of 6 × 6 pixels, within a
// per-channel tolerance), each region allowed a bounded share of differing blocks. What moves on
// its own (clouds, trees, the truck on its way, the buy button's pulsing frame) lies outside the
// regions. TARNBOLT_UPDATE_SCREENSHOTS=1 writes the new
// screenshot as the expected picture instead of comparing.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { decodePng } = require('./Png.js');

const expectedDir = path.resolve(__dirname, '..', '..', 'docs', 'screenshots');
const outputDir = path.join(__dirname, 'output');
const BLOCK = 6;
const CHANNEL_TOLERANCE = 24;
const DIFFERING_SHARE = 0.03;

function blockMean(picture, bx, by) {
  const sum = [0, 0, 0];
  let count = 0;
  for (let y = by * BLOCK; y < Math.min(picture.height, (by + 1) * BLOCK); ++y) {
    for (let x = bx * BLOCK; x < Math.min(picture.width, (bx + 1) * BLOCK); ++x) {
      const i = (y * picture.width + x) * 4;
      sum[0] += picture.rgba[i];
      sum[1] += picture.rgba[i + 1];
      sum[2] += picture.rgba[i + 2];
      ++count;
    }
  }
  return sum.map((s) => s / count);
}

// For each region ({ name, x0, y0, x1, y1 } in fractions of the screen), the share of its blocks
// whose mean colour differs from the expected picture's by more than the tolerance in a channel.
function compareRegions(actual, expected, regions) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return regions.map((region) => ({ name: region.name, share: 1 }));
  return regions.map((region) => {
    const left = Math.floor(region.x0 * actual.width / BLOCK), right = Math.floor(region.x1 * actual.width / BLOCK);
    const top = Math.floor(region.y0 * actual.height / BLOCK), bottom = Math.floor(region.y1 * actual.height / BLOCK);
    let differing = 0, blocks = 0;
    for (let by = top; by < bottom; ++by) {
      for (let bx = left; bx < right; ++bx) {
        const a = blockMean(actual, bx, by), e = blockMean(expected, bx, by);
        if (a.some((value, c) => Math.abs(value - e[c]) > CHANNEL_TOLERANCE)) ++differing;
        ++blocks;
      }
    }
    return { name: region.name, share: differing / Math.max(1, blocks) };
  });
}

// The regions whose share is over the bound, as "name 12.3 %", empty when the screenshot matches.
function mismatches(actual, expected, regions) {
  return compareRegions(actual, expected, regions).filter((r) => r.share > DIFFERING_SHARE)
    .map((r) => `${r.name} ${(100 * r.share).toFixed(1)} %`);
}

// An RGBA picture as a PNG file (no filtering), for pictures made by tests.
function encodePng(picture) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'ascii');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(picture.width, 0);
  header.writeUInt32BE(picture.height, 4);
  header[8] = 8;
  header[9] = 6;
  const stride = picture.width * 4;
  const raw = Buffer.alloc(picture.height * (stride + 1));
  for (let y = 0; y < picture.height; ++y) picture.rgba.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([Buffer.from('89504e470d0a1a0a', 'hex'), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// Compares a screenshot (PNG bytes) with docs/screenshots/<name> and throws naming the regions that
// differ, the screenshot kept in tests/web/output/. With TARNBOLT_UPDATE_SCREENSHOTS=1 the screenshot
// becomes the expected picture. Returns what it did, for the test's log.
function checkScreenshot(png, name, regions) {
  const expectedFile = path.join(expectedDir, name);
  if (process.env.TARNBOLT_UPDATE_SCREENSHOTS === '1') {
    fs.writeFileSync(expectedFile, png);
    return `docs/screenshots/${name} updated`;
  }
  const actual = decodePng(png), expected = decodePng(fs.readFileSync(expectedFile));
  const differing = mismatches(actual, expected, regions);
  if (differing.length) {
    fs.mkdirSync(outputDir, { recursive: true });
    fs.writeFileSync(path.join(outputDir, name), png);
    throw new Error(`${name}: the screenshot (tests/web/output/${name}) differs from the expected picture in ${differing.join(', ')}` +
      ' (TARNBOLT_UPDATE_SCREENSHOTS=1 makes it the expected picture)');
  }
  const worst = compareRegions(actual, expected, regions).reduce((a, b) => (b.share > a.share ? b : a));
  return `${name} matched (the most differing region: ${worst.name}, ${(100 * worst.share).toFixed(1)} %)`;
}

module.exports = { compareRegions, mismatches, encodePng, checkScreenshot, expectedDir, DIFFERING_SHARE };
