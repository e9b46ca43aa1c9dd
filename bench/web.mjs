// The program in a browser, measured: what the page downloads, how soon
// the program's first frame shows, and what its tab costs while it waits.
// Figures only; nothing here passes or fails.
//   node bench/web.mjs   (bash bench/web.sh builds and installs first)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {avviaBrowser, cartellaSito, servi} from '../tests/web/lib/index.mjs';

const GIRI = Number(process.env.WEB_GIRI || 7);
const SECONDI = Number(process.env.WEB_SECONDI || 10);

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const trio = (v, cifre = 0) => [Math.min(...v), mediana(v), Math.max(...v)].map((x) => x.toFixed(cifre)).join(' / ');

// What the site is made of, as served and as a server that compresses sends it.
const sito = cartellaSito();
console.log('== the module');
let tutto = 0, tuttoGz = 0;
for (const f of fs.readdirSync(sito).sort()) {
  const dati = fs.readFileSync(path.join(sito, f));
  const gz = zlib.gzipSync(dati, {level: 9}).length;
  tutto += dati.length;
  tuttoGz += gz;
  console.log(`${f.padEnd(24)} ${String(dati.length).padStart(9)} bytes  gzip ${String(gz).padStart(9)}`);
}
console.log(`${'total'.padEnd(24)} ${String(tutto).padStart(9)} bytes  gzip ${String(tuttoGz).padStart(9)}`);

const server = await servi();
try {
  // The page opened in a browser of its own each time (nothing cached), then
  // reloaded in the same (its files from the service worker's cache): the
  // time from the navigation's start to the program's first frame.
  const fredda = [], calda = [];
  for (let i = 0; i < GIRI; i++) {
    const b = await avviaBrowser();
    const p = await b.pagina();
    fredda.push(await p.apri(server.url, {menu: false}));
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    calda.push(await p.ricarica({menu: false}));
    await b.chiudi();
  }
  console.log(`\n== page load to first frame, ms (min / median / max of ${GIRI})`);
  console.log(`first visit               ${trio(fredda)}`);
  console.log(`again, from its cache     ${trio(calda)}`);

  // The tab's main thread busy (Chromium's own count of its tasks), and the
  // CPU time of all the browser's processes from /proc, over SECONDI s.
  const b = await avviaBrowser();
  const radice = b.browser.process().pid;
  const figli = (pid) => {
    const out = [pid];
    for (const t of fs.readdirSync(`/proc/${pid}/task`)) {
      const c = fs.readFileSync(`/proc/${pid}/task/${t}/children`, 'utf8').trim();
      for (const f of c ? c.split(/\s+/) : []) out.push(...figli(Number(f)));
    }
    return out;
  };
  const hz = 100;
  const cpu = () => figli(radice).reduce((s, pid) => {
    try {
      const campi = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      return s + (Number(campi[11]) + Number(campi[12])) / hz;
    } catch {
      return s;
    }
  }, 0);
  const misura = async (p) => {
    const m0 = await p.cdp.send('Performance.getMetrics'), c0 = cpu(), t0 = Date.now();
    await new Promise((r) => setTimeout(r, SECONDI * 1000));
    const m1 = await p.cdp.send('Performance.getMetrics'), c1 = cpu(), s = (Date.now() - t0) / 1000;
    const v = (m, n) => m.metrics.find((x) => x.name === n).value;
    return {tab: (100 * (v(m1, 'TaskDuration') - v(m0, 'TaskDuration'))) / s, tutto: (100 * (c1 - c0)) / s};
  };
  const riga = (nome, r) =>
    console.log(`${nome.padEnd(26)} tab ${r.tab.toFixed(2).padStart(6)} %   all of the browser ${r.tutto.toFixed(2).padStart(6)} %`);
  console.log(`\n== idle, share of one core over ${SECONDI} s`);
  const vuota = await b.pagina();
  await vuota.cdp.send('Performance.enable');
  await vuota.page.goto('about:blank');
  // The browser's own start settles first.
  await new Promise((r) => setTimeout(r, 5000));
  riga('a blank page', await misura(vuota));
  await vuota.page.close();
  const p = await b.pagina();
  await p.cdp.send('Performance.enable');
  await p.apri(server.url);
  riga('the main menu', await misura(p));
  // New championship: the first field, its text cursor blinking.
  await p.esegui('key G\nkey 1\nkey n\n');
  riga('a text field', await misura(p));
  await b.chiudi();
} finally {
  await server.chiudi();
}
