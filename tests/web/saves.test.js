// The Saves panel in Debian's chromium with a phone's screen: Export file arrives as a download
// holding the save, Copy code reaches the browser's clipboard (or, refused, shows the code in the
// page's box), a bad code pasted into the page's box is refused with its message, Start afresh
// restarts on a first start, and Import file takes the downloaded file through the browser's file
// picker and restarts on it, the save kept in IndexedDB over a reload. Needs build/web (scripts/web) and tarnbolt-save (build/release/bin).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, phonePage, waitForState, setHidden, savedFile, readSave, saveTool, PHONE } = require('./Browser.js');
const { decodePng, findColour } = require('./Png.js');
const { checkScreenshot } = require('./Screens.js');

// The first hangar's buy button, as the game draws it.
const BUY_GREEN = [52, 168, 83];
// The Saves panel's buttons and the yes of its question, in CSS pixels of the phone's screen (the
// panel's layout there, read off a screenshot).
const AT = {
  settings: [PHONE.width * 0.87, PHONE.height * 0.894],
  saves: [257, 546],
  exportFile: [195, 329],
  copyCode: [195, 384],
  importFile: [195, 437],
  pasteCode: [195, 492],
  afresh: [195, 557],
  confirm: [195, 508],
};
// The panel's message, below its title: where a pasted code's fault is told.
const MESSAGE = [{ name: 'message', x0: 0.1, y0: 0.24, x1: 0.9, y1: 0.31 }];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const tap = (page, [x, y]) => page.touchscreen.tap(x, y);

async function waitFor(what, probe, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Hides the page so that the game saves, reads the save from IndexedDB and shows the page again.
async function savedAfterPause(page) {
  const before = await page.evaluate(() => window.tarnboltPage.syncs);
  await setHidden(page, true);
  await page.waitForFunction((count) => window.tarnboltPage.syncs > count, { timeout: 10000, polling: 50 }, before);
  const save = readSave(await savedFile(page));
  await setHidden(page, false);
  return save;
}

async function openSaves(page) {
  await tap(page, AT.settings);
  await sleep(500);
  await tap(page, AT.saves);
  await sleep(500);
}

test('the Saves panel in the browser', { timeout: 150000 }, async (t) => {
  const session = await launch();
  t.after(() => session.close());
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-downloads-'));
  t.after(() => fs.rmSync(downloads, { recursive: true, force: true }));
  const browserSession = await session.browser.target().createCDPSession();
  await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const page = await phonePage(session.browser);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(session.url);
  await waitForState(page, 'running');

  await t.test('a hangar bought to carry over', async () => {
    const green = await waitFor('the buy button', async () => {
      const found = findColour(decodePng(await page.screenshot({ type: 'png' })), BUY_GREEN, 6);
      return found.count > 20000 && found;
    }, 20000);
    await page.touchscreen.tap(green.x / PHONE.deviceScaleFactor, green.y / PHONE.deviceScaleFactor);
    await sleep(6500);
    const save = await savedAfterPause(page);
    assert.equal(save.data.Money, 900);
    assert.equal(save.hangarData[0].IsBuilt, true);
  });

  let exported;
  await t.test('Export file arrives as a download holding the save', async () => {
    await openSaves(page);
    await tap(page, AT.exportFile);
    const name = await waitFor('the download', () => fs.readdirSync(downloads).find((f) => f.endsWith('.tarnbolt')));
    exported = path.join(downloads, name);
    assert.match(name, /^tarnbolt-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.tarnbolt$/);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-import-'));
    try {
      execFileSync(saveTool, ['import', exported, path.join(folder, 'tarnbolt.bin')]);
      const save = readSave(fs.readFileSync(path.join(folder, 'tarnbolt.bin')));
      assert.equal(save.data.Money, 900);
      assert.equal(save.hangarData[0].IsBuilt, true);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  await t.test('Copy code puts the save\'s code on the browser\'s clipboard', async () => {
    const context = session.browser.defaultBrowserContext();
    await context.overridePermissions(session.url, ['clipboard-read', 'clipboard-write']);
    await tap(page, AT.copyCode);
    await sleep(300);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    // Refused from here on: a paste then goes through the page's box.
    await context.overridePermissions(session.url, []);
    assert.match(copied, /^TB1-[A-Za-z0-9_-]+$/);
    execFileSync(saveTool, ['decode', '-', path.join(downloads, 'decoded.bin')], { input: copied });
    const decoded = readSave(fs.readFileSync(path.join(downloads, 'decoded.bin')));
    assert.equal(decoded.data.Money, 900);
    assert.equal(decoded.hangarData[0].IsBuilt, true);
  });

  await t.test('a code the browser keeps off its clipboard is shown in the page\'s box to copy', async () => {
    await page.evaluate(() => { window.realExecCommand = document.execCommand; document.execCommand = () => false; });
    await tap(page, AT.copyCode);
    await page.waitForSelector('#textbox', { visible: true, timeout: 5000 });
    const shown = await page.$eval('#textbox-text', (box) => box.value);
    await page.evaluate(() => { document.execCommand = window.realExecCommand; });
    await page.click('#textbox-close');
    assert.match(shown, /^TB1-[A-Za-z0-9_-]+$/);
  });

  await t.test('a bad code pasted into the page\'s box is refused with its message', async () => {
    await tap(page, AT.pasteCode);
    await page.waitForSelector('#textbox', { visible: true, timeout: 5000 });
    await page.type('#textbox-text', 'TB1-AAAA*AAAA');
    fs.mkdirSync(path.join(__dirname, 'output'), { recursive: true });
    await page.screenshot({ path: path.join(__dirname, 'output', 'web-saves-paste-box.png') });
    await page.click('#textbox-ok');
    await sleep(500);
    const shot = await page.screenshot({ type: 'png' });
    fs.mkdirSync(path.join(__dirname, 'output'), { recursive: true });
    fs.writeFileSync(path.join(__dirname, 'output', 'web-saves.png'), shot);
    t.diagnostic(checkScreenshot(shot, 'web-saves.png', MESSAGE));
  });

  await t.test('Start afresh restarts on a first start', async () => {
    await tap(page, AT.afresh);
    await sleep(500);
    await tap(page, AT.confirm);
    await sleep(4000);
    const save = await savedAfterPause(page);
    assert.deepEqual([save.data.Money, save.data.MoneyTier], [1, 1], 'money 1 K');
    assert.equal(save.hangarData[0].IsBought, false);
  });

  await t.test('Import file takes the download through the file picker and restarts on it, kept over a reload', async () => {
    await openSaves(page);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), tap(page, AT.importFile)]);
    await chooser.accept([exported]);
    await sleep(800);
    await tap(page, AT.confirm);
    await sleep(4000);
    let save = await savedAfterPause(page);
    assert.equal(save.data.Money, 900);
    assert.equal(save.hangarData[0].IsBuilt, true);
    await page.reload();
    await waitForState(page, 'running');
    await sleep(3000);
    save = await savedAfterPause(page);
    assert.equal(save.data.Money, 900);
    assert.equal(save.hangarData[0].IsBuilt, true);
  });

  await t.test('no error in the page', () => assert.deepEqual(errors, []));
});
