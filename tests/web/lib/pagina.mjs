// One tab of the program, driven as a person would: keys by their names in
// the headless runner's scripts, text through the page's text field, clicks
// and taps at the program's 640 x 480 coordinates, each event given only
// once the program has taken the last one and looks for input again (the
// headless host's patient typist), and the picture read back from the
// canvas as the program's colour indices.
import {TAVOLOZZA} from './png.mjs';

// Runs in the page before any of its scripts. The page's Module is taken
// as it is assigned, and its onFirstFrame (which the host calls at its
// first frame) notes the time and starts counting the program's waits
// (each sets LigarPagina.wake) and the frames put on the canvas; the probe
// of the module (prova_web.cpp) says the rest.
const PREPARA = `(() => {
  const P = window.__ligarProva = {primo: 0, attese: 0, quadri: 0, ultimoQuadro: 0, inAttesaDa: 0, sguardi: -1, sguardoDa: 0,
    genQuadro: -1};
  const aggancia = () => {
    const L = window.LigarPagina;
    if (!L || L.__agganciato) return;
    L.__agganciato = true;
    let w = L.wake;
    Object.defineProperty(L, 'wake', {configurable: true, get() { return w; }, set(v) {
      if (v) {
        P.attese++;
        P.inAttesaDa = performance.now();
      }
      w = v;
    }});
    const ctx = L.ctx, put = ctx.putImageData.bind(ctx);
    // Which picture of the program's the canvas shows: the host puts a
    // frame at its own pace, so the framebuffer may be ahead of it.
    ctx.putImageData = function(...a) {
      P.quadri++;
      P.ultimoQuadro = performance.now();
      put(...a);
      const s = P.stato();
      if (s) P.genQuadro = s.generazione;
    };
  };
  let m;
  Object.defineProperty(window, 'Module', {configurable: true, get() { return m; }, set(v) {
    m = v;
    if (!v || v.__agganciato) return;
    v.__agganciato = true;
    const prima = v.onFirstFrame;
    v.onFirstFrame = (t) => { P.primo = t; aggancia(); if (prima) prima(t); };
  }});
  // The program's state as the probe reads it: keys not yet read, buttons
  // held, the cursor's rectangle, the picture's generation.
  P.stato = () => {
    if (!m || !m._ligar_web_prova || !window.HEAP32) return null;
    const at = m._ligar_web_prova() >> 2;
    const v = Array.from(HEAP32.subarray(at, at + 9));
    // The looks counted so far, the one under way among them.
    const sguardi = (v[8] + 1) >> 1;
    if (sguardi !== P.sguardi) {
      P.sguardi = sguardi;
      P.sguardoDa = performance.now();
    }
    return {tasti: v[0], bottoni: v[1], cursore: v[2] ? [v[3], v[4], v[5], v[6]] : null, generazione: v[7],
      sguardi, guarda: (v[8] & 1) === 1};
  };
  // Whether the program has taken all it was given and looks for input
  // again, as the headless host's patient typist waits: nothing queued nor
  // in its keyboard, no button held, the canvas showing all it has drawn,
  // and it sleeps in a look for input
  // begun after the event was given, the second since or one it has slept
  // in a while (a menu that waits for a key sleeps until one comes). With
  // no event given, that it sleeps in a look.
  P.fermo = () => {
    const L = window.LigarPagina, s = P.stato();
    if (!L || !s || L.queue.length || s.tasti || s.bottoni || !L.wake || !s.guarda) return false;
    if (s.generazione !== P.genQuadro) return false;
    if (performance.now() - P.sguardoDa > 60) return P.base === null || s.sguardi > P.base;
    return P.base !== null && s.sguardi >= P.base + 2;
  };
  // An event is given now.
  P.dato = () => {
    const s = P.stato();
    P.base = s ? s.sguardi : null;
  };
  P.base = null;
})();`;

// Headless runner's key names -> KeyboardEvent keys (puppeteer's names).
const NOMI = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: ' ', Left: 'ArrowLeft',
  Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Home: 'Home', End: 'End', PgUp: 'PageUp',
  PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', Break: 'Pause',
};
const MODIFICATORI = {'Ctrl-': 'Control', 'Alt-': 'Alt', 'Shift-': 'Shift'};

