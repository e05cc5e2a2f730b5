// The sound of a scripted run kept in the page (ZEB_AUDIO=wav) is the native runner's WAV of the
// same script, sample for sample: the FM card's music and effects, and the speaker's tones.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as zeb from './support.mjs';

zeb.skipUnlessBuilt();

// The title's music, the menu, and a game's shots and explosions.
const script = zeb.gameScript('ACE') + 'at 23000 key Space\nat 24000 key Down Down Down Down Enter\n';

// Samples of a 16-bit mono WAV's data chunk that are not silent.
function soundingSamples(wav) {
  const data = wav.indexOf('data', 12);
  let sounding = 0;
  for (let i = data + 8; i + 1 < wav.length; i += 2) if (wav.readInt16LE(i) !== 0) ++sounding;
  return sounding;
}

for (const [device, blaster] of [['the FM card', 'A220 I5 D1 T3'], ['the speaker', '']]) {
  test(`the page's WAV equals the native one with ${device}`, async () => {
    const dir = zeb.gameDir('sound_' + (blaster ? 'card' : 'speaker'));
    const pageFile = zeb.exportPage(dir);
    const wavFile = path.join(dir, '..', path.basename(dir) + '.wav');
    const env = { ZEB_SEED: '1', BLASTER: blaster };
    const native = zeb.runNative(dir, script, { ...env, ZEB_AUDIO: 'wav:' + wavFile });
    assert.equal(native.status, 0, native.stderr);
    const nativeWav = fs.readFileSync(wavFile);
    const browser = await zeb.launch();
    try {
      const web = await zeb.runPage(browser, pageFile, { ZEB_INPUT: script, ZEB_CLOCK: 'virtual', ZEB_AUDIO: 'wav', ...env });
      assert.equal(web.status, 0);
      assert.match(web.wav, /^data:audio\/wav;base64,/);
      const webWav = Buffer.from(web.wav.split(',')[1], 'base64');
      assert.ok(soundingSamples(nativeWav) > 44100 / 10, `${device} sounded (${soundingSamples(nativeWav)} samples)`);
      assert.equal(webWav.length, nativeWav.length);
      assert.ok(webWav.equals(nativeWav), 'the two WAV files differ');
      // Each run sounded through the device it was given.
      assert.equal(web.trace.some((l) => / fm_note_on /.test(l)), blaster !== '');
      assert.equal(web.trace.some((l) => / speaker_on /.test(l)), blaster === '');
    } finally {
      await browser.close();
    }
  });
}

test('a person\'s page plays through Web Audio from the first key, block after block without gaps', async () => {
  const pageFile = zeb.exportPage(zeb.gameDir('sound_device'));
  const browser = await zeb.launch();
  try {
    const page = await browser.newPage();
    // Each block the page schedules: when it starts, the context's clock then, and whether it sounds.
    await page.evaluateOnNewDocument(() => {
      window.blocks = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (when) {
        const samples = this.buffer.getChannelData(0);
        window.blocks.push({ when, now: this.context.currentTime, length: this.buffer.duration,
                             sounding: samples.some((v) => v !== 0) });
        return start.call(this, when);
      };
    });
    await page.goto(zeb.pageUrl(pageFile));
    await zeb.waitForPicture(page, 'the title', zeb.titleShown);
    assert.equal(await page.evaluate(() => window.blocks.length), 0, 'nothing plays before a key');
    await zeb.startGame(page);
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press('Space');
      await zeb.sleep(150);
    }
    const blocks = await page.evaluate(() => window.blocks);
    assert.ok(blocks.filter((b) => b.sounding).length >= 10, 'the shots sounded');
    assert.deepEqual(blocks.filter((b) => b.when < b.now), [], 'no block started late');
    // While something sounds the blocks follow one another exactly; a gap comes only after silence.
    for (let i = 1; i < blocks.length; ++i) {
      const gap = blocks[i].when - (blocks[i - 1].when + blocks[i - 1].length);
      if (Math.abs(gap) > 1e-6) assert.ok(!blocks[i - 1].sounding, `a gap of ${gap} s after a sounding block`);
    }
  } finally {
    await browser.close();
  }
});
