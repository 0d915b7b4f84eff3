// Plays the browser build in headless Chromium and checks what a player sees and keeps.
//
//   node tests/web/run.mjs --site build/web/site --native build/default/apps/rollway/rollway
//        [--out build/web/test-out] [--only NAME,...] [--measure]
//
// Checks (each prints one "ok" or "FAIL" line; the exit status is 1 when any failed):
//   menu      the page loads and draws the menu with its texts
//   touch     touches play: a tap starts a race, a drag steers, an upward swipe flies, a tap on
//             the store button shorter than a frame opens the store, of two fingers the first
//             steers (the shipped content switches multi-touch off); screenshots of race and store are checked; a hidden page runs no frames
//             and shows the race paused when it is back
//   kept      the coins a race brought are there after a reload, and after the browser was
//             killed (SIGKILL) and started again on the same profile
//   offline   after a first visit the page starts again with the network off (service worker)
//   trace     scripted races in the page write the native game's traces byte for byte
// --measure also prints the figures of an autoplayed race (frame times) and writes screenshots
// at 390x844 and 540x960.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const argv = process.argv.slice(2);
function option(name, fallback) {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
}
const site = path.resolve(option('site', 'build/web/site'));
const native = path.resolve(option('native', 'build/default/apps/rollway/rollway'));
const out = path.resolve(option('out', 'build/web/test-out'));
const only = option('only', '').split(',').filter(Boolean);
const measure = argv.includes('--measure');
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function report(name, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failures += 1;
}
class Failed extends Error {}
function check(condition, message) {
  if (!condition) throw new Failed(message);
}

// ---- the server ------------------------------------------------------------------------------
async function startServer() {
  const server = spawn('/usr/bin/python3', [path.join(repo, 'web/serve'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/[^\s]+\//.exec(text);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped with status ' + code)));
  });
  return { server, address };
}

// ---- the browser -----------------------------------------------------------------------------
async function launch(profile, size) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    defaultViewport: null,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required',
      '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
      `--window-size=${size.width},${size.height}`],
  });
}

async function openPage(browser, url, size) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: size.width, height: size.height,
    deviceScaleFactor: size.scale || 1, isMobile: true, hasTouch: true });
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('page error: ' + e.message));
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction('window.Module && window.Module.shownAt', { timeout: 90000 });
  page.loadMs = Date.now() - started;
  return page;
}

