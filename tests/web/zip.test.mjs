// The page's zip archives, in node alone: what the writer stores the reader
// and the desktop's unzip give back byte for byte, an archive made by
// another archiver (deflated, names in code page 437) is read, and a
// damaged one is refused, never half read.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const qui = path.dirname(fileURLToPath(import.meta.url));
const radice = path.resolve(qui, '../..');
const Zip = createRequire(import.meta.url)(path.join(radice, 'src/platform/web/sito/zip.js'));
const vecchi = path.join(radice, 'tests/files/vecchi');
const leggi = (n) => new Uint8Array(fs.readFileSync(path.join(vecchi, n)));

test('what the writer stores comes back the same, from the reader and from unzip', async () => {
  const files = [
    {nome: 'Forlì.cal', dati: leggi('cinque.cal')},
    {nome: 'Forlì.rsl', dati: leggi('cinque.rsl')},
    {nome: 'pubblicati/Cantù/Cantù.html', dati: new TextEncoder().encode('<p>Cantù</p>\n')},
    {nome: 'vuoto.txt', dati: new Uint8Array(0)},
  ];
  const zip = Zip.scrivi(files, new Date(2026, 4, 17, 10, 30, 0));
  const letti = await Zip.leggi(zip);
  assert.deepEqual(letti.map((f) => f.nome), files.map((f) => f.nome));
  letti.forEach((f, i) => assert.deepEqual(f.dati, files[i].dati));

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ligar-zip-'));
  try {
    fs.writeFileSync(path.join(dir, 'a.zip'), zip);
    execFileSync('unzip', ['-q', 'a.zip', '-d', 'fuori'], {cwd: dir});
    for (const f of files)
      assert.deepEqual(new Uint8Array(fs.readFileSync(path.join(dir, 'fuori', f.nome))), f.dati, f.nome);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("another archiver's folder: deflated and stored files, a name in code page 437, the folder's own entry", async () => {
  const zip = new Uint8Array(fs.readFileSync(path.join(qui, 'dati/cartella.zip')));
  const letti = await Zip.leggi(zip);
  const per = Object.fromEntries(letti.map((f) => [f.nome, f.dati]));
  assert.deepEqual(Object.keys(per).sort(), [
    'Ligar/Cantù.cal', 'Ligar/Cantù.rec', 'Ligar/Cantù.rsl', 'Ligar/Forlì.cal', 'Ligar/Forlì.rec', 'Ligar/Forlì.rsl',
  ]);
  for (const e of ['rsl', 'cal', 'rec']) {
    assert.deepEqual(per['Ligar/Forlì.' + e], leggi('cinque.' + e));
    assert.deepEqual(per['Ligar/Cantù.' + e], leggi('doppio.' + e));
  }
});

test('a damaged archive is refused with the reason', async () => {
  const buono = Zip.scrivi([{nome: 'a.cal', dati: leggi('cinque.cal')}]);
  const cambiato = buono.slice();
  cambiato[40] ^= 0xFF;  // a byte of the file's data
  const tagliato = buono.slice(0, buono.length - 30);
  const deflato = new Uint8Array(fs.readFileSync(path.join(qui, 'dati/cartella.zip')));
  const rovinato = deflato.slice();
  // Into the first deflated file's data, just past its name in its local header.
  const nome = new TextEncoder().encode('Ligar/Forlì.rsl');
  const at = Buffer.from(deflato).indexOf(Buffer.from(nome));
  rovinato[at + nome.length + 4] ^= 0x55;
  const casi = [
    [cambiato, /a\.cal: danneggiato/],
    [tagliato, /non è un archivio zip/],
    [new TextEncoder().encode('Forlì.cal'), /non è un archivio zip/],
    [rovinato, /Forlì\.rsl: danneggiato/],
  ];
  for (const [bytes, perche] of casi) await assert.rejects(Zip.leggi(bytes), perche);
});
