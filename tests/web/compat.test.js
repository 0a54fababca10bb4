// src/compat/libcxx13's floating-point to_chars and from_chars agree with libstdc++'s: the same
// program built with g++ and with emcc prints the same lines for 100,000 floats and the edge cases.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const repo = path.resolve(__dirname, '..', '..');
const program = path.join(__dirname, 'compat', 'charconv_agreement.cpp');
const compat = path.join(repo, 'src', 'compat', 'libcxx13');

test('to_chars and from_chars of the web build agree with the desktop build', { timeout: 180000 }, () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-charconv-'));
  try {
    const flags = ['-O2', '-std=c++20', '-Wall', '-Wextra', '-Werror'];
    execFileSync('g++', [...flags, program, '-o', path.join(folder, 'desktop')]);
    execFileSync('em++', [...flags, '-isystem', compat, '-include', path.join(compat, 'Libcxx13.h'),
      '-Wno-deprecated-experimental-coroutine', program, '-o', path.join(folder, 'web.js')],
      { env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' } });
    const options = { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 };
    const desktop = execFileSync(path.join(folder, 'desktop'), [], options).split('\n');
    const web = execFileSync(process.execPath, ['--no-experimental-fetch', path.join(folder, 'web.js')], options)
      .split('\n');
    assert.ok(desktop.length > 100000);
    assert.equal(web.length, desktop.length);
    const differing = desktop.map((line, i) => [line, web[i]]).filter(([a, b]) => a !== b);
    assert.deepEqual(differing.slice(0, 5), [], `${differing.length} lines differ (desktop, web)`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
