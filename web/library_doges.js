// The page's side of engine/platform/web/web_page.cpp: functions the game calls. They reach
// the page through Module.dogesPage (web/pre.js), which owns the saves' syncing.
mergeInto(LibraryManager.library, {
  // Also brings in what SDL's own page code calls: its audio resumes on the first tap and
  // mixes through dynCall.
  doges_web_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  doges_web_ready: function () {
    Module.dogesPage.ready();
  },
  doges_web_sync: function () {
    Module.dogesPage.sync();
  },
  doges_web_open_url: function (url) {
    var address = UTF8ToString(url);
    // A new tab that cannot reach back into the game's page.
    var w = window.open(address, '_blank', 'noopener,noreferrer');
    if (w) w.opener = null;
  },
  doges_web_vibrate: function (ms) {
    if (navigator.vibrate) {
      try { navigator.vibrate(ms); } catch (e) { /* no motor */ }
    }
  },
  doges_web_share: function (name, bytes, size) {
    var fileName = UTF8ToString(name);
    var data = HEAPU8.slice(bytes, bytes + size);
    Module.dogesPage.share(fileName, data);
  },
  doges_web_notify_schedule: function (id, title, text, delaySeconds) {
    Module.dogesPage.notifySchedule(id, UTF8ToString(title), UTF8ToString(text), delaySeconds);
  },
  doges_web_notify_cancel_all: function () {
    Module.dogesPage.notifyCancelAll();
  },
});
