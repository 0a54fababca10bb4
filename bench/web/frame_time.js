// The web build's costs in headless chromium with a phone's screen (390 × 844 at 3 device pixels),
// printed: the time from opening the page to its first drawing and to the first frame of play (a
// fresh game's buy button on the screen), and the processor time of a frame (the animation frame's
// callback on the page's thread: the engine's frame and its WebGL calls) on a save given as SAVE.
//   node bench/web/frame_time.js [SAVE] [SECONDS]
// Needs build/web (scripts/web) and tests/web's node modules (npm ci there).
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, phonePage, waitForState } = require('../../tests/web/Browser.js');
const { decodePng, findColour } = require('../../tests/web/Png.js');

const savePath = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Times every animation frame callback and the first WebGL drawing, from the page's start.
function instrument() {
  window.__frames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.__frames.push(performance.now() - start);
  });
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && context.drawElements && !context.__timed) {
      context.__timed = true;
      for (const name of ['drawElements', 'drawArrays']) {
        const draw = context[name].bind(context);
        context[name] = (...drawArgs) => {
          if (window.__firstDraw === undefined) window.__firstDraw = performance.now();
          return draw(...drawArgs);
        };
      }
    }
    return context;
  };
}

// Puts a save file where the page's save folder keeps it (IndexedDB "/saves"), as the file system
// layer writes its entries.
async function storeSave(page, bytes) {
  await page.evaluate((data) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, '/saves/tarnbolt');
      store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(data) }, '/saves/tarnbolt/tarnbolt.bin');
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), Array.from(bytes));
}

// Where the first hangar's buy button stands on the phone's screen, in CSS pixels.
const BUY_BUTTON_AREA = { x: 113, y: 316, width: 164, height: 76 };

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  return `${times.length} frames: mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, ` +
    `95th percentile ${at(0.95).toFixed(2)} ms`;
}

(async () => {
  const session = await launch();
  try {
    const page = await phonePage(session.browser);
    await page.evaluateOnNewDocument(instrument);

    await page.goto(session.url);
    await waitForState(page, 'running');
    const running = await page.evaluate(() => performance.now());
    // The buy button is on the screen at the latest when a screenshot shows it, and was not yet
    // when the screenshot before it began.
    let play = null;
    let notYet = running;
    for (let tries = 0; tries < 300 && play === null; ++tries) {
      const taken = await page.evaluate(() => performance.now());
      // Only the middle of the screen, where the first hangar's buy button stands: a small picture
      // is quick to take, so the moment is known to within a frame or two.
      const picture = decodePng(await page.screenshot({ type: 'png', clip: BUY_BUTTON_AREA }));
      if (findColour(picture, [52, 168, 83], 6).count > 20000) play = await page.evaluate(() => performance.now());
      else notYet = taken;
    }
    const firstDraw = await page.evaluate(() => window.__firstDraw);
    // What the page's first load fetched, as it came over the network (compressed, with headers).
    const transferred = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
      ...performance.getEntriesByType('resource')].reduce((sum, entry) => sum + entry.transferSize, 0));
    console.log(`page opened to the game's start (main): ${running.toFixed(0)} ms`);
    console.log(`page opened to the first drawing: ${firstDraw.toFixed(0)} ms`);
    console.log(`page opened to the first frame of play (buy button seen, screenshots of its area in turn): ` +
      `${play === null ? 'not seen' : `${play.toFixed(0)} ms (not yet at ${notYet.toFixed(0)} ms)`}`);
    console.log(`first load transferred: ${(transferred / 1e6).toFixed(2)} MB`);

    if (savePath) {
      // The game's page is left first (it saves its own game as it goes); the save is then written
      // from a page of the same origin without the game, and the game opened again reads it.
      await page.goto('about:blank');
      await sleep(1000);
      const writer = await phonePage(session.browser);
      await writer.goto(session.url + 'manifest.webmanifest');
      await storeSave(writer, fs.readFileSync(savePath));
      await writer.close();
      const measured = await phonePage(session.browser);
      await measured.evaluateOnNewDocument(instrument);
      await measured.goto(session.url);
      await waitForState(measured, 'running');
      await sleep(5000);  // loading and the first frames
      await measured.evaluate(() => { window.__frames = []; });
      await sleep(seconds * 1000);
      const frames = await measured.evaluate(() => window.__frames);
      console.log(`frame processor time on ${path.basename(savePath)}: ${summary(frames)}`);
      fs.mkdirSync(path.join(__dirname, 'output'), { recursive: true });
      fs.writeFileSync(path.join(__dirname, 'output', 'web-row.png'), await measured.screenshot({ type: 'png' }));
    }
  } finally {
    await session.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
