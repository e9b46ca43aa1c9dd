// The browser tests' harness, in one import. A test (tests/web/*.test.mjs,
// run by scripts/test.d/web.sh with node's test runner) goes:
//
//   const sito = await servi();              // build-web/site on 127.0.0.1
//   t.after(() => sito.chiudi());            // sito.tace(): it stops answering
//   const browser = await avviaBrowser(t);   // Chromium on a fresh profile
//   const pagina = await browser.pagina();   // a tab; {schermo: TELEFONO}
//   await pagina.apri(sito.url);             // up to the main menu
//   const foto = await pagina.esegui(copione);   // a headless script's lines
//   const atteso = await eseguiHeadless(copione); // the Linux build's run
//   stessoSchermo('nome', foto.x, atteso.foto.x); // or a failure's PNGs
//
// Keys by the headless scripts' names (pagina.tasto('Enter'), 'Esc', 'F1',
// 'Ctrl-X'), text through the page's field (pagina.scrivi('Forlì')),
// pagina.clic(x, y) and pagina.tocca(x, y) at the program's 640 x 480
// coordinates, each given once the program has taken the one before;
// pagina.schermo() is the canvas as colour indices; a second
// browser.pagina() is a second tab of the same browser, browser.riapri()
// the browser closed and opened again on the same profile, and
// browser.attendiScaricamenti(n) the files the page downloaded.
export * from './barra.mjs';
export * from './chromium.mjs';
export * from './confronto.mjs';
export * from './headless.mjs';
export * from './luoghi.mjs';
export * from './pagina.mjs';
export * from './png.mjs';
export * from './prova.mjs';
export * from './sito.mjs';
