// The page around the program: the loading bar, the command line (the services on this page's
// origin, more options from "?args=" for testers), the canvas following the window's size and
// pixel density, sound from the first gesture, and fullscreen on a double click or a double tap.
(function () {
  var canvas = document.getElementById('canvas');
  var bar = document.querySelector('#bar div');
  var args = ['--services=' + location.origin];
  var extra = new URLSearchParams(location.search).get('args');
  if (extra) args = args.concat(extra.split(' ').filter(function (a) { return a.length > 0; }));
  window.carwashFrames = 0;
  window.carwashLog = [];
  function keep(text) {
    window.carwashLog.push(text);
    if (window.carwashLog.length > 5000) window.carwashLog.shift();
  }
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { keep(text); console.log(text); },
    printErr: function (text) { keep(text); console.log(text); },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onRuntimeInitialized: function () {
      document.getElementById('loading').style.display = 'none';
      window.carwashStarted = performance.now();
    },
  };
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(window.innerWidth * ratio);
    canvas.height = Math.round(window.innerHeight * ratio);
  }
  window.addEventListener('resize', fit);
  fit();
  // Browsers start a page's sound only from a gesture: a touch's end, a click, a key (a touch's
  // start is none). The program's audio waits suspended until one comes; every such event is
  // watched until the sound runs, before the game sees it.
  function resumeSound() {
    var audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });
  function goFullscreen() {
    if (!document.fullscreenElement && canvas.requestFullscreen) canvas.requestFullscreen().catch(function () {});
  }
  canvas.addEventListener('dblclick', goFullscreen);
  // A phone makes no double click of a double tap (the program takes the touches): two taps of
  // one finger, close in time and place, are one here. A touch's end may ask for fullscreen.
  var lastTap = null;
  canvas.addEventListener('touchend', function (event) {
    if (event.touches.length || event.changedTouches.length !== 1) { lastTap = null; return; }
    var touch = event.changedTouches[0], now = performance.now();
    if (lastTap && now - lastTap.at < 400 && Math.abs(touch.clientX - lastTap.x) < 40 &&
        Math.abs(touch.clientY - lastTap.y) < 40) {
      lastTap = null;
      goFullscreen();
    } else {
      lastTap = { at: now, x: touch.clientX, y: touch.clientY };
    }
  }, true);
})();
