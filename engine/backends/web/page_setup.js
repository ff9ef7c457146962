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
  // One copy into IndexedDB at a time; a request during one is done right after it.
  var carwashPersisting = false, carwashPersistAgain = false;
  Module['carwashPersistData'] = function () {
    if (carwashPersisting) { carwashPersistAgain = true; return; }
    carwashPersisting = true;
    FS.syncfs(false, function (error) {
      carwashPersisting = false;
      if (error) console.warn('carwash: the settings could not be stored: ' + error);
      if (carwashPersistAgain) { carwashPersistAgain = false; Module['carwashPersistData'](); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') Module['carwashPersistData']();
  });
}
