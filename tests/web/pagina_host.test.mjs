// The page around the program: the picture by whole screen pixels on a
// desktop, the speaker's context asleep while it is silent, and the end of
// the program said on the page with the way to open it again.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {avviaBrowser, servi} from './lib/index.mjs';

const pronto = (pagina) =>
  pagina.page.waitForFunction('LigarPagina.wake && LigarPagina.waitsForInput', {timeout: 10000, polling: 10});

test('on a desktop every pixel of the program is a whole square of screen pixels', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  const casi = [
    {width: 1300, height: 1000, deviceScaleFactor: 1, scala: 2},
    {width: 1300, height: 1000, deviceScaleFactor: 1.25, scala: 2},
    {width: 1300, height: 1000, deviceScaleFactor: 2, scala: 4},
    {width: 1100, height: 700, deviceScaleFactor: 1.5, scala: 2},
    {width: 800, height: 600, deviceScaleFactor: 1, scala: 1},
    {width: 700, height: 500, deviceScaleFactor: 1.75, scala: 1},
  ];
  const visti = [];
  for (const {scala, ...schermo} of casi) {
    // Chromium's emulation changes the ratio without the event a real
    // change of screen gives: a change of size goes with it.
    await pagina.page.setViewport({...schermo, width: schermo.width + 1});
    await pagina.page.setViewport(schermo);
    const r = await pagina.page.waitForFunction((dpr, w) => {
      const b = document.getElementById('schermo').getBoundingClientRect();
      return devicePixelRatio === dpr && Math.abs(b.width * dpr - w) <= dpr / 64 &&
        {w: b.width * dpr, h: b.height * dpr, x: b.left * dpr, y: b.top * dpr, vw: innerWidth * dpr, vh: innerHeight * dpr,
          sopra: (document.getElementById('attrezzi')?.getBoundingClientRect().bottom ?? 0) * dpr};
    }, {timeout: 5000, polling: 20}, schermo.deviceScaleFactor, 640 * scala).then((h) => h.jsonValue()).catch(() => null);
    visti.push([schermo, scala, r]);
    assert.ok(r, `${JSON.stringify(schermo)}: the picture is not ${scala} screen pixels a pixel`);
    assert.ok(Math.abs(r.h - 480 * scala) <= schermo.deviceScaleFactor / 64, JSON.stringify(r));
    // On a whole screen pixel, in the middle, inside the window.
    // (the page's layout counts in 64ths of its own pixels)
    for (const v of [r.x, r.y])
      assert.ok(Math.abs(v - Math.round(v)) <= schermo.deviceScaleFactor / 64, `${JSON.stringify(r)}`);
    // (below the page's bar, if it has one)
    assert.ok(r.x >= 0 && r.y >= r.sopra - 1 && r.x + r.w <= r.vw && r.y + r.h <= r.vh, JSON.stringify(r));
    assert.ok(Math.abs(r.x - (r.vw - r.w) / 2) <= 1 && Math.abs(r.y - r.sopra - (r.vh - r.sopra - r.h) / 2) <= 2,
      JSON.stringify(r));
  }
  // F11 and Alt+Enter take the page to full screen and back; the program
  // sees neither.
  const pieno = () => pagina.page.evaluate('!!document.fullscreenElement');
  const generazione = (await pagina.stato()).generazione;
  await pagina.page.keyboard.press('F11');
  await pagina.page.waitForFunction('!!document.fullscreenElement', {timeout: 5000, polling: 20});
  await pagina.page.keyboard.down('Alt');
  await pagina.page.keyboard.press('Enter');
  await pagina.page.keyboard.up('Alt');
  await pagina.page.waitForFunction('!document.fullscreenElement', {timeout: 5000, polling: 20});
  assert.equal(await pieno(), false);
  assert.deepEqual(await pagina.stato(), {...(await pagina.stato()), tasti: 0, generazione});
  assert.deepEqual(pagina.errori, []);
});

