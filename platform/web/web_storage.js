// The data folder (/data: settings.txt and the dish photo) kept in the browser's IndexedDB, so
// that the settings survive a reload. Before main runs, what the browser kept is read into
// /data; after each file the game has written whole (its write is a temporary renamed over the
// old file), Module.velmiraPersist() copies the folder back. One copy runs at a time, in one
// IndexedDB transaction, so the kept folder is always the one of some moment between writes.
// Where the browser keeps nothing (no IndexedDB), the game plays with settings for this visit.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velmira-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('velmira: the browser keeps no data for this page (' + err + ')');
    removeRunDependency('velmira-data');
  });
});

(function () {
  var running = false, again = false;
  Module['velmiraStored'] = 0;  // copies finished (the browser tests wait on it)
  Module['velmiraPersist'] = function persist() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('velmira: the settings could not be kept (' + err + ')');
      else Module['velmiraStored']++;
      if (again) {
        again = false;
        persist();
      }
    });
  };
})();
