// The page's bar above the picture, used as a person uses it: a
// championship chosen in its list and exported, its three files caught as
// downloads.
import fs from 'node:fs';

// What the bar said after an action: cleared before it, waited for after.
export async function azioneBarra(pagina, fai) {
  await pagina.page.evaluate(() => { document.getElementById('esito-file').textContent = ''; });
  await fai();
  await pagina.page.waitForFunction(
    () => document.getElementById('esito-file').textContent !== '' && !Object.keys(LigarFile.attesi).length,
    {timeout: 60000, polling: 20});
  return pagina.page.$eval('#esito-file', (e) => e.textContent);
}

// esportaCampionato(browser, pagina, nome) -> {detto, nomi, per: {ext: bytes}}.
export async function esportaCampionato(browser, pagina, nome) {
  const prima = browser.scaricatiFiniti().length;
  await pagina.page.click('#campionato-da-esportare');
  await pagina.page.select('#campionato-da-esportare', nome);
  const detto = await azioneBarra(pagina, () => pagina.page.click('#esporta'));
  const fatti = (await browser.attendiScaricamenti(prima + 3)).slice(prima);
  const per = Object.fromEntries(fatti.map((f) => [f.nome.split('.').pop().toLowerCase(),
    new Uint8Array(fs.readFileSync(f.file))]));
  return {detto, nomi: fatti.map((f) => f.nome).sort(), per};
}
