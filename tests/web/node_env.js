// Test programs under node see the real environment (CARWASH_ASSETS and the like) through getenv.
if (typeof process !== 'undefined' && process.env) {
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    for (var name in process.env) ENV[name] = process.env[name];
  });
}
