// Plays the web build in a real headless Chromium (browser_session.mjs): loads the page (with the
// headless run's seed and a fixed frame step), plays a touch script as DOM touch or mouse events
// on the canvas, each delivered at the start of the frame the script names (so waits are counted
// in frames, never on the clock), and keeps a screenshot of every level. Fails on a page error, a
// blank picture, a level out of order, another renderer than expected, a canvas whose backing
// store does not follow the viewport, sound that does not start on the first touch, settings
// lost across a reload, or a page that never shows the menu.
//   node browser_play.mjs --devserver BIN --page DIR --out DIR [--script FILE]
//        [--size WxH] [--scale N] [--pointer touch|mouse] [--args "..."] [--levels A,B,...]
//        [--scenario FILE] [--expect-renderer software|gpu] [--turn-at FRAME]
//        [--shots-at FRAME,...] [--first-touch] [--reload-check [--reload-script FILE] [--expect KEY=VALUE,...]]
import fs from 'node:fs';
import path from 'node:path';
import { BrowserPage, fail, parseArgs, pass, scratchDir, withinTime } from './browser_session.mjs';
import { parseScript, timeline } from './touch_script.mjs';
import { distinctColours } from './png_colours.mjs';

const options = parseArgs(process.argv.slice(2), { flags: ['reload-check', 'first-touch'], needed: ['devserver', 'page', 'out'] });
let [width, height] = (options.size || '1280x720').split('x').map(Number);
const scale = Number(options.scale || 1);
const pointer = options.pointer || 'touch';
const expectedLevels = (options.levels || '').split(',').filter((l) => l);
fs.mkdirSync(options.out, { recursive: true });

let tab, touchScriptId;
// Resolves once the page has run frame `frame` (counted from the program's first frame).
const untilFrame = (frame) => tab.evaluate(`new Promise((resolve) => {
  const check = () => (window.carwashFrames || 0) >= ${frame} ? resolve(window.carwashFrames) : requestAnimationFrame(check);
  check(); })`);

// A picture of the page; a blank one fails the run. With `later`, a blank picture is taken again
// that many times, 60 frames apart: a level's fade from black starts once its art has loaded,
// which on a busy machine may be some frames after the level starts.
async function screenshot(file, later = 0) {
  const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(file, bytes);
  const colours = distinctColours(bytes);
  if (colours < 50 && later > 0) {
    await untilFrame((await tab.evaluate('window.carwashFrames')) + 60);
    return screenshot(file, later - 1);
  }
  if (colours < 50) fail(file + ' is blank (' + colours + ' colours)');
  return colours;
}

const viewport = () => tab.send('Emulation.setDeviceMetricsOverride',
  { width, height, deviceScaleFactor: scale, mobile: height > width });

async function main() {
  const devserverArgs = options.scenario ? ['--scenario', options.scenario] : [];
  tab = await BrowserPage.start({ devserver: options.devserver, page: options.page, devserverArgs });
  await viewport();
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: pointer === 'touch', maxTouchPoints: 5 });

  // The headless run's seed and clock: the game then meets the script's touches as it does there.
  const extraArgs = ['--seed', '12345', '--frame-step=fixed', options.args || ''].join(' ');
  // With --turn-at the script's touches are meant for the turned viewport.
  const [scriptWidth, scriptHeight] = options.turnAt ? [height, width] : [width, height];
  if (options.script) {
    const events = timeline(parseScript(fs.readFileSync(options.script, 'utf8')), scriptWidth, scriptHeight);
    ({ identifier: touchScriptId } = await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: touchPlayer(events, pointer) }));
  }
  const loadStart = Date.now();
  await tab.navigate('', 'args=' + encodeURIComponent(extraArgs));
  const menuLine = await withinTime(tab.waitForLog(/level Levels\/Menu/), 'the menu', tab.log);
  console.log(`page load to the menu: ${Date.now() - loadStart} ms`);
  checkRenderer();

  // Frames a second in the menu, over 120 frames of the page's own clock.
  const fps = await tab.evaluate(`new Promise((resolve) => {
    const first = window.carwashFrames, t0 = performance.now();
    const check = () => window.carwashFrames >= first + 120
      ? resolve(1000 * (window.carwashFrames - first) / (performance.now() - t0)) : requestAnimationFrame(check);
    check(); })`);
  console.log(`menu: ${fps.toFixed(1)} frames a second`);
  await screenshot(path.join(options.out, 'web_menu.png'), 5);
  await checkBackingStore();

  if (options.firstTouch) await firstTouch();
  if (options.turnAt) await turn(Number(options.turnAt));
  if (options.script) await playScript(menuLine);
  if (options.reloadCheck) await reloadCheck(touchScriptId);
  pass('browser play-through: passed');
}

