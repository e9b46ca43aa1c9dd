// Debian's Chromium, headless, driven by puppeteer-core (which downloads no
// browser of its own), with a profile of the test's own so that its
// IndexedDB, its service workers and its caches are the test's alone.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {cartellaTemporanea} from './luoghi.mjs';
import {Pagina} from './pagina.mjs';

export const eseguibile = () => process.env.LIGAR_CHROMIUM || '/usr/bin/chromium';

// A phone held upright: Chromium's emulation, touch events and all.
export const TELEFONO = {
  width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false,
};
export const SCRIVANIA = {width: 1300, height: 1000};

export class Browser {
  constructor(profilo) {
    this.profilo = profilo;
    this.scaricati = path.join(path.dirname(profilo), 'scaricati');
    fs.mkdirSync(this.scaricati, {recursive: true});
    this.browser = null;
    this.pagine = [];
  }

  async avvia() {
    this.browser = await puppeteer.launch({
      executablePath: eseguibile(),
      headless: true,
      userDataDir: this.profilo,
      // The tests run several browsers at once: none waits for a
      // timer's budget that a hidden or busy page would lose.
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows', '--disable-features=Translate,MediaRouter',
        '--autoplay-policy=no-user-gesture-required'],
      protocolTimeout: 120000,
    });
    // Downloads go to the test's own folder, where the export tests find them.
    const cdp = await this.browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allowAndName', downloadPath: this.scaricati, eventsEnabled: true,
    });
    this.cdp = cdp;
    this.scaricamenti = [];
    cdp.on('Browser.downloadWillBegin', (e) => this.scaricamenti.push({guid: e.guid, nome: e.suggestedFilename}));
    cdp.on('Browser.downloadProgress', (e) => {
      const s = this.scaricamenti.find((d) => d.guid === e.guid);
      if (s) s.stato = e.state;
    });
    return this;
  }

  // A new tab of the same browser (the same storage): {schermo} sets the
  // viewport, TELEFONO emulates a phone.
  async pagina({schermo = SCRIVANIA} = {}) {
    const p = await this.browser.newPage();
    const pagina = new Pagina(p, this);
    await pagina.prepara(schermo);
    this.pagine.push(pagina);
    return pagina;
  }

  // Closes the browser, as a person closes its window; its profile stays.
  async chiudi() {
    if (!this.browser) return;
    const b = this.browser;
    this.browser = null;
    this.pagine = [];
    await b.close().catch(() => {});
  }

  // The browser started again on the same profile: what the page kept in
  // its storage is there again.
  async riapri() {
    await this.chiudi();
    return this.avvia();
  }

  // The downloads finished so far: [{nome, file}] in the order they began;
  // attendiScaricamenti(n) waits for n of them.
  scaricatiFiniti() {
    return this.scaricamenti.filter((d) => d.stato === 'completed')
      .map((d) => ({nome: d.nome, file: path.join(this.scaricati, d.guid)}));
  }
  async attendiScaricamenti(n, {entro = 30000} = {}) {
    const fine = Date.now() + entro;
    while (this.scaricatiFiniti().length < n) {
      if (Date.now() > fine) throw new Error(`${n} downloads expected, ${this.scaricatiFiniti().length} finished`);
      await new Promise((r) => setTimeout(r, 50));
    }
    return this.scaricatiFiniti();
  }
}

// avviaBrowser() -> a Browser on a fresh profile; t (node:test's context)
// closes it at the test's end.
export async function avviaBrowser(t) {
  const b = new Browser(path.join(cartellaTemporanea('browser'), 'profilo'));
  await b.avvia();
  if (t) t.after(() => b.chiudi());
  return b;
}
