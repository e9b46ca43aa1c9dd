// The championships kept in the browser's storage, through the program's
// own screens: a save is there byte for byte as Linux saves it and loads
// after the browser was closed; leaving the page keeps the work as the
// recovery, offered as on Linux; a write the storage refuses fails the
// save and leaves the stored set as it was; a second tab cannot save and
// never deletes what the first saves; a browser killed in the middle of a
// save's write, or after it, leaves one whole set, the old or the new.
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {avviaBrowser, buildLinux, cartellaTemporanea, eseguiHeadless, servi, stessoSchermo} from './lib/index.mjs';

const CASA = '/home/web_user/Ligar/';
const SET = ['cal', 'rec', 'rsl'];

// The sample loaded (the first listed), then saved under another name over
// the name it was loaded with.
const CARICA = 'key f\nkey 1\nkey Enter\n';
// The save's field opens with the name in memory, erased a letter at a time
// once the field is there (a key given while it opens is lost).
const SALVA = 'key f\nkey 2\nwait 400\n';
const salvaCome = (nome, prima = 'esempio') => `${SALVA}${'key Backspace\n'.repeat(prima.length)}type ${nome}\nkey Enter\n`;
// The results of the sample's eighth round (its three matches, each 2-1)
// entered and confirmed, back at the main menu.
const RISULTATI = 'key r\nkey 1\nkey Enter\n' + 'type 2\nkey Enter\ntype 1\nkey Enter\nkey s\n'.repeat(3) + 'key Esc\n';

// What the page's storage holds under the championships' folder, name ->
// {dati, quando}, read straight from IndexedDB.
async function archivio(pagina) {
  // Once the program's picture has settled and no write is under way.
  await pagina.attendiQuiete(300);
  await pagina.page.waitForFunction('!Module.archivio.pending', {timeout: 30000, polling: 20});
  const voci = await pagina.page.evaluate((casa) => new Promise((ok, no) => {
    const req = indexedDB.open('/home/web_user');
    req.onerror = () => no(req.error);
    req.onsuccess = () => {
      const db = req.result, fuori = {};
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      tx.objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return;
        if (c.key.startsWith(casa) && c.value.contents)
          fuori[c.key.slice(casa.length)] = {dati: Array.from(c.value.contents), quando: c.value.timestamp.getTime()};
        c.continue();
      };
      tx.oncomplete = () => {
        db.close();
        ok(fuori);
      };
    };
  }), CASA);
  for (const v of Object.values(voci)) v.dati = Buffer.from(v.dati);
  return voci;
}

// A folder with the sample, as the page makes it on its first visit.
function cartellaConEsempio() {
  const d = path.join(cartellaTemporanea('campionati'), 'c');
  fs.mkdirSync(d);
  const esempio = path.join(buildLinux(), 'share', 'ligar', 'esempio');
  for (const f of fs.readdirSync(esempio)) fs.copyFileSync(path.join(esempio, f), path.join(d, f));
  return d;
}

function copia(cartella) {
  const d = path.join(cartellaTemporanea('copia'), 'c');
  fs.cpSync(cartella, d, {recursive: true});
  return d;
}

function insiemeUguale(voci, base, cartella) {
  for (const e of SET) {
    assert.ok(voci[`${base}.${e}`], `${base}.${e} is not in the browser's storage: ${Object.keys(voci)}`);
    assert.ok(voci[`${base}.${e}`].dati.equals(fs.readFileSync(path.join(cartella, `${base}.${e}`))),
      `${base}.${e} in the browser's storage is not the Linux save's`);
  }
}

async function apriSito(t) {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  return {sito, browser};
}

function senzaErrori(...pagine) {
  for (const p of pagine) if (p.errori.length) throw new Error(`errors in the page: ${p.errori.join('; ')}`);
}

test('a save is in the browser\'s storage as Linux saves it, and loads after the browser was closed', async (t) => {
  const {sito, browser} = await apriSito(t);
  const linux = await eseguiHeadless(CARICA + salvaCome('Altro'), {cartella: cartellaConEsempio()});
  let pagina = await browser.pagina();
  await pagina.apri(sito.url);
  await pagina.esegui(CARICA + salvaCome('Altro'));
  insiemeUguale(await archivio(pagina), 'Altro', linux.cartella);

  await browser.riapri();
  pagina = await browser.pagina();
  await pagina.apri(sito.url);
  // Altro is listed first, before the sample: loaded, it is what Linux loads.
  const caricato = await eseguiHeadless(CARICA + 'shot caricato\n', {cartella: linux.cartella});
  const visto = await pagina.esegui(CARICA + 'shot caricato\n');
  stessoSchermo('archivio-caricato', visto.caricato, caricato.foto.caricato);
  senzaErrori(pagina);
});