// The trace the page writes (its lines flushed once a second of game time).
async function readTrace(page) {
  const text = await page.evaluate(() => {
    try {
      return window.Module.FS.readFile('/run/trace.jsonl', { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  });
  return text.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}
async function waitForTrace(page, what, test, timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    const lines = await readTrace(page);
    const found = lines.find(test);
    if (found) return { found, lines };
    if (Date.now() > until) {
      fs.writeFileSync(path.join(out, 'failed-trace.jsonl'), lines.map((l) => JSON.stringify(l)).join('\n') + '\n');
      await page.screenshot({ path: path.join(out, 'failed.png') });
      throw new Failed('no ' + what + ' in the trace after ' + timeout / 1000 + ' s (trace and picture in ' + out + ')');
    }
    await sleep(250);
  }
}
// The menu has faded in three seconds after the start.
const settled = (page) => waitForTrace(page, 'the menu settled', (l) => l.ev === 'snapshot' && l.frame >= 180);
const lastSnapshot = (lines) => lines.filter((l) => l.ev === 'snapshot').at(-1);
// The ball's place after a drag: the first snapshot the game takes once the drag is over
// (snapshots come every 60 frames, so a slow page waits for the game's frames, not the clock's).
async function snapshotAfter(page) {
  const last = lastSnapshot(await readTrace(page));
  const { found } = await waitForTrace(page, 'a snapshot after the drag',
    (l) => l.ev === 'snapshot' && l.frame >= last.frame + 60, 15000);
  return found;
}
const stateIs = (to) => (l) => l.ev === 'state' && l.to === to;

// ---- screenshots -----------------------------------------------------------------------------
// Decodes the PNG screenshots Chromium makes (8-bit RGB or RGBA, no interlace).
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const px = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 0xff;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 3; k++) px[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return { width, height, px };
}

// Figures of a band of the picture (top and bottom as shares of its height).
function band(image, top, bottom) {
  const y0 = Math.floor(image.height * top), y1 = Math.ceil(image.height * bottom);
  let white = 0, dark = 0, total = 0;
  const colours = new Set();
  for (let y = y0; y < y1; y++) {
    for (let x = 0; x < image.width; x++) {
      const i = (y * image.width + x) * 3;
      const r = image.px[i], g = image.px[i + 1], b = image.px[i + 2];
      if (r > 235 && g > 235 && b > 235) white++;
      if (r + g + b < 150) dark++;
      colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      total++;
    }
  }
  return { white: white / total, dark: dark / total, colours: colours.size };
}

// The middle (in CSS pixels) of the pixels of about colour `rgb` inside a region given as shares
// of the picture [left, top, right, bottom]: where a button of that colour is, wherever the
// layout puts it.
function findColour(image, region, rgb, scale = 1, tolerance = 40) {
  const [l, t, r, b] = region;
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.floor(image.height * t); y < image.height * b; y++) {
    for (let x = Math.floor(image.width * l); x < image.width * r; x++) {
      const i = (y * image.width + x) * 3;
      if (Math.abs(image.px[i] - rgb[0]) + Math.abs(image.px[i + 1] - rgb[1]) +
          Math.abs(image.px[i + 2] - rgb[2]) < tolerance) {
        sx += x; sy += y; n++;
      }
    }
  }
  if (n < 50) throw new Failed(`no button of colour ${rgb} in ${region}`);
  return [Math.round(sx / n / scale), Math.round(sy / n / scale)];
}
const STORE_YELLOW = [255, 199, 51];
const WHITE = [255, 255, 255];
// The store button of the menu's bottom bar, and the store's back button (top left).
async function storeButton(page, name, scale = 1) {
  return findColour(await shoot(page, name), [0, 0.85, 1, 1], STORE_YELLOW, scale);
}
async function backButton(page, name, scale = 1) {
  return findColour(await shoot(page, name), [0, 0, 0.25, 0.12], WHITE, scale, 12);
}

async function shoot(page, name) {
  const file = path.join(out, name + '.png');
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

// Text is drawn white with a dark outline: a band holding text has both, close together.
function hasText(image, top, bottom) {
  const b = band(image, top, bottom);
  return b.white > 0.01 && b.dark > 0.002;
}

// ---- touches ---------------------------------------------------------------------------------
async function touch(page, points, { holdMs = 40, stepMs = 16 } = {}) {
  const [first, ...rest] = points;
  await page.touchscreen.touchStart(first[0], first[1]);
  await sleep(holdMs);
  for (const [x, y] of rest) {
    await page.touchscreen.touchMove(x, y);
    await sleep(stepMs);
  }
  await page.touchscreen.touchEnd();
}
// A tap is held a quarter of a second, so the press shows in the picture on a loaded machine
// (whose page may run one game frame per tenth of a second).
const tap = (page, x, y) => touch(page, [[x, y]], { holdMs: 250 });
// A tap shorter than a game frame: the finger's touch and lift are sent together, so the page
// hears both before its next frame. As in the window, the frame takes both and it is a press.
async function quickTap(page, x, y) {
  const cdp = await page.target().createCDPSession();
  await Promise.all([
    cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] })]);
  await cdp.detach();
}
// Several fingers: each step lists the fingers down after it ({x, y, id}); the browser makes the
// touches, moves and lifts that lead there. The browser keeps the fingers of one protocol session
// only, so a hand keeps its session (and knows how many fingers are down) from one call to the
// next: fingers left down by one call are moved by the next, not touched down anew.
function hand(page) {
  let cdp = null;
  let down = 0;
  return async (steps, stepMs = 30) => {
    if (!cdp) cdp = await page.target().createCDPSession();
    for (const points of steps) {
      const type = points.length === 0 ? 'touchEnd' : points.length > down ? 'touchStart' : 'touchMove';
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      down = points.length;
      await sleep(stepMs);
    }
    if (down === 0) {
      await cdp.detach();
      cdp = null;
    }
  };
}