test('the speaker\'s context sleeps while the speaker is silent', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  const suono = () => pagina.page.evaluate(() => ({
    stato: LigarPagina.audio ? LigarPagina.audio.state : 'none', toni: LigarPagina.tones || 0,
  }));
  assert.deepEqual(await suono(), {stato: 'none', toni: 0}, 'no sound before the user has done anything');
  // The first gesture makes the context, asleep.
  await pagina.esegui('key G\nkey 1\nkey n\n');
  await pronto(pagina);
  assert.deepEqual(await suono(), {stato: 'suspended', toni: 0});
  // Esc in a text field is refused with the warning's tones.
  await pagina.tasto('Esc');
  await pagina.page.waitForFunction('LigarPagina.tones > 0 && LigarPagina.audio.state === "running"',
    {timeout: 5000, polling: 5});
  await pagina.page.waitForFunction('!LigarPagina.oscillator && LigarPagina.audio.state === "suspended"',
    {timeout: 5000, polling: 20});
  assert.deepEqual(pagina.errori, []);
});

test('the program\'s end is said on the page, with no error, and the page opens it again', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina();
  const errori = [];
  // The page's manifest is not this test's.
  pagina.page.on('console', (m) => {
    if (m.type() === 'error' && !/manifest/i.test(`${m.text()} ${m.location()?.url}`))
      errori.push(`${m.text()} (${m.location()?.url})`);
  });
  await pagina.apri(sito.url);
  for (const k of ['Esc', 's', 'n']) {
    await pronto(pagina);
    await pagina.tasto(k);
  }
  await pronto(pagina);
  await pagina.page.keyboard.press('x');
  await pagina.page.waitForFunction('document.body.classList.contains("terminato")', {timeout: 10000, polling: 20});
  const fine = await pagina.page.evaluate(() => ({
    avviso: document.getElementById('avviso').textContent,
    visibile: getComputedStyle(document.getElementById('avviso')).display !== 'none',
    schermo: getComputedStyle(document.getElementById('schermo')).display,
  }));
  assert.deepEqual(fine, {
    avviso: 'Ligar è terminato. Per riaprirlo ricarica la pagina. Riapri Ligar', visibile: true, schermo: 'none',
  });
  assert.deepEqual(pagina.errori, []);
  assert.deepEqual(errori, []);
  // F5 is the browser's again; the page's button reopens it as well.
  await Promise.all([pagina.page.waitForNavigation(), pagina.page.click('#avviso button')]);
  await pagina.attendiAvvio();
  assert.equal(await pagina.page.evaluate('document.body.classList.contains("aperto")'), true);
});

test('a hidden tab sleeps until it is seen again, then its text field blinks again', async (t) => {
  const sito = await servi();
  t.after(() => sito.chiudi());
  const browser = await avviaBrowser(t);
  const pagina = await browser.pagina();
  await pagina.apri(sito.url);
  for (const k of ['G', '1', 'n']) {
    await pronto(pagina);
    await pagina.tasto(k);
  }
  const attese = async (ms) => {
    const da = await pagina.page.evaluate('__ligarProva.attese');
    await new Promise((r) => setTimeout(r, ms));
    return (await pagina.page.evaluate('__ligarProva.attese')) - da;
  };
  // The cursor blinks: 120 ms and 60 ms, a wait each.
  assert.ok(await attese(1000) >= 5, 'the field\'s cursor blinks');
  const altra = await browser.pagina();
  await altra.page.bringToFront();
  await pagina.page.waitForFunction('document.hidden', {timeout: 5000, polling: 20});
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await attese(3000), 0, 'a hidden tab wakes the program for nothing');
  await pagina.page.bringToFront();
  await pagina.page.waitForFunction('!document.hidden', {timeout: 5000, polling: 20});
  assert.ok(await attese(1000) >= 5, 'seen again, the cursor blinks again');
  assert.deepEqual(pagina.errori, []);
});
