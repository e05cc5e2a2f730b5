// What the page's tests share: the built page and kit, chromium driven through puppeteer-core (the
// system's chromium, a fresh profile each time), the demo game's page made by zeb --web, native
// headless runs of the same scripts, and the pictures decoded for comparison.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const buildDir = process.env.ZEB_BUILD_DIR;
export const webRunner = path.join(buildDir, 'web', 'zebrun.html');
const driver = path.join(buildDir, 'web-test', 'node_modules', 'puppeteer-core');

// Skipped, not passed, when make web has not built the page (or the driver is not there).
export function skipUnlessBuilt() {
  const missing = [webRunner, driver].find((p) => !fs.existsSync(p));
  if (missing) {
    console.log(`skipped: ${missing} is not there (make web builds it)`);
    process.exit(77);
  }
}

export function freshDir(name) {
  const dir = path.join(buildDir, 'test-dirs', 'web', name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// The demo game as the kit lays it out for tests, without the kit's menu (a page has none, so a
// native run then ends where the page ends).
export function gameDir(name) {
  const dir = freshDir(name);
  // cp keeps every byte of the names (the wave file's 0xFF), as node's strings would not.
  const copy = spawnSync('cp', ['-a', path.join(buildDir, 'kit-test') + '/.', dir], { encoding: 'utf8' });
  if (copy.status !== 0) throw new Error('cp: ' + copy.stderr);
  fs.copyFileSync(webRunner, path.join(dir, 'zebrun.html'));
  fs.rmSync(path.join(dir, 'zeb'), { force: true });
  return dir;
}

// The game's page as zeb --web writes it.
export function exportPage(dir) {
  const zeb = path.join(buildDir, 'kit-test', 'zeb');
  const page = path.join(dir, 'VESPER.html');
  const run = spawnSync(zeb, ['--web', page], { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`zeb --web: ${run.stderr}`);
  return page;
}

// The same script run by the native runner, headless.
export function runNative(dir, script, env = {}) {
  const scriptFile = path.join(dir, '..', path.basename(dir) + '.script');
  fs.writeFileSync(scriptFile, script);
  const snapshots = path.join(dir, '..', path.basename(dir) + '.snaps');
  const trace = path.join(dir, '..', path.basename(dir) + '.trace');
  fs.rmSync(snapshots, { recursive: true, force: true });
  fs.rmSync(trace, { force: true });
  const run = spawnSync(path.join(dir, 'zebrun'), [], {
    cwd: dir, encoding: 'utf8',
    env: { ...process.env, ZEB_VIDEO: 'headless', ZEB_INPUT: scriptFile, ZEB_SNAPSHOTS: snapshots, ZEB_TRACE: trace, ...env },
  });
  const snaps = {};
  for (const name of fs.existsSync(snapshots) ? fs.readdirSync(snapshots) : []) snaps[name] = fs.readFileSync(path.join(snapshots, name));
  return { status: run.status, stderr: run.stderr, snaps, trace: fs.existsSync(trace) ? fs.readFileSync(trace, 'utf8').split('\n').filter((l) => l) : [] };
}

export async function launch() {
  const puppeteer = createRequire(driver + '/')('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zeb-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = ['chromium', 'chromium-browser'].map((n) => spawnSync('sh', ['-c', `command -v ${n}`], { encoding: 'utf8' }).stdout.trim()).find((p) => p);
  if (!executablePath) throw new Error('no chromium on PATH (tools/install-deps test installs it)');
  const browser = await puppeteer.launch({ executablePath, headless: true, args, pipe: true });
  browser.profile = profile;
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

export function pageUrl(file, query) {
  const search = query ? '?' + new URLSearchParams(query).toString() : '';
  return 'file://' + file + search;
}

// A scripted run of the page: its window.zeb once the program has ended.
export async function runPage(browser, file, query, timeoutMs = 120000) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pageUrl(file, query));
  await page.waitForFunction('window.zeb && window.zeb.status !== null', { timeout: timeoutMs, polling: 50 });
  const zeb = await page.evaluate(() => window.zeb);
  zeb.errors = errors;
  await page.close();
  return zeb;
}

// The pixels of PNG files (as buffers or data URLs), decoded by the browser: arrays of RGBA bytes.
export async function pixelsOf(browser, images) {
  const page = await browser.newPage();
  const urls = images.map((image) => (typeof image === 'string' ? image : 'data:image/png;base64,' + image.toString('base64')));
  const decoded = await page.evaluate(async (list) => {
    const out = [];
    for (const url of list) {
      const img = new Image();
      img.src = url;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const context = canvas.getContext('2d');
      context.drawImage(img, 0, 0);
      out.push({ width: img.width, height: img.height, data: Array.from(context.getImageData(0, 0, img.width, img.height).data) });
    }
    return out;
  }, urls);
  await page.close();
  return decoded;
}

export function textOf(dataUrl) {
  const prefix = 'data:text/plain;charset=utf-8,';
  if (!dataUrl.startsWith(prefix)) throw new Error('not a text snapshot: ' + dataUrl.slice(0, 40));
  return decodeURIComponent(dataUrl.slice(prefix.length));
}

// What the canvas shows now: its size and RGBA bytes.
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(data) };
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A game of the demo that earns a place in the high-score table: past the title, steered right and
// firing, then Q at 14200 ms; the name entry asks at about 19500 ms, the table follows the name.
export function gameScript(name = 'ACE') {
  let script = 'at 500 key Space\nat 1500 key Down Down Down Enter\nat 2500 key 6\nat 2600 key 6\nat 2700 key 6\nat 2900 key 5\n';
  for (let t = 3000; t <= 13800; t += 300) script += `at ${t} key Space\n`;
  return script + `at 14200 key q\nat 20000 type ${name}\nat 20500 key Enter\n`;
}

// Waits until the canvas passes the test, polling; the picture it showed then.
export async function waitForPicture(page, what, test, timeoutMs = 10000) {
  const start = Date.now();
  for (;;) {
    const picture = await canvasPixels(page);
    if (test(picture)) return picture;
    if (Date.now() - start > timeoutMs) throw new Error('the page never showed ' + what);
    await sleep(50);
  }
}

// The title: graphics mode, something drawn.
export const titleShown = (p) => p.width === 320 && p.data.some((v, i) => i % 4 !== 3 && v !== 0);

// The columns where the player's ship stands: in the rows at the bottom of the play area, the
// columns with several lit pixels (the stars light one pixel a column at most).
export function shipColumns(picture) {
  const columns = [];
  for (let x = 0; x < picture.width; ++x) {
    let lit = 0;
    for (let y = 172; y < 200; ++y) {
      const i = (y * picture.width + x) * 4;
      if (picture.data[i] + picture.data[i + 1] + picture.data[i + 2] > 0) ++lit;
    }
    if (lit >= 4) columns.push(x);
  }
  return columns;
}
const isShip = (columns) => columns.length >= 10 && columns[columns.length - 1] - columns[0] < 32;

// From the title to a game in play, by the browser's own key events (or the touch pad's taps):
// any key, three times Down to "Start The Run", Enter. The ship's columns once it shows.
export async function startGame(page, press = (key) => page.keyboard.press(key)) {
  await waitForPicture(page, 'the title', titleShown);
  await sleep(300);
  await press('Space');
  await sleep(800);
  for (let i = 0; i < 3; ++i) {
    await press('ArrowDown');
    await sleep(120);
  }
  await press('Enter');
  return shipColumns(await waitForPicture(page, 'the ship', (p) => isShip(shipColumns(p))));
}
