// Work moving in and out of the browser, as a person moves it: a
// championship typed through the program's screens and saved comes out of
// the page's bar as the very files the Linux build saves for the same
// keys; files made on Linux come in (a zip of the folder) and load through
// the program's screens as they load there, and go out again the same
// bytes; what the program's loader would refuse is refused with the reason
// and writes nothing, and a set of the same name is replaced only once the
// user says so; F12, a printed report and F9 come as downloads equal to
// the Linux build's picture, printout and published files.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

import {
  TELEFONO, avviaBrowser, azioneBarra, buildLinux, cartellaTemporanea, eseguiHeadless, esportaCampionato, headless,
  leggiPng, progetto, servi, stessoSchermo,
} from './lib/index.mjs';

const Zip = createRequire(import.meta.url)(path.join(progetto, 'src/platform/web/sito/zip.js'));
const VECCHI = path.join(progetto, 'tests/files/vecchi');
const ESEMPIO = path.join(progetto, 'data/esempio');
const ESTENSIONI = ['rsl', 'cal', 'rec'];
// The sample loaded through the Files screen and saved under a name with
// accents, back at the main menu.
const SALVA = 'key F\nkey 1\ntype 0\nkey Enter\nwait 2000\nkey f\nkey 2\nwait 300\n' + 'key Backspace\n'.repeat(7) +
  'type Forlì Cantù\nkey Enter\nwait 300\n';
const NOME = 'Forlì Cantù';

const leggi = (f) => new Uint8Array(fs.readFileSync(f));

// The Linux build's headless runner with its printer in a file: the
// reference's folder, shots and printout.
function linux(copione) {
  const d = cartellaTemporanea('linux');
  const cartella = path.join(d, 'campionati');
  fs.mkdirSync(cartella, {recursive: true});
  // The page's folder starts with the sample, as the desktop's does.
  for (const e of ESTENSIONI) fs.copyFileSync(path.join(ESEMPIO, 'esempio.' + e), path.join(cartella, 'esempio.' + e));
  fs.mkdirSync(path.join(d, 'foto'));
  fs.writeFileSync(path.join(d, 'copione'), copione);
  const stampa = path.join(d, 'stampa');
  try {
    execFileSync(headless(), ['--script', path.join(d, 'copione'), '--dir', cartella, '--printer', stampa, '--shots',
      path.join(d, 'foto')], {stdio: 'pipe', timeout: 120000});
  } catch (e) {
    if (e.status !== 3) throw new Error(`ligar-headless: ${e.status} ${e.stderr}`);
  }
  return {cartella, foto: path.join(d, 'foto'), stampa};
}

async function importa(pagina, files) {
  const scegli = await pagina.page.$('#importa-file');
  return azioneBarra(pagina, () => scegli.uploadFile(...files));
}

async function scaricaCartella(browser, pagina) {
  const prima = browser.scaricatiFiniti().length;
  await azioneBarra(pagina, () => pagina.page.click('#esporta-cartella'));
  const [f] = (await browser.attendiScaricamenti(prima + 1)).slice(prima);
  return {nome: f.nome, files: Object.fromEntries((await Zip.leggi(leggi(f.file))).map((e) => [e.nome, e.dati]))};
}

// A set's files written under the names given, for the file picker.
function insieme(dir, nomi) {
  fs.mkdirSync(dir, {recursive: true});
  return Object.entries(nomi).map(([nome, da]) => {
    const f = path.join(dir, nome);
    fs.writeFileSync(f, typeof da === 'string' ? fs.readFileSync(da) : da);
    return f;
  });
}

// The report as a print queue gets it: UTF-8, one LF a line end.
const testoDiStampa = (file) =>
  execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8', file]).toString('utf8').replace(/\n\r|\r\n|\r|\n/g, '\n');

async function apri(t, schermo) {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina(schermo ? {schermo} : undefined);
  // The browser's print counted, not shown: a headless browser has no dialog.
  await pagina.page.evaluateOnNewDocument(() => {
    window.__stampe = 0;
    window.print = () => { window.__stampe++; };
  });
  await pagina.apri(sito.url);
  return {browser, pagina};
}

