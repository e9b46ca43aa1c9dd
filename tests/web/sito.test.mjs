// The site as an application: after the first visit it opens with the
// server gone, a new build's files replace the old ones whole, and the
// browser finds it installable (manifest, icons, service worker).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  avviaProva, cartellaSito, cartellaTemporanea, eseguiHeadless, progetto, stessoSchermo,
} from './lib/index.mjs';

// The caches the page has, once its service worker is active.
const cacheAttive = (pagina) =>
  pagina.page.evaluate(async () => {
    const r = await navigator.serviceWorker.ready;
    await new Promise((ok) => {
      if (r.active.state === 'activated') ok();
      else r.active.addEventListener('statechange', () => r.active.state === 'activated' && ok());
    });
    return (await caches.keys()).sort();
  });

const nonRisponde = async (url) => {
  try {
    await fetch(url);
  } catch {
    return true;
  }
  return false;
};

test('after the first visit the page opens with the server gone', async (t) => {
  const atteso = await eseguiHeadless('shot principale\n');
  const {sito, browser, pagina} = await avviaProva(t);
  await pagina.apri(sito.url);
  const cache = await cacheAttive(pagina);
  assert.equal(cache.length, 1, `one cache of the site: ${cache}`);
  const versione = fs.readFileSync(path.join(cartellaSito(), 'sw.js'), 'utf8').match(/VERSIONE = '(\w+)'/)[1];
  assert.deepEqual(cache, [`ligar-${versione}`]);

  await sito.tace();
  assert.ok(await nonRisponde(sito.url), 'the server still answers');
  await pagina.ricarica();
  stessoSchermo('offline-principale', await pagina.schermo(), atteso.foto.principale);
  assert.deepEqual(pagina.errori, []);

  // And so does a browser closed and opened again.
  await browser.riapri();
  const dopo = await browser.pagina();
  await dopo.apri(sito.url);
  stessoSchermo('offline-riaperto', await dopo.schermo(), atteso.foto.principale);
});

test('a new build\'s files replace the old ones, all of them together', async (t) => {
  // A copy of the site, made a new build by a change of its page and the
  // worker written again by the build's own step.
  const copia = path.join(cartellaTemporanea('sito'), 'site');
  fs.cpSync(cartellaSito(), copia, {recursive: true});
  const {sito, pagina} = await avviaProva(t, {cartella: copia});
  await pagina.apri(sito.url, {menu: false});
  const [vecchia] = await cacheAttive(pagina);

  const indice = path.join(copia, 'index.html');
  fs.writeFileSync(indice, fs.readFileSync(indice, 'utf8').replace('<title>', '<meta name="build" content="nuova">\n<title>'));
  execFileSync('cmake', [`-DSITO=${copia}`, `-DMODELLO=${path.join(progetto, 'src/platform/web/sito/sw.js.in')}`,
    '-P', path.join(progetto, 'src/platform/web/sito/versione.cmake')]);
  const nuova = 'ligar-' + fs.readFileSync(path.join(copia, 'sw.js'), 'utf8').match(/VERSIONE = '(\w+)'/)[1];
  assert.notEqual(nuova, vecchia);

  // The visit after the build finds the new worker, which takes the new
  // files and drops the old cache; the one after that opens the new page,
  // with the network and without.
  await pagina.ricarica({menu: false});
  await pagina.page.waitForFunction(async (n) => (await caches.keys()).join() === n, {polling: 50, timeout: 60000}, nuova);
  await pagina.ricarica({menu: false});
  const build = () => pagina.page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? null);
  assert.equal(await build(), 'nuova');
  await sito.tace();
  await pagina.ricarica();
  assert.equal(await build(), 'nuova');
  assert.deepEqual(pagina.errori, []);
});

test('the browser can install the site: its manifest, in Italian, and its icons', async (t) => {
  const {sito, pagina} = await avviaProva(t);
  await pagina.apri(sito.url, {menu: false});
  await cacheAttive(pagina);
  const {installabilityErrors: errori} = await pagina.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(errori, []);
  const manifesto = JSON.parse(fs.readFileSync(path.join(cartellaSito(), 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifesto.lang, 'it');
  assert.equal(manifesto.short_name, 'Ligar');
  for (const icona of manifesto.icons) {
    const png = fs.readFileSync(path.join(cartellaSito(), icona.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icona.sizes, icona.src);
  }
});
