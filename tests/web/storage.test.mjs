// Game.CFG kept in the browser: the high scores of one visit are there after a reload, and a
// damaged stored copy ends the run as a damaged file does, then is set aside for the game's own.
// Scripted runs keep their copy under zeb-script:, a player's is under zeb:.
import test from 'node:test';
import assert from 'node:assert/strict';
import * as zeb from './support.mjs';

zeb.skipUnlessBuilt();

const env = { ZEB_SEED: '1', BLASTER: 'A220 I5 D1 T3', ZEB_CLOCK: 'virtual' };
// A game ended by Q at once, a name for the table, and out through "Leave The Lanes".
const play = zeb.gameScript('ACE') + 'at 23000 key Space\nat 24000 key Down Down Down Down Enter\n';
// The menu's "Hall Of Wardens": the table as it stands.
const table = 'at 500 key Space\nat 1500 key Up Enter\nat 2500 snap table\nat 3000 key Space\nat 4000 key Down Down Down Down Down Enter\n';

function storedConfigs(page, prefix = 'zeb-script:') {
  return page.evaluate((p) => Object.keys(localStorage).filter((k) => k.startsWith(p)).map((k) => [k, localStorage.getItem(k)]), prefix);
}

test('high scores survive a reload; a damaged stored Game.CFG is reported, then set aside', async () => {
  const dir = zeb.gameDir('storage');
  const pageFile = zeb.exportPage(dir);
  const native = zeb.runNative(dir, play, env);
  assert.equal(native.status, 0, native.stderr);
  const nativeTable = zeb.runNative(dir, table, env);
  const browser = await zeb.launch();
  try {
    const before = await zeb.runPage(browser, pageFile, { ZEB_INPUT: table, ...env });
    const first = await zeb.runPage(browser, pageFile, { ZEB_INPUT: play, ...env });
    assert.equal(first.status, 0);
    const page = await browser.newPage();
    await page.goto(zeb.pageUrl(pageFile, { ZEB_INPUT: table, ...env }));
    await page.waitForFunction('window.zeb.status !== null', { polling: 50 });
    const after = await page.evaluate(() => window.zeb);
    const stored = await storedConfigs(page);
    assert.equal(stored.length, 1, 'one Game.CFG kept, for this game');
    assert.deepEqual(await storedConfigs(page, 'zeb:'), [], 'the scripted runs left a player\'s scores alone');
    assert.match(stored[0][1], /"ACE"/);
    const pictures = await zeb.pixelsOf(browser, [before.snapshots.table, after.snapshots.table, nativeTable.snaps['table.png']]);
    assert.notDeepEqual(pictures[0].data, pictures[1].data, 'the table changed with the new score');
    assert.deepEqual(pictures[1].data, pictures[2].data, 'the table after the reload is the native one after the same game');

    // Damaged: the stored copy as a truncated file, and the native runner given the same bytes.
    const damaged = stored[0][1].slice(0, 10);
    await page.evaluate((key, text) => localStorage.setItem(key, text), stored[0][0], damaged);
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(zeb.pageUrl(pageFile, { ZEB_INPUT: table, ...env }));
    await page.waitForFunction('window.zeb.status !== null', { polling: 50 });
    assert.equal(await page.evaluate(() => window.zeb.status), 1);
    const nativeDir = zeb.gameDir('storage_damaged');
    require_write(nativeDir, damaged);
    const nativeDamaged = zeb.runNative(nativeDir, table, env);
    assert.equal(nativeDamaged.status, 1);
    assert.ok(errors.includes(nativeDamaged.stderr.trim()), `the page reported ${JSON.stringify(errors)}, the runner "${nativeDamaged.stderr.trim()}"`);

    // A person opening the page with the same damaged copy as theirs: the report and what happens
    // next, then a key plays the game again with the game's own settings; the damaged copy is kept
    // aside, not lost.
    const playerKey = stored[0][0].replace(/^zeb-script:/, 'zeb:');
    await page.evaluate((key, text) => localStorage.setItem(key, text), playerKey, damaged);
    await page.goto(zeb.pageUrl(pageFile));
    await page.waitForFunction('window.zeb.status === 1', { polling: 50 });
    const curtain = await page.$eval('#curtain', (e) => (e.hidden ? '' : e.textContent));
    assert.ok(curtain.includes(nativeDamaged.stderr.trim()), curtain);
    assert.match(curtain, /could not be read/);
    await zeb.sleep(400);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => {
      const canvas = document.getElementById('canvas');
      return window.zeb.status === null && canvas.width === 320;
    }, { polling: 50, timeout: 10000 });
    const keys = (await storedConfigs(page, 'zeb:')).map(([k]) => k);
    assert.deepEqual(keys, [playerKey + ':damaged']);
    await page.close();
  } finally {
    await browser.close();
  }
});

import fs from 'node:fs';
import path from 'node:path';
function require_write(dir, text) {
  fs.writeFileSync(path.join(dir, 'Game.CFG'), Buffer.from(text, 'latin1'));
}

test('a browser that keeps nothing says so in one line, and the game plays on', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('storage_refused'));
  const browser = await zeb.launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    // The options screen's Done writes Game.CFG; then the menu goes on.
    const script = 'at 500 key Space\nat 1500 key Down Down Enter\nat 2500 key T\nat 3000 key D\nat 4000 snap menu\n';
    await page.goto(zeb.pageUrl(pageFile, { ZEB_INPUT: script, ZEB_CLOCK: 'virtual', ZEB_SEED: '1', ZEB_TIME_LIMIT: '5000' }));
    await page.waitForFunction('window.zeb.status !== null', { polling: 50 });
    const notice = await page.$eval('#notice', (e) => e.textContent);
    assert.match(notice, /cannot be kept in this browser \(QuotaExceededError\)/);
    assert.equal(notice.split('\n').length, 1);
    const zebState = await page.evaluate(() => window.zeb);
    assert.equal(zebState.status, 3, 'the run went on to its time limit');
    assert.ok(zebState.snapshots.menu, 'the menu came after the options');
  } finally {
    await browser.close();
  }
});