test('a championship saved in the page comes out as the Linux save; F12, printing and F9 as downloads', async (t) => {
  const ref = linux(SALVA + 'shot salvato\nkey F9\nwait 300\nkey Enter\nkey S\nkey 4\nwait 1500\n');
  const {browser, pagina} = await apri(t);
  await pagina.esegui(SALVA);

  const fuori = await esportaCampionato(browser, pagina, NOME);
  assert.deepEqual(fuori.nomi, ESTENSIONI.map((e) => `${NOME}.${e}`).sort());
  for (const e of ESTENSIONI)
    assert.deepEqual(fuori.per[e], leggi(path.join(ref.cartella, `${NOME}.${e}`)), `${NOME}.${e}`);

  // F12: the program's picture, without the pointer, as the Linux build drew it.
  let n = browser.scaricatiFiniti().length;
  await pagina.page.keyboard.press('F12');
  const [png] = (await browser.attendiScaricamenti(n + 1)).slice(n);
  assert.match(png.nome, /^ligar-\d{8}-\d{6}\.png$/);
  stessoSchermo('f12', leggiPng(png.file).indici, leggiPng(path.join(ref.foto, 'salvato.png')).indici);

  // F9: the published folder as one zip; its picture is the Linux build's,
  // its tables those of ligar-esporta on the Linux save.
  n = browser.scaricatiFiniti().length;
  await pagina.esegui('key F9\nwait 300\n');
  const [zip] = (await browser.attendiScaricamenti(n + 1)).slice(n);
  await pagina.esegui('key Enter\n');
  assert.equal(zip.nome, `${NOME}.zip`);
  const pubblicati = Object.fromEntries((await Zip.leggi(leggi(zip.file))).map((e) => [e.nome, e.dati]));
  const tabelle = ['classifica', 'avulsa', 'calendario', 'recuperi', 'squadre', 'scontri', 'campionato'];
  assert.deepEqual(Object.keys(pubblicati).sort(),
    [`${NOME}-risultati.png`, `${NOME}.html`, `${NOME}.png`, ...tabelle.map((x) => `${x}.csv`)]
      .map((f) => `${NOME}/${f}`).sort());
  assert.deepEqual(pubblicati[`${NOME}/${NOME}.png`], leggi(path.join(ref.cartella, 'pubblicati', NOME, NOME + '.png')));
  assert.match(new TextDecoder().decode(pubblicati[`${NOME}/${NOME}.html`]), /Castelverde/);
  const csv = cartellaTemporanea('csv');
  execFileSync(path.join(buildLinux(), 'bin', 'ligar-esporta'), ['-C', ref.cartella, NOME, '-f', 'csv', '-o', csv]);
  // The moment of the update is the publishing's, not the files'.
  const senzaOra = (b) => new TextDecoder().decode(b).replace(/^aggiornamento,.*\r\n/m, '');
  for (const x of tabelle)
    assert.equal(senzaOra(pubblicati[`${NOME}/${x}.csv`]), senzaOra(leggi(path.join(csv, x + '.csv'))), x + '.csv');

  // The standings printed: the report's text as a file, and the browser's
  // print of it, a page for each of the report's.
  n = browser.scaricatiFiniti().length;
  await pagina.esegui('key S\nkey 4\nwait 1500\n');
  const [txt] = (await browser.attendiScaricamenti(n + 1)).slice(n);
  assert.match(txt.nome, /^stampa-\d{8}-\d{6}\.txt$/);
  const atteso = testoDiStampa(ref.stampa);
  assert.equal(fs.readFileSync(txt.file, 'utf8'), atteso);
  const pagine = await pagina.page.$$eval('#stampa pre', (p) => p.map((x) => x.textContent));
  assert.equal(pagine.length, atteso.split('\f').filter((p, i, a) => i < a.length - 1 || p.trim()).length);
  assert.match(pagine[0], new RegExp(`Campionato di calcio : ${NOME}`));
  await pagina.page.waitForFunction('window.__stampe === 1', {timeout: 10000});

  // A report the page cannot hand over is a failed print, said on the
  // screen, not the picture of one that worked.
  const riuscita = (await pagina.esegui('shot riuscita\n')).riuscita;
  n = browser.scaricatiFiniti().length;
  await pagina.page.evaluate(() => { URL.createObjectURL = () => { throw new Error('niente'); }; });
  const fallita = (await pagina.esegui('key S\nkey 4\nwait 1500\nshot fallita\n')).fallita;
  assert.equal(browser.scaricatiFiniti().length, n);
  assert.notDeepEqual(fallita, riuscita);
  assert.equal(await pagina.page.evaluate('window.__stampe'), 1);
  assert.deepEqual(pagina.errori, []);
});

