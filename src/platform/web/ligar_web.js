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
    // A phone or a tablet: the finger is the pointer and the keyboard is
    // drawn on the screen, wanted only while the program waits for text.
    touch: false,
    wanted: false,
    ended: false,
    pressed: {},
    ratio: 0,
    waitsForInput: false,
    blurTimer: null,
    quietTimer: null,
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
    coarse: function() {
      return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    },
    // On a desktop the picture as large as whole multiples of its pixels
    // allow, counted in the screen's own pixels, and placed on a whole one,
    // so that every pixel of the program is a square of the same size; on a
    // phone or a tablet as wide as the screen (as high as it, turned on its
    // side, where the width would push the picture's foot off the screen).
    fit: function() {
      var P = LigarPagina, c = P.canvas;
      if (!c) return;
      P.touch = P.coarse();
      document.body.classList.toggle('tocco', P.touch);
      var dpr = window.devicePixelRatio || 1;
      var w = document.documentElement.clientWidth || window.innerWidth;
      var h = document.documentElement.clientHeight || window.innerHeight;
      // What the page shows beside the picture (its bar, a notice) keeps its
      // room: it stands above it, the picture being out of the page's flow.
      var above = 0;
      Array.prototype.forEach.call(document.body.children, function(e) {
        if (e !== c && e.offsetParent !== null) above = Math.max(above, e.getBoundingClientRect().bottom);
      });
      h = Math.max(0, h - above);
      var cw, ch, left, top;
      if (P.touch) {
        cw = w;
        ch = w * 480 / 640;
        if (ch > h) {
          ch = h;
          cw = h * 640 / 480;
        }
        left = (w - cw) / 2;
        top = 0;
      } else {
        var s = Math.floor(Math.min(w * dpr / 640, h * dpr / 480));
        if (s >= 1) {
          cw = 640 * s / dpr;
          ch = 480 * s / dpr;
        } else {
          var f = Math.min(w / 640, h / 480);
          cw = 640 * f;
          ch = 480 * f;
        }
        left = Math.round((w - cw) * dpr / 2) / dpr;
        top = Math.round((h - ch) * dpr / 2) / dpr;
      }
      c.style.width = cw + 'px';
      c.style.height = ch + 'px';
      c.style.left = left + 'px';
      c.style.top = Math.ceil(above * dpr) / dpr + top + 'px';
      // The window taken to a screen of other pixels, or the page zoomed,
      // changes the ratio with no resize of its own.
      if (window.matchMedia && P.ratio !== dpr) {
        P.ratio = dpr;
        var m = window.matchMedia('(resolution: ' + dpr + 'dppx)');
        if (m.addEventListener) m.addEventListener('change', P.fit, {once: true});
      }
      P.keyboard(P.wanted);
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
    // phone's own keyboard included. On a desktop it is always focused, so
    // that every key arrives; on a phone its focus is the keyboard on the
    // screen, there exactly while the program waits for text. Its going is
    // put off a moment: between the two scores of a match, or a field and
    // the question after it, it would only flicker.
    field: null,
    // The keys to the program: on a phone only while it waits for text,
    // since there the focus is the keyboard on the screen.
    focus: function() {
      var P = LigarPagina;
      if (P.touch && !P.wanted) return;
      if (P.field && document.activeElement !== P.field) P.field.focus({preventScroll: true});
    },
    keyboard: function(wanted) {
      var P = LigarPagina;
      P.wanted = wanted;
      if (!P.field) return;
      if (!P.touch || wanted) {
        if (P.blurTimer !== null) {
          clearTimeout(P.blurTimer);
          P.blurTimer = null;
        }
        P.focus();
        return;
      }
      if (P.blurTimer === null && document.activeElement === P.field) {
        P.blurTimer = setTimeout(function() {
          P.blurTimer = null;
          if (!P.wanted && P.touch && document.activeElement === P.field) P.field.blur();
        }, 400);
      }
    },
    // A tap on a phone is a user's gesture: the one moment a keyboard the
    // user sent away may be asked back.
    keyboardBack: function() {
      var P = LigarPagina;
      if (!P.touch || !P.wanted) return;
      P.focus();
      if (navigator.virtualKeyboard && navigator.virtualKeyboard.show) {
        try { navigator.virtualKeyboard.show(); } catch (x) {}
      }
    },
    buttonOf: function(b) { return b === 0 ? 0 : b === 2 ? 1 : b === 1 ? 2 : -1; },
    text: function(s) {
      for (var ch of s) {
        var cp = ch.codePointAt(0);
        if (cp === 10) continue;  // the Enter key is a key
        LigarPagina.push([2, cp, 0, 0, '']);
      }
    },
    // What the field holds that the program has: a phone's keyboard
    // composes a whole word before it commits it, and shows it meanwhile;
    // the program shows it as it is composed, and a change of the word
    // within its composition goes to the program as Backspaces and letters.
    sent: '',
    take: function(composing) {
      var P = LigarPagina, f = P.field, v = f.value;
      if (composing && !P.touch) return;  // a dead key's accent, still to come
      var a = Array.from(P.sent), b = Array.from(v), k = 0;
      while (k < a.length && k < b.length && a[k] === b[k]) k++;
      for (var i = k; i < a.length; i++) P.push([1, 0, 0, 0, 'Backspace']);
      P.text(b.slice(k).join(''));
      if (composing) {
        P.sent = v;
      } else {
        P.sent = '';
        f.value = '';
      }
    },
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
      // Keys of the page itself: those of our field, and those that reach
      // the page with no field focused (a phone's own keyboard, or one
      // plugged into a tablet, while the program waits for no text). The
      // page's other controls keep theirs.
      var ours = function(t) {
        return !t || t === f || t === document.body || t === document.documentElement || t === c;
      };
      window.addEventListener('keydown', function(e) {
        if (P.ended || !ours(e.target)) return;
        P.unlockAudio();
        if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
          e.preventDefault();
          if (!e.repeat) P.fullScreen();
          return;
        }
        var code = e.code || '';
        // Numeric keypad's keys without Num Lock are the keys they move.
        if (code.indexOf('Numpad') === 0 && numpad[e.key]) code = e.key;
        var altGr = !!(e.getModifierState && e.getModifierState('AltGraph'));
        var character = e.key.length === 1 || Array.from(e.key).length === 1;
        // Windows gives AltGr as Ctrl and Alt together: with a sign that
        // is no letter it is the layout's third level, typing that sign,
        // which a field may not take with Ctrl held: it is typed here.
        var altGrSign = !altGr && e.ctrlKey && e.altKey && character && !/^[a-zA-Z]$/.test(e.key);
        if (altGrSign) altGr = true;
        var ctrl = e.ctrlKey && !altGr, alt = e.altKey && !altGr;
        // Ctrl and Alt with a letter mean the letter the layout prints on it.
        if ((ctrl || alt) && /^[a-zA-Z]$/.test(e.key)) code = 'Key' + e.key.toUpperCase();
        var mods = (e.shiftKey ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0);
        if (e.isComposing || e.keyCode === 229) return;  // the field's composition has it
        P.push([1, mods, 0, 0, code]);
        // A key that types a character leaves it to the field, which
        // composes accents; the others are the program's alone, and the
        // browser's shortcuts on them too (F1 to F12, Tab, Backspace,
        // arrows, Ctrl and Alt with a letter).
        var types = character || e.key === 'Dead' || e.key === 'Process' || e.key === 'Unidentified' ||
                    e.key === 'AltGraph' || e.key === 'Shift' || e.key === 'CapsLock';
        if (ctrl || alt || e.metaKey || !types) {
          e.preventDefault();
        } else if ((e.target !== f || altGrSign) && character) {
          // No field focused: the character is the key's own.
          e.preventDefault();
          P.text(e.key);
        }
      });
      // Alt let go alone would take the browser to its menu.
      window.addEventListener('keyup', function(e) {
        if (ours(e.target) && e.key === 'Alt') e.preventDefault();
      });
      f.addEventListener('input', function(e) { P.take(e.isComposing); });
      // The composed text is the field's by now: it goes before any key
      // that follows it.
      f.addEventListener('compositionend', function() { P.take(false); });
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('pointermove', function(e) {
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
      });
      c.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        P.unlockAudio();
        if (!P.touch) P.focus();
        var b = P.buttonOf(e.button);
        if (b < 0) return;
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
        P.push([3, b, 1, 0, '']);
        P.pressed[e.pointerId] = b;
        if (c.setPointerCapture) try { c.setPointerCapture(e.pointerId); } catch (x) {}
      });
      // A press is let go by its own pointer: a cancelled one (a touch the
      // browser took for a gesture) names no button, and would otherwise
      // leave the program's button held for good.
      var up = function(e) {
        var b = P.pressed[e.pointerId];
        if (b === undefined) b = P.buttonOf(e.button);
        delete P.pressed[e.pointerId];
        if (b < 0) return;
        var p = P.at(e);
        P.push([4, p[0], p[1], 0, '']);
        P.push([3, b, 0, 0, '']);
        if (e.type === 'pointerup') {
          P.unlockAudio();
          P.keyboardBack();
        }
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      // A finger's second tap, a pinch and a swipe on the picture are the
      // program's taps, never the browser's zoom or scrolling (the page's
      // style says touch-action: none); a long press opens no menu.
      c.addEventListener('dblclick', function(e) { e.preventDefault(); });
      document.addEventListener('visibilitychange', function() {
        P.push([5, document.hidden ? 1 : 0, 0, 0, '']);
      });
      window.addEventListener('resize', P.fit);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', P.fit);
      if (window.matchMedia) {
        var m = window.matchMedia('(pointer: coarse)');
        if (m.addEventListener) m.addEventListener('change', P.fit);
      }
      // On a desktop a click elsewhere on the page leaves the keys to the
      // program again; the page's bar (ligar_file.js) keeps the focus it is
      // given, and gives it back with focus() once it has done its part.
      document.addEventListener('pointerup', function(e) {
        if (e.target !== c && ours(e.target) && !P.touch) setTimeout(P.focus, 0);
      });
      P.fit();
      P.keyboard(false);
    },
    // Sound waits for the user's first gesture, as browsers require: the
    // context made then is kept, running only while the speaker sounds.
    unlockAudio: function() {
      var P = LigarPagina;
      if (P.audio) {
        if (P.oscillator && P.audio.state === 'suspended') P.audio.resume().catch(function() {});
        return;
      }
      var A = window.AudioContext || window.webkitAudioContext;
      if (!A) return;
      try { P.audio = new A(); } catch (x) { return; }
      P.gain = P.audio.createGain();
      P.gain.gain.value = 0.08;
      P.gain.connect(P.audio.destination);
      if (!P.oscillator) P.audio.suspend().catch(function() {});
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
  // forInput: the program waits for the user (not a pause of its own, nor
  // a step of a screen's opening), which a driver of the page may read in
  // LigarPagina.waitsForInput to know it may type the next key.
  ligar_web_wait: function(ms, forInput) {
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
        LigarPagina.waitsForInput = false;
        try {
          wakeUp(0);
        } catch (e) {
          // The program's own end comes out of its last wait as ExitStatus:
          // the page has already said so, nothing went wrong.
          if (!(e instanceof ExitStatus)) throw e;
        }
      };
      LigarPagina.waitsForInput = forInput !== 0;
      LigarPagina.wake = end;
      if (ms >= 0) timer = setTimeout(end, ms);
    });
  },

  ligar_web_keyboard__deps: ['$LigarPagina'],
  ligar_web_keyboard: function(wanted) { LigarPagina.keyboard(wanted !== 0); },

  // The speaker: a square wave while it sounds; between tones, and after
  // a moment of silence the whole context, suspended, costs nothing.
  ligar_web_tone__deps: ['$LigarPagina'],
  ligar_web_tone: function(hz) {
    var P = LigarPagina;
    if (hz <= 0) {
      if (P.oscillator) {
        P.oscillator.stop();
        P.oscillator.disconnect();
        P.oscillator = null;
        if (P.quietTimer !== null) clearTimeout(P.quietTimer);
        P.quietTimer = setTimeout(function() {
          P.quietTimer = null;
          if (!P.oscillator && P.audio && P.audio.state === 'running') P.audio.suspend().catch(function() {});
        }, 250);
      }
      return;
    }
    if (!P.audio) return;  // no gesture yet: the browser would not play it
    if (P.quietTimer !== null) {
      clearTimeout(P.quietTimer);
      P.quietTimer = null;
    }
    if (P.audio.state === 'suspended') P.audio.resume().catch(function() {});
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
    var P = LigarPagina;
    P.ended = true;
    if (P.field) P.field.blur();
    document.body.classList.remove('aperto');
    document.body.classList.add('terminato');
    if (Module['onEnded']) Module['onEnded'](code);
  },
});
