// The Linux build's headless runner: the same program on the same script,
// with a virtual clock, as the reference for what the browser shows and
// saves.
import {execFile} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {promisify} from 'node:util';

import {cartellaTemporanea, headless} from './luoghi.mjs';
import {leggiPng} from './png.mjs';

const esegui = promisify(execFile);

// eseguiHeadless(copione, {cartella, cursore}) -> {cartella, foto: {nome: indici}, codice}.
// copione is the script's text (key, type, click, wait, shot lines);
// cartella, the championships' folder, is made empty unless given; cursore
// draws the cursor into the shots as the page's canvas does.
export async function eseguiHeadless(copione, {cartella, cursore = true} = {}) {
  const lavoro = cartellaTemporanea('headless');
  cartella = cartella || path.join(lavoro, 'campionati');
  fs.mkdirSync(cartella, {recursive: true});
  const foto = path.join(lavoro, 'foto');
  fs.mkdirSync(foto);
  const script = path.join(lavoro, 'copione.txt');
  fs.writeFileSync(script, copione.endsWith('\n') ? copione : copione + '\n');
  const args = ['--script', script, '--dir', cartella, '--shots', foto];
  if (cursore) args.push('--shots-cursor');
  // 3 says the script ended with the program still waiting for input, as
  // a script that stops at a screen to look at it does.
  let codice = 0;
  try {
    await esegui(headless(), args, {timeout: 120000, maxBuffer: 1 << 24});
  } catch (e) {
    if (e.code !== 3) throw new Error(`ligar-headless failed (${e.code ?? e.signal}): ${e.stderr || e.message}`);
    codice = 3;
  }
  const risultato = {};
  for (const f of fs.readdirSync(foto))
    if (f.endsWith('.png')) risultato[f.slice(0, -4)] = leggiPng(path.join(foto, f)).indici;
  return {cartella, foto: risultato, cartellaFoto: foto, codice};
}
