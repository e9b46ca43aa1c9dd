// Pictures compared pixel by pixel; a mismatch leaves both pictures and
// their difference as PNGs for whoever looks at the failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {cartellaFallimenti} from './luoghi.mjs';
import {scriviPng} from './png.mjs';

// The pixels that differ, outside the masked rectangles [x0, y0, x1, y1]
// (inclusive): {n, riquadro: [x0, y0, x1, y1] of them, or null}.
export function differenze(a, b, maschere = []) {
  let n = 0, x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++) {
      const i = y * 640 + x;
      if (a[i] === b[i]) continue;
      if (maschere.some(([mx0, my0, mx1, my1]) => x >= mx0 && x <= mx1 && y >= my0 && y <= my1)) continue;
      n++;
      x0 = Math.min(x0, x);
      y0 = Math.min(y0, y);
      x1 = Math.max(x1, x);
      y1 = Math.max(y1, y);
    }
  return {n, riquadro: n ? [x0, y0, x1, y1] : null};
}

export function salvaFallimento(nome, immagini) {
  const d = cartellaFallimenti();
  fs.mkdirSync(d, {recursive: true});
  const file = {};
  for (const [chi, pix] of Object.entries(immagini)) {
    file[chi] = path.join(d, `${nome}.${chi}.png`);
    scriviPng(file[chi], pix);
  }
  return file;
}

// Asserts that what the browser showed is what the headless host drew,
// but for the masked rectangles (the cursor's, where the two cannot agree).
export function stessoSchermo(nome, visto, atteso, {maschere = []} = {}) {
  assert.equal(visto.length, 640 * 480);
  assert.equal(atteso.length, 640 * 480);
  const d = differenze(visto, atteso, maschere);
  if (!d.n) return;
  const diff = new Uint8Array(640 * 480);
  for (let i = 0; i < diff.length; i++) diff[i] = visto[i] === atteso[i] ? 0 : 15;
  const file = salvaFallimento(nome.replace(/[^\w.-]+/g, '_'), {browser: visto, headless: atteso, diff});
  assert.fail(`${nome}: ${d.n} pixels differ from the headless host's picture, within ` +
    `${d.riquadro.join(',')}; see ${file.browser}, ${file.headless}, ${file.diff}`);
}
