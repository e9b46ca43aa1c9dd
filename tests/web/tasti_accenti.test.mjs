// Typing into a text field from the page's keyboard: accented letters as
// the field receives them, a dead key followed by a letter, and AltGr's
// signs of an Italian layout as Windows reports them (Ctrl and Alt held);
// the names the program shows are the headless host's, pixel for pixel.
import {test} from 'node:test';

import {avviaBrowser, eseguiHeadless, servi, stessoSchermo} from './lib/index.mjs';

const FINO_AI_NOMI = 'key G\nkey 1\nkey n\nkey Backspace\ntype 4\nkey Enter\nkey Backspace\ntype 3\nkey Enter\nkey n\n';

// A field drops the keys typed before it opens: each line waits until the
// program waits for the user, not merely for a pause or a screen's opening.
async function passo(pagina, righe) {
  for (const riga of righe.split('\n').filter(Boolean)) {
    await pagina.page.waitForFunction('LigarPagina.wake && LigarPagina.waitsForInput', {timeout: 10000, polling: 10});
    await pagina.esegui(riga);
  }
}

test('Città, Forlì with a dead key, Cantù and AltGr\'s @ and # typed into the team fields', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const atteso = await eseguiHeadless(FINO_AI_NOMI +
    'type Città\nkey Enter\ntype Forlì\nkey Enter\ntype Cantù\nkey Enter\ntype @#\nkey Enter\nshot nomi\n');
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  await passo(pagina, FINO_AI_NOMI);
  const cdp = pagina.cdp;

  await pagina.scrivi('Città');
  await pagina.tasto('Enter');

  // The grave accent's dead key, then i: the field composes ì.
  await pagina.scrivi('Forl');
  const morto = {key: 'Dead', code: 'BracketLeft', windowsVirtualKeyCode: 219};
  await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...morto});
  await cdp.send('Input.imeSetComposition', {text: '`', selectionStart: 1, selectionEnd: 1});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...morto});
  await cdp.send('Input.insertText', {text: 'ì'});
  await pagina.attendi();
  await pagina.tasto('Enter');

  await pagina.scrivi('Cantù');
  await pagina.tasto('Enter');

  // AltGr with ò and with à on the Italian layout.
  for (const [segno, code, vk] of [['@', 'Semicolon', 192], ['#', 'Quote', 222]]) {
    const k = {modifiers: 3, key: segno, code, windowsVirtualKeyCode: vk};
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', text: segno, ...k});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...k});
  }
  await pagina.attendi();
  await pagina.tasto('Enter');

  const visto = await pagina.esegui('shot nomi\n');
  stessoSchermo('nomi-accentati', visto.nomi, atteso.foto.nomi);
  if (pagina.errori.length) throw new Error(`errors in the page: ${pagina.errori.join('; ')}`);
});