// ---- the checks ------------------------------------------------------------------------------
const PHONE = { width: 540, height: 960 };
const figures = {};

async function checkMenu(address, profile) {
  const browser = await launch(profile, PHONE);
  try {
    const page = await openPage(browser, address + 'index.html?trace=1&nocache', PHONE);
    figures.loadToMenuMs = page.loadMs;
    await settled(page);
    const menu = await shoot(page, 'menu-540x960');
    check(menu.width === 540 && menu.height === 960, `the screenshot is ${menu.width}x${menu.height}`);
    check(band(menu, 0, 1).colours > 40, 'the menu is nearly one colour: nothing drawn');
    check(hasText(menu, 0.13, 0.23), 'no title text at the top of the menu');
    check(hasText(menu, 0.41, 0.47), 'no "tap to play" text in the middle of the menu');
    const errors = page.logs.filter((l) => /error|abort/i.test(l));
    check(errors.length === 0, 'the page logged: ' + errors.join(' | '));
    return `menu after ${page.loadMs} ms`;
  } finally {
    await browser.close();
  }
}

async function checkTouch(address, profile) {
  const browser = await launch(profile, PHONE);
  try {
    const page = await openPage(browser, address + 'index.html?trace=1&nocache', PHONE);
    await settled(page);
    // The store button, in the bottom bar: a press opens the store, even one shorter than a frame.
    await quickTap(page, ...(await storeButton(page, 'menu-before-store')));
    await waitForTrace(page, 'the store opening', stateIs('STORE'), 15000);
    await sleep(800);
    const store = await shoot(page, 'store-540x960');
    check(band(store, 0, 1).colours > 30, 'the store is nearly one colour');
    check(hasText(store, 0, 0.5), 'no text in the store');
    // Its back button, top left, returns to the menu.
    await tap(page, ...(await backButton(page, 'store-back')));
    await waitForTrace(page, 'the store closing', (l) => l.ev === 'state' && l.from === 'STORE', 15000);
    await sleep(800);
    // A tap in the middle starts the race.
    let lines = (await readTrace(page)).length;
    await tap(page, 270, 430);
    await waitForTrace(page, 'the race starting', (l, i) => i >= lines && stateIs('GAME')(l), 15000);
    await sleep(1500);
    // An upward swipe flies: one fly is spent and the ball rises.
    const ground = lastSnapshot(await readTrace(page));
    lines = (await readTrace(page)).length;
    await touch(page, [[270, 800], [270, 700], [270, 560], [270, 420]], { holdMs: 20, stepMs: 16 });
    const { found } = await waitForTrace(page, 'a fly after the swipe',
      (l, i) => i >= lines && l.ev === 'snapshot' && l.fly < ground.fly && l.y > ground.y + 1, 6000);
    // Everything below is steered while the ball flies (ten seconds, above every obstacle), quickly
    // enough that no crash can cut the checks short.
    // A drag to the right steers right, a drag to the left steers left.
    const before = lastSnapshot(await readTrace(page));
    const steer = [];
    for (let i = 0; i <= 12; i++) steer.push([270 + i * 10, 700]);
    await touch(page, steer, { stepMs: 16 });
    const right = await snapshotAfter(page);
    const steerLeft = [];
    for (let i = 0; i <= 12; i++) steerLeft.push([390 - i * 20, 700]);
    await touch(page, steerLeft, { stepMs: 16 });
    const left = await snapshotAfter(page);
    check(right.x > before.x + 0.3, `a drag right moved the ball from x ${before.x} to ${right.x}`);
    check(left.x < right.x - 0.3, `a drag left moved the ball from x ${right.x} to ${left.x}`);
    // Two fingers, as the shipped content has it (multi-touch off): the first finger steers and
    // a second one is ignored. It drags right and the ball stays; then the first drags right.
    const A = (x) => ({ x, y: 700, id: 1 }), B = (x) => ({ x, y: 700, id: 2 });
    const twoFingers = [[A(200)], [A(200), B(300)]];
    for (let i = 1; i <= 12; i++) twoFingers.push([A(200), B(300 + i * 10)]);
    const fingers = hand(page);
    await fingers(twoFingers, 16);
    const second = await snapshotAfter(page);
    const firstDrags = [];
    for (let i = 1; i <= 12; i++) firstDrags.push([A(200 + i * 10), B(420)]);
    firstDrags.push([]);
    await fingers(firstDrags, 16);
    const first = await snapshotAfter(page);
    const ended = (await readTrace(page)).find((l) => l.ev === 'state' && l.from === 'GAME' &&
      l.frame > before.frame && l.frame <= first.frame);
    check(!ended, `the race went to ${ended && ended.to} before the fingers were checked`);
    check(Math.abs(second.x - left.x) < 0.05, `a second finger's drag moved the ball from x ${left.x} to ${second.x}`);
    check(first.x > second.x + 0.3, `the first finger's drag right moved the ball from x ${second.x} to ${first.x}`);
    const race = await shoot(page, 'race-540x960');
    check(band(race, 0, 1).colours > 40, 'the race is nearly one colour');
    // Hiding the page (another tab, the home screen) stops the frames; back on it the race
    // stands paused until a tap.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await sleep(300);
    const hiddenAt = lastSnapshot(await readTrace(page));
    await sleep(2000);
    const stillHidden = lastSnapshot(await readTrace(page));
    check(stillHidden.frame === hiddenAt.frame, `frames ran while the page was hidden (${hiddenAt.frame} -> ${stillHidden.frame})`);
    await setHidden(false);
    await sleep(2500);
    const paused = (await readTrace(page)).filter((l) => l.ev === 'snapshot').slice(-2);
    check(paused.length === 2 && paused[1].frame > stillHidden.frame && paused[1].z === paused[0].z,
      'back on the page the race is not paused: ' + JSON.stringify(paused.map((l) => [l.frame, l.z])));
    return `store opened by a tap shorter than a frame and closed, race started, x ${before.x.toFixed(2)} -> ${right.x.toFixed(2)} -> ` +
      `${left.x.toFixed(2)}, two fingers -> ${second.x.toFixed(2)} -> ${first.x.toFixed(2)}, a swipe flew (flies ${ground.fly} -> ${found.fly}, y ${found.y.toFixed(2)}), ` +
      'hidden page stopped and paused';
  } finally {
    await browser.close();
  }
}