// The renderer the page chose (its log line) against --expect-renderer.
function checkRenderer() {
  const line = tab.log.find((l) => /renderer: /.test(l)) || '';
  console.log(line.replace(/^\[info\] /, ''));
  if (options.expectRenderer && !line.includes('renderer: ' + options.expectRenderer + ' '))
    fail(`expected the ${options.expectRenderer} renderer, the page chose: ${line || 'none'}`);
}

// The canvas's backing store is its CSS size times the pixel density (a sharp picture, not one
// scaled up), and the frame the program draws is that size too (no stretch).
async function checkBackingStore() {
  const sizes = await tab.evaluate(`(() => { const c = document.getElementById('canvas');
    const image = Module.carwashCanvasPresenter && Module.carwashCanvasPresenter.image;
    return { css: [c.clientWidth, c.clientHeight], store: [c.width, c.height],
             frame: image ? [image.width, image.height] : null }; })()`);
  const want = [Math.round(width * scale), Math.round(height * scale)];
  console.log(`canvas: ${sizes.css.join('x')} CSS pixels, backing store ${sizes.store.join('x')}, frame ${sizes.frame ? sizes.frame.join('x') : 'none (WebGL)'}`);
  if (sizes.css[0] !== width || sizes.css[1] !== height) fail(`the canvas is ${sizes.css.join('x')} CSS pixels, not ${width}x${height}`);
  if (sizes.store.join('x') !== want.join('x')) fail(`the backing store is ${sizes.store.join('x')}, not ${want.join('x')}`);
  if (sizes.frame && sizes.frame.join('x') !== want.join('x')) fail(`the frame is ${sizes.frame.join('x')}, not ${want.join('x')}`);
  if (sizes.frame) {
    // The canvas shows the frame row for row: the frame's rows go up from the bottom, the
    // canvas's down from the top, in the same channel order.
    const wrong = await tab.evaluate(`(() => { const p = Module.carwashCanvasPresenter, f = p.shown;
      const shown = p.context.getImageData(0, 0, f.width, f.height).data, row = f.width * 4;
      let wrong = 0;
      for (let y = 0; y < f.height; ++y) {
        const from = f.pixels + (f.height - 1 - y) * row;
        for (let i = 0; i < row; ++i) if (i % 4 !== 3 && shown[y * row + i] !== HEAPU8[from + i]) ++wrong;
      }
      return wrong; })()`);
    if (wrong) fail(`the canvas differs from the frame in ${wrong} channel values`);
  }
}

// A phone turned mid-stage: the viewport swaps its sides at the page's frame `frame`; some frames
// later the canvas, its backing store and the frame follow, and the picture is not blank.
async function turn(frame) {
  await untilFrame(frame);
  [width, height] = [height, width];
  await viewport();
  await untilFrame(frame + 60);
  await checkBackingStore();
  await screenshot(path.join(options.out, 'web_turned.png'));
}

