// Set up before the program starts (emcc --pre-js): the data folder kept in IndexedDB, the
// command line from the page's address, and the progress of the package download.
if (typeof document !== 'undefined') {
  var carwashDataDir = '/carwash-data';
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(carwashDataDir);
    FS.mount(IDBFS, {}, carwashDataDir);
    ENV['CARWASH_DATA_DIR'] = carwashDataDir;
    // The settings stored by an earlier visit are read in before main() runs.
    addRunDependency('carwash-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('carwash: the stored settings could not be read: ' + error);
      removeRunDependency('carwash-data');
    });
  });
  // One copy into IndexedDB at a time; a request during one is done right after it. `done`
  // (optional) is called once a copy that started after this request has ended.
  var carwashPersisting = false, carwashPersistAgain = false, carwashPersistDone = [], carwashPersistNext = [];
  Module['carwashPersistData'] = function (done) {
    if (done) carwashPersistNext.push(done);
    if (carwashPersisting) { carwashPersistAgain = true; return; }
    carwashPersisting = true;
    carwashPersistDone = carwashPersistNext;
    carwashPersistNext = [];
    FS.syncfs(false, function (error) {
      carwashPersisting = false;
      if (error) console.warn('carwash: the settings could not be stored: ' + error);
      carwashPersistDone.forEach(function (callback) { callback(); });
      if (carwashPersistAgain || carwashPersistNext.length) { carwashPersistAgain = false; Module['carwashPersistData'](); }
    });
  };
  // A page cannot quit: when the game ends (its exit button, the quit dialog), the settings are
  // stored and the page starts again at the menu.
  Module['carwashEnded'] = function () {
    Module['carwashPersistData'](function () { location.reload(); });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') Module['carwashPersistData']();
  });
}