// The page copies the saved file into its storage in the frame that saved; the trace shows the
// save a little later (its lines are flushed once a second), so once the trace holds the save and
// no copy is under way or due, the copy holding it is complete.
async function savedAndKept(page, what, above) {
  const { found } = await waitForTrace(page, what,
    (l) => l.ev === 'pref' && /currency$/.test(l.key) && l.value > above, 240000);
  const seen = Date.now();
  await page.waitForFunction('!window.Module.keepingFiles()', { timeout: 10000, polling: 5 });
  figures.keptAfterSeenMs = Date.now() - seen;
  return found.value;
}

async function checkKept(address, profile) {
  // An autoplayed race until coins are saved; then a reload, then a killed browser.
  let browser = await launch(profile, PHONE);
  let coins;
  try {
    const page = await openPage(browser, address + 'index.html?trace=1&autoplay&nocache', PHONE);
    const first = (await waitForTrace(page, 'first snapshot', (l) => l.ev === 'snapshot')).found;
    coins = await savedAndKept(page, 'a save of more coins', first.coins);
    await page.goto(address + 'index.html?trace=1&nocache');
    await page.waitForFunction('window.Module && window.Module.shownAt', { timeout: 90000 });
    const reloaded = (await waitForTrace(page, 'first snapshot', (l) => l.ev === 'snapshot')).found;
    check(reloaded.coins >= coins, `after a reload the coins are ${reloaded.coins}, saved were ${coins}`);
    coins = reloaded.coins;
    // Another race; the browser is killed outright right after its next coin is saved, then
    // started again on the same profile.
    await page.goto(address + 'index.html?trace=1&autoplay&nocache');
    await page.waitForFunction('window.Module && window.Module.shownAt', { timeout: 90000 });
    coins = await savedAndKept(page, 'a save of more coins after the reload', coins);
    process.kill(browser.process().pid, 'SIGKILL');
    await sleep(500);
  } finally {
    try { await browser.close(); } catch (e) { /* killed */ }
  }
  browser = await launch(profile, PHONE);
  try {
    const page = await openPage(browser, address + 'index.html?trace=1&nocache', PHONE);
    const after = (await waitForTrace(page, 'first snapshot', (l) => l.ev === 'snapshot')).found;
    check(after.coins >= coins, `after SIGKILL the coins are ${after.coins}, saved were ${coins}`);
    return `coins ${coins} kept over a reload and a SIGKILL of the browser`;
  } finally {
    await browser.close();
  }
}

