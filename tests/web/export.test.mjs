// The demo's page as the kit writes it: one file under 2 MB that opens from the disk with the
// network switched off, asks for nothing beyond itself, and reaches the title; the runner's page
// alone says what it is for.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as zeb from './support.mjs';

zeb.skipUnlessBuilt();

async function openOffline(browser, file) {
  const page = await browser.newPage();
  await page.setOfflineMode(true);
  await page.setRequestInterception(true);
  const requests = [];
  page.on('request', (request) => {
    requests.push(request.url());
    if (request.url().startsWith('file://' + file)) request.continue();
    else request.abort();
  });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('file://' + file);
  return { page, requests, errors };
}

test('the exported page opens from file:// offline and reaches the title', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('export'));
  assert.ok(fs.statSync(pageFile).size < 2 * 1024 * 1024, 'the page is under 2 MB');
  const browser = await zeb.launch();
  try {
    const { page, requests, errors } = await openOffline(browser, pageFile);
    await page.waitForFunction(() => {
      const canvas = document.getElementById('canvas');
      if (canvas.width !== 320) return false;
      const data = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++lit;
      return lit > 1000;  // the title's lines, not a few stars
    }, { polling: 20, timeout: 10000 });
    assert.equal(await page.$eval('header', (e) => e.textContent), 'THE VESPER RUN');
    assert.equal(await page.title(), 'THE VESPER RUN');
    assert.match(await page.$eval('#help', (e) => e.textContent), /Space fires/);
    assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), ['file://' + pageFile]);
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => window.zeb.status), null, 'the title waits for a key');
  } finally {
    await browser.close();
  }
});

test('the runner\'s page without a game says how to make one', async () => {
  const browser = await zeb.launch();
  try {
    const { page, errors } = await openOffline(browser, zeb.webRunner);
    await page.waitForFunction('window.zeb && window.zeb.status !== null', { polling: 20 });
    assert.match(await page.$eval('#curtain', (e) => e.textContent), /W\) Web page/);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