test('leaving the page keeps the work in memory as the recovery, offered at the next opening', async (t) => {
  const {sito, browser} = await apriSito(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  await pagina.esegui(CARICA + RISULTATI);
  await pagina.ricarica();
  const voci = await archivio(pagina);
  for (const e of SET) assert.ok(voci[`recupero.${e}`], `recupero.${e} was not kept on leaving the page`);
  const visto = await pagina.schermo();
  // The same recovery in a Linux folder, its files of the same time: the
  // same offer.
  const cartella = path.join(cartellaTemporanea('recupero'), 'c');
  fs.mkdirSync(cartella);
  for (const [nome, v] of Object.entries(voci)) {
    fs.writeFileSync(path.join(cartella, nome), v.dati);
    fs.utimesSync(path.join(cartella, nome), new Date(v.quando), new Date(v.quando));
  }
  const linux = await eseguiHeadless('shot offerta\n', {cartella});
  stessoSchermo('archivio-offerta', visto, linux.foto.offerta);
  senzaErrori(pagina);
});

test('a write the storage refuses fails the save, and the stored set is the old one', async (t) => {
  const {sito, browser} = await apriSito(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  await pagina.esegui(CARICA);
  const prima = await archivio(pagina);
  await pagina.page.evaluate(() => { Module.archivio.failures = 1; });
  const riuscito = await eseguiHeadless(CARICA + salvaCome('Altro') + 'shot salvato\n', {cartella: cartellaConEsempio()});
  const visto = await pagina.esegui(salvaCome('Altro') + 'shot fallito\n');
  // Not the picture of a save that worked: the failure is said.
  assert.notDeepEqual(visto.fallito, riuscito.foto.salvato, 'the refused save looks like one that worked');
  assert.deepEqual(Object.keys(await archivio(pagina)).sort(), Object.keys(prima).sort());
  await pagina.tasto('Enter');
  // Reopened, the page finds the folder as it was, and the work that was
  // not saved kept as the recovery, as on leaving the page it always is.
  await pagina.ricarica();
  const dopo = await archivio(pagina);
  assert.ok(!dopo['Altro.cal'] && !dopo['Altro.rec'] && !dopo['Altro.rsl'], 'a set of the refused save is stored');
  for (const e of SET) {
    assert.ok(dopo[`esempio.${e}`].dati.equals(prima[`esempio.${e}`].dati));
    assert.ok(dopo[`recupero.${e}`], `recupero.${e} was not kept on leaving the page`);
  }
  senzaErrori(pagina);
});

test('a second tab is told it cannot save, is refused at once, and never deletes the first tab\'s saves', async (t) => {
  const {sito, browser} = await apriSito(t);
  const a = await browser.pagina();
  await a.apri(sito.url);
  const b = await browser.pagina();
  await b.apri(sito.url);
  const avviso = (p) => p.page.evaluate(() => {
    const d = document.getElementById('altrove');
    return d && !d.hidden ? d.textContent : null;
  });
  assert.equal(await avviso(a), null);
  assert.equal(await avviso(b),
    'Ligar è già aperto in un’altra scheda o finestra: da qui non si può salvare. Si può ancora esportare.');

  await b.page.bringToFront();
  await b.esegui(CARICA);
  const inizio = Date.now();
  await b.esegui(salvaCome('DaB'));
  assert.ok(Date.now() - inizio < 8000, `the second tab's save waited ${Date.now() - inizio} ms`);
  await b.tasto('Enter');
  await a.page.bringToFront();
  await a.esegui(CARICA + salvaCome('Altro'));
  const linux = await eseguiHeadless(CARICA + salvaCome('Altro'), {cartella: cartellaConEsempio()});
  insiemeUguale(await archivio(a), 'Altro', linux.cartella);
  // The second tab goes on and is reloaded, then the first: each finds
  // what the first saved, and the first still writes.
  await b.page.bringToFront();
  await b.esegui(CARICA);
  await b.ricarica();
  await a.page.bringToFront();
  await a.ricarica();
  const voci = await archivio(b);
  insiemeUguale(voci, 'Altro', linux.cartella);
  assert.ok(!voci['DaB.cal'], 'the second tab saved');
  assert.equal(await avviso(a), null);
  assert.notEqual(await avviso(b), null);
  await a.esegui(CARICA + salvaCome('Terzo', 'Altro'));
  assert.ok((await archivio(a))['Terzo.cal'], 'the first tab no longer saves after the reloads');
  senzaErrori(a, b);
});

// The browser's process killed while a save's write is held open in the
// storage, and again once the save has ended: reopened on its profile, the
// championship is the old set whole, then the new one whole.
test('a browser killed during a save\'s write keeps the old set whole, after it the new one', async (t) => {
  const {sito, browser} = await apriSito(t);
  const vecchio = await eseguiHeadless(CARICA + salvaCome('Altro'), {cartella: cartellaConEsempio()});
  // Altro, listed first, loaded again, its round entered and saved over it.
  const salvaNuovo = CARICA + RISULTATI + SALVA;
  // The new set as the Linux build makes it on the same way: the same keys
  // up to the save that the kill cuts short, then, in the program started
  // again on that folder, the new save.
  const nuovo = {cartella: cartellaConEsempio()};
  await eseguiHeadless(CARICA + salvaCome('Altro') + salvaNuovo, nuovo);
  await eseguiHeadless(salvaNuovo + 'key Enter\n', nuovo);
  const uccidi = async () => {
    browser.browser.process().kill('SIGKILL');
    await new Promise((r) => setTimeout(r, 300));
    await browser.riapri();
    const p = await browser.pagina();
    await p.apri(sito.url);
    return p;
  };
  let pagina = await browser.pagina();
  await pagina.apri(sito.url);
  await pagina.esegui(CARICA + salvaCome('Altro'));
  await pagina.esegui(salvaNuovo);
  await pagina.page.evaluate(() => { Module.archivio.holdMs = 5000; });
  await pagina.page.keyboard.press('Enter');
  await new Promise((r) => setTimeout(r, 1500));
  pagina = await uccidi();
  insiemeUguale(await archivio(pagina), 'Altro', vecchio.cartella);

  await pagina.esegui(salvaNuovo + 'key Enter\n');
  pagina = await uccidi();
  insiemeUguale(await archivio(pagina), 'Altro', nuovo.cartella);
});

// A save stopped after its journal, as an earlier page that never put the
// journal's removal in the storage left it: its new files beside the old
// ones under temporary names. The next load finishes it when they are
// whole, and leaves the old set when one is not; the next save then leaves
// none of them in the storage.
test('a save cut short after its journal in the storage is finished, or dropped, as on disk', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const vecchio = await eseguiHeadless(CARICA + salvaCome('Altro'), {cartella: cartellaConEsempio()});
  const nuovo = await eseguiHeadless(CARICA + RISULTATI + SALVA + 'key Enter\n', {cartella: copia(vecchio.cartella)});
  const esa = (v) => (v >>> 0).toString(16).padStart(8, '0');
  for (const intero of [true, false]) {
    const browser = await avviaBrowser(t);
    const pagina = await browser.pagina();
    await pagina.apri(sito.url);
    await pagina.esegui(CARICA + salvaCome('Altro'));
    let testo = 'LIGAR GIORNALE 1\n3\n';
    const voci = {};
    for (const e of SET) {
      const dati = fs.readFileSync(path.join(nuovo.cartella, `Altro.${e}`));
      const temp = `.Altro.${e}.Ab3xY${e[0]}`;
      testo += `${dati.length}\t${esa(zlib.crc32(dati))}\t${temp}\tAltro.${e}\n`;
      voci[temp] = Array.from(intero || e !== 'rec' ? dati : dati.subarray(0, dati.length - 1));
    }
    testo += `FINE\t${esa(zlib.crc32(Buffer.from(testo)))}\n`;
    voci['.Altro.giornale'] = Array.from(Buffer.from(testo));
    await pagina.page.evaluate((casa, voci) => new Promise((ok, no) => {
      const req = indexedDB.open('/home/web_user');
      req.onsuccess = () => {
        const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
        for (const [nome, dati] of Object.entries(voci))
          tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(dati)},
            casa + nome);
        tx.oncomplete = () => { req.result.close(); ok(); };
        tx.onabort = () => no(tx.error);
      };
    }), CASA, voci);
    await pagina.ricarica();
    const atteso = intero ? nuovo : vecchio;
    const linux = await eseguiHeadless(CARICA + 'shot caricato\n', {cartella: atteso.cartella});
    const visto = await pagina.esegui(CARICA + 'shot caricato\n');
    stessoSchermo(`archivio-giornale-${intero}`, visto.caricato, linux.foto.caricato);
    await pagina.esegui(SALVA + 'key Enter\n');
    const dopo = await archivio(pagina);
    insiemeUguale(dopo, 'Altro', atteso.cartella);
    assert.deepEqual(Object.keys(dopo).filter((n) => n.startsWith('.Altro')), [], 'the cut save\'s files stayed');
    senzaErrori(pagina);
    await browser.chiudi();
  }
});