// Sound starts on the first touch and not before (the browser's autoplay policy asks for a
// gesture: CARWASH_BROWSER_AUTOPLAY=gesture), and a double click asks for fullscreen. The touch
// and the clicks are the browser's own input (DevTools), which counts as a gesture; a page's
// made-up events do not.
async function firstTouch() {
  const sound = () => tab.evaluate(`(() => { const a = Module.SDL2 && Module.SDL2.audioContext;
    return a ? a.state : 'none'; })()`);
  // An analyser beside the speakers: the peak of what the game's audio callback produced.
  await tab.evaluate(`(() => { const sdl = Module.SDL2; const analyser = sdl.audioContext.createAnalyser();
    sdl.audio.scriptProcessorNode.connect(analyser); window.carwashPeak = () => {
      const samples = new Float32Array(analyser.fftSize); analyser.getFloatTimeDomainData(samples);
      return samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0); }; })()`);
  const frame = await tab.evaluate('window.carwashFrames');
  await untilFrame(frame + 30);
  const before = await sound();
  console.log(`sound before the first touch: ${before}`);
  if (before !== 'suspended') fail(`the sound is ${before} before any touch, not suspended`);
  const at = { x: Math.round(width * 0.05), y: Math.round(height * 0.5) };
  await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const touched = await tab.evaluate('window.carwashFrames');
  // Within 120 frames of the touch the sound runs and the callback's samples are heard.
  let state = 'suspended', peak = 0;
  for (let f = touched; f < touched + 120 && !(state === 'running' && peak > 0.001); f += 10) {
    await untilFrame(f + 10);
    state = await sound();
    peak = await tab.evaluate('window.carwashPeak()');
  }
  console.log(`sound after the first touch: ${state}, peak ${peak.toFixed(3)}`);
  if (state !== 'running') fail(`the sound is ${state} after the first touch`);
  if (!(peak > 0.001)) fail('the sound runs but its samples are silent');

  await tab.evaluate(`(() => { window.carwashFullscreenAsked = 0; const c = document.getElementById('canvas');
    const ask = c.requestFullscreen.bind(c); c.requestFullscreen = (...a) => { ++window.carwashFullscreenAsked; return ask(...a); }; })()`);
  const mouse = (type, clickCount) => tab.send('Input.dispatchMouseEvent',
    { type, x: at.x, y: at.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount });
  for (const clicks of [1, 2]) {
    await mouse('mousePressed', clicks);
    await mouse('mouseReleased', clicks);
  }
  const asked = await tab.evaluate('window.carwashFullscreenAsked');
  const now = await tab.evaluate('window.carwashFrames');
  await untilFrame(now + 30);
  const entered = await tab.evaluate(`document.fullscreenElement === document.getElementById('canvas')`);
  console.log(`double click: fullscreen asked ${asked} time(s), entered: ${entered}`);
  if (asked !== 1 || !entered) fail('a double click did not take the canvas to fullscreen');
  await tab.evaluate('document.exitFullscreen()');
  // A double tap, made up in the page (two taps at once: no clock in it), asks for fullscreen too;
  // two taps far apart do not.
  const tapped = await tab.evaluate(`(() => { const c = document.getElementById('canvas');
    const tap = (x) => { const t = new Touch({ identifier: 7, target: c, clientX: x, clientY: 100 });
      c.dispatchEvent(new TouchEvent('touchstart', { bubbles: true, touches: [t], changedTouches: [t] }));
      c.dispatchEvent(new TouchEvent('touchend', { bubbles: true, touches: [], changedTouches: [t] })); };
    const before = window.carwashFullscreenAsked;
    tap(100); tap(300);
    const apart = window.carwashFullscreenAsked - before;
    tap(300); tap(305);
    return { apart, together: window.carwashFullscreenAsked - before - apart }; })()`);
  console.log(`double tap: fullscreen asked ${tapped.together} time(s), taps apart: ${tapped.apart}`);
  if (tapped.together !== 1 || tapped.apart !== 0) fail('a double tap did not ask for fullscreen (or two taps apart did)');
}

// Delivers the script's touches inside the page, each at the start of its frame (the program
// calls window.carwashBeforeFrame there), as DOM touch events on the canvas, or as the left mouse
// button (finger 0 only): the game reads a touch in the frame the script names, as in a headless
// run, whatever the browser's timing.
const touchPlayer = (events, kind) => `(() => {
  const queue = ${JSON.stringify(events)};
  const mouse = ${JSON.stringify(kind === 'mouse')};
  const rates = [];
  let startedAt = null;
  window.carwashDragRates = rates;
  const asTouches = (canvas, e) => {
    const touch = (t) => new Touch({ identifier: t.id, target: canvas, clientX: t.x, clientY: t.y,
      pageX: t.x, pageY: t.y, screenX: t.x, screenY: t.y, radiusX: 1, radiusY: 1, force: 1 });
    const touches = e.touches.map(touch);
    canvas.dispatchEvent(new TouchEvent(e.type, { bubbles: true, cancelable: true, touches,
      targetTouches: touches, changedTouches: e.changed.map(touch) }));
  };
  const asMouse = (canvas, e) => {
    const t = e.changed[0];
    const at = { bubbles: true, cancelable: true, clientX: t.x, clientY: t.y, screenX: t.x, screenY: t.y, button: 0 };
    // The button goes down where the pointer is: it moves there first.
    if (e.type !== 'touchend') canvas.dispatchEvent(new MouseEvent('mousemove', { ...at, buttons: e.type === 'touchmove' ? 1 : 0 }));
    if (e.type === 'touchstart') canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, buttons: 1 }));
    if (e.type === 'touchend') canvas.dispatchEvent(new MouseEvent('mouseup', { ...at, buttons: 0 }));
  };
  window.carwashBeforeFrame = (count) => {
    const frame = count - 1; // the program's frame number, counted from 0
    const canvas = document.getElementById('canvas');
    while (queue.length && queue[0].frame <= frame) {
      const e = queue.shift();
      mouse ? asMouse(canvas, e) : asTouches(canvas, e);
      if (e.type === 'touchstart') startedAt = { frame, at: performance.now() };
      if (e.type === 'touchend' && startedAt && frame - startedAt.frame > 20)
        rates.push(1000 * (frame - startedAt.frame) / (performance.now() - startedAt.at));
    }
  };
})();`;

