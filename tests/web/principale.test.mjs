// The harness proved on the plainest moment of all: the main menu as the
// page shows it is the headless host's picture of it, pixel for pixel, the
// cursor included (where the program puts it, in the middle).
import {test} from 'node:test';

import {avviaProva, eseguiHeadless, stessoSchermo} from './lib/index.mjs';

test('the main menu in Chromium is the headless host\'s picture', async (t) => {
  const copione = 'shot principale\n';
  const atteso = await eseguiHeadless(copione);
  const {sito, pagina} = await avviaProva(t);
  await pagina.apri(sito.url);
  const visto = await pagina.esegui(copione);
  stessoSchermo('principale', visto.principale, atteso.foto.principale);
  if (pagina.errori.length) throw new Error(`errors in the page: ${pagina.errori.join('; ')}`);
});