async function checkOffline(address, profile) {
  // The first visit leaves an offline copy: the same browser starts the game with no network.
  const browser = await launch(profile, PHONE);
  try {
    const page = await openPage(browser, address + 'index.html', PHONE);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
    }, { timeout: 30000, polling: 250 });
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction('window.Module && window.Module.shownAt', { timeout: 90000 });
    return 'started again with the network off';
  } finally {
    await browser.close();
  }
}

// Two races recorded by the native game's built-in player: one to the finish line, one with a
// crash and a revive. Each is replayed by the native game and by the page with the same seed,
// clock and script; the two traces must be the same bytes.
const TRACE_RACES = [{ seed: '7', frames: '3800' }, { seed: '11', frames: '3800' }];

async function checkTrace(address, profile) {
  const results = [];
  for (const race of TRACE_RACES) results.push(await traceRace(address, profile, race));
  return results.join('; ');
}

async function traceRace(address, profile, { seed, frames }) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rollway-web-'));
  const clock = '1700000000';
  const common = ['--seed', seed, '--clock', clock, '--frames', frames];
  const scriptName = `test-race-${seed}.jsonl`;
  try {
    execFileSync(native, ['--headless', '--autoplay', ...common, '--data-dir', path.join(work, 'a'),
      '--record', path.join(work, 'race.jsonl')], { stdio: 'ignore' });
    fs.copyFileSync(path.join(work, 'race.jsonl'), path.join(site, scriptName));
    execFileSync(native, ['--headless', ...common, '--data-dir', path.join(work, 'b'),
      '--script', path.join(work, 'race.jsonl'), '--trace', path.join(work, 'native.jsonl')],
    { stdio: 'ignore' });
    const browser = await launch(profile + '-' + seed, PHONE);
    let webLines;
    try {
      const page = await openPage(browser, address +
        `index.html?nocache&trace=1&seed=${seed}&clock=${clock}&frames=${frames}&script=${scriptName}`, PHONE);
      await page.waitForFunction('window.Module.ended !== undefined', { timeout: 600000, polling: 500 });
      webLines = (await page.evaluate(() =>
        window.Module.FS.readFile('/run/trace.jsonl', { encoding: 'utf8' }))).split('\n').filter(Boolean);
    } finally {
      await browser.close();
    }
    const nativeLines = fs.readFileSync(path.join(work, 'native.jsonl'), 'utf8').split('\n').filter(Boolean);
    fs.writeFileSync(path.join(out, `trace-${seed}-web.jsonl`), webLines.join('\n') + '\n');
    fs.copyFileSync(path.join(work, 'native.jsonl'), path.join(out, `trace-${seed}-native.jsonl`));
    const states = (lines) => lines.filter((l) => /"ev":"(state|end)"/.test(l));
    const nativeStates = states(nativeLines), webStates = states(webLines);
    const summary = nativeStates.map((l) => JSON.parse(l)).map((l) => l.to || l.ev + ' ' + l.state).join(' > ');
    const n = Math.max(webLines.length, nativeLines.length);
    const first = [...Array(n).keys()].find((i) => webLines[i] !== nativeLines[i]);
    if (first !== undefined) {
      // What the first difference grew into: the race is chaotic (a ball a hair to one side
      // meets a block's corner or misses it), so the states part soon after.
      const split = [...Array(Math.max(webStates.length, nativeStates.length)).keys()]
        .find((i) => webStates[i] !== nativeStates[i]);
      figures.traceFirstDifference = { seed, line: first + 1, browser: webLines[first], native: nativeLines[first] };
      check(false, `seed ${seed}: line ${first + 1} of ${nativeLines.length} differs (traces in ${out}):\n` +
        `  browser: ${webLines[first]}\n  native:  ${nativeLines[first]}` +
        (split === undefined ? '' : `\n  states part at state line ${split + 1}: browser ${webStates[split]}, native ${nativeStates[split]}`));
    }
    check(nativeStates.length > 2, `seed ${seed}: the race reached no state beyond the start (${summary})`);
    return `seed ${seed}: ${nativeLines.length} identical lines over ${frames} frames (${summary})`;
  } finally {
    fs.rmSync(path.join(site, scriptName), { force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function measureRace(address, profile) {
  const results = [];
  for (const size of [PHONE, { width: 390, height: 844, scale: 3 }]) {
    const browser = await launch(profile + '-' + size.width, size);
    try {
      const tag = `${size.width}x${size.height}`;
      const page = await openPage(browser, address + 'index.html?trace=1&nocache', size);
      await settled(page);
      await tap(page, ...(await storeButton(page, 'menu-' + tag, size.scale || 1)));
      await waitForTrace(page, 'the store', stateIs('STORE'), 15000);
      await sleep(800);
      await tap(page, ...(await backButton(page, 'store-' + tag, size.scale || 1)));
      await sleep(1000);
      await tap(page, size.width / 2, size.height * 0.45);
      await waitForTrace(page, 'the race', stateIs('GAME'), 15000);
      await sleep(3000);
      await shoot(page, 'race-' + tag);
      results.push(tag);
    } finally {
      await browser.close();
    }
  }
  // Frame times: an autoplayed race at 540x960, each animation frame timed from its start to the
  // finished drawing, and the page's own frame intervals.
  const browser = await launch(profile + '-bench', PHONE);
  try {
    const page = await openPage(browser, address + 'index.html?benchmark&nocache', PHONE);
    await page.evaluate(() => {
      window.intervals = [];
      let last = performance.now();
      const tick = (t) => { window.intervals.push(t - last); last = t; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.waitForFunction('window.Module.ended !== undefined', { timeout: 900000, polling: 1000 });
    const summary = page.logs.find((l) => l.startsWith('benchmark:'));
    const intervals = await page.evaluate(() => window.intervals.slice(5));
    intervals.sort((a, b) => a - b);
    const pct = (p) => intervals[Math.min(intervals.length - 1, Math.ceil(p / 100 * intervals.length) - 1)];
    figures.browserBenchmark = summary;
    figures.browserIntervals = `p50 ${pct(50).toFixed(2)} ms, p95 ${pct(95).toFixed(2)} ms, ` +
      `p99 ${pct(99).toFixed(2)} ms over ${intervals.length} animation frames`;
  } finally {
    await browser.close();
  }
  return 'screenshots at ' + results.join(', ');
}

// ---- main ------------------------------------------------------------------------------------
const checks = { menu: checkMenu, touch: checkTouch, kept: checkKept, offline: checkOffline, trace: checkTrace };
if (measure) checks.measure = measureRace;
check(fs.existsSync(path.join(site, 'rollway.wasm')), `no built page in ${site} (run scripts/web --build-only)`);
const { server, address } = await startServer();
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'rollway-profiles-'));
try {
  for (const [name, run] of Object.entries(checks)) {
    if (only.length && !only.includes(name)) continue;
    const started = Date.now();
    try {
      const detail = await run(address, path.join(profiles, name));
      report(name, true, `${detail} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      report(name, false, e instanceof Failed ? e.message : e.stack);
    }
  }
  if (Object.keys(figures).length) console.log('figures: ' + JSON.stringify(figures, null, 1));
} finally {
  server.kill();
  fs.rmSync(profiles, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