async function playScript() {
  const events = timeline(parseScript(fs.readFileSync(options.script, 'utf8')), width, height);
  const lastFrame = events.length ? events[events.length - 1].frame : 0;
  const shots = [];
  const taking = [];
  // A picture of every level, 90 frames after it starts (past its fade from black), while the
  // script plays. The next search starts past this line's own place in the log: the same text
  // may come again (a reload's menu starts at the same frame).
  let watching = true;
  const watchLevels = (from) => tab.waitForLog(/LevelPrefabController: level \S+ at frame \d+/, from).then((line) => {
    if (!watching) return;
    const at = tab.log.findIndex((l, i) => i >= from && l === line);
    const [, level, start] = /level Levels\/(\S+) at frame (\d+)/.exec(line) || [null, 'unknown', '0'];
    const name = `web_${String(shots.length + 1).padStart(2, '0')}_${level.toLowerCase()}.png`;
    shots.push(name);
    const file = path.join(options.out, name);
    taking.push(untilFrame(Number(start) + 91).then(() => screenshot(file, 5))
      .then((colours) => console.log(`${file}: ${colours} colours`)));
    watchLevels(at + 1);
  });
  watchLevels(0);
  // --shots-at F,F,...: extra pictures at those frames (for looking into a run).
  for (const at of (options.shotsAt || '').split(',').filter((f) => f).map(Number)) {
    await untilFrame(at + 1);
    await screenshot(path.join(options.out, `web_frame_${at}.png`));
  }
  await untilFrame(lastFrame + 240);
  watching = false;
  await Promise.all(taking);
  await screenshot(path.join(options.out, 'web_end.png'));
  const rates = await tab.evaluate('window.carwashDragRates || []');
  if (rates.length) console.log(`during drags: ${rates.map((r) => r.toFixed(1)).join(' ')} frames a second`);
  const levels = tab.log.filter((l) => /LevelPrefabController: level /.test(l)).map((l) => /level (\S+)/.exec(l)[1]);
  console.log('levels: ' + levels.join(' -> '));
  console.log('pictures: ' + shots.join(' '));
  if (expectedLevels.length && levels.join(',') !== expectedLevels.join(','))
    fail('levels out of order: ' + levels.join(',') + ', expected ' + expectedLevels.join(','));
  if (shots.length !== levels.length) fail(shots.length + ' pictures of ' + levels.length + ' levels');
}

// The settings store as the page keeps it: the rows of the SQLite file in /carwash-data, read
// with the sqlite3 program ("key=value" lines).
async function storedSettings() {
  const files = await tab.evaluate(`FS.readdir('/carwash-data').filter((n) => /\\.sqlite$/.test(n))`);
  if (files.length !== 1) fail('the data folder holds ' + files.length + ' settings files');
  const bytes = await tab.evaluate(`(() => { const b = FS.readFile('/carwash-data/${files[0]}'); let s = '';
    for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]); return btoa(s); })()`);
  const file = path.join(scratchDir(), 'settings-copy.sqlite');
  fs.writeFileSync(file, Buffer.from(bytes, 'base64'));
  const { execFileSync } = await import('node:child_process');
  const rows = execFileSync('sqlite3', ['-separator', '=', file, 'SELECT key, value FROM prefs ORDER BY key'], { encoding: 'utf8' });
  fs.rmSync(file, { force: true });
  return rows.trim().split('\n').filter((r) => r);
}

// The settings survive a reload: after the script (which changes them), the page stores its data
// folder, is loaded again, and must come up with the same settings, shown by the reload script.
async function reloadCheck(scriptId) {
  await tab.evaluate('new Promise((resolve) => Module.carwashPersistData(resolve))');
  const before = await storedSettings();
  if (scriptId) await tab.send('Page.removeScriptToEvaluateOnNewDocument', { identifier: scriptId });
  const again = options.reloadScript ? timeline(parseScript(fs.readFileSync(options.reloadScript, 'utf8')), width, height) : [];
  await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: touchPlayer(again, pointer) });
  const from = tab.log.length;
  await tab.send('Page.reload');
  await withinTime(tab.waitForLog(/level Levels\/Menu/, from), 'the menu after a reload', tab.log);
  const lastFrame = again.length ? again[again.length - 1].frame : 0;
  await untilFrame(lastFrame + 240);
  await screenshot(path.join(options.out, 'web_after_reload.png'));
  const after = await storedSettings();
  console.log('settings stored before the reload: ' + before.join(' '));
  console.log('settings stored after the reload:  ' + after.join(' '));
  // --expect KEY=VALUE,...: rows the script stored, which the reloaded page must still hold.
  for (const row of (options.expect || '').split(',').filter((r) => r)) {
    if (!before.includes(row)) fail(`the script did not store ${row} (stored: ${before.join(' ')})`);
    if (!after.includes(row)) fail(`${row} did not survive the reload (stored after it: ${after.join(' ')})`);
  }
}

main().catch((error) => fail(error.stack || String(error)));
