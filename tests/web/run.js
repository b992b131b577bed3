// Drives the web build (build/web) in Debian's Chromium, headless, through puppeteer-core, and
// prints "N passed, N failed". Served by a small static server of its own on 127.0.0.1 (it can
// also refuse every request, for the offline check). Usage: node run.js SITE_DIR [SHOTS_DIR]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || 'build/web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : '';
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const START_MS = 120000;
// The longest wait for the first lap's pay after the first tap on the house.
const LAP_WAIT_MS = 30000;
// Where things are on a 390x844 phone screen (CSS pixels) and the colours that show them.
const MARKER = { x: 250, y: 522 };  // the first house's marker (the arrow above it): its popup
const HOUSE = { x: 250, y: 584 };   // the first house itself: sends its doge running
// The popups' cream face; the tutorial's screen has none of it.
const POPUP = { rgb: [255, 248, 234], tol: 4, minShare: 0.06, close: { x: 346, y: 204 } };

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.png': 'image/png',
};

let offline = false;
let nextBuild = false;  // serve the offline worker as if a new build had been put up
function serve() {
  const server = http.createServer((req, res) => {
    if (offline) {
      req.socket.destroy();
      return;
    }
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(site, rel || 'index.html');
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (nextBuild && rel === 'sw.js')
      body = Buffer.from(body.toString().replace(/var BUILD = '[^']*'/, "var BUILD = 'next-build'"));
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, 'Cache-Control': 'no-cache',
    });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function record(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' - ' + detail : ''}`);
}
async function check(name, fn) {
  try {
    const detail = await fn();
    record(name, true, detail);
    return true;
  } catch (e) {
    record(name, false, e && e.message ? e.message : String(e));
    return false;
  }
}
function assert(cond, message) {
  if (!cond) throw new Error(message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's view of the game: started, and the save as written to /data.
async function waitStarted(page) {
  await page.waitForFunction('window.dogesStarted === true', { timeout: START_MS, polling: 250 });
  await sleep(1500);  // the first frames (scene loading, the tutorial's first step)
}
// Hides and shows the page: the game saves on hide, which the page syncs to IndexedDB.
async function saveNow(page) {
  await page.evaluate(() => {
    Module._doges_web_visibility(1);
    Module._doges_web_visibility(0);
  });
  await page.waitForFunction('(window.dogesSyncs || 0) > 0', { timeout: 10000 });
}
// The money of the first city in the saved game, as the game stored it (null without a save).
async function savedMoney(page) {
  const text = await page.evaluate(() => {
    const key = 'GameSave1';
    const size = Module.lengthBytesUTF8(key) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(key, at, size);
    const value = Module.UTF8ToString(Module._doges_web_preference(at));
    Module._free(at);
    return value;
  });
  if (!text) return null;
  const save = JSON.parse(text);
  const city = save.SceneData && save.SceneData['1'];
  return city ? String(city.Money) : null;
}
// Share of the canvas's pixels near one colour (r, g, b within tol).
async function colourShare(page, rgb, tol) {
  const png = await page.screenshot({ type: 'png', encoding: 'base64' });
  return page.evaluate(async (data, rgb, tol) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let near = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (Math.abs(px[i] - rgb[0]) <= tol && Math.abs(px[i + 1] - rgb[1]) <= tol &&
          Math.abs(px[i + 2] - rgb[2]) <= tol) near++;
    }
    return near / (px.length / 4);
  }, png, rgb, tol);
}
async function distinctColours(page) {
  const png = await page.screenshot({ type: 'png', encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 16) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    return seen.size;
  }, png);
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const consoleErrors = [];
  const watch = (page) => {
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e && e.message ? e.message : e)));
  };
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    watch(page);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    // A known clock: the page's time can be moved forward later (offline earnings).
    await page.evaluateOnNewDocument(() => {
      const shift = Number(sessionStorage.getItem('dogesShiftMs') || 0);
      if (shift) {
        const realNow = Date.now.bind(Date);
        const RealDate = Date;
        Date.now = () => realNow() + shift;
        // new Date() without arguments follows the moved clock too.
        globalThis.Date = class extends RealDate {
          constructor(...a) { if (a.length) super(...a); else super(realNow() + shift); }
          static now() { return realNow() + shift; }
        };
      }
    });

    const started = await check('starts and reaches the tutorial', async () => {
      await page.goto(url, { waitUntil: 'load' });
      await waitStarted(page);
      const colours = await distinctColours(page);
      assert(colours > 40, `the canvas shows ${colours} colours`);
      // The canvas's pixels follow the device pixel ratio (sharp text).
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
        Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]);
      assert(size[0] === size[2] && size[1] === size[3], `canvas ${size[0]}x${size[1]}, screen ${size[2]}x${size[3]}`);
      if (shots) await page.screenshot({ path: path.join(shots, 'web-phone-390x844.png') });
      return `${colours} colours on screen, canvas ${size[0]}x${size[1]}`;
    });

    if (started) {
      await check('a tap on the first house opens its popup', async () => {
        const none = await colourShare(page, POPUP.rgb, POPUP.tol);
        assert(none < 0.01, `popup colour covers ${(100 * none).toFixed(1)}% before the tap`);
        await page.touchscreen.tap(MARKER.x, MARKER.y);
        await sleep(1500);
        const share = await colourShare(page, POPUP.rgb, POPUP.tol);
        if (shots) await page.screenshot({ path: path.join(shots, 'web-phone-house-popup.png') });
        assert(share > POPUP.minShare, `popup colour covers ${(100 * share).toFixed(1)}% of the screen`);
        return `popup colour covers ${(100 * share).toFixed(1)}%`;
      });

      await check("the browser's back action closes the popup", async () => {
        await page.evaluate(() => history.back());
        await sleep(1500);
        const share = await colourShare(page, POPUP.rgb, POPUP.tol);
        if (share > 0.01) {
          await page.touchscreen.tap(POPUP.close.x, POPUP.close.y);
          await sleep(800);
        }
        assert(share <= 0.01, `popup colour still covers ${(100 * share).toFixed(1)}%`);
      });

      let before = null;
      await check('money grows', async () => {
        await saveNow(page);
        before = await savedMoney(page);
        assert(before !== null, 'no money in the save');
        const start = Date.now();
        for (let i = 0; i < 4; i++) {
          await page.touchscreen.tap(HOUSE.x, HOUSE.y);
          await sleep(3000);
        }
        // A doge pays when it finishes its lap, about 13 s after its tap (the taps themselves
        // take 12 s): the save is read until the pay is in it, for up to LAP_WAIT_MS.
        let after = before;
        for (;;) {
          await page.evaluate(() => { window.dogesSyncs = 0; });
          await saveNow(page);
          after = await savedMoney(page);
          if (Number(after) > Number(before) || Date.now() - start > LAP_WAIT_MS) break;
          await sleep(1000);
        }
        const waited = ((Date.now() - start) / 1000).toFixed(1);
        assert(Number(after) > Number(before), `money ${before} -> ${after} after ${waited} s`);
        before = after;
        return `money ${before} after ${waited} s`;
      });

      await check('a reload continues the save', async () => {
        await page.reload({ waitUntil: 'load' });
        await waitStarted(page);
        const money = await savedMoney(page);
        assert(money !== null && Number(money) >= Number(before || 0) && Number(money) > 0,
               `money after reload ${money}, before ${before}`);
        return `money ${money}`;
      });

      await check('three hours later the offline popup shows', async () => {
        await page.evaluate(() => sessionStorage.setItem('dogesShiftMs', String(3 * 3600 * 1000)));
        await page.reload({ waitUntil: 'load' });
        await waitStarted(page);
        await sleep(1500);
        if (shots) await page.screenshot({ path: path.join(shots, 'web-phone-offline.png') });
        const share = await colourShare(page, POPUP.rgb, POPUP.tol);
        assert(share > POPUP.minShare, `offline popup colour covers ${(100 * share).toFixed(1)}%`);
        await page.evaluate(() => sessionStorage.removeItem('dogesShiftMs'));
        return `popup colour covers ${(100 * share).toFixed(1)}%`;
      });

      await check('with the network cut, a reload still starts', async () => {
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.waitForFunction(
          "navigator.serviceWorker.controller !== null", { timeout: 30000 });
        offline = true;
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load' });
        await waitStarted(page);
        const colours = await distinctColours(page);
        assert(colours > 40, `the canvas shows ${colours} colours`);
        offline = false;
        await page.setOfflineMode(false);
        return 'started from the offline cache';
      });

      await check('a new build replaces the cached one and keeps the save', async () => {
        const money = await savedMoney(page);
        nextBuild = true;
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(async () => {
          const keys = await caches.keys();
          return keys.length === 1 && keys[0] === 'doges-next-build';
        }, { timeout: 60000, polling: 500 });
        await page.reload({ waitUntil: 'load' });
        await waitStarted(page);
        const after = await savedMoney(page);
        assert(after !== null && Number(after) >= Number(money), `money ${money} -> ${after}`);
        return `cache doges-next-build, money ${after}`;
      });
    }

    await check('a desktop window', async () => {
      const desk = await context.newPage();
      watch(desk);
      await desk.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
      await desk.goto(url, { waitUntil: 'load' });
      await waitStarted(desk);
      if (shots) await desk.screenshot({ path: path.join(shots, 'web-desktop-1280x800.png') });
      await desk.close();
    });

    await check('a browser that keeps no storage says so and still plays', async () => {
      const priv = await (await browser.createBrowserContext()).newPage();
      watch(priv);
      await priv.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
      await priv.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      });
      await priv.goto(url, { waitUntil: 'load' });
      await waitStarted(priv);
      const text = await priv.evaluate(() =>
        document.getElementById('notice').hidden ? '' : document.getElementById('noticeText').textContent);
      await priv.close();
      assert(/progress is lost/.test(text), `notice: "${text}"`);
    });

    await check('no console error', async () => {
      assert(consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
    });
  } finally {
    await browser.close();
    server.close();
  }
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exitCode = passed === results.length ? 0 : 1;
}

main().catch((e) => {
  console.error(e);
  console.log(`0 passed, 1 failed`);
  process.exitCode = 1;
});