test('a folder zipped on Linux comes in, loads through the program as it loads there, and goes out the same bytes',
  async (t) => {
    const {browser, pagina} = await apri(t);
    const detto = await importa(pagina, [path.join(progetto, 'tests/web/dati/cartella.zip')]);
    assert.equal(detto, 'Importati Forlì, Cantù');

    // The same folder on Linux (the page's has the sample too), the same keys.
    const cartella = path.join(cartellaTemporanea('linux-cartella'), 'campionati');
    fs.mkdirSync(cartella);
    for (const e of ESTENSIONI) {
      fs.copyFileSync(path.join(VECCHI, 'cinque.' + e), path.join(cartella, 'Forlì.' + e));
      fs.copyFileSync(path.join(VECCHI, 'doppio.' + e), path.join(cartella, 'Cantù.' + e));
      fs.copyFileSync(path.join(ESEMPIO, 'esempio.' + e), path.join(cartella, 'esempio.' + e));
    }
    const carica = 'key F\nkey 1\nwait 300\nshot elenco\ntype 1\nkey Enter\nwait 2000\nshot caricato\n';
    const atteso = await eseguiHeadless(carica, {cartella});
    const visto = await pagina.esegui(carica);
    stessoSchermo('elenco', visto.elenco, atteso.foto.elenco);
    stessoSchermo('caricato', visto.caricato, atteso.foto.caricato);

    const fuori = await esportaCampionato(browser, pagina, 'Forlì');
    assert.deepEqual(fuori.nomi, ['Forlì.cal', 'Forlì.rec', 'Forlì.rsl']);
    for (const e of ESTENSIONI) assert.deepEqual(fuori.per[e], leggi(path.join(VECCHI, 'cinque.' + e)));
    const tutta = await scaricaCartella(browser, pagina);
    assert.match(tutta.nome, /^Ligar-\d{8}\.zip$/);
    for (const e of ESTENSIONI) {
      assert.deepEqual(tutta.files['Ligar/Cantù.' + e], leggi(path.join(VECCHI, 'doppio.' + e)));
      assert.deepEqual(tutta.files['Ligar/esempio.' + e], leggi(path.join(ESEMPIO, 'esempio.' + e)));
    }
    assert.ok(!Object.keys(tutta.files).some((n) => path.basename(n).startsWith('.')), Object.keys(tutta.files).join());
    assert.deepEqual(pagina.errori, []);
  });

