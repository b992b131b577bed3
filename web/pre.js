// Runs inside the game's script before it starts. The saves: the game's data folder /data is
// kept in the browser's IndexedDB (IDBFS), loaded before main() and written back after every
// change to a file there and when the page is hidden. A browser that cannot keep it (private
// mode, storage refused, quota full) gets a clear message in the page, never a silent reset.
// Also the page's visibility and back action, and the share and notification services.
(function () {
  var DATA = '/data';
  var page = {};
  var syncing = false;
  var again = false;
  var timer = 0;
  var storageOk = true;

  function notice(kind, text) {
    if (Module.dogesNotice) Module.dogesNotice(kind, text);
  }

  function storageFailed(err) {
    var name = (err && (err.name || (err.target && err.target.error && err.target.error.name))) || '';
    var full = /Quota/i.test(String(name)) || /quota/i.test(String(err && err.message));
    storageOk = false;
    notice('storage', full
      ? 'The browser\'s storage for this site is full: the game cannot be saved. Free some space ' +
        '(site settings) and reload; until then progress made now is lost when the page closes.'
      : 'This browser does not let the game keep its save (private window or storage blocked): ' +
        'you can play, but the progress is lost when the page closes.');
  }

  // Writes /data back to IndexedDB; one write at a time, a request during one runs after it.
  page.sync = function () {
    if (!storageOk) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    try {
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) storageFailed(err);
        else if (Module.dogesSynced) Module.dogesSynced();
        if (again) {
          again = false;
          page.sync();
        }
      });
    } catch (e) {
      syncing = false;
      storageFailed(e);
    }
  };

  function soon() {
    if (timer) return;
    timer = setTimeout(function () {
      timer = 0;
      page.sync();
    }, 250);
  }

  function inData(path) {
    return typeof path === 'string' && path.indexOf(DATA + '/') === 0 &&
      path !== DATA + '/doges.log';
  }

  // Every change under /data is written back shortly after: a save closes the file it wrote,
  // the preference database ends each transaction by deleting its journal, renames replace.
  function watchWrites() {
    var close = FS.close, unlink = FS.unlink, rename = FS.rename;
    FS.close = function (stream) {
      var path = stream && stream.path;
      var wrote = stream && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      var result = close.apply(this, arguments);
      if (wrote && inData(path)) soon();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      if (inData(path)) soon();
      return result;
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inData(to)) soon();
      return result;
    };
  }

  page.ready = function () {
    // The browser's back action is the phone's back key: one history entry of our own is kept
    // on top, and going back from it is handed to the game.
    try {
      history.pushState({ doges: true }, '');
      window.addEventListener('popstate', function () {
        history.pushState({ doges: true }, '');
        if (Module._doges_web_back) Module._doges_web_back();
      });
    } catch (e) { /* no history in this frame */ }
    document.addEventListener('visibilitychange', function () {
      if (Module._doges_web_visibility) Module._doges_web_visibility(document.hidden ? 1 : 0);
    });
    window.addEventListener('pagehide', function () {
      if (!document.hidden && Module._doges_web_visibility) Module._doges_web_visibility(1);
      page.sync();
    });
    if (Module.dogesStarted) Module.dogesStarted();
  };

  page.share = function (name, bytes) {
    var type = /\.png$/i.test(name) ? 'image/png' : 'application/octet-stream';
    var blob = new Blob([bytes], { type: type });
    var file = null;
    try { file = new File([blob], name, { type: type }); } catch (e) { file = null; }
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file] }).catch(function () { /* the player closed the sheet */ });
      return;
    }
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function () {
      URL.revokeObjectURL(a.href);
      a.remove();
    }, 1000);
  };

  // Reminders: shown by the page's worker when due while the browser runs, and only once the
  // player allowed notifications (the page offers it on a return visit; never asked by itself).
  var reminders = {};
  page.notifySchedule = function (id, title, text, delaySeconds) {
    if (reminders[id]) clearTimeout(reminders[id]);
    delete reminders[id];
    if (!('Notification' in window) || Notification.permission !== 'granted') return;
    if (!(delaySeconds > 0) || delaySeconds > 24 * 24 * 3600) return;
    reminders[id] = setTimeout(function () {
      delete reminders[id];
      var show = function (reg) {
        if (reg && reg.showNotification) reg.showNotification(title, { body: text, tag: 'doges-' + id });
        else new Notification(title, { body: text, tag: 'doges-' + id });
      };
      if (navigator.serviceWorker) navigator.serviceWorker.getRegistration().then(show, function () { show(null); });
      else show(null);
    }, delaySeconds * 1000);
  };
  page.notifyCancelAll = function () {
    for (var id in reminders) clearTimeout(reminders[id]);
    reminders = {};
  };

  Module.dogesPage = page;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      storageFailed(e);
      return;
    }
    addRunDependency('doges-saves');
    FS.syncfs(true, function (err) {
      if (err) storageFailed(err);
      // A save from an earlier visit (the page offers reminders only then).
      Module.dogesReturning = FS.analyzePath(DATA + '/prefs.sqlite3').exists;
      watchWrites();
      removeRunDependency('doges-saves');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  });
})();
