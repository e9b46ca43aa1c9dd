// The page's storage of the program's home folder (places_web.cpp): the
// championships, the settings and the state folder with its recoveries, kept
// in the browser's IndexedDB. Before the program starts the folder is filled
// from there; the program works on it in memory, and after each save the
// folder goes back there in one transaction, so that the storage always
// holds the folder as some finished save left it, never half of a save.
//
// The layout is IDBFS's (a database named by the folder, a store of entries
// {timestamp, mode, contents} by path), but the writing is done here: the
// save must learn of a failed write (an aborted transaction, a full quota),
// and the folder must change in one step when the storage is read again.
//
// One page writes: the one holding the Web Lock. Another page of the program
// reads the storage as it was when it opened and never writes it, since
// putting its folder there would delete what the writing page saved since.
mergeInto(LibraryManager.library, {
  $LigarArchivio__deps: ['$FS', '$MEMFS'],
  $LigarArchivio__postset: 'LigarArchivio.init();',
  $LigarArchivio: {
    ROOT: '/home/web_user',
    STORE: 'FILE_DATA',
    LOCK: 'ligar-archivio',
    // A reloaded page asks for the lock while the page it replaces may
    // still hold it for a moment.
    LOCK_WAIT_MS: 2000,
    db: null,
    // What the storage holds, path -> {node, mtime, size, mode, contents}:
    // what a write must send, and what the folder goes back to after a
    // write that failed.
    known: {},
    writer: false,
    pending: null,
    // For the tests: the next writes that fail as a refusing storage does,
    // and a write kept open that long before it commits.
    failures: 0,
    holdMs: 0,

    init: function() {
      addOnPreRun(LigarArchivio.open);
      window.addEventListener('pagehide', LigarArchivio.leave);
      Module['archivio'] = LigarArchivio;
    },

    open: function() {
      var A = LigarArchivio;
      addRunDependency('ligar-archivio');
      A.database().then(function(db) {
        A.db = db;
        return A.takeTurn();
      }).then(function() {
        return A.populate();
      }).catch(function(e) {
        // Without the storage the program still opens; its saves fail.
        console.error('Ligar: archivio del browser non disponibile', e);
        A.writer = false;
        A.db = null;
      }).then(function() {
        removeRunDependency('ligar-archivio');
      });
    },

    database: function() {
      var A = LigarArchivio;
      return new Promise(function(resolve, reject) {
        var req = indexedDB.open(A.ROOT, 21);
        req.onupgradeneeded = function() {
          var db = req.result;
          var store = db.objectStoreNames.contains(A.STORE) ? req.transaction.objectStore(A.STORE)
                                                            : db.createObjectStore(A.STORE);
          if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
        };
        req.onsuccess = function() { resolve(req.result); };
        req.onerror = function() { reject(req.error); };
        req.onblocked = function() { reject(new Error('blocked')); };
      });
    },

    // Writer or reader: the lock, waited for briefly; a reader waits on for
    // its turn, which comes when the writing page goes.
    takeTurn: function() {
      var A = LigarArchivio;
      if (!navigator.locks) {
        // No Web Locks (a page not served securely): nothing can tell two
        // pages apart, and refusing every save would lose more.
        console.warn('Ligar: Web Locks assenti, nessun controllo delle altre schede');
        A.writer = true;
        A.persist();
        return Promise.resolve();
      }
      return new Promise(function(resolve) {
        var stop = new AbortController();
        var timer = setTimeout(function() { stop.abort(); }, A.LOCK_WAIT_MS);
        navigator.locks.request(A.LOCK, {signal: stop.signal}, function() {
          clearTimeout(timer);
          A.writer = true;
          A.persist();
          resolve();
          return new Promise(function() {});
        }).catch(function() {
          A.notice(true);
          resolve();
          navigator.locks.request(A.LOCK, A.takeOver);
        });
      });
    },

    // The writing page has gone: this one writes from now on, from what the
    // storage holds (what the other saved), read again before anything of
    // this page's folder can go there; meanwhile its saves are still
    // refused. A page that went only to come back (a reload) asks for the
    // lock again a moment later: it is let have it, and this one waits on.
    HANDOVER_MS: 1000,
    takeOver: function() {
      var A = LigarArchivio;
      return new Promise(function(resolve) { setTimeout(resolve, A.HANDOVER_MS); }).then(function() {
        return navigator.locks.query();
      }).then(function(q) {
        var asked = (q.pending || []).some(function(l) { return l.name === A.LOCK; });
        if (asked) {
          setTimeout(function() { navigator.locks.request(A.LOCK, A.takeOver); }, 0);
          return null;
        }
        return A.populate().then(function() {
          A.writer = true;
          A.persist();
          A.notice(false);
        }, function(e) {
          console.error('Ligar: archivio del browser non riletto', e);
        }).then(function() {
          return new Promise(function() {});
        });
      });
    },

    persist: function() {
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
    },

    // In the page, beside the program's picture: why this page cannot save.
    notice: function(on) {
      var d = document.getElementById('altrove');
      if (!d) {
        if (!on) return;
        d = document.createElement('div');
        d.id = 'altrove';
        d.setAttribute('role', 'alert');
        d.style.cssText = 'margin:0 0 4px 0;padding:3px 10px;background:#aa0000;color:#ffff55;' +
                          'font:bold 13px sans-serif;text-align:center';
        d.textContent = 'Ligar \u00e8 gi\u00e0 aperto in un\u2019altra scheda o finestra: da qui non si pu\u00f2 ' +
                        'salvare. Si pu\u00f2 ancora esportare.';
        document.body.insertBefore(d, document.body.firstChild);
      }
      d.hidden = !on;
      // The picture makes room for it (ligar_web.js).
      if (typeof LigarPagina !== 'undefined' && LigarPagina.fit) LigarPagina.fit();
    },

    // The files and folders under the home folder, by path.
    localSet: function() {
      var A = LigarArchivio, out = {}, todo = [A.ROOT];
      while (todo.length) {
        var dir = todo.pop();
        FS.readdir(dir).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          var st = FS.lstat(path);
          if (FS.isDir(st.mode)) todo.push(path);
          else if (!FS.isFile(st.mode)) return;
          out[path] = {node: FS.lookupPath(path, {follow: false}).node, mtime: st.mtime.getTime(), size: st.size,
                       mode: st.mode};
        });
      }
      return out;
    },

    same: function(a, b) {
      return a && b && a.node === b.node && a.mtime === b.mtime && a.size === b.size && a.mode === b.mode;
    },

    // The storage read whole, then put into the folder at once: the program
    // never sees a folder half as it was and half as the storage has it.
    populate: function() {
      var A = LigarArchivio;
      return new Promise(function(resolve, reject) {
        var tx = A.db.transaction([A.STORE], 'readonly');
        var store = tx.objectStore(A.STORE);
        var keys = null, values = null;
        store.getAllKeys().onsuccess = function(e) { keys = e.target.result; };
        store.getAll().onsuccess = function(e) { values = e.target.result; };
        tx.oncomplete = function() {
          try {
            A.apply(keys, values);
            resolve();
          } catch (e) {
            reject(e);
          }
        };
        tx.onabort = function() { reject(tx.error || new Error('abort')); };
      });
    },

    apply: function(keys, values) {
      var A = LigarArchivio, stored = {};
      keys.forEach(function(k, i) {
        if (typeof k === 'string' && k.indexOf(A.ROOT + '/') === 0) stored[k] = values[i];
      });
      var local = A.localSet();
      Object.keys(local).sort().reverse().forEach(function(path) {
        var s = stored[path];
        if (!s || FS.isDir(s.mode) !== FS.isDir(local[path].mode)) A.remove(path, local[path].mode);
      });
      A.known = {};
      Object.keys(stored).sort().forEach(function(path) {
        var s = stored[path];
        A.put(path, s.mode, s.timestamp.getTime(), FS.isDir(s.mode) ? null : s.contents);
      });
    },

    remove: function(path, mode) {
      try {
        if (FS.isDir(mode)) FS.rmdir(path);
        else FS.unlink(path);
      } catch (e) {}
    },

    // One entry of the storage into the folder, and known as stored.
    put: function(path, mode, mtime, contents) {
      var A = LigarArchivio;
      try {
        if (contents) FS.writeFile(path, contents);
        else if (!FS.analyzePath(path).exists) FS.mkdirTree(path);
        FS.chmod(path, mode);
        FS.utime(path, mtime, mtime);
        var st = FS.lstat(path);
        A.known[path] = {node: FS.lookupPath(path, {follow: false}).node, mtime: st.mtime.getTime(), size: st.size,
                         mode: st.mode, contents: contents};
      } catch (e) {
        console.error('Ligar: ' + path + ' non ripristinato', e);
      }
    },

    // After a write that failed: the folder as the storage holds it, so that
    // what the program finds is what a reload will find.
    restore: function() {
      var A = LigarArchivio, local = A.localSet();
      Object.keys(local).sort().reverse().forEach(function(path) {
        if (!A.known[path]) A.remove(path, local[path].mode);
      });
      Object.keys(A.known).sort().forEach(function(path) {
        var k = A.known[path];
        if (!A.same(local[path], k)) A.put(path, k.mode, k.mtime, k.contents);
      });
    },

    codeOf: function(e) { return e && e.name === 'QuotaExceededError' ? 2 : 3; },

    // The folder into the storage: what changed since the storage last took
    // it, in one transaction, started here and now. Gives 0 once the storage
    // has it for good, 1 for a page that does not write, 2 for a full
    // storage, 3 for any other failure.
    write: function(done) {
      var A = LigarArchivio;
      if (!A.writer) return done(1);
      if (!A.db) return done(3);
      var local = A.localSet(), puts = [], dels = [], staged = {};
      Object.keys(local).forEach(function(path) {
        if (!A.same(local[path], A.known[path])) puts.push(path);
      });
      Object.keys(A.known).forEach(function(path) {
        if (!local[path]) dels.push(path);
      });
      if (!puts.length && !dels.length) return done(0);
      var tx = null, failing = A.failures > 0;
      if (failing) A.failures--;
      try {
        tx = A.db.transaction([A.STORE], 'readwrite', {durability: 'strict'});
        var store = tx.objectStore(A.STORE);
        puts.forEach(function(path) {
          var l = local[path];
          var entry = {timestamp: new Date(l.mtime), mode: l.mode};
          if (FS.isFile(l.mode)) entry.contents = MEMFS.getFileDataAsTypedArray(l.node).slice();
          store.put(entry, path);
          staged[path] = {node: l.node, mtime: l.mtime, size: l.size, mode: l.mode, contents: entry.contents || null};
        });
        dels.forEach(function(path) { store.delete(path); });
      } catch (e) {
        if (tx) try { tx.abort(); } catch (x) {}
        A.restore();
        return done(A.codeOf(e));
      }
      tx.oncomplete = function() {
        puts.forEach(function(path) { A.known[path] = staged[path]; });
        dels.forEach(function(path) { delete A.known[path]; });
        done(0);
      };
      tx.onabort = function() {
        A.restore();
        done(A.codeOf(tx.error));
      };
      var end = function() {
        if (failing) tx.abort();
        else if (tx.commit) tx.commit();
      };
      if (!A.holdMs) return end();
      // Kept open by reads until the time is up (the tests' kill lands there).
      var until = performance.now() + A.holdMs;
      var again = function() {
        if (performance.now() >= until) return end();
        store.count().onsuccess = again;
      };
      again();
    },

    // Writes one after the other, never two at once: one that comes while
    // another is under way starts when it has ended; one that comes to an
    // idle storage starts at once. On leaving the page there is no later:
    // its write is started at once all the same, after the one under way
    // in the storage's own order, and holds everything that one does.
    sync: function(now) {
      var A = LigarArchivio;
      var run = function() {
        return new Promise(function(resolve) { A.write(resolve); });
      };
      var p = A.pending && !now ? A.pending.then(run) : run();
      A.pending = p;
      p.then(function() {
        if (A.pending === p) A.pending = null;
      });
      return p;
    },

    // Leaving the page: the work in memory saved as a recovery, as a logout
    // saves it, and the storage's write started; nothing here can wait.
    leave: function() {
      var A = LigarArchivio;
      if (!A.writer || !runtimeInitialized || runtimeExited || ABORT) return;
      var before = A.pending;
      try {
        Module['_ligar_web_keep_work']();
      } catch (e) {
        console.error('Ligar: lavoro non salvato lasciando la pagina', e);
      }
      // What else changed (no recovery was needed) goes too.
      if (A.pending === before) A.sync(true);
    },
  },

  ligar_web_sync__deps: ['$LigarArchivio', '$Asyncify'],
  ligar_web_sync: function() {
    return Asyncify.handleSleep(function(wakeUp) { LigarArchivio.sync().then(wakeUp); });
  },

  ligar_web_sync_start__deps: ['$LigarArchivio'],
  ligar_web_sync_start: function() {
    if (!LigarArchivio.writer) return 1;
    LigarArchivio.sync(true);
    return 0;
  },

  ligar_web_writer__deps: ['$LigarArchivio'],
  ligar_web_writer: function() { return LigarArchivio.writer ? 1 : 0; },
});
