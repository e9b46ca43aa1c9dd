// A phone: the picture as wide as the screen at its top, taps as clicks,
// and the system's keyboard (the page's field focused) there exactly while
// the program waits for typed text: a new championship made and a
// matchday's results entered with the finger and the phone's keyboard.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {avviaBrowser, servi, TELEFONO} from './lib/index.mjs';

// Whether the page's field has the focus as expected, once the page has
// settled: the program may still be drawing the screen's opening, and the
// keyboard's going is put off a moment, so that it does not flicker
// between two fields. False when it is not so within a few seconds.
async function tastiera(pagina, attesa) {
  const su = 'document.activeElement === document.getElementById("tastiera")';
  await pagina.page.waitForFunction(attesa ? su : `!(${su})`, {timeout: 3000, polling: 20}).catch(() => {});
  return pagina.page.evaluate(su);
}

test('on a phone the keyboard is up exactly while a text field waits', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina({schermo: TELEFONO});
  await pagina.apri(sito.url);

  // Right under the page's bar, if it has one.
  const riquadro = await pagina.page.evaluate(() => {
    const r = document.getElementById('schermo').getBoundingClientRect();
    const barra = document.getElementById('attrezzi');
    return {x: r.left, y: r.top, w: r.width, h: r.height, vw: document.documentElement.clientWidth,
      sopra: barra ? barra.getBoundingClientRect().bottom : 0};
  });
  const {vw, sopra, ...posto} = riquadro;
  assert.ok(Math.abs(posto.y - sopra) <= 1, JSON.stringify(riquadro));
  assert.deepEqual({...posto, y: 0}, {x: 0, y: 0, w: vw, h: vw * 480 / 640});

  const passi = [];
  const guarda = async (dove, attesa) => passi.push([dove, await tastiera(pagina, attesa), attesa]);
  await guarda('the main menu', false);
  await pagina.tocca(300, 300);  // no button there
  await guarda('a tap on the main menu', false);
  await pagina.tocca(110, 315);  // Gestione Camp.
  await guarda('its choices, made by a tap', false);
  await pagina.tasto('1');
  await guarda('a question only a key answers', true);
  await pagina.tasto('n');
  await guarda('the number of teams', true);
  await pagina.esegui('key Backspace\ntype 4\nkey Enter\nkey Backspace\ntype 3\nkey Enter\nkey n\n');
  for (const nome of ['Forlì', 'Cantù', 'Città', 'Aosta']) {
    await pagina.scrivi(nome);
    await guarda(`the name ${nome}`, true);
    await pagina.tasto('Enter');
  }
  await pagina.esegui('key s\nkey n\nkey n\n');
  await guarda('the calendar, entered by taps', false);
  // The calendar's picker pauses before each pick: each tap waits for it.
  for (const k of [1, 2, 3, 4]) {
    await pagina.page.waitForFunction('LigarPagina.wake && LigarPagina.waitsForInput', {timeout: 10000, polling: 10});
    await pagina.tocca(100, 152 + 13 * (k - 1));
  }
  await guarda('a question after the taps', true);
  await pagina.esegui('key s\nkey n\n');
  await guarda('the main menu again', false);
  await pagina.tocca(290, 165);  // Risultati
  await guarda('the results\' menu', false);
  await pagina.tocca(305, 55);  // 1) Giornata Completa
  await guarda('which matchday', true);
  await pagina.tasto('Enter');
  await guarda('the home team\'s goals', true);
  await pagina.esegui('type 2\nkey Enter\n');
  await guarda('the away team\'s goals', true);
  await pagina.esegui('type 1\nkey Enter\nkey s\ntype 0\nkey Enter\ntype 0\nkey Enter\nkey s\n');
  await guarda('the results\' menu after the matchday', false);
  await pagina.tocca(305, 215);  // ESC
  await guarda('the main menu at the end', false);

  const sbagliati = passi.filter(([, su, atteso]) => su !== atteso);
  assert.deepEqual(sbagliati, [], 'keyboard up where it should not be, or down where it should be up');
  assert.deepEqual(pagina.errori, []);
});
