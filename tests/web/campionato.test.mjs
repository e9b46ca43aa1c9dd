// The issue's own path, as a secretary takes it in the browser: a new
// championship of two teams typed by name ("Forlì", "Cantù"), its round
// clicked, a result entered, saved; the page reloaded and the championship
// loaded again. Every picture is the headless host's after the same
// script, and the files the browser keeps are byte for byte those the
// Linux build saves.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  avviaProva, cartellaTemporanea, eseguiHeadless, esportaCampionato, progetto, stessoSchermo,
} from './lib/index.mjs';

const CREA = `key G
key 1
# Vuoi caricare un archivio ?
key n
type 2
key Enter
key Enter
# Vuoi evidenziare una squadra ?
key n
type Forlì
key Enter
type Cantù
key Enter
shot squadre
# Confermi le squadre ? Vuoi salvarlo come archivio ? Calendario automatico ?
key s
key n
key n
# Forlì at home, Cantù away
click 100 152
click 100 165
shot incontri
# Confermi gli incontri ? Vuoi continuare ? The second leg mirrored.
key s
key s
key s
# The first matchday's result, 2-1
key r
key 1
key Enter
type 2
key Enter
type 1
key Enter
shot risultato
key s
key Esc
# Files, Salva
key f
key 2
type Romagna
key Enter
shot salvato
`;

const CARICA = `# Files, Carica, the first listed
key f
key 1
shot elenco
key Enter
shot caricato
# The standings, in numbers, by points alone
key c
key 2
key 0
shot classifica
`;

const ESTENSIONI = ['rsl', 'cal', 'rec'];
const NOME = 'Romagna';
const CARTELLA = '/home/web_user/Ligar';

// The Linux build on the same scripts: the championship made and saved,
// then, in a program started again on the same folder, loaded. The folder
// holds the sample first, as the browser's does on its first visit.
async function linux() {
  const cartella = path.join(cartellaTemporanea('campionati'), 'Ligar');
  fs.mkdirSync(cartella, {recursive: true});
  for (const e of ESTENSIONI)
    fs.copyFileSync(path.join(progetto, 'data/esempio', `esempio.${e}`), path.join(cartella, `esempio.${e}`));
  const creato = await eseguiHeadless(CREA, {cartella});
  const salvati = Object.fromEntries(ESTENSIONI.map((e) => [e, fs.readFileSync(path.join(cartella, `${NOME}.${e}`))]));
  const caricato = await eseguiHeadless(CARICA, {cartella});
  return {creato: creato.foto, caricato: caricato.foto, salvati};
}

// What the program keeps in its folder in the page, read from the module's
// own file system.
const nellaPagina = (pagina) =>
  pagina.page.evaluate((dir, nome, estensioni) => Object.fromEntries(estensioni.map((e) => {
    try {
      return [e, Array.from(FS.readFile(`${dir}/${nome}.${e}`))];
    } catch (x) {
      return [e, String(x)];
    }
  })), CARTELLA, NOME, ESTENSIONI);

function stessiByte(visti, salvati, dove) {
  for (const e of ESTENSIONI) {
    assert.ok(visti[e] && typeof visti[e] !== 'string', `${NOME}.${e} is not ${dove}: ${visti[e]}`);
    assert.ok(Buffer.from(visti[e]).equals(salvati[e]), `${NOME}.${e} ${dove} differs from the Linux save`);
  }
}

async function crea(t, atteso) {
  const {sito, browser, pagina} = await avviaProva(t);
  await pagina.apri(sito.url);
  const visto = await pagina.esegui(CREA);
  for (const nome of ['squadre', 'incontri', 'risultato', 'salvato'])
    stessoSchermo(`crea-${nome}`, visto[nome], atteso.creato[nome]);
  stessiByte(await nellaPagina(pagina), atteso.salvati, "in the page's folder");
  return {browser, pagina};
}

test('a championship of Forlì and Cantù typed, saved, the page reloaded, loaded: the Linux build\'s pictures and bytes',
  async (t) => {
    const atteso = await linux();
    const {browser, pagina} = await crea(t, atteso);
    let fuori = await esportaCampionato(browser, pagina, NOME);
    assert.deepEqual(fuori.nomi, ESTENSIONI.map((e) => `${NOME}.${e}`).sort());
    stessiByte(fuori.per, atteso.salvati, 'exported');

    await pagina.ricarica();
    const visto = await pagina.esegui(CARICA);
    // The list of the folder, but the number's field under it, whose text
    // cursor blinks at real time's own phase.
    stessoSchermo('carica-elenco', visto.elenco, atteso.caricato.elenco, {maschere: [[480, 364, 512, 382]]});
    for (const nome of ['caricato', 'classifica'])
      stessoSchermo(`carica-${nome}`, visto[nome], atteso.caricato[nome]);
    fuori = await esportaCampionato(browser, pagina, NOME);
    stessiByte(fuori.per, atteso.salvati, 'exported after the reload');
    assert.deepEqual(pagina.errori, []);
  });
