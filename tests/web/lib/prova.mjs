// The usual start of a browser test: the site served, a browser on a fresh
// profile and a tab in it, all closed at the test's end (t is node:test's
// context). {schermo: TELEFONO} makes the tab a phone's.
import {avviaBrowser, SCRIVANIA} from './chromium.mjs';
import {servi} from './sito.mjs';

export async function avviaProva(t, {schermo = SCRIVANIA, cartella} = {}) {
  const sito = await servi(cartella);
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina({schermo});
  return {sito, browser, pagina};
}
