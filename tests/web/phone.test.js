// The web build in Debian's chromium with a phone's screen and touch: a first game bought with a
// finger, the save in IndexedDB after the page is hidden, kept over a reload and an offline reload,
// and a second tab that does not write. Needs build/web (scripts/web) and tarnbolt-save
// (build/release/bin). Run: node --test tests/web/
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { launch, phonePage, waitForState, setHidden, savedFile, readSave, PHONE } = require('./Browser.js');
const { decodePng, findColour } = require('./Png.js');

// The buy button's green, the wallet's dark bar and the hangar's wall, as the game draws them.
const BUY_GREEN = [52, 168, 83];
const WALLET_BAR = [31, 42, 58];
const HANGAR_WALL = [136, 150, 163];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function screen(page) {
  return decodePng(await page.screenshot({ type: 'png' }));
}

// The first hangar's buy button in CSS pixels once the loading is over, or null while it is not
// on the screen (a big area of its green, not the grass's).
async function buyButton(page, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const picture = await screen(page);
    const green = findColour(picture, BUY_GREEN, 6);
    if (green.count > 20000) return { x: green.x / PHONE.deviceScaleFactor, y: green.y / PHONE.deviceScaleFactor };
    if (Date.now() > until) return null;
    await sleep(250);
  }
}

// Hides the page, waits for the save folder to reach IndexedDB after the pause, and reads the save.
async function hideAndReadSave(page) {
  const before = await page.evaluate(() => window.tarnboltPage.syncs);
  await setHidden(page, true);
  await page.waitForFunction((count) => window.tarnboltPage.syncs > count, { timeout: 10000, polling: 50 }, before);
  const bytes = await savedFile(page);
  assert.ok(bytes, 'the save file is in IndexedDB');
  return readSave(bytes);
}

test('the web build on a phone', { timeout: 240000 }, async (t) => {
  const session = await launch();
  t.after(() => session.close());
  const page = await phonePage(session.browser);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));

  await t.test('loads and fills the screen at the device pixel ratio', async () => {
    await page.goto(session.url);
    await waitForState(page, 'running');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    assert.deepEqual(canvas, { width: 1170, height: 2532, cssWidth: 390, cssHeight: 844 });
    // The page shows the game alone: the loading notice is gone.
    assert.equal(await page.$eval('#notice', (n) => getComputedStyle(n).display), 'none');
  });

  let button;
  await t.test('a touch on the first hangar\'s buy button spends the money and builds the hangar', async () => {
    button = await buyButton(page);
    assert.ok(button, 'the buy button is on the screen');
    const walletBefore = findColour(await screen(page), WALLET_BAR, 4);
    await page.touchscreen.tap(button.x, button.y);
    // Building takes 5 s of game time.
    await sleep(7000);
    const after = await screen(page);
    assert.ok(findColour(after, BUY_GREEN, 6).count < 2000, 'the buy button is gone');
    // The wallet's caption changed (1 K to 900): its bar shows through where the wider text was.
    assert.notEqual(findColour(after, WALLET_BAR, 4).count, walletBefore.count);
    fs.mkdirSync(path.join(__dirname, 'output'), { recursive: true });
    fs.writeFileSync(path.join(__dirname, 'output', 'web-bought.png'), await page.screenshot({ type: 'png' }));
  });

  await t.test('two fingers closing zoom the view out', async () => {
    const hangarWall = () => screen(page).then((picture) => findColour(picture, HANGAR_WALL, 4).count);
    const before = await hangarWall();
    const cdp = await page.createCDPSession();
    const fingers = (type, apart) => cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [
        { x: PHONE.width / 2 - apart / 2, y: 500, id: 1 },
        { x: PHONE.width / 2 + apart / 2, y: 500, id: 2 },
      ],
    });
    await fingers('touchStart', 260);
    for (let apart = 250; apart >= 60; apart -= 10) {
      await fingers('touchMove', apart);
      await sleep(30);
    }
    await fingers('touchEnd', 0);
    await sleep(1500);
    const after = await hangarWall();
    assert.ok(after < before * 0.8, `the hangar looks smaller: ${before} pixels of its wall, then ${after}`);
    await cdp.detach();
  });

  await t.test('hiding the page saves into IndexedDB', async () => {
    const save = await hideAndReadSave(page);
    assert.equal(save.data.Money, 900);
    assert.equal(save.data.MoneyTier, 0);
    assert.equal(save.hangarData[0].IsBought, true);
    assert.equal(save.hangarData[0].IsBuilt, true);
    await setHidden(page, false);
  });

  await t.test('a reload keeps the hangar', async () => {
    await page.reload();
    await waitForState(page, 'running');
    await sleep(3000);
    assert.equal(await buyButton(page, 3000), null, 'no buy button for the built hangar');
    const save = await hideAndReadSave(page);
    assert.equal(save.hangarData[0].IsBuilt, true);
    await setHidden(page, false);
  });

  await t.test('offline, the page reloads from the service worker', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker's install has cached every file.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      if (names.length === 0) return false;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).length >= 8;
    }, { timeout: 20000, polling: 200 });
    await page.setOfflineMode(true);
    try {
      await page.reload();
      await waitForState(page, 'running');
      await sleep(2000);
      assert.equal(await buyButton(page, 2000), null, 'the built hangar, offline');
    } finally {
      await page.setOfflineMode(false);
    }
  });

  await t.test('a second tab refuses to write', async () => {
    // The first tab paused and saved, so that any later write would be the second tab's.
    await hideAndReadSave(page);
    const before = await savedFile(page);
    const second = await phonePage(session.browser);
    try {
      await second.goto(session.url);
      await waitForState(second, 'elsewhere');
      const text = await second.$eval('#notice-text', (n) => n.textContent);
      assert.match(text, /open in another tab/);
      await setHidden(second, true);
      await sleep(1000);
      assert.deepEqual(await savedFile(second), before, 'the save is as the first tab left it');
    } finally {
      await second.close();
    }
  });

  await t.test('a browser that refuses storage: the player is told and the game plays on', async () => {
    // A context of its own (its own storage and locks), whose IndexedDB refuses, as private modes
    // and full disks do.
    const context = await session.browser.createBrowserContext();
    try {
      const refused = await phonePage(context);
      await refused.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('storage refused', 'QuotaExceededError');
        };
      });
      await refused.goto(session.url);
      await waitForState(refused, 'running');
      assert.equal(await refused.$eval('#storage', (n) => getComputedStyle(n).display), 'block');
      assert.match(await refused.$eval('#storage', (n) => n.textContent), /stays only while this page is open/);
      const buy = await buyButton(refused);
      assert.ok(buy, 'the game plays');
      await refused.touchscreen.tap(buy.x, buy.y);
      await sleep(1500);
      assert.ok(findColour(await screen(refused), BUY_GREEN, 6).count < 2000, 'the purchase holds in memory');
    } finally {
      await context.close();
    }
  });

  assert.deepEqual(errors, [], 'no errors on the page');
});
