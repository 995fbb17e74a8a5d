// The browser page in headless Chromium against the native program: the question, the keys,
// frames equal byte for byte, sound, and the archive's absence.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { servePage } from '../../src/browser/serve.mjs';
import { launchChromium } from './chromium.mjs';
import { readPng } from './png.mjs';

const root = new URL('../../', import.meta.url).pathname;
const pageDir = join(root, 'build/web/src/browser/page');
const native = ['build/ci', 'build/release'].map((dir) => join(root, dir, 'src/host/quorbel'))
    .find(existsSync);
const fixed = ['--headless', '--sound', 'no', '--time-of-day', '12:00:00.00'];

// Frame numbers: one each in the plasma, the rotating cube (its colours change from line to
// line) and the credits, as --list-scenes counts them.
const compared = [6600, 8600, 10600];

// The page's folder served whole, and served with one file missing.
let browser, work;
const servers = new Map();

// The native program's frames `first`, `first + step`, ... `last`, read back from its PNGs.
function nativeFrames(first, step, last) {
  const dir = mkdtempSync(join(work, 'frames-'));
  execFileSync(native, [...fixed, '--frames', dir, '--first', String(first), '--last',
                        String(last), '--frame-step', String(step)]);
  const frames = new Map();
  for (let n = first; n <= last; n += step) {
    frames.set(n, readPng(join(dir, `frame-${String(n).padStart(6, '0')}.png`)));
  }
  return frames;
}

// `before`: a script run in the page before its own (to take a browser feature away).
async function openPage(query, { without = null, before = null } = {}) {
  const errors = [];
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  if (before) await page.addInitScript(before);
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  const port = servers.get(without).address().port;
  await page.goto(`http://127.0.0.1:${port}/${query}`);
  return { page, errors };
}

const status = (page) => page.evaluate(() => ({ ...window.quorbel, frame: null }));

