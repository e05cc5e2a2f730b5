// The page's side of the web backend, linked into the runner: the canvas, the events the page
// hands in, the waits that give the browser its turn, Web Audio and the game pad. The page that
// loads the runner passes its hooks as Module.zebPage (see page.html).
mergeInto(LibraryManager.library, {
  $ZEB: {
    page: null,
    events: [],
    waker: null,        // the wake-up of a sleep that ends at input
    image: null,        // the canvas's ImageData, the screen's size
    channel: null,      // a message channel: a turn for the browser without a timer's clamping
    turns: [],
    padSeen: false,     // a game pad has made itself known: only then is it read
    audio: { open: false, timer: 0, next: 0, silent: 0, pending: false },
    start: function() {
      ZEB.page = Module['zebPage'] || {};
      // The page hands each event in as it comes; a program waiting for input wakes at once.
      Module['zebEvent'] = function(event) {
        if (ZEB.events.length >= 256) ZEB.events.shift();
        ZEB.events.push(event);
        if (ZEB.waker) {
          var wake = ZEB.waker;
          ZEB.waker = null;
          wake(1);
        }
      };
      // Browsers show a pad to a page once it has been used there; reading pads before that costs
      // every poll for nothing. A pad already shown (a game started again) is on the port from the
      // start, as a stick plugged in before the program was.
      var padConnected = function() { ZEB.padSeen = true; };
      window.addEventListener('gamepadconnected', padConnected);
      if (navigator.getGamepads) {
        var pads = navigator.getGamepads();
        for (var i = 0; i < pads.length; ++i) if (pads[i] && pads[i].connected) ZEB.padSeen = true;
      }
      ZEB.channel = new MessageChannel();
      ZEB.channel.port1.onmessage = function() {
        var resume = ZEB.turns.shift();
        if (resume) resume();
      };
      // Once the program has ended the page lets go of it: nothing of the page holds it any more.
      Module['zebStop'] = function() {
        ZEB.stopAudioTimer();
        ZEB.audio.open = false;
        window.removeEventListener('gamepadconnected', padConnected);
        ZEB.channel.port1.onmessage = null;
        ZEB.channel.port1.close();
        ZEB.waker = null;
        ZEB.events = [];
      };
    },
    // Goes on with the program after a wait. Its end (exit) comes back here as a thrown ExitStatus:
    // that is the program ending as it should, and the page has its status already.
    resume: function(wakeUp, value) {
      try {
        wakeUp(value);
      } catch (e) {
        if (!(e && e.name === 'ExitStatus')) throw e;
      }
    },
    yieldTurn: function(resume) {
      ZEB.turns.push(resume);
      ZEB.channel.port2.postMessage(0);
    },
    // Web Audio: blocks rendered on demand a little ahead of what plays, started exactly where the
    // one before ends, so the stream has no gaps; resting while the mixer is silent.
    blockFrames: 512,
    leadSeconds: 0.06,
    pumpAudio: function() {
      var a = ZEB.audio;
      a.pending = false;
      var context = a.open && ZEB.page.audioContext ? ZEB.page.audioContext() : null;
      if (!context || context.state !== 'running') {
        ZEB.stopAudioTimer();
        return;
      }
      var now = context.currentTime;
      // The first block, or one after a rest: far enough ahead of now that it starts whole (the
      // context's clock moves in steps of its render quantum, and its start may lag).
      if (a.next < now + 0.005) a.next = now + 0.025;
      while (a.next < now + ZEB.leadSeconds) {
        var frames = ZEB.blockFrames;
        var pointer = Module['_zeb_web_audio_render'](frames) >> 1;
        var buffer = context.createBuffer(1, frames, 44100);
        var channel = buffer.getChannelData(0);
        for (var i = 0; i < frames; ++i) channel[i] = HEAP16[pointer + i] / 32768;
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.start(a.next);
        a.next += frames / 44100;
        a.silent = Module['_zeb_web_audio_silent']() ? a.silent + 1 : 0;
      }
      if (a.silent >= 4) {
        ZEB.stopAudioTimer();  // nothing sounds: no timer runs for nothing
      } else if (!a.timer) {
        a.timer = setInterval(ZEB.pumpAudio, 10);
      }
    },
    stopAudioTimer: function() {
      if (ZEB.audio.timer) clearInterval(ZEB.audio.timer);
      ZEB.audio.timer = 0;
    },
    snapshot: function(name, url) {
      if (ZEB.page.snapshot) ZEB.page.snapshot(name, url);
    },
  },

  zeb_web_now_us__deps: ['$ZEB'],
  zeb_web_now_us: function() {
    if (!ZEB.page) ZEB.start();
    return performance.now() * 1000;
  },

  zeb_web_draw__deps: ['$ZEB'],
  zeb_web_draw: function(pixels, width, height, first, end) {
    var canvas = ZEB.page.canvas;
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height || !ZEB.image) {
      canvas.width = width;
      canvas.height = height;
      ZEB.image = canvas.getContext('2d').createImageData(width, height);
      if (ZEB.page.resized) ZEB.page.resized();
    }
    var out = new Uint32Array(ZEB.image.data.buffer);
    var base = pixels >> 2;
    for (var y = first; y < end; ++y) {
      var from = base + y * 640;
      var to = y * width;
      for (var x = 0; x < width; ++x) {
        var p = HEAPU32[from + x];
        // 0xRRGGBB to the canvas's bytes R, G, B, A.
        out[to + x] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
      }
    }
    canvas.getContext('2d').putImageData(ZEB.image, 0, 0, 0, first, width, end - first);
  },

  zeb_web_set_title__deps: ['$ZEB'],
  zeb_web_set_title: function(title) {
    if (ZEB.page.title) ZEB.page.title(UTF8ToString(title));
  },

  zeb_web_sleep__deps: ['$ZEB'],
  zeb_web_sleep: function(ms, wake_on_input) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var done = function(woke) {
        if (timer) clearTimeout(timer);
        timer = 0;
        if (ZEB.waker === done) ZEB.waker = null;
        ZEB.resume(wakeUp, woke);
      };
      if (wake_on_input) {
        if (ZEB.events.length > 0) {
          ZEB.yieldTurn(function() { done(1); });
          return;
        }
        ZEB.waker = done;
      }
      // The program goes on from a message, not from the timer itself: timers set from timers nest,
      // and the browser holds nested ones to 4 ms at the least.
      timer = setTimeout(function() { timer = 0; ZEB.yieldTurn(function() { done(0); }); }, ms);
    });
  },

  zeb_web_yield__deps: ['$ZEB'],
  zeb_web_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) { ZEB.yieldTurn(function() { ZEB.resume(wakeUp, 0); }); });
  },

  zeb_web_take_event__deps: ['$ZEB'],
  zeb_web_take_event: function(fields, text, text_size) {
    var event = ZEB.events.shift();
    if (!event) return 0;
    HEAP32[(fields >> 2)] = event.flags || 0;
    HEAP32[(fields >> 2) + 1] = event.x || 0;
    HEAP32[(fields >> 2) + 2] = event.y || 0;
    HEAP32[(fields >> 2) + 3] = event.button || 0;
    stringToUTF8(event.text || '', text, text_size);
    return event.kind;
  },

  zeb_web_read_gamepad__deps: ['$ZEB'],
  zeb_web_read_gamepad: function(axes, buttons) {
    if (!ZEB.padSeen || !navigator.getGamepads) return 0;
    var pads = navigator.getGamepads();
    var pad = null;
    for (var i = 0; i < pads.length && !pad; ++i) if (pads[i] && pads[i].connected) pad = pads[i];
    if (!pad) return 0;
    for (var k = 0; k < 4; ++k) {
      var value = k < pad.axes.length ? pad.axes[k] : 0;
      HEAP32[(axes >> 2) + k] = Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
      var button = k < pad.buttons.length ? pad.buttons[k] : null;
      HEAP32[(buttons >> 2) + k] = button && button.pressed ? 1 : 0;
    }
    return 1;
  },

  zeb_web_audio_open__deps: ['$ZEB'],
  zeb_web_audio_open: function(rate) {
    ZEB.audio.open = true;
    if (ZEB.page.soundWanted) ZEB.page.soundWanted(function() { ZEB.pumpAudio(); });
    return 1;
  },

  zeb_web_audio_wake__deps: ['$ZEB'],
  zeb_web_audio_wake: function() {
    ZEB.audio.silent = 0;
    // Rendered once the program gives the browser its turn, never inside the call that woke it.
    if (!ZEB.audio.pending) {
      ZEB.audio.pending = true;
      Promise.resolve().then(ZEB.pumpAudio);
    }
  },

  zeb_web_audio_close__deps: ['$ZEB'],
  zeb_web_audio_close: function() {
    ZEB.stopAudioTimer();
    ZEB.audio.open = false;
  },

  zeb_web_snapshot_page__deps: ['$ZEB'],
  zeb_web_snapshot_page: function(name, rgba) {
    var canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 200;
    var context = canvas.getContext('2d');
    var image = context.createImageData(320, 200);
    image.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    context.putImageData(image, 0, 0);
    ZEB.snapshot(UTF8ToString(name), canvas.toDataURL('image/png'));
  },

  zeb_web_snapshot_text__deps: ['$ZEB'],
  zeb_web_snapshot_text: function(name, text) {
    ZEB.snapshot(UTF8ToString(name), 'data:text/plain;charset=utf-8,' + encodeURIComponent(UTF8ToString(text)));
  },
});