test('on a phone: what the loader would refuse is refused with the reason, and a set of the same name is replaced ' +
  'only when the user says so', async (t) => {
  const {browser, pagina} = await apri(t, TELEFONO);
  const dir = cartellaTemporanea('scelti');
  const di = (fixture, base, dove) =>
    Object.fromEntries(ESTENSIONI.map((e) => [base + '.' + e, path.join(VECCHI, `${fixture}.${e}`)]));
  const misto = {...di('cinque', 'misto'), 'misto.rec': path.join(VECCHI, 'doppio.rec')};
  const senza = di('cinque', 'senza');
  delete senza['senza.rec'];
  const casi = [
    [misto, /^File misto\.rec non valido !!/],
    [senza, /^senza: manca senza\.rec/],
    [di('cinque', 'Łódź'), /^Łódź: nel nome un carattere che Ligar non scrive/],
    [di('cinque', 'un nome di trenta lettere e più'), /nome più lungo di 29 caratteri/],
    [{'note.txt': new TextEncoder().encode('niente')}, /^note\.txt: non è un file di un campionato/],
    [{'rotto.abc': new TextEncoder().encode('niente')}, /^File rotto\.abc non valido !!/],
    [{'rotto.zip': new TextEncoder().encode('PK niente')}, /^rotto\.zip: non è un archivio zip/],
  ];
  for (const [nomi, perche] of casi) {
    const detto = await importa(pagina, insieme(path.join(dir, String(Math.random()).slice(2)), nomi));
    assert.match(detto, perche);
  }
  const elenco = () => pagina.page.$$eval('#campionato-da-esportare option', (o) => o.map((x) => x.value));
  assert.deepEqual(await elenco(), ['esempio']);

  // The sample's name, with other files: asked first; no leaves it.
  const altro = insieme(path.join(dir, 'altro'), di('cinque', 'esempio'));
  const domande = [];
  let risposta = false;
  pagina.page.on('dialog', async (d) => {
    domande.push(d.message());
    await (risposta ? d.accept() : d.dismiss());
  });
  assert.equal(await importa(pagina, altro), "esempio: lasciato com'era");
  assert.deepEqual(domande, ['Nella cartella c\'è già il campionato «esempio».\nSostituirlo con quello importato?']);
  let fuori = await esportaCampionato(browser, pagina, 'esempio');
  for (const e of ESTENSIONI) assert.deepEqual(fuori.per[e], leggi(path.join(ESEMPIO, 'esempio.' + e)));
  risposta = true;
  assert.equal(await importa(pagina, altro), 'Importato esempio');
  fuori = await esportaCampionato(browser, pagina, 'esempio');
  for (const e of ESTENSIONI) assert.deepEqual(fuori.per[e], leggi(path.join(VECCHI, 'cinque.' + e)));
  assert.equal(domande.length, 2);

  // A team archive in an archive comes in too; what is neither stays out, and is counted.
  const zip = Zip.scrivi([
    ...ESTENSIONI.map((e) => ({nome: `c/zippato.${e}`, dati: leggi(path.join(VECCHI, 'cinque.' + e))})),
    {nome: 'c/doppio.abc', dati: leggi(path.join(VECCHI, 'doppio.abc'))},
    {nome: 'c/.ligar-blocco', dati: new Uint8Array(0)},
  ]);
  assert.equal(await importa(pagina, insieme(path.join(dir, 'zip'), {'c.zip': zip})),
    'Importati zippato, doppio.abc · un altro file dello zip lasciato fuori');
  assert.deepEqual(await elenco(), ['esempio', 'zippato']);
  // The team archive came in as it was, and goes out so with the folder.
  const tutta = await scaricaCartella(browser, pagina);
  assert.deepEqual(tutta.files['Ligar/doppio.abc'], leggi(path.join(VECCHI, 'doppio.abc')));
  assert.deepEqual(pagina.errori, []);
});

test('an import lasts: the page reloaded finds it, and a second tab exports it but may not import', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const a = await browser.pagina();
  await a.apri(sito.url);
  assert.equal(await importa(a, [path.join(progetto, 'tests/web/dati/cartella.zip')]), 'Importati Forlì, Cantù');
  await a.ricarica();
  const b = await browser.pagina();
  await b.apri(sito.url);
  await b.page.bringToFront();
  assert.equal(await importa(b, [path.join(progetto, 'tests/web/dati/cartella.zip')]),
    'Ligar è già aperto in un’altra scheda o finestra: da qui non si può importare. Si può ancora esportare.');
  let fuori = await esportaCampionato(browser, b, 'Forlì');
  for (const e of ESTENSIONI) assert.deepEqual(fuori.per[e], leggi(path.join(VECCHI, 'cinque.' + e)));
  await a.page.bringToFront();
  fuori = await esportaCampionato(browser, a, 'Cantù');
  for (const e of ESTENSIONI) assert.deepEqual(fuori.per[e], leggi(path.join(VECCHI, 'doppio.' + e)));
  assert.deepEqual([...a.errori, ...b.errori], []);
});
