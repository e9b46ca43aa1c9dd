// The page's side of the browser host (web_host.cpp): the canvas, the
// keyboard, the pointer and touch, the speaker. Input is queued here as it
// comes and taken by the program when it looks for input; a wait of the
// program gives the page back to the browser until input or its deadline.
mergeInto(LibraryManager.library, {
  $LigarPagina__postset: 'LigarPagina.init();',
  $LigarPagina: {
    queue: [],
    wake: null,
    canvas: null,
    ctx: null,
    image: null,
    imageBuffer: null,
    audio: null,
    oscillator: null,
    listening: false,
    init: function() {},
    push: function(ev) {
      LigarPagina.queue.push(ev);
      if (LigarPagina.wake) {
        var w = LigarPagina.wake;
        LigarPagina.wake = null;
        w();
      }
    },
    // Where the pointer is on the program's 640 x 480 picture.
    at: function(e) {
      var r = LigarPagina.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * 640 / r.width);
      var y = Math.floor((e.clientY - r.top) * 480 / r.height);
      return [Math.max(0, Math.min(639, x)), Math.max(0, Math.min(479, y))];
    },
    // The picture as large as whole multiples of its pixels allow on a
    // desktop; on a phone or a tablet as wide as the screen.
    fit: function() {
      var c = LigarPagina.canvas;
      if (!c) return;
      var touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
      var w = window.innerWidth, h = window.innerHeight;
      // What the page shows beside the picture (its bar, a notice) keeps its room.
      Array.prototype.forEach.call(document.body.children, function(e) {
        if (e !== c && e.offsetParent !== null) h -= e.offsetHeight;
      });
      h = Math.max(0, h);
      var cw, ch;
      if (touch) {
        cw = w;
        ch = Math.round(w * 480 / 640);
      } else {
        var s = Math.floor(Math.min(w / 640, h / 480));
        if (s >= 1) {
          cw = 640 * s;
          ch = 480 * s;
        } else {
          var f = Math.min(w / 640, h / 480);
          cw = Math.floor(640 * f);
          ch = Math.floor(480 * f);
        }
      }
      c.style.width = cw + 'px';
      c.style.height = ch + 'px';
    },
    fullScreen: function() {
      var d = document;
      if (d.fullscreenElement) {
        if (d.exitFullscreen) d.exitFullscreen();
      } else if (d.documentElement.requestFullscreen) {
        d.documentElement.requestFullscreen().catch(function() {});
      }
    },
    // The field that takes the typed text, accents and dead keys and a
    // phone's own keyboard included: the page keeps it focused.
    field: null,
    focus: function() {
      if (LigarPagina.field && document.activeElement !== LigarPagina.field)
        LigarPagina.field.focus({preventScroll: true});
    },
    buttonOf: function(b) { return b === 0 ? 0 : b === 2 ? 1 : b === 1 ? 2 : -1; },
    listen: function() {
      if (LigarPagina.listening) return;
      LigarPagina.listening = true;
      var P = LigarPagina, c = P.canvas;
      var f = document.getElementById('tastiera');
      if (!f) {
        f = document.createElement('textarea');
        f.id = 'tastiera';
        f.setAttribute('autocapitalize', 'off');
        f.setAttribute('autocomplete', 'off');
        f.setAttribute('autocorrect', 'off');
        f.setAttribute('spellcheck', 'false');
        f.setAttribute('aria-label', 'Tastiera');
        document.body.appendChild(f);
      }
      P.field = f;
      var numpad = {ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, Home: 1, End: 1,
                    PageUp: 1, PageDown: 1, Insert: 1, Delete: 1};
      f.addEventListener('keydown', function(e) {
        P.resumeAudio();
        if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
          e.preventDefault();
          if (!e.repeat) P.fullScreen();
          return;
        }
        var code = e.code || '';
        // Numeric keypad's keys without Num Lock are the keys they move.
        if (code.indexOf('Numpad') === 0 && numpad[e.key]) code = e.key;
        // Ctrl and Alt with a letter mean the letter the layout prints on it.
        if (e.key.length === 1 && /[a-zA-Z]/.test(e.key) && (e.ctrlKey || e.altKey))
          code = 'Key' + e.key.toUpperCase();
        var altGr = e.getModifierState && e.getModifierState('AltGraph');
        var ctrl = e.ctrlKey && !altGr, alt = e.altKey && !altGr;
        var mods = (e.shiftKey ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0);
        P.push([1, mods, 0, 0, code]);
        // A key that types a character leaves it to the field, which
        // composes accents; the others are the program's alone.
        var character = e.key.length === 1 || e.key === 'Dead' || e.key === 'Process' ||
                        e.key === 'Unidentified' || e.key === 'AltGraph' || e.key === 'Shift';
        if (ctrl || alt || e.metaKey || !character) e.preventDefault();
      });
      var take = function() {
        var v = f.value;
        f.value = '';
        for (var ch of v) {
          var cp = ch.codePointAt(0);
          if (cp === 10) continue;  // the Enter key is a key
          P.push([2, cp, 0, 0, '']);
        }
      };
      f.addEventListener('input', function(e) { if (!e.isComposing) take(); });
      f.addEventListener('compositionend', function() { setTimeout(take, 0); });
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('pointermove', function(e) {
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
      });
      c.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        P.resumeAudio();
        P.focus();
        var b = P.buttonOf(e.button);
        if (b < 0) return;
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
        P.push([3, b, 1, 0, '']);
        if (c.setPointerCapture) try { c.setPointerCapture(e.pointerId); } catch (x) {}
      });
      var up = function(e) {
        var b = P.buttonOf(e.button);
        if (b < 0) return;
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
        P.push([3, b, 0, 0, '']);
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      document.addEventListener('visibilitychange', function() {
        P.push([5, document.hidden ? 1 : 0, 0, 0, '']);
      });
      window.addEventListener('resize', P.fit);
      // The page's bar (ligar_file.js) keeps the focus it is given.
      document.addEventListener('pointerdown', function(e) {
        if (!(e.target && e.target.closest && e.target.closest('#attrezzi'))) P.focus();
      });
      P.fit();
      P.focus();
    },
    resumeAudio: function() {
      if (LigarPagina.audio && LigarPagina.audio.state === 'suspended') LigarPagina.audio.resume();
    },
  },

  ligar_web_open__deps: ['$LigarPagina'],
  ligar_web_open: function() {
    var c = document.getElementById('schermo');
    if (!c) return 0;
    c.width = 640;
    c.height = 480;
    var ctx = c.getContext('2d', {alpha: false});
    if (!ctx) return 0;
    LigarPagina.canvas = c;
    LigarPagina.ctx = ctx;
    LigarPagina.listen();
    document.body.classList.add('aperto');
    return 1;
  },

  ligar_web_close__deps: ['$LigarPagina'],
  ligar_web_close: function() { document.body.classList.remove('aperto'); },

  ligar_web_hidden: function() { return document.hidden ? 1 : 0; },

  ligar_web_show__deps: ['$LigarPagina'],
  ligar_web_show: function(rgba, x, y, w, h) {
    var P = LigarPagina;
    if (!P.image || P.imageBuffer !== HEAPU8.buffer || P.imageAt !== rgba) {
      P.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
      P.imageBuffer = HEAPU8.buffer;
      P.imageAt = rgba;
    }
    P.ctx.putImageData(P.image, 0, 0, x, y, w, h);
    if (!P.firstFrame) {
      P.firstFrame = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame'](P.firstFrame);
    }
  },

  ligar_web_next_event__deps: ['$LigarPagina'],
  ligar_web_next_event: function(v, code, size) {
    var ev = LigarPagina.queue.shift();
    if (!ev) return 0;
    HEAP32[v >> 2] = ev[1];
    HEAP32[(v >> 2) + 1] = ev[2];
    HEAP32[(v >> 2) + 2] = ev[3];
    stringToUTF8(ev[4], code, size);
    return ev[0];
  },

  ligar_web_wait__deps: ['$LigarPagina', '$Asyncify'],
  ligar_web_wait: function(ms) {
    // Asyncify calls this again when it wakes the program, and only
    // handleSleep ends that: input already queued wakes it at once, from
    // inside, never by returning beside it.
    return Asyncify.handleSleep(function(wakeUp) {
      if (LigarPagina.queue.length) {
        wakeUp(0);
        return;
      }
      var timer = null;
      var done = false;
      var end = function() {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        LigarPagina.wake = null;
        wakeUp(0);
      };
      LigarPagina.wake = end;
      if (ms >= 0) timer = setTimeout(end, ms);
    });
  },

  ligar_web_tone__deps: ['$LigarPagina'],
  ligar_web_tone: function(hz) {
    var P = LigarPagina;
    if (hz <= 0) {
      if (P.oscillator) {
        P.oscillator.stop();
        P.oscillator.disconnect();
        P.oscillator = null;
      }
      return;
    }
    var A = window.AudioContext || window.webkitAudioContext;
    if (!A) return;
    if (!P.audio) {
      try { P.audio = new A(); } catch (x) { return; }
      P.gain = P.audio.createGain();
      P.gain.gain.value = 0.08;
      P.gain.connect(P.audio.destination);
    }
    if (P.oscillator) {
      P.oscillator.frequency.setValueAtTime(hz, P.audio.currentTime);
      return;
    }
    var o = P.audio.createOscillator();
    o.type = 'square';
    o.frequency.value = hz;
    o.connect(P.gain);
    o.start();
    P.oscillator = o;
    P.tones = (P.tones || 0) + 1;
  },

  ligar_web_title: function(utf8) { document.title = UTF8ToString(utf8); },

  ligar_web_console: function(utf8, n) { console.log(UTF8ToString(utf8, n)); },

  ligar_web_ended__deps: ['$LigarPagina'],
  ligar_web_ended: function(code) {
    document.body.classList.remove('aperto');
    document.body.classList.add('terminato');
    if (Module['onEnded']) Module['onEnded'](code);
  },
});
