// The page's ways in and out for the user's work (ligar_file_web.cpp on the
// program's side): a bar above the picture to bring championship files from
// the computer (the three of a set, or a zip of a folder) and to take them
// away (a championship's three files, or the whole folder as a zip), the
// screen's picture on F12, a printed report as a text file and the
// browser's print of it, the published folder on F9. Files go out exactly
// as the program wrote them; files come in through the program's own
// checks and its own save, in the program's thread (queued to the host as
// work, taken at the program's next wait).
mergeInto(LibraryManager.library, {
  $LigarFile__postset: 'LigarFile.init();',
  $LigarFile__deps: ['$FS', '$LigarPagina', 'malloc', 'free'],
  $LigarFile: {
    lavori: [],
    attesi: {},
    prossimo: 1,
    bar: null,
    esito: null,
    scelta: null,
    init: function() {
      if (typeof document === 'undefined') return;
      if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', LigarFile.costruisci);
      else
        LigarFile.costruisci();
    },

    // ---- The bar ------------------------------------------------------
    costruisci: function() {
      var F = LigarFile;
      var stile = document.createElement('style');
      stile.textContent =
          '#attrezzi { display: flex; flex-wrap: wrap; gap: 6px; align-items: center; justify-content: center;' +
          ' padding: 3px 6px; box-sizing: border-box; width: 100%; font: 13px sans-serif; color: #ccc; }' +
          '#attrezzi button, #attrezzi select, #attrezzi label.bottone { font: inherit; background: #222;' +
          ' color: #eee; border: 1px solid #666; border-radius: 3px; padding: 2px 8px; cursor: pointer; }' +
          '#attrezzi select { max-width: 14em; }' +
          '#attrezzi input[type=file] { display: none; }' +
          '#esito-file { flex: 0 1 auto; min-width: 0; max-width: 40em; overflow: hidden; text-overflow: ellipsis;' +
          ' white-space: nowrap; }' +
          '#esito-file:empty { display: none; }' +
          '@media (max-width: 700px) { #esito-file { white-space: normal; flex-basis: 100%; text-align: center; } }' +
          '#esito-file.errore { color: #f66; }' +
          '#stampa { display: none; }' +
          '@media print { body > * { display: none !important; } body > #stampa { display: block !important; }' +
          ' html, body { background: #fff !important; color: #000; display: block; height: auto; }' +
          ' #stampa pre { font: 10pt monospace; margin: 0; white-space: pre; break-after: page; }' +
          ' #stampa pre:last-child { break-after: auto; } }';
      document.head.appendChild(stile);

      // An element of the bar: its tag, its id and its other properties.
      var fa = function(tag, id, cosa) {
        var e = document.createElement(tag);
        e.id = id;
        for (var k in cosa) {
          if (k === 'aria-label' || k === 'role') e.setAttribute(k, cosa[k]);
          else e[k] = cosa[k];
        }
        return e;
      };
      var bar = fa('nav', 'attrezzi', {'aria-label': 'File'});
      var importa = fa('label', 'importa', {
        className: 'bottone', textContent: 'Importa…',
        title: 'Porta qui i file di un campionato (.cal, .rsl, .rec), un archivio di squadre (.abc) o lo zip di una cartella',
      });
      var scegli = fa('input', 'importa-file', {type: 'file', multiple: true, accept: '.cal,.rsl,.rec,.abc,.zip'});
      importa.appendChild(scegli);
      scegli.addEventListener('change', function() {
        var files = Array.prototype.slice.call(scegli.files);
        scegli.value = '';
        if (files.length) F.importa(files);
      });
      var scelta = fa('select', 'campionato-da-esportare', {'aria-label': 'Campionato da esportare'});
      var esporta = fa('button', 'esporta', {
        type: 'button', textContent: 'Esporta', title: 'Scarica i tre file del campionato scelto',
      });
      var cartella = fa('button', 'esporta-cartella', {type: 'button', textContent: 'Esporta la cartella (zip)'});
      var esito = fa('div', 'esito-file', {role: 'status'});

      [importa, scelta, esporta, cartella, esito].forEach(function(e) { bar.appendChild(e); });
      // The folder as it is when the user comes to the bar (the program
      // saves into it meanwhile, and enters it only once it starts).
      scelta.addEventListener('focus', F.elenca);
      scelta.addEventListener('pointerdown', F.elenca);
      bar.addEventListener('pointerenter', F.elenca);
      esporta.addEventListener('click', function() { F.esportaCampionato(scelta.value); });
      cartella.addEventListener('click', F.esportaCartella);
      // The keys are the program's again once the bar has done its part.
      var alProgramma = function() { LigarPagina.focus(); };
      [esporta, cartella].forEach(function(b) { b.addEventListener('click', alProgramma); });
      scelta.addEventListener('change', alProgramma);
      scegli.addEventListener('change', alProgramma);
      var tela = document.getElementById('schermo');
      document.body.insertBefore(bar, tela || document.body.firstChild);
      F.bar = bar;
      F.esito = esito;
      F.scelta = scelta;
      // F12 is the screen's picture, as on the desktop: before the program
      // or the browser sees it.
      window.addEventListener('keydown', function(e) {
        if (e.code !== 'F12') return;
        e.preventDefault();
        e.stopImmediatePropagation();
        if (!e.repeat) F.immagine();
      }, true);
      var o = document.createElement('option');
      o.value = '';
      o.textContent = 'Campionato…';
      scelta.appendChild(o);
    },

    dici: function(testo, errore) {
      var F = LigarFile;
      if (!F.esito) return;
      F.esito.textContent = testo;
      F.esito.title = testo;
      F.esito.classList.toggle('errore', !!errore);
      if (LigarPagina && LigarPagina.fit) LigarPagina.fit();
    },

    vivo: function() {
      return typeof document !== 'undefined' && !document.body.classList.contains('terminato') &&
             document.body.classList.contains('aperto');
    },

    // ---- Downloads ------------------------------------------------------
    scarica: function(nome, dati, tipo) {
      var url = URL.createObjectURL(new Blob([dati], {type: tipo || 'application/octet-stream'}));
      var a = document.createElement('a');
      a.href = url;
      a.download = nome;
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    },

    adesso: function() {
      var d = new Date(), due = function(n) { return (n < 10 ? '0' : '') + n; };
      return '' + d.getFullYear() + due(d.getMonth() + 1) + due(d.getDate()) + '-' + due(d.getHours()) +
             due(d.getMinutes()) + due(d.getSeconds());
    },

    immagine: function() {
      var F = LigarFile;
      if (!F.vivo()) return;
      F.affida(3, null).then(function(r) {
        if (r.esito !== 0) F.dici('Immagine dello schermo non riuscita', true);
      });
    },

    // The files under a folder of the page's, by their names below it.
    raccogli: function(cartella, prefisso, fuori, salta) {
      FS.readdir(cartella).forEach(function(n) {
        if (n === '.' || n === '..' || (salta && salta(n))) return;
        var p = cartella + '/' + n, st = FS.stat(p);
        if (FS.isDir(st.mode))
          LigarFile.raccogli(p, prefisso + n + '/', fuori, salta);
        else if (FS.isFile(st.mode))
          fuori.push({nome: prefisso + n, dati: FS.readFile(p)});
      });
      return fuori;
    },

    // ---- Export ---------------------------------------------------------
    // The championships of the folder: the base names of its .cal files
    // (the extension in any letter case, as the program lists them).
    elenca: function() {
      var F = LigarFile;
      if (!F.scelta) return;
      var nomi = [];
      try {
        FS.readdir(FS.cwd()).forEach(function(n) {
          var m = /^([^.].*)\.cal$/i.exec(n);
          if (m && FS.isFile(FS.stat(n).mode) && nomi.indexOf(m[1]) < 0) nomi.push(m[1]);
        });
      } catch (x) {}
      nomi.sort();
      var prima = F.scelta.value;
      F.scelta.textContent = '';
      if (!nomi.length) {
        var o = document.createElement('option');
        o.value = '';
        o.textContent = 'Nessun campionato';
        F.scelta.appendChild(o);
      }
      nomi.forEach(function(n) {
        var o = document.createElement('option');
        o.value = o.textContent = n;
        F.scelta.appendChild(o);
      });
      if (nomi.indexOf(prima) >= 0) F.scelta.value = prima;
    },

    fileDelSet: function(base, estensione) {
      var trovati = FS.readdir(FS.cwd()).filter(function(n) {
        return n.toLowerCase() === (base + '.' + estensione).toLowerCase() && n.slice(0, base.length) === base &&
               FS.isFile(FS.stat(n).mode);
      });
      // The spelling a save gives it first, as the program reads it.
      trovati.sort(function(a, b) {
        return (b === base + '.' + estensione) - (a === base + '.' + estensione);
      });
      return trovati[0] || null;
    },

    esportaCampionato: function(base) {
      var F = LigarFile;
      if (!base) {
        F.dici('Nessun campionato da esportare', true);
        return;
      }
      var nomi = ['rsl', 'cal', 'rec'].map(function(e) { return F.fileDelSet(base, e); });
      var manca = ['rsl', 'cal', 'rec'].filter(function(e, i) { return !nomi[i]; });
      if (manca.length) {
        F.dici(base + ': manca ' + base + '.' + manca[0] + ', niente esportato', true);
        return;
      }
      var dati = nomi.map(function(n) { return FS.readFile(n); });
      nomi.forEach(function(n, i) { F.scarica(n, dati[i]); });
      F.dici('Esportato ' + base + ' (' + nomi.join(', ') + ')');
    },

    // Every file of the folder but the program's own hidden ones (its lock,
    // a journal, a file being written); a recovery keeps its mark.
    esportaCartella: function() {
      var F = LigarFile;
      var files = F.raccogli(FS.cwd(), 'Ligar/', [], function(n) {
        return n[0] === '.' && !/^\..+\.origine$/.test(n);
      });
      if (!files.length) {
        F.dici('La cartella è vuota: niente esportato', true);
        return;
      }
      F.scarica('Ligar-' + F.adesso().slice(0, 8) + '.zip', LigarZip.scrivi(files), 'application/zip');
      F.dici('Esportata la cartella: ' + files.length + (files.length === 1 ? ' file' : ' file'));
    },

    // ---- Import ---------------------------------------------------------
    // The sets among the files chosen (an archive opened): by base name,
    // each with the three files the program reads, or why it cannot be.
    insiemi: async function(scelti) {
      var tutti = [];
      for (var f of scelti) {
        var dati = new Uint8Array(await f.arrayBuffer());
        if (/\.zip$/i.test(f.name)) {
          var dentro;
          try {
            dentro = await LigarZip.leggi(dati);
          } catch (x) {
            throw new Error(f.name + ': ' + x.message);
          }
          dentro.forEach(function(d) { tutti.push({nome: d.nome.split('/').pop(), dati: d.dati, zip: true}); });
        } else {
          tutti.push({nome: f.name, dati: dati, zip: false});
        }
      }
      var per = {}, ordine = [], ignorati = 0;
      tutti.forEach(function(t) {
        var a = /^([^.].*)\.abc$/i.exec(t.nome);
        if (a) {
          ordine.push({base: a[1], archivio: t.dati});
          return;
        }
        var m = /^(.*)\.(cal|rsl|rec)$/i.exec(t.nome);
        // An archive's other files (pictures, team archives, published
        // pages, the program's hidden ones) are not championships.
        if (!m || !m[1] || t.nome[0] === '.') {
          if (!t.zip)
            ordine.push({base: t.nome, errore: t.nome + ': non è un file di un campionato (.cal, .rsl, .rec) né un archivio (.abc)'});
          else ignorati++;
          return;
        }
        var base = m[1], e = m[2].toLowerCase();
        if (!per[base]) {
          per[base] = {base: base, file: {}};
          ordine.push(per[base]);
        }
        if (per[base].file[e]) per[base].errore = base + ': due file ' + base + '.' + e;
        per[base].file[e] = t.dati;
      });
      ordine.forEach(function(s) {
        if (s.errore || !s.file) return;
        var manca = ['rsl', 'cal', 'rec'].filter(function(e) { return !s.file[e]; });
        if (manca.length)
          s.errore = s.base + ': manca ' + s.base + '.' + manca[0] + ' (servono i tre file .cal, .rsl e .rec)';
      });
      return {insiemi: ordine, ignorati: ignorati};
    },

    // Bytes into the program's memory, its to free.
    inMemoria: function(dati) {
      var p = _malloc(Math.max(1, dati.length));
      HEAPU8.set(dati, p);
      return p;
    },

    stringa: function(s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },

    // An errand for the program (1 a set checked, 2 a set brought in, 3
    // the screen's picture), done at its next wait, in its own thread: the
    // answer, {esito, testo, esiste}, once done (a save once it lasts).
    affida: function(lavoro, s) {
      var F = LigarFile;
      return new Promise(function(risolvi) {
        var id = F.prossimo++;
        F.attesi[id] = risolvi;
        F.lavori.push({id: id, lavoro: lavoro, set: s});
        LigarPagina.push([7, 0, 0, 0, '']);
      });
    },

    importa: async function(scelti) {
      var F = LigarFile;
      if (!F.vivo()) {
        F.dici('Ligar non è aperto: niente importato', true);
        return;
      }
      // Another tab writes the browser's storage (ligar_archivio.js): this
      // one may only take work away.
      if (typeof LigarArchivio !== 'undefined' && !LigarArchivio.writer) {
        F.dici('Ligar è già aperto in un’altra scheda o finestra: da qui non si può importare. ' +
               'Si può ancora esportare.', true);
        return;
      }
      var trovati;
      try {
        trovati = await F.insiemi(scelti);
      } catch (x) {
        F.dici(x.message + ': niente importato', true);
        return;
      }
      var detti = [], fatti = [], errore = false;
      if (!trovati.insiemi.length) {
        F.dici('Nessun campionato tra i file scelti: niente importato', true);
        return;
      }
      for (var s of trovati.insiemi) {
        var perche = s.errore, prima = null, archivio = !!s.archivio;
        if (!perche) {
          prima = await F.affida(archivio ? 4 : 1, s);
          if (prima.esito !== 0)
            perche = prima.testo.indexOf(s.base) >= 0 ? prima.testo : s.base + ': ' + prima.testo;
        }
        if (perche) {
          detti.push(perche);
          errore = true;
          continue;
        }
        var come = archivio ? 'l\'archivio «' + s.base + '.abc»' : 'il campionato «' + s.base + '»';
        if (prima.esiste &&
            !window.confirm('Nella cartella c\'è già ' + come + '.\nSostituirlo con quello importato?')) {
          detti.push((archivio ? s.base + '.abc' : s.base) + ': lasciato com\'era');
          continue;
        }
        var r = await F.affida(archivio ? 5 : 2, s);
        if (r.esito === 0) {
          fatti.push(archivio ? s.base + '.abc' : s.base);
        } else {
          detti.push(s.base + ': ' + r.testo + ', non importato');
          errore = true;
        }
      }
      F.elenca();
      var testo = fatti.length ? 'Importat' + (fatti.length === 1 ? 'o ' : 'i ') + fatti.join(', ') : '';
      if (detti.length) testo += (testo ? ' · ' : '') + detti.join(' · ');
      // What an archive held besides (team archives, pictures, pages) stays out, and is said to.
      if (trovati.ignorati)
        testo += ' · ' + (trovati.ignorati === 1 ? 'un altro file' : trovati.ignorati + ' altri file') +
                 ' dello zip lasciat' + (trovati.ignorati === 1 ? 'o' : 'i') + ' fuori';
      F.dici(testo, errore);
    },

    // ---- Printing -------------------------------------------------------
    // The report's pages, a form feed between two, as the browser prints them.
    stampa: function(testo) {
      var F = LigarFile;
      F.scarica('stampa-' + F.adesso() + '.txt', new TextEncoder().encode(testo), 'text/plain;charset=utf-8');
      var vista = document.getElementById('stampa');
      if (!vista) {
        vista = document.createElement('div');
        vista.id = 'stampa';
        document.body.appendChild(vista);
      }
      vista.textContent = '';
      var pagine = testo.split('\f');
      if (pagine.length > 1 && pagine[pagine.length - 1].replace(/\n/g, '') === '') pagine.pop();
      pagine.forEach(function(p) {
        var pre = document.createElement('pre');
        pre.textContent = p.replace(/^\n/, '');
        vista.appendChild(pre);
      });
      // Once the program has gone on: the browser's print holds the page.
      setTimeout(function() {
        try { window.print(); } catch (x) {}
      }, 0);
    },
  },

  ligar_file_prossimo__deps: ['$LigarFile'],
  ligar_file_prossimo: function(v) {
    var F = LigarFile, l = F.lavori.shift();
    if (!l) return 0;
    var s = l.set, parti = [l.lavoro];
    if (s) {
      parti.push(F.stringa(s.base));
      if (s.archivio)
        parti.push(F.inMemoria(s.archivio), s.archivio.length);
      else
        ['rsl', 'cal', 'rec'].forEach(function(e) { parti.push(F.inMemoria(s.file[e]), s.file[e].length); });
    }
    for (var i = 0; i < 8; i++) HEAPU32[(v >> 2) + i] = parti[i] || 0;
    return l.id;
  },

  ligar_file_esito__deps: ['$LigarFile'],
  ligar_file_esito: function(id, esito, testo, esiste) {
    var r = LigarFile.attesi[id];
    delete LigarFile.attesi[id];
    if (r) r({esito: esito, testo: UTF8ToString(testo), esiste: esiste !== 0});
  },

  ligar_file_scarica__deps: ['$LigarFile'],
  ligar_file_scarica: function(nome, dati, n, tipo) {
    try {
      LigarFile.scarica(UTF8ToString(nome), HEAPU8.slice(dati, dati + n), UTF8ToString(tipo));
      return 1;
    } catch (x) {
      return 0;
    }
  },

  ligar_file_scarica_cartella__deps: ['$LigarFile'],
  ligar_file_scarica_cartella: function(cartella, nome) {
    try {
      var c = UTF8ToString(cartella), base = c.split('/').pop();
      var files = LigarFile.raccogli(c, base + '/', []);
      LigarFile.scarica(UTF8ToString(nome), LigarZip.scrivi(files), 'application/zip');
      return 1;
    } catch (x) {
      return 0;
    }
  },

  ligar_file_stampa__deps: ['$LigarFile'],
  ligar_file_stampa: function(utf8, n) {
    try {
      LigarFile.stampa(UTF8ToString(utf8, n));
      return 1;
    } catch (x) {
      return 0;
    }
  },
});
