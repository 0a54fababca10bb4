// The web build's program run headless in node, with a fixed seed and clock, writes the save the
// desktop build writes, byte for byte. Needs build/web (scripts/web) and build/release/bin/tarnbolt.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { webDir } = require('./Browser.js');

const repo = path.resolve(__dirname, '..', '..');
const nativeGame = process.env.TARNBOLT_GAME || path.join(repo, 'build', 'release', 'bin', 'tarnbolt');

function play(command, args, dataDir) {
  execFileSync(command[0], [...command.slice(1), ...args, '--data-dir', dataDir], { cwd: webDir, stdio: 'pipe' });
  return fs.readFileSync(path.join(dataDir, 'tarnbolt.bin'));
}

// The save holds the date as the culture writes it, so the cultures check the web build's trimmed
// ICU data against the desktop's full one.
const buyAndPause = '3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n100 pause\n100.5 resume\n';
const runs = [
  { name: 'a scripted purchase, a pause and a resume', seconds: 300, culture: 'en_US', script: buyAndPause },
  { name: 'ten minutes of the patient bot', seconds: 600, culture: 'en_US', bot: 'patient' },
  { name: 'German dates', seconds: 120, culture: 'de_DE', script: buyAndPause },
  { name: 'Japanese dates', seconds: 120, culture: 'ja_JP', script: buyAndPause },
  { name: 'Arabic dates', seconds: 120, culture: 'ar_SA', script: buyAndPause },
  { name: 'Russian dates', seconds: 120, culture: 'ru_RU', script: buyAndPause },
];

for (const run of runs) {
  test(`node and the desktop save alike: ${run.name}`, { timeout: 120000 }, () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-headless-'));
    try {
      const args = ['--headless', '--seconds', String(run.seconds), '--seed', '7', '--now', '2026-12-22T15:00:00',
        '--culture', run.culture];
      if (run.bot) args.push('--bot', run.bot);
      if (run.script) {
        fs.writeFileSync(path.join(folder, 'script.txt'), run.script);
        args.push('--script', path.join(folder, 'script.txt'));
      }
      const desktop = play([nativeGame], args, path.join(folder, 'desktop'));
      const web = play([process.execPath, '--no-experimental-fetch', path.join(webDir, 'tarnbolt.js')], args,
        path.join(folder, 'web'));
      assert.ok(desktop.length > 1000, 'a save was written');
      assert.ok(web.equals(desktop), `the saves differ (${web.length} and ${desktop.length} bytes)`);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}
