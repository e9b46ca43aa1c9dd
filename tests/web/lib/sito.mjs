// The site of build-web/site served as any static server would, on
// 127.0.0.1 at a port the system picks, for one test.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import {progetto} from './luoghi.mjs';

const tipi = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

export const cartellaSito = () =>
  process.env.LIGAR_SITO || path.join(progetto, process.env.LIGAR_BUILD_WEB || 'build-web', 'site');

// servi() -> {url, richieste, tace(), risponde(), chiudi()}: tace() makes it
// stop answering (the connections it has are cut and new ones refused), as
// a network gone away does; risponde() starts it again on the same port.
export async function servi(cartella = cartellaSito()) {
  if (!fs.existsSync(path.join(cartella, 'index.html')))
    throw new Error(`no site in ${cartella}: build it with bash scripts/web.sh`);
  const prese = new Set();
  const stato = {richieste: []};
  const server = http.createServer((req, res) => {
    const via = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    stato.richieste.push(via);
    const file = path.join(cartella, path.normalize(via === '/' ? '/index.html' : via));
    if (!file.startsWith(cartella + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, dati) => {
      if (err) {
        res.writeHead(404, {'content-type': 'text/plain'}).end('non trovato');
        return;
      }
      res.writeHead(200, {
        'content-type': tipi[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-cache',
      });
      res.end(req.method === 'HEAD' ? undefined : dati);
    });
  });
  server.on('connection', (s) => {
    prese.add(s);
    s.on('close', () => prese.delete(s));
  });
  const ascolta = (porta) =>
    new Promise((ok, no) => {
      server.once('error', no);
      server.listen(porta, '127.0.0.1', () => {
        server.off('error', no);
        ok();
      });
    });
  await ascolta(0);
  const porta = server.address().port;
  const chiudi = () =>
    new Promise((ok) => {
      for (const s of prese) s.destroy();
      if (!server.listening) return ok();
      server.close(() => ok());
    });
  return Object.assign(stato, {
    porta,
    url: `http://127.0.0.1:${porta}/`,
    tace: chiudi,
    risponde: () => ascolta(porta),
    chiudi,
  });
}
