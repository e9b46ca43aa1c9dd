// Zip archives in the page: a folder of championships goes out as one, and
// one made on any desktop (its files stored or deflated) comes back in. The
// writer stores the files as they are, so that what goes out is the bytes
// the program wrote; the reader checks every file against its CRC, so that
// a damaged archive is never taken for a set of files.
(function(root) {
  'use strict';

  var CRC = (function() {
    var t = new Uint32Array(256);
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c >>> 0;
    }
    return t;
  })();

  function crc32(bytes) {
    var c = 0xFFFFFFFF;
    for (var i = 0; i < bytes.length; i++) c = CRC[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // Names without the UTF-8 flag are in the PC's code page, as the
  // archivers of Windows write them.
  var CP437_ALTI =
      'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
      'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

  function daCp437(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i++)
      s += bytes[i] < 128 ? String.fromCharCode(bytes[i]) : CP437_ALTI[bytes[i] - 128];
    return s;
  }

  function utf8(s) { return new TextEncoder().encode(s); }
  function daUtf8(bytes) { return new TextDecoder('utf-8', {fatal: true}).decode(bytes); }

  function dataDos(d) {
    var anno = Math.max(1980, d.getFullYear());
    return {
      ora: (d.getHours() << 11) | (d.getMinutes() << 5) | (d.getSeconds() >> 1),
      giorno: ((anno - 1980) << 9) | ((d.getMonth() + 1) << 5) | d.getDate(),
    };
  }

  // files: [{nome, dati: Uint8Array}], nome with "/" between folders.
  function scrivi(files, quando) {
    var t = dataDos(quando || new Date());
    var parti = [], centrale = [], posto = 0;
    files.forEach(function(f) {
      var nome = utf8(f.nome), dati = f.dati, crc = crc32(dati);
      var l = new DataView(new ArrayBuffer(30));
      l.setUint32(0, 0x04034b50, true);
      l.setUint16(4, 20, true);
      l.setUint16(6, 0x0800, true);  // names in UTF-8
      l.setUint16(8, 0, true);       // stored
      l.setUint16(10, t.ora, true);
      l.setUint16(12, t.giorno, true);
      l.setUint32(14, crc, true);
      l.setUint32(18, dati.length, true);
      l.setUint32(22, dati.length, true);
      l.setUint16(26, nome.length, true);
      var c = new DataView(new ArrayBuffer(46));
      c.setUint32(0, 0x02014b50, true);
      c.setUint16(4, 0x031E, true);  // made on Unix, so that the modes below count
      c.setUint16(6, 20, true);
      c.setUint16(8, 0x0800, true);
      c.setUint16(12, t.ora, true);
      c.setUint16(14, t.giorno, true);
      c.setUint32(16, crc, true);
      c.setUint32(20, dati.length, true);
      c.setUint32(24, dati.length, true);
      c.setUint16(28, nome.length, true);
      c.setUint32(38, (0o100644 << 16) >>> 0, true);
      c.setUint32(42, posto, true);
      parti.push(new Uint8Array(l.buffer), nome, dati);
      centrale.push(new Uint8Array(c.buffer), nome);
      posto += 30 + nome.length + dati.length;
    });
    var inizio = posto, lung = 0;
    centrale.forEach(function(p) { lung += p.length; });
    var fine = new DataView(new ArrayBuffer(22));
    fine.setUint32(0, 0x06054b50, true);
    fine.setUint16(8, files.length, true);
    fine.setUint16(10, files.length, true);
    fine.setUint32(12, lung, true);
    fine.setUint32(16, inizio, true);
    var tutte = parti.concat(centrale, [new Uint8Array(fine.buffer)]);
    var n = 0;
    tutte.forEach(function(p) { n += p.length; });
    var out = new Uint8Array(n), at = 0;
    tutte.forEach(function(p) {
      out.set(p, at);
      at += p.length;
    });
    return out;
  }

  async function inflateRaw(bytes) {
    var s = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(s).arrayBuffer());
  }

  function Danneggiato(perche) {
    var e = new Error(perche);
    e.zip = true;
    return e;
  }

  // The files of an archive, [{nome, dati}], folders left out; an error
  // whose message says why, in Italian, when the archive cannot be read whole.
  async function leggi(bytes, opzioni) {
    var sgonfia = (opzioni && opzioni.inflateRaw) || inflateRaw;
    var v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var fine = -1;
    for (var i = bytes.length - 22; i >= 0 && i >= bytes.length - 22 - 65535; i--)
      if (v.getUint32(i, true) === 0x06054b50) {
        fine = i;
        break;
      }
    if (fine < 0) throw Danneggiato('non è un archivio zip');
    var quanti = v.getUint16(fine + 10, true);
    var at = v.getUint32(fine + 16, true);
    if (quanti === 0xFFFF || at === 0xFFFFFFFF) throw Danneggiato('archivio zip troppo grande');
    var files = [];
    for (var k = 0; k < quanti; k++) {
      if (at + 46 > bytes.length || v.getUint32(at, true) !== 0x02014b50)
        throw Danneggiato('archivio zip danneggiato');
      var flag = v.getUint16(at + 8, true), metodo = v.getUint16(at + 10, true);
      var crc = v.getUint32(at + 16, true), compresso = v.getUint32(at + 20, true);
      var dim = v.getUint32(at + 24, true);
      var ln = v.getUint16(at + 28, true), le = v.getUint16(at + 30, true), lc = v.getUint16(at + 32, true);
      var locale = v.getUint32(at + 42, true);
      if (at + 46 + ln + le + lc > bytes.length) throw Danneggiato('archivio zip danneggiato');
      var grezzo = bytes.subarray(at + 46, at + 46 + ln);
      var nome;
      try {
        nome = flag & 0x0800 ? daUtf8(grezzo) : daCp437(grezzo);
      } catch (x) {
        throw Danneggiato('archivio zip danneggiato');
      }
      // The name in UTF-8 that some archivers add beside the old one.
      for (var e = at + 46 + ln; e + 4 <= at + 46 + ln + le;) {
        var id = v.getUint16(e, true), n = v.getUint16(e + 2, true);
        if (id === 0x7075 && n >= 5 && e + 4 + n <= bytes.length) {
          try { nome = daUtf8(bytes.subarray(e + 9, e + 4 + n)); } catch (x) {}
        }
        e += 4 + n;
      }
      at += 46 + ln + le + lc;
      if (nome.endsWith('/')) continue;
      if (flag & 1) throw Danneggiato(nome + ': cifrato');
      if (locale + 30 > bytes.length || v.getUint32(locale, true) !== 0x04034b50)
        throw Danneggiato('archivio zip danneggiato');
      var inizio = locale + 30 + v.getUint16(locale + 26, true) + v.getUint16(locale + 28, true);
      if (inizio + compresso > bytes.length) throw Danneggiato('archivio zip danneggiato');
      var dentro = bytes.subarray(inizio, inizio + compresso), dati;
      if (metodo === 0) {
        dati = dentro.slice();
      } else if (metodo === 8) {
        try {
          dati = await sgonfia(dentro);
        } catch (x) {
          throw Danneggiato(nome + ': danneggiato');
        }
      } else {
        throw Danneggiato(nome + ': compressione non riconosciuta');
      }
      if (dati.length !== dim || crc32(dati) !== crc) throw Danneggiato(nome + ': danneggiato');
      files.push({nome: nome, dati: dati});
    }
    return files;
  }

  var Zip = {crc32: crc32, scrivi: scrivi, leggi: leggi};
  if (typeof module !== 'undefined' && module.exports) module.exports = Zip;
  else root.LigarZip = Zip;
})(this);
