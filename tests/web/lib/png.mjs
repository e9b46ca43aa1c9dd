// The program's pictures as colour indices 0-15, read from and written to
// PNG files: the headless host's shots are 8-bit palette PNGs, and a
// failure's picture is written the same way, so both open side by side.
import fs from 'node:fs';
import zlib from 'node:zlib';

// The 16 colours, as the platform draws them.
export const TAVOLOZZA = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

const firma = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// {larghezza, altezza, indici}: an 8-bit palette PNG whose palette is the
// program's, each pixel its colour's index. Anything else is refused.
export function leggiPng(file) {
  const d = fs.readFileSync(file);
  if (!d.subarray(0, 8).equals(firma)) throw new Error(`${file}: not a PNG`);
  let w = 0, h = 0, idat = [], pal = null;
  for (let i = 8; i < d.length;) {
    const n = d.readUInt32BE(i), tipo = d.toString('latin1', i + 4, i + 8), dati = d.subarray(i + 8, i + 8 + n);
    if (tipo === 'IHDR') {
      w = dati.readUInt32BE(0);
      h = dati.readUInt32BE(4);
      if (dati[8] !== 8 || dati[9] !== 3 || dati[12] !== 0) throw new Error(`${file}: not an 8-bit palette PNG`);
    } else if (tipo === 'PLTE') pal = dati;
    else if (tipo === 'IDAT') idat.push(dati);
    i += 12 + n;
  }
  const grezzi = zlib.inflateSync(Buffer.concat(idat));
  const indici = new Uint8Array(w * h);
  let prima = new Uint8Array(w);
  for (let y = 0; y < h; y++) {
    const f = grezzi[y * (w + 1)], riga = grezzi.subarray(y * (w + 1) + 1, (y + 1) * (w + 1));
    const r = new Uint8Array(w);
    for (let x = 0; x < w; x++) {
      const a = x ? r[x - 1] : 0, b = prima[x], c = x ? prima[x - 1] : 0;
      const p = f === 0 ? 0 : f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : paeth(a, b, c);
      r[x] = (riga[x] + p) & 0xff;
    }
    indici.set(r, y * w);
    prima = r;
  }
  // Map the file's palette to the program's, so a file written with
  // another order of the same colours reads the same.
  const mappa = [];
  for (let k = 0; pal && k < pal.length / 3; k++) {
    const rgb = (pal[3 * k] << 16) | (pal[3 * k + 1] << 8) | pal[3 * k + 2];
    mappa.push(TAVOLOZZA.indexOf(rgb));
  }
  for (let i = 0; i < indici.length; i++) {
    const v = mappa[indici[i]];
    if (v === undefined || v < 0) throw new Error(`${file}: a colour that is not of the program's 16`);
    indici[i] = v;
  }
  return {larghezza: w, altezza: h, indici};
}

function pezzo(tipo, dati) {
  const t = Buffer.from(tipo, 'latin1');
  const n = Buffer.alloc(4);
  n.writeUInt32BE(dati.length);
  const c = Buffer.alloc(4);
  c.writeUInt32BE(zlib.crc32(Buffer.concat([t, dati])));
  return Buffer.concat([n, t, dati, c]);
}

export function scriviPng(file, indici, w = 640, h = 480) {
  const head = Buffer.alloc(13);
  head.writeUInt32BE(w, 0);
  head.writeUInt32BE(h, 4);
  head[8] = 8;
  head[9] = 3;
  const pal = Buffer.alloc(48);
  TAVOLOZZA.forEach((c, k) => {
    pal[3 * k] = c >> 16;
    pal[3 * k + 1] = (c >> 8) & 0xff;
    pal[3 * k + 2] = c & 0xff;
  });
  const grezzi = Buffer.alloc(h * (w + 1));
  for (let y = 0; y < h; y++) grezzi.set(indici.subarray(y * w, (y + 1) * w), y * (w + 1) + 1);
  fs.writeFileSync(file, Buffer.concat([
    firma, pezzo('IHDR', head), pezzo('PLTE', pal), pezzo('IDAT', zlib.deflateSync(grezzi)), pezzo('IEND', Buffer.alloc(0)),
  ]));
}
