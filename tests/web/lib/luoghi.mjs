// Where the tests find the project and its builds.
import os from 'node:os';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const progetto = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const buildLinux = () => path.resolve(progetto, process.env.LIGAR_BUILD || 'build');
export const headless = () => path.join(buildLinux(), 'bin', 'ligar-headless');

// A temporary folder of the test's own, gone when the process ends unless
// LIGAR_WEB_TENERE is set (for looking at it after a failure).
const fatte = [];
export function cartellaTemporanea(nome = 'prova') {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), `ligar-web-${nome}-`));
  fatte.push(d);
  return d;
}
process.on('exit', () => {
  if (process.env.LIGAR_WEB_TENERE) return;
  for (const d of fatte) fs.rmSync(d, {recursive: true, force: true});
});

// Pictures of failures go here, named after the test: the stage prints it.
export const cartellaFallimenti = () =>
  process.env.LIGAR_WEB_FALLIMENTI || path.join(buildLinux(), 'web-fallimenti');