before(async () => {
  assert.ok(native, 'the native program is built (build/ci or build/release)');
  work = mkdtempSync(join(tmpdir(), 'quorbel-page-'));
  for (const without of [null, 'quorbel.gfx', 'quorbel.wasm']) {
    servers.set(without, await servePage(pageDir, { without }));
  }
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  for (const server of servers.values()) server.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test('the question is on the canvas, with no console errors', async () => {
  const { page, errors } = await openPage('');
  await page.waitForFunction(() => window.quorbel.shownNumber >= 20);
  const screen = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, pixels: Array.from(pixels) };
  });
  assert.equal(screen.width, 640);  // text mode: 80 cells of 8 dots
  // Which 8 x 16 cells have any lit dot: the question's characters on the first line (its one
  // space excepted), the cursor after it, and nothing else.
  const lit = new Set();
  for (let y = 0; y < screen.height; ++y) {
    for (let x = 0; x < screen.width; ++x) {
      const at = (y * screen.width + x) * 4;
      if (screen.pixels[at] + screen.pixels[at + 1] + screen.pixels[at + 2] > 0) {
        lit.add(`${Math.floor(y / 16)},${Math.floor(x / 8)}`);
      }
    }
  }
  const question = 'Soundblaster? [y/n]';
  const expected = [...question].map((c, i) => (c === ' ' ? null : `0,${i}`)).filter(Boolean);
  for (const cell of expected) assert.ok(lit.has(cell), `cell ${cell} is dark`);
  for (const cell of lit) {
    assert.ok(expected.includes(cell) || cell === `0,${question.length}`, `cell ${cell} is lit`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('answering n starts the demo in graphics mode', async () => {
  const { page, errors } = await openPage('');
  await page.waitForFunction(() => window.quorbel.shownNumber >= 0);
  await page.keyboard.press('n');
  await page.waitForFunction(() => window.quorbel.shownWidth === 320, null, { timeout: 5000 });
  assert.deepEqual(errors, []);
  await page.close();
});

test('frames in three scenes equal the native frames byte for byte', async () => {
  const expected = nativeFrames(compared[0], compared[1] - compared[0], compared.at(-1));
  for (const number of compared) {
    const { page, errors } = await openPage(`?sound=no&time-of-day=12:00:00.00&stop-at=${number}`);
    await page.waitForFunction(() => window.quorbel.ended === 'halted', null, { timeout: 60000 });
    const frame = await page.evaluate(() => window.quorbel.frame);
    assert.equal(frame.number, number);
    assert.equal(frame.width, expected.get(number).width);
    assert.ok(Buffer.from(frame.rgba).equals(expected.get(number).rgba), `frame ${number} differs`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('answering y plays the music: through a worklet, resampled, or through a ScriptProcessor',
     async () => {
  const cases = [
    { audio: 'worklet', rate: 49716, before: null },
    // A browser that keeps its own rate: the worklet interpolates.
    { audio: 'worklet', rate: 48000,
      before: () => {
        const Native = window.AudioContext;
        window.AudioContext = class extends Native {
          constructor() { super({ sampleRate: 48000 }); }
        };
      } },
    { audio: 'script-processor', rate: 49716,
      before: () => Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet',
                                          { get: () => undefined }) },
  ];
  for (const { audio, rate, before } of cases) {
    const { page, errors } = await openPage('', { before });
    await page.waitForFunction(() => window.quorbel.shownNumber >= 0);
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.quorbel.soundRms > 0.01, null, { timeout: 10000 });
    const { audio: output, sampleRate } = await status(page);
    assert.deepEqual({ output, sampleRate }, { output: audio, sampleRate: rate });
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('a browser without Web Audio runs the demo silent, one without WebAssembly is told so',
     async () => {
  const silent = await openPage('', { before: () => { delete window.AudioContext; } });
  await silent.page.waitForFunction(() => window.quorbel.shownNumber >= 0);
  await silent.page.keyboard.press('y');
  await silent.page.waitForFunction(() => window.quorbel.shownWidth === 320);
  assert.match(await silent.page.locator('#message').textContent(), /no Web Audio/);
  assert.deepEqual(silent.errors, []);
  await silent.page.close();

  const { page } = await openPage('', { before: () => { delete window.WebAssembly; } });
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await page.locator('#message').textContent(), /cannot run WebAssembly/);
  await page.close();
});

test('a page served without its archive says so, as the native program does', async () => {
  const { page } = await openPage('?sound=no', { without: 'quorbel.gfx' });
  await page.waitForFunction(() => window.quorbel.ended === 'failed', null, { timeout: 15000 });
  const { message, shownWidth } = await status(page);
  assert.match(message, /^Cannot load the picture at byte offset \d+ of quorbel\.gfx: the file is missing/);
  assert.equal(shownWidth, 640);  // on the text screen too
  assert.equal(await page.locator('#message').textContent(), message);
  await page.close();
});

test('a bad URL parameter ends the run with the option parser\'s message', async () => {
  const cases = [['sound=maybe', /^--sound takes yes or no, not 'maybe'/],
                 ['time-of-day=25:00:00.00', /^--time-of-day takes HH:MM:SS\.CC/],
                 ['stop-at=soon', /^--stop-at takes a frame number, not 'soon'/]];
  for (const [query, message] of cases) {
    const { page } = await openPage(`?${query}`);
    await page.waitForFunction(() => window.quorbel.ended === 'failed');
    assert.match(await page.locator('#message').textContent(), message);
    await page.close();
  }
});

test('fullscreen holds the picture and the status line; F11 and double-click toggle it',
     async () => {
  const { page } = await openPage('?sound=no');
  const entered = () => page.waitForFunction(() => document.fullscreenElement !== null);
  const left = () => page.waitForFunction(() => document.fullscreenElement === null);
  await page.click('#fullscreen');
  await entered();
  assert.ok(await page.evaluate(
    () => document.fullscreenElement.contains(document.getElementById('message'))));
  assert.equal(await page.isVisible('#fullscreen'), false);  // F11, Escape or a double-click
  await page.keyboard.press('F11');
  await left();
  await page.dblclick('#canvas');
  await entered();
  await page.dblclick('#canvas');
  await left();
  await page.close();
});

test('the server answers a malformed address with 400 and goes on serving', { timeout: 10000 },
     async () => {
  const base = `http://127.0.0.1:${servers.get(null).address().port}/`;
  assert.equal((await fetch(`${base}%`)).status, 400);
  assert.equal((await fetch(`${base}..%2fserve.mjs`)).status, 404);
  assert.equal((await fetch(base)).status, 200);
});

test('a page whose program cannot start says so', async () => {
  const { page } = await openPage('', { without: 'quorbel.wasm' });
  await page.waitForFunction(() => window.quorbel.ended === 'aborted');
  assert.match(await page.locator('#message').textContent(), /^The demo could not start/);
  await page.close();
});

test('a hidden tab holds picture and music, and goes on from there without catching up',
     async () => {
  const { page, errors } = await openPage('?sound=yes');
  await page.waitForFunction(() => window.quorbel.shownNumber >= 70);
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const shown = () => page.evaluate(() => window.quorbel.shownNumber);
  await setHidden(true);
  await page.waitForTimeout(300);  // what was already due
  const held = await shown();
  await page.waitForTimeout(1500);
  assert.ok(await shown() - held <= 2, 'frames went on while hidden');
  await setHidden(false);
  await page.waitForTimeout(1000);
  // A second at 70 frames per second, not the hidden 1.5 s made up besides.
  const after = await shown() - held;
  assert.ok(after > 20 && after < 110, `${after} frames in the second after`);
  assert.deepEqual(errors, []);
  await page.close();
});
