// Debian's chromium, headless, driven by puppeteer-core, with a phone's screen; the web build served
// from 127.0.0.1; and the save the page keeps in IndexedDB, read back through tarnbolt-save.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../web/serve.js');

const repo = path.resolve(__dirname, '..', '..');
const webDir = process.env.TARNBOLT_WEB_DIR || path.join(repo, 'build', 'web');
const saveTool = process.env.TARNBOLT_SAVE_TOOL || path.join(repo, 'build', 'release', 'bin', 'tarnbolt-save');

// A phone: 390 × 844 CSS pixels at 3 device pixels each, touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.TARNBOLT_CHROMIUM) return process.env.TARNBOLT_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('No chromium on PATH (apt-get install chromium, or set TARNBOLT_CHROMIUM)');
}

async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extraArgs];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    ignoreDefaultArgs: ['--disable-extensions'], protocolTimeout: 60000 });
  const { server, url } = await serve({ root: webDir, port: 0, host: '127.0.0.1' });
  return {
    browser,
    url,
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page with a phone's screen, in a browser or one of its contexts.
async function phonePage(browserOrContext) {
  const page = await browserOrContext.newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (error) => console.log(`page error: ${error.stack || error.message}`));
  return page;
}

// Waits until the page's state (window.tarnboltPage.state) is `state`.
async function waitForState(page, state, timeout = 30000) {
  await page.waitForFunction((wanted) => window.tarnboltPage && window.tarnboltPage.state === wanted,
    { timeout, polling: 100 }, state);
}

// An expression's value in the page, evaluated without the user activation that puppeteer's own
// evaluate gives the page (which would let it start sound as if the player had touched it).
async function evaluateUntouched(page, expression) {
  const cdp = await page.createCDPSession();
  try {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  } finally {
    await cdp.detach();
  }
}

// The page hidden as a phone's browser hides it when another app comes up: visibilityState reads
// hidden and visibilitychange fires (headless chromium has no other way to hide one page).
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The save file as IndexedDB holds it (the save folder's mount, /saves), or null.
async function savedFile(page, name = 'tarnbolt.bin') {
  const bytes = await page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onupgradeneeded = () => open.transaction.abort();
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(`/saves/tarnbolt/${file}`);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        resolve(get.result && get.result.contents ? Array.from(new Uint8Array(get.result.contents)) : null);
      };
    };
  }), name);
  return bytes && Buffer.from(bytes);
}

// A save's records as tarnbolt-save dumps them.
function readSave(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnbolt-save-'));
  try {
    const file = path.join(folder, 'tarnbolt.bin');
    fs.writeFileSync(file, bytes);
    return JSON.parse(execFileSync(saveTool, ['dump', file], { encoding: 'utf8' }));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

module.exports = { launch, phonePage, waitForState, evaluateUntouched, setHidden, savedFile, readSave, webDir, saveTool, PHONE };
