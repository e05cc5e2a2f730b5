// A person at the page: keys typed into it on the real clock (puppeteer's keyboard, the browser's
// own key events) leave the title, start a game from the menu, and steer the ship.
import test from 'node:test';
import assert from 'node:assert/strict';
import * as zeb from './support.mjs';

zeb.skipUnlessBuilt();

test('keys start a game and steer the ship', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('keys'));
  const browser = await zeb.launch();
  try {
    const page = await browser.newPage();
    await page.goto(zeb.pageUrl(pageFile));
    // Until a key or a touch the browser allows no sound: the page says so, and no touch pad shows
    // on a screen without touch.
    await zeb.waitForPicture(page, 'the title', zeb.titleShown);
    assert.equal(await page.$eval('#hint', (e) => e.hidden), false, 'the sound hint shows before the first key');
    assert.equal(await page.$eval('#pad', (e) => e.hidden), true);
    // In play the ship starts in the middle at the bottom.
    const first = await zeb.startGame(page);
    assert.ok(first[0] > 120 && first[0] < 170, `the ship starts in the middle (column ${first[0]})`);
    // The cursor key sets the ship moving right (5 pixels a frame, 10 frames a second) until keypad 5
    // or another direction stops it.
    await page.keyboard.press('ArrowRight');
    await zeb.sleep(800);
    const moved = zeb.shipColumns(await zeb.canvasPixels(page));
    assert.ok(moved[0] >= first[0] + 20, `the ship moved right (column ${first[0]} to ${moved[0]})`);
    await page.keyboard.press('ArrowLeft');
    await zeb.sleep(800);
    const back = zeb.shipColumns(await zeb.canvasPixels(page));
    assert.ok(back[0] <= moved[0] - 20, `the ship moved left (column ${moved[0]} to ${back[0]})`);
    // The page did not scroll for the cursor keys or Space.
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
    assert.equal(await page.evaluate(() => window.zeb.status), null, 'the game is still running');
    await page.waitForFunction(() => document.getElementById('hint').hidden, { timeout: 5000 });
  } finally {
    await browser.close();
  }
});

test('on a touch screen the touch pad starts a game and steers the ship', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('touch'));
  const browser = await zeb.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600, hasTouch: true, isMobile: true });
    await page.goto(zeb.pageUrl(pageFile));
    const tap = async (code) => {
      await page.tap(`#pad button[data-code="${code}"]`);
      await zeb.sleep(150);
    };
    await zeb.waitForPicture(page, 'the title', zeb.titleShown);
    assert.equal(await page.$eval('#pad', (e) => e.hidden), false, 'the touch pad shows');
    // The pad's Fire is Space, which ends the title as any key does.
    const start = await zeb.startGame(page, (key) => tap({ Space: 'Space', ArrowDown: 'ArrowDown', Enter: 'Enter' }[key]));
    await tap('ArrowLeft');
    await zeb.sleep(800);
    const moved = zeb.shipColumns(await zeb.canvasPixels(page));
    assert.ok(moved[0] <= start[0] - 20, `the ship moved left (column ${start[0]} to ${moved[0]})`);
    // The pad's centre is keypad 5 without Num Lock: the ship stops.
    await tap('Numpad5');
    const stopped = zeb.shipColumns(await zeb.canvasPixels(page));
    await zeb.sleep(500);
    assert.deepEqual(zeb.shipColumns(await zeb.canvasPixels(page)).slice(0, 1), stopped.slice(0, 1), 'the ship stopped');
  } finally {
    await browser.close();
  }
});

test('a game pad steers as the joystick, and the end of a game offers the next', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('pad'));
  const browser = await zeb.launch();
  try {
    const page = await browser.newPage();
    // A pad the browser shows the page, held to the right from the start (its centre is read when
    // the runner starts, as the game port's was): the stick, not a key, moves the ship.
    await page.evaluateOnNewDocument(() => {
      const pad = { connected: true, axes: [0, 0, 0, 0], buttons: [0, 1, 2, 3].map(() => ({ pressed: false })) };
      window.zebPad = pad;
      navigator.getGamepads = () => [pad];
    });
    await page.goto(zeb.pageUrl(pageFile));
    const start = await zeb.startGame(page);
    await page.evaluate(() => { window.zebPad.axes[0] = 1; });
    await zeb.sleep(800);
    const moved = zeb.shipColumns(await zeb.canvasPixels(page));
    assert.ok(moved[0] >= start[0] + 20, `the stick moved the ship right (column ${start[0]} to ${moved[0]})`);
    await page.evaluate(() => { window.zebPad.axes[0] = 0; });
    // Q ends the game; past the game-over screen the menu's "Leave The Lanes" ends the runner, and
    // the page offers another game.
    await page.keyboard.press('q');
    await zeb.sleep(6000);
    await page.keyboard.press('Space');
    await zeb.sleep(1500);
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('ArrowDown');
      await zeb.sleep(120);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zeb.status === 0, { timeout: 10000, polling: 50 });
    assert.match(await page.$eval('#curtain', (e) => (e.hidden ? '' : e.textContent)), /play again/);
    await zeb.sleep(400);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.zeb.status === null && document.getElementById('curtain').hidden, { timeout: 5000 });
    await zeb.waitForPicture(page, 'the title again', zeb.titleShown);
  } finally {
    await browser.close();
  }
});
