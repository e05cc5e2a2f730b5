// The page's figures, for bench/web_page.sh: the demo's page in headless chromium from file://.
// Prints one line per figure: "size BYTES", "title MS" (opening to the title's first picture, the
// median of RUNS), "idle PERCENT" (the renderer process on the title, which draws ten frames a
// second), "floor PERCENT" (the same for a bare page that puts a 320 x 200 picture on a canvas as
// often: what the browser itself takes), "waiting PERCENT" (on the high-score table, which waits
// for a key without drawing), "frames MS" (the median frame
// period in play on the real clock), "reaction MS" (a key on the title to the next picture).
// Usage: node bench/web_page.mjs BUILD_DIR PAGE RUNS SECONDS
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execSync } from 'node:child_process';

const clockTicks = Number(execSync('getconf CLK_TCK').toString().trim());

const [build, pageFile, runsText, secondsText] = process.argv.slice(2);
const runs = Number(runsText || 3), seconds = Number(secondsText || 5);
const puppeteer = createRequire(path.resolve(build, 'web-test') + '/')('puppeteer-core');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (list) => { const v = [...list].sort((a, b) => a - b); return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2; };

// Every picture the page draws, stamped on its clock, and whether it held colour (the loading
// text is white on black); key-downs too.
function recordDraws() {
  window.zebBench = { draws: [], keys: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    let colour = false;
    const d = image.data;
    for (let i = 0; i < d.length && !colour; i += 4) {
      const r = d[i], g = d[i + 1], b = d[i + 2];
      colour = !((r === 0 && g === 0 && b === 0) || (r === 255 && g === 255 && b === 255));
    }
    window.zebBench.draws.push({ t: performance.now(), width: this.canvas.width, colour });
    return put.call(this, image, ...rest);
  };
  window.addEventListener('keydown', () => window.zebBench.keys.push(performance.now()), true);
}

function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]);
}
function rendererPids() {
  return fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p)).filter((p) => {
    try { return fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer'); } catch { return false; }
  });
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zeb-bench-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid() === 0) args.push('--no-sandbox');
const executablePath = execSync('command -v chromium || command -v chromium-browser', { shell: '/bin/sh' }).toString().trim();
const browser = await puppeteer.launch({ executablePath, headless: true, args, pipe: true });
const url = (query) => 'file://' + pageFile + (query ? '?' + new URLSearchParams(query) : '');
try {
  console.log(`size ${fs.statSync(pageFile).size}`);
  const titles = [], reactions = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(recordDraws);
    await page.goto(url());
    await page.waitForFunction(() => window.zebBench.draws.some((d) => d.width === 320 && d.colour), { polling: 10 });
    titles.push(await page.evaluate(() => window.zebBench.draws.find((d) => d.width === 320 && d.colour).t));
    await sleep(1000);
    if (i === runs - 1) {
      // Idle on the title: the renderer's processor time over the measuring window.
      const pids = rendererPids();
      const before = pids.map(cpuTicks), start = Date.now();
      await sleep(seconds * 1000);
      const after = pids.map(cpuTicks), wall = (Date.now() - start) / 1000;
      const ticks = after.reduce((sum, v, k) => sum + v - before[k], 0);
      console.log(`idle ${(100 * ticks / clockTicks / wall).toFixed(3)}`);
    }
    await page.close();
  }
  // Key to reaction: the high-score table waits for a key without drawing; the menu's first picture
  // after the key is the reaction.
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(recordDraws);
    await page.goto(url({ ZEB_INPUT: 'at 300 key x\nat 700 key Up Enter\n', ZEB_CLOCK: 'real', ZEB_AUDIO: 'none' }));
    await sleep(2000 + 37 * i);
    await page.keyboard.press('Space');
    await sleep(500);
    reactions.push(await page.evaluate(() => {
      const key = window.zebBench.keys[window.zebBench.keys.length - 1];
      const after = window.zebBench.draws.find((d) => d.t > key);
      return after ? after.t - key : Infinity;
    }));
    await page.close();
  }
  console.log(`reaction ${median(reactions).toFixed(2)}`);

  const share = async (page) => {
    const pids = rendererPids();
    const before = pids.map(cpuTicks), start = Date.now();
    await sleep(seconds * 1000);
    const after = pids.map(cpuTicks), wall = (Date.now() - start) / 1000;
    return (100 * after.reduce((sum, v, k) => sum + v - before[k], 0) / clockTicks / wall).toFixed(3);
  };
  {
    const page = await browser.newPage();
    await page.setContent(`<canvas id="c" width="320" height="200" style="width:800px;height:500px;image-rendering:pixelated"></canvas>
      <script>const x = document.getElementById('c').getContext('2d'), image = x.createImageData(320, 200);
      let f = 0; setInterval(() => { ++f; image.data.fill(0); for (let i = 0; i < 60; ++i) image.data[4 * ((i * 1097 + f * 320) % 64000) + 1] = 255;
      for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255; x.putImageData(image, 0, 0); }, 100);</script>`);
    await sleep(1000);
    console.log(`floor ${await share(page)}`);
    await page.close();
  }
  {
    const page = await browser.newPage();
    await page.goto(url({ ZEB_INPUT: 'at 300 key x\nat 700 key Up Enter\n', ZEB_CLOCK: 'real', ZEB_AUDIO: 'none' }));
    await sleep(2000);
    console.log(`waiting ${await share(page)}`);
    await page.close();
  }
  console.log(`title ${median(titles).toFixed(1)}`);

  // The frame period in play on the real clock: a game started by the script, the ship firing.
  let script = 'at 300 key x\nat 700 key Down Down Down Enter\nat 1200 key 4\n';
  for (let t = 1300; t < 2000 + seconds * 1000; t += 100) script += `at ${t} key Space\n`;
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordDraws);
  await page.goto(url({ ZEB_INPUT: script, ZEB_CLOCK: 'real', ZEB_AUDIO: 'none', ZEB_SEED: '1' }));
  await sleep(2000 + seconds * 1000);
  const draws = await page.evaluate(() => window.zebBench.draws.map((d) => d.t));
  const inPlay = draws.filter((t) => t > 2000 && t < 2000 + seconds * 1000);
  const gaps = inPlay.slice(1).map((t, i) => t - inPlay[i]);
  console.log(`frames ${median(gaps).toFixed(2)}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