export class Pagina {
  constructor(page, browser) {
    this.page = page;
    this.browser = browser;
    this.errori = [];
    this.console = [];
    // Where the page's pointer last was on the picture, if ever.
    this.puntatore = null;
    page.on('pageerror', (e) => this.errori.push(String(e)));
    page.on('console', (m) => this.console.push(m.text()));
  }

  async prepara(schermo) {
    await this.page.setViewport(schermo);
    if (schermo.isMobile)
      await this.page.setUserAgent(
        'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36');
    await this.page.evaluateOnNewDocument(PREPARA);
    this.cdp = await this.page.createCDPSession();
  }

  // Opens the site and waits for the main menu: the first frame, then the
  // title, which keys would end, is let go by: the program shows its
  // pointer only once it waits for the menu's choice.
  async apri(url, {menu = true} = {}) {
    await this.page.goto(url, {waitUntil: 'load'});
    return this.attendiAvvio({menu});
  }
  async ricarica({menu = true} = {}) {
    await this.page.reload({waitUntil: 'load'});
    return this.attendiAvvio({menu});
  }
  async attendiAvvio({menu = true} = {}) {
    await this.page.waitForFunction('window.__ligarProva && __ligarProva.primo > 0', {timeout: 60000, polling: 20});
    if (menu) {
      await this.page.evaluate('__ligarProva.base = null');
      await this.page.waitForFunction('(() => { const s = __ligarProva.stato(); return s && s.cursore; })()',
        {timeout: 60000, polling: 20});
      await this.attendi();
    }
    return this.page.evaluate('__ligarProva.primo');
  }

