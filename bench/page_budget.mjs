// The browser page against its budgets, with the native figures beside it, in one run:
//   - quorbel.wasm + quorbel.js: at most 400 KB raw and 150 KB gzipped (the archive beside);
//   - navigation to the question on the canvas: at most 300 ms in headless Chromium;
//   - CPU while playing: at most twice the native window's, on the same stretch of the demo
//     (from the start, the sound on, music rendered and played in both);
// and how far the music heard is from the picture shown, while the CPU is measured.
// The native window runs under Xvfb with SDL's disk audio driver (a real-time sink for the
// sound, writing to /dev/null), since the machine has no display or sound card, and with SDL's
// software renderer (Xvfb's OpenGL is llvmpipe, a dozen threads of software rendering); its
// CPU counts the X server's, as the page's counts every Chromium process.
//
//   node bench/page_budget.mjs        (after ./setup.sh web or the web preset's build, and
//                                      npm ci in tests/web; needs xvfb-run and chromium)
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { servePage } from '../src/browser/serve.mjs';
import { launchChromium } from '../tests/web/chromium.mjs';

const root = new URL('../', import.meta.url).pathname;
const pageDir = join(root, 'build/web/src/browser/page');
const native = ['build/release', 'build/ci'].map((d) => join(root, d, 'src/host/quorbel'))
    .find(existsSync);
const kSettleMs = 2000;   // past loading and compiling
const kMeasureMs = 10000; // the logo and the title scene
const kLoads = 5;
const ticksPerSecond = 100;  // USER_HZ, the unit of /proc/<pid>/stat's times

const kb = (bytes) => (bytes / 1024).toFixed(1);

function sizes() {
  const size = (name) => {
    const bytes = readFileSync(join(pageDir, name));
    return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  };
  const files = ['quorbel.wasm', 'quorbel.js', 'quorbel.gfx', 'index.html'].map((name) =>
    ({ name, ...size(name) }));
  const code = { raw: files[0].raw + files[1].raw, gzip: files[0].gzip + files[1].gzip };
  return { files, code };
}

// CPU seconds of a process's descendants (and of the process itself, unless told) so far.
function treeCpuSeconds(rootPid, { withRoot = true } = {}) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(entry);
    const ppid = Number(fields[1]);
    times.set(pid, (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(pid);
  }
  let total = withRoot ? 0 : -(times.get(rootPid) ?? 0);
  const stack = [rootPid];
  while (stack.length > 0) {
    const pid = stack.pop();
    total += times.get(pid) ?? 0;
    stack.push(...(children.get(pid) ?? []));
  }
  return total;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The share of a core that a process tree takes over the measuring window; `during` runs every
// 100 ms of it.
async function cpuShare(pid, options, during = async () => {}) {
  await sleep(kSettleMs);
  const before = treeCpuSeconds(pid, options);
  for (let t = 0; t < kMeasureMs; t += 100) {
    await sleep(100);
    await during();
  }
  return (treeCpuSeconds(pid, options) - before) / (kMeasureMs / 1000);
}

async function pageFigures(browser, port) {
  const toQuestion = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.newContext();  // nothing cached
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => window.quorbel.firstFrameAt !== null);
    // performance.now() counts from the navigation's start.
    toQuestion.push(await page.evaluate(() => window.quorbel.firstFrameAt));
    await context.close();
  }
  toQuestion.sort((a, b) => a - b);

  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/?sound=yes&time-of-day=12:00:00.00`);
  // Chromium's processes are this script's only children (the server runs in this process).
  let worstSyncMs = 0;
  const cpu = await cpuShare(process.pid, { withRoot: false }, async () => {
    const syncMs = await page.evaluate(() => window.quorbel.syncMs);
    if (Math.abs(syncMs) > Math.abs(worstSyncMs)) worstSyncMs = syncMs;
  });
  const state = await page.evaluate(() => ({ ...window.quorbel, frame: null }));
  await context.close();
  return { toQuestion, cpu, state, worstSyncMs };
}

async function nativeCpu() {
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', native, '--sound', 'yes',
                                   '--time-of-day', '12:00:00.00'],
                      { env: { ...process.env, SDL_AUDIODRIVER: 'disk',
                               SDL_DISKAUDIOFILE: '/dev/null', SDL_RENDER_DRIVER: 'software' },
                        stdio: 'ignore', detached: true });
  try {
    return await cpuShare(child.pid);
  } finally {
    process.kill(-child.pid, 'SIGTERM');
  }
}

const { files, code } = sizes();
console.log('sizes (KB, raw / gzip -9):');
for (const f of files) console.log(`  ${f.name.padEnd(13)} ${kb(f.raw).padStart(7)} / ${kb(f.gzip)}`);
console.log(`  wasm + js     ${kb(code.raw).padStart(7)} / ${kb(code.gzip)}   ` +
            `budget 400 / 150: ${code.raw <= 400 * 1024 && code.gzip <= 150 * 1024 ? 'met' : 'MISSED'}\n`);

const server = await servePage(pageDir);
const browser = await launchChromium();
const page = await pageFigures(browser, server.address().port);
await browser.close();
server.close();
const median = page.toQuestion[Math.floor(page.toQuestion.length / 2)];
console.log(`navigation to the question: median ${median.toFixed(0)} ms of ${kLoads} loads ` +
            `(${page.toQuestion.map((t) => t.toFixed(0)).join(', ')}), budget 300 ms: ` +
            `${median <= 300 ? 'met' : 'MISSED'}`);

console.log(`music against the picture, sampled every 100 ms of those ${kMeasureMs / 1000} s: ` +
            `at worst ${page.worstSyncMs.toFixed(1)} ms (+: the music ahead), now ` +
            `${page.state.syncMs.toFixed(1)} ms`);

if (!native) {
  console.log('CPU: no native build to compare with (build/release or build/ci)');
} else {
  const nativeShare = await nativeCpu();
  const ratio = page.cpu / nativeShare;
  console.log(`CPU while playing (logo and title, sound on, ${kMeasureMs / 1000} s): ` +
              `page ${(100 * page.cpu).toFixed(1)} % of a core (all Chromium processes, ` +
              `sound through the ${page.state.audio}), native window ` +
              `${(100 * nativeShare).toFixed(1)} %: ${ratio.toFixed(2)}x, budget 2x: ` +
              `${ratio <= 2 ? 'met' : 'MISSED'}`);
}
