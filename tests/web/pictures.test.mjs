// One script, two machines, the same pictures: the demo played by a script on the virtual clock in
// the browser gives the native headless runner's snapshots pixel for pixel (the title, the main
// menu, a wave in play, the high-score entry and table, the options screen) and the same trace.
import test from 'node:test';
import assert from 'node:assert/strict';
import * as zeb from './support.mjs';

zeb.skipUnlessBuilt();

// The demo: past the title, a game steered right and firing, Q, a name for the table, then the
// menu's Options, and out through "Leave The Lanes".
const script = 'at 200 snap title\nat 1000 snap menu\nat 11000 snap wave\nat 19500 snap entry\nat 20300 snap typed\n' +
          zeb.gameScript('ACE') + 'at 22000 snap table\nat 23000 key Space\nat 24000 key Down Down Enter\n' +
          'at 25000 snap options\nat 25500 key T\nat 26000 snap options_changed\nat 26500 key D\n' +
          'at 27500 snap menu_again\nat 28000 key Down Down Enter\n';
const env = { ZEB_SEED: '1', BLASTER: 'A220 I5 D1 T3' };

test('the page and the native runner show the same screens for the same script', async () => {
  const dir = zeb.gameDir('pictures');
  const native = zeb.runNative(dir, script, env);
  assert.equal(native.status, 0, native.stderr);
  const pageFile = zeb.exportPage(zeb.gameDir('pictures_page'));
  const browser = await zeb.launch();
  try {
    const web = await zeb.runPage(browser, pageFile, { ZEB_INPUT: script, ZEB_CLOCK: 'virtual', ...env });
    assert.deepEqual(web.errors.filter((e) => !/ExitStatus/.test(e)), []);
    assert.equal(web.status, 0);
    const names = ['title', 'menu', 'wave', 'entry', 'typed', 'table', 'options', 'options_changed', 'menu_again'];
    for (const name of names) assert.ok(native.snaps[name + '.png'], `native ${name}.png`);
    const pictures = await zeb.pixelsOf(browser, [...names.map((n) => native.snaps[n + '.png']), ...names.map((n) => web.snapshots[n])]);
    names.forEach((name, i) => {
      const a = pictures[i], b = pictures[i + names.length];
      assert.equal(`${b.width}x${b.height}`, '320x200', name);
      let differing = 0;
      for (let k = 0; k < a.data.length; ++k) if (a.data[k] !== b.data[k]) ++differing;
      assert.equal(differing, 0, `${name}: ${differing} bytes of the picture differ`);
    });
    // The screens differ from one another: the comparison above compared pictures of the game.
    assert.notDeepEqual(pictures[0].data, pictures[2].data);
    assert.notDeepEqual(pictures[3].data, pictures[5].data);
    // The last screen is the text screen the runner leaves with.
    assert.equal(zeb.textOf(web.snapshots.last), native.snaps['last.txt'].toString('utf8'));
    assert.deepEqual(web.trace, native.trace);
    assert.ok(web.trace.some((line) => / fm_note_on /.test(line)), 'the card played');
  } finally {
    await browser.close();
  }
});
