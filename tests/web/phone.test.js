// The web build in Debian's chromium with a phone's screen and touch: a first game bought with a
// finger, its screens against the expected pictures, the back gesture closing a panel, the save in
// IndexedDB after the page is hidden or left, kept over a reload and an offline reload, a second
// tab that does not write, and sound that waits for the first touch. Needs build/web (scripts/web) and tarnbolt-save
// (build/release/bin). Run: node --test tests/web/
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { launch, phonePage, waitForState, evaluateUntouched, setHidden, savedFile, readSave, PHONE } = require('./Browser.js');
const { decodePng, findColour } = require('./Png.js');
const { checkScreenshot } = require('./Screens.js');

// The buy button's green, the wallet's dark bar and the hangar's wall, as the game draws them.
const BUY_GREEN = [52, 168, 83];
const WALLET_BAR = [31, 42, 58];
const HANGAR_WALL = [136, 150, 163];
// The settings panel's face.
const SETTINGS_PANEL = [38, 52, 74];

// The parts of the screen that look the same in every run, in fractions of its width and height.
// Left out: the sky (clouds drift, trees are placed at random), the buy button's and the Targets
// button's pulsing frames and bouncing arrows; on a fresh start the two boost buttons, which light
// up once the simulated advertisements have loaded, a few seconds into the game; after the
// purchase the truck's lane in front of the hangar and along the road, where it drives in.
const STEADY = [
  { name: 'wallet', x0: 0.3, y0: 0.025, x1: 0.7, y1: 0.07 },
  { name: 'hangar sign', x0: 0.32, y0: 0.265, x1: 0.68, y1: 0.298 },
  { name: 'hangar\'s left wall', x0: 0.09, y0: 0.33, x1: 0.235, y1: 0.41 },
  { name: 'grass', x0: 0, y0: 0.63, x1: 1, y1: 0.85 },
  { name: 'advertisement', x0: 0.06, y0: 0.94, x1: 0.94, y1: 0.995 },
];
const FRESH_REGIONS = [...STEADY,
  { name: 'hangar\'s right wall', x0: 0.765, y0: 0.33, x1: 0.91, y1: 0.51 },
  { name: 'buy button', x0: 0.29, y0: 0.375, x1: 0.71, y1: 0.465 },
  { name: 'hangar\'s floor', x0: 0.235, y0: 0.487, x1: 0.765, y1: 0.51 },
  { name: 'road', x0: 0, y0: 0.515, x1: 1, y1: 0.622 },
  { name: 'truck and settings buttons', x0: 0.55, y0: 0.865, x1: 0.97, y1: 0.925 }];
const BOUGHT_REGIONS = [...STEADY,
  { name: 'open door', x0: 0.29, y0: 0.375, x1: 0.71, y1: 0.41 },
  { name: 'tank button', x0: 0.07, y0: 0.557, x1: 0.33, y1: 0.61 },
  { name: 'targets button', x0: 0.39, y0: 0.565, x1: 0.61, y1: 0.6 },
  { name: 'info button', x0: 0.67, y0: 0.557, x1: 0.93, y1: 0.61 },
  { name: 'bottom buttons', x0: 0.03, y0: 0.865, x1: 0.97, y1: 0.925 }];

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

// Waits until the advertisement banner along the bottom is drawn (its yellow over a big area): the
// simulated network fills it a moment after the game starts, which may be after the loading ends.
const BANNER_YELLOW = [250, 204, 64];
async function bannerShown(page, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    if (findColour(await screen(page), BANNER_YELLOW, 6).count > 50000) return true;
    if (Date.now() > until) return false;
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
  const shots = {};
  await t.test('a touch on the first hangar\'s buy button spends the money and builds the hangar', async () => {
    button = await buyButton(page);
    assert.ok(button, 'the buy button is on the screen');
    assert.ok(await bannerShown(page), 'the advertisement banner is on the screen');
    shots.fresh = await page.screenshot({ type: 'png' });
    const walletBefore = findColour(decodePng(shots.fresh), WALLET_BAR, 4);
    await page.touchscreen.tap(button.x, button.y);
    // Building takes 5 s of game time.
    await sleep(7000);
    shots.bought = await page.screenshot({ type: 'png' });
    const after = decodePng(shots.bought);
    assert.ok(findColour(after, BUY_GREEN, 6).count < 2000, 'the buy button is gone');
    // The wallet's caption changed (1 K to 900): its bar shows through where the wider text was.
    assert.notEqual(findColour(after, WALLET_BAR, 4).count, walletBefore.count);
    fs.mkdirSync(path.join(__dirname, 'output'), { recursive: true });
    fs.writeFileSync(path.join(__dirname, 'output', 'web-bought.png'), shots.bought);
  });

  await t.test('the fresh start and the bought hangar look as the expected pictures', (st) => {
    assert.ok(shots.fresh && shots.bought, 'both screenshots were taken');
    for (const [png, name, regions] of [[shots.fresh, 'web-phone-fresh-start.png', FRESH_REGIONS],
      [shots.bought, 'web-phone-hangar-bought.png', BOUGHT_REGIONS]]) {
      st.diagnostic(checkScreenshot(png, name, regions));
    }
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

  await t.test('the phone\'s back gesture closes the settings panel', async () => {
    const panel = () => screen(page).then((picture) => findColour(picture, SETTINGS_PANEL, 3).count);
    // The settings button: the rightmost of the buttons along the bottom.
    await page.touchscreen.tap(PHONE.width * 0.87, PHONE.height * 0.894);
    await sleep(800);
    const open = await panel();
    assert.ok(open > 200000, `the settings panel is open: ${open} pixels of its face`);
    // The browser's back, as a phone's back gesture or button goes back in the page's history.
    await page.goBack();
    await sleep(800);
    const closed = await panel();
    assert.ok(closed < 20000, `the settings panel is closed: ${closed} pixels of its face`);
    assert.equal(new URL(page.url()).pathname, '/', 'the page stays');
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

  await t.test('leaving the page (pagehide) saves into IndexedDB', async () => {
    const before = readSave(await savedFile(page)).data.Date;
    // The save's date counts seconds.
    await sleep(1100);
    const syncs = await page.evaluate(() => window.tarnboltPage.syncs);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
    await page.waitForFunction((count) => window.tarnboltPage.syncs > count, { timeout: 10000, polling: 50 }, syncs);
    const save = readSave(await savedFile(page));
    assert.notEqual(save.data.Date, before, 'the pause saved again');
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

  await t.test('sound starts with the first touch, not before', async () => {
    // A context of its own, whose page nothing has touched: puppeteer's evaluate counts as a touch.
    const context = await session.browser.createBrowserContext();
    try {
      const quiet = await phonePage(context);
      await quiet.goto(session.url);
      const sound = () => evaluateUntouched(quiet,
        'window.tarnboltPage.state === "running" && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null');
      const until = Date.now() + 20000;
      while ((await sound()) === null && Date.now() < until) await sleep(100);
      // The loading screen's time, untouched.
      await sleep(1000);
      assert.equal(await sound(), 'suspended', 'no sound before a touch');
      assert.equal(await evaluateUntouched(quiet, 'navigator.userActivation.hasBeenActive'), false, 'nothing touched the page');
      await quiet.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.75);
      const started = Date.now() + 3000;
      while ((await sound()) !== 'running' && Date.now() < started) await sleep(100);
      assert.equal(await sound(), 'running', 'sound runs after the first touch');
    } finally {
      await context.close();
    }
  });

  assert.deepEqual(errors, [], 'no errors on the page');
});