  // Waits until the program has taken what it was given and looks for input.
  async attendi({entro = 60000} = {}) {
    try {
      await this.page.waitForFunction('__ligarProva.fermo()', {timeout: entro, polling: 10});
    } catch (e) {
      // A page that does not answer at all is one whose program never gives
      // the browser back its thread.
      const come = await Promise.race([
        this.page.evaluate(() => JSON.stringify({
          ...__ligarProva.stato(), coda: window.LigarPagina?.queue.length, inAttesa: !!window.LigarPagina?.wake,
          attese: __ligarProva.attese, base: __ligarProva.base,
        })).catch((x) => `no state (${x.message})`),
        new Promise((ok) => setTimeout(() => ok('the page does not answer'), 5000)),
      ]);
      throw new Error(`the program did not come back to wait for input (${e.message}): ${come}; ` +
        `page errors: ${this.errori.join('; ') || 'none'}`);
    }
  }
  async #dato() {
    await this.page.evaluate('__ligarProva.dato()');
  }

  // One key by the headless script's name: Enter, Esc, F1...F12, Up, PgDn,
  // Ctrl-X, Alt-F, a single character...
  async tasto(nome) {
    let resto = nome;
    const tenuti = [];
    for (let trovato = true; trovato;) {
      trovato = false;
      for (const [p, m] of Object.entries(MODIFICATORI))
        if (resto.length > p.length && resto.startsWith(p)) {
          tenuti.push(m);
          resto = resto.slice(p.length);
          trovato = true;
        }
    }
    const k = NOMI[resto] || (/^F([1-9]|1[0-2])$/.test(resto) ? resto : null);
    await this.#dato();
    if (!k && [...resto].length === 1 && !tenuti.length) {
      await this.#carattere(resto);
    } else {
      if (!k && !(resto.length === 1 && tenuti.length)) throw new Error(`unknown key ${nome}`);
      const kb = this.page.keyboard;
      for (const m of tenuti) await kb.down(m);
      await kb.press(k || (tenuti.includes('Shift') ? resto.toUpperCase() : resto.toLowerCase()));
      for (const m of tenuti.reverse()) await kb.up(m);
    }
    await this.attendi();
  }

  // A character as the keyboard types it: a key the US layout has goes down
  // and up with its character, any other (ì, ù...) comes as composed text,
  // as a layout with it or a dead key gives it to the page's field.
  async #carattere(c) {
    if (/^[\x20-\x7e]$/.test(c)) await this.page.keyboard.press(c);
    else await this.page.keyboard.sendCharacter(c);
  }

  // Text typed one character at a time, each taken before the next.
  async scrivi(testo) {
    for (const c of testo) {
      await this.#dato();
      await this.#carattere(c);
      await this.attendi();
    }
  }

  // Where the picture's (x, y) is on the page, through the canvas's place
  // and size on it.
  async punto(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('schermo').getBoundingClientRect();
      return {left: b.left, top: b.top, width: b.width, height: b.height};
    });
    return {x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 480};
  }

  // A click, a move or (on a page with touch emulation) a finger's tap.
  clic(x, y) {
    return this.#puntatore(x, y, (p) => this.page.mouse.click(p.x, p.y));
  }
  muovi(x, y) {
    return this.#puntatore(x, y, (p) => this.page.mouse.move(p.x, p.y));
  }
  tocca(x, y) {
    return this.#puntatore(x, y, (p) => this.page.touchscreen.tap(p.x, p.y));
  }
  async #puntatore(x, y, fai) {
    this.puntatore = [x, y];
    const p = await this.punto(x, y);
    await this.#dato();
    await fai(p);
    await this.attendi();
  }

  // The lines of a headless script (key, type, click, move, wait, shot),
  // done here as the headless runner does them; shots are returned by name.
  // With tocco a click is a finger's tap.
  async esegui(copione, {tocco = false} = {}) {
    const foto = {};
    for (const riga of copione.split('\n')) {
      if (!riga.trim() || riga.startsWith('#')) continue;
      const sp = riga.indexOf(' ');
      const verbo = sp < 0 ? riga : riga.slice(0, sp), resto = sp < 0 ? '' : riga.slice(sp + 1);
      if (verbo === 'key') await this.tasto(resto === ' ' ? 'Space' : resto.trimEnd());
      else if (verbo === 'type') await this.scrivi(resto);
      else if (verbo === 'click') {
        const [x, y] = resto.trim().split(/\s+/).map(Number);
        await (tocco ? this.tocca(x, y) : this.clic(x, y));
      }
      else if (verbo === 'move') await this.muovi(...resto.trim().split(/\s+/).map(Number));
      else if (verbo === 'wait') {
        await new Promise((r) => setTimeout(r, Number(resto)));
        await this.attendi();
      } else if (verbo === 'shot') foto[resto.trim()] = await this.schermo();
      else throw new Error(`script line the page cannot do: ${riga}`);
    }
    return foto;
  }

  // Waits until the picture has not changed for quiete ms.
  async attendiQuiete(quiete = 300, {entro = 60000} = {}) {
    await this.page.waitForFunction(
      `(() => { const P = __ligarProva, s = P.stato(); if (!s) return false;
         if (s.generazione !== P.gen) { P.gen = s.generazione; P.genDa = performance.now(); return false; }
         return performance.now() - P.genDa >= ${quiete} && performance.now() - P.ultimoQuadro >= ${quiete}; })()`,
      {timeout: entro, polling: 20});
  }

  // The canvas as the program's colour indices, 640 x 480; a pixel of a
  // colour that is none of the 16 is an error.
  async schermo() {
    const {dati, estranei} = await this.page.evaluate((tav) => {
      const c = document.getElementById('schermo');
      const px = c.getContext('2d').getImageData(0, 0, 640, 480).data;
      const mappa = new Map(tav.map((v, i) => [v, i]));
      const out = new Array(640 * 480);
      let estranei = 0;
      for (let i = 0; i < 640 * 480; i++) {
        const v = mappa.get((px[4 * i] << 16) | (px[4 * i + 1] << 8) | px[4 * i + 2]);
        if (v === undefined) estranei++;
        out[i] = (v ?? 0).toString(16);
      }
      return {dati: out.join(''), estranei};
    }, TAVOLOZZA);
    if (estranei) throw new Error(`${estranei} pixels of the canvas are of no colour of the program's`);
    return Uint8Array.from(dati, (c) => parseInt(c, 16));
  }

  async stato() {
    return this.page.evaluate('__ligarProva.stato()');
  }

  // The 16 x 16 square the cursor covers, or would cover if shown, where
  // the pointer last was: to leave out of a comparison where whether it is
  // shown depends on the moment (as under a finger); null if the pointer
  // never came.
  async areaCursore() {
    const s = await this.stato();
    if (s?.cursore && this.puntatore) this.caldo = [this.puntatore[0] - s.cursore[0], this.puntatore[1] - s.cursore[1]];
    if (s?.cursore) return s.cursore;
    if (!this.puntatore) return null;
    const [hx, hy] = this.caldo ?? [0, 0];
    const x = this.puntatore[0] - hx, y = this.puntatore[1] - hy;
    return [x, y, x + 15, y + 15];
  }
}
