// On a phone, from the pitch: the sample (in the folder at the first
// visit) loaded by taps on the program's buttons, a matchday's results
// typed on the phone's keyboard, saved; every picture the headless host's
// after the same script, the saved files byte for byte the Linux build's,
// and the picture as wide as the phone's screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  TELEFONO, avviaProva, cartellaTemporanea, eseguiHeadless, progetto, stessoSchermo,
} from './lib/index.mjs';

// Taps where the headless script clicks; no Esc, which a phone's keyboard
// has not: "ESC) Per terminare" is tapped instead.
const COPIONE = `# Files, Carica, the first listed
click 110 215
click 480 150
type 0
key Enter
shot caricato
# Risultati, Giornata Completa, the matchday proposed: three matches to play
click 290 165
click 300 55
key Enter
type 3
key Enter
type 1
key Enter
key s
type 0
key Enter
type 0
key Enter
key s
type 2
key Enter
type 2
key Enter
shot risultato
key s
shot giornata
click 300 215
# Files, Salva, under its own name
click 110 215
click 480 178
key Enter
shot salvato
`;

const ESTENSIONI = ['rsl', 'cal', 'rec'];

test('on a phone: the sample loaded by taps, a matchday\'s results typed, saved', async (t) => {
  const cartella = path.join(cartellaTemporanea('telefono'), 'Ligar');
  fs.mkdirSync(cartella, {recursive: true});
  for (const e of ESTENSIONI)
    fs.copyFileSync(path.join(progetto, 'data/esempio', `esempio.${e}`), path.join(cartella, `esempio.${e}`));
  const atteso = await eseguiHeadless(COPIONE, {cartella});

  const {sito, pagina} = await avviaProva(t, {schermo: TELEFONO});
  await pagina.apri(sito.url);
  assert.ok(await pagina.page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'not a touch screen');
  // As wide as the screen, with the program's proportions.
  const {larga, alta, schermo} = await pagina.page.evaluate(() => {
    const r = document.getElementById('schermo').getBoundingClientRect();
    return {larga: r.width, alta: r.height, schermo: document.documentElement.clientWidth};
  });
  assert.equal(schermo, TELEFONO.width);
  assert.ok(Math.abs(larga - TELEFONO.width) < 1, `the picture is ${larga} px wide on a screen of ${schermo}`);
  assert.ok(Math.abs(alta - larga * 480 / 640) < 1, `the picture is ${larga} x ${alta}`);

  // The cursor under the finger is shown or not as the moment falls, which
  // a phone's user never sees: its square at the last tap is not compared.
  const foto = {};
  for (const parte of COPIONE.split(/(?<=^shot \w+\n)/m)) {
    const [nome, pix] = Object.entries(await pagina.esegui(parte, {tocco: true}))[0] ?? [];
    const area = await pagina.areaCursore();
    if (nome) foto[nome] = {pix, maschere: area ? [area] : []};
  }
  for (const nome of ['caricato', 'risultato', 'giornata', 'salvato'])
    stessoSchermo(`telefono-${nome}`, foto[nome].pix, atteso.foto[nome], {maschere: foto[nome].maschere});
  const salvati = await pagina.page.evaluate((e) => e.map((x) => Array.from(FS.readFile(`esempio.${x}`))), ESTENSIONI);
  ESTENSIONI.forEach((e, i) => {
    assert.ok(Buffer.from(salvati[i]).equals(fs.readFileSync(path.join(cartella, `esempio.${e}`))),
      `esempio.${e} differs from the Linux save`);
  });
  // The matchday's results are in the file: it is not the sample as it came.
  assert.ok(!Buffer.from(salvati[0]).equals(fs.readFileSync(path.join(progetto, 'data/esempio/esempio.rsl'))));
  assert.deepEqual(pagina.errori, []);
});
