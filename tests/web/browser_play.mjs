// Plays the web build in a real headless Chromium: starts carwash-devserver serving the page,
// starts Chromium on a DevTools pipe, loads the page (with the headless run's seed and a fixed
// frame step), plays a touch script as DOM touch events on the canvas, each delivered at the
// start of the frame the script names (so waits are counted in frames, never on the clock),
// and keeps a screenshot of every level. Fails on a page error, a blank picture, a level out of
// order, settings lost across a reload, or a page that never shows the menu.
//   node browser_play.mjs --devserver BIN --page DIR --out DIR [--script FILE]
//        [--size WxH] [--args "..."] [--levels A,B,...] [--scenario FILE]
//        [--shots-at FRAME,...] [--reload-check [--reload-script FILE] [--expect KEY=VALUE,...]]
//   CARWASH_BROWSER_LOG=1 echoes the page's log; CARWASH_CHROMIUM names the browser.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseScript, timeline } from './touch_script.mjs';
import { distinctColours } from './png_colours.mjs';

const options = parseArgs(process.argv.slice(2));
const [width, height] = (options.size || '1280x720').split('x').map(Number);
const expectedLevels = (options.levels || '').split(',').filter((l) => l);
fs.mkdirSync(options.out, { recursive: true });

function parseArgs(argv) {
  const out = {};
  for (let i = 0; i < argv.length; ++i) {
    if (!argv[i].startsWith('--')) throw new Error('unexpected argument ' + argv[i]);
    const name = argv[i].slice(2);
    const flag = name === 'reload-check';
    out[name.replace(/-(.)/g, (_, c) => c.toUpperCase())] = flag ? true : argv[++i];
  }
  for (const needed of ['devserver', 'page', 'out'])
    if (!out[needed]) throw new Error('--' + needed + ' is needed');
  return out;
}

function fail(message) {
  console.error('FAIL: ' + message);
  cleanUp();
  process.exit(1);
}

// Only a run that reaches its end passes: one that stops for any other reason (an emptied event
// loop, a browser killed from outside) exits with 1.
process.exitCode = 1;
let finishing = false;
const children = [];
let userDataDir = null;
function cleanUp() {
  finishing = true;
  for (const child of children) if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  // Chromium's helpers may still write there for a moment after it is killed.
  if (userDataDir) {
    for (let attempt = 0; attempt < 50; ++attempt) {
      try { fs.rmSync(userDataDir, { recursive: true, force: true }); break; } catch { /* try again */ }
    }
  }
}
process.on('exit', cleanUp);

// --- the devserver, on a port of its own choosing
function startDevserver() {
  const args = ['--web', options.page, '--port', '0', '--quiet', '--exit-on-stdin-eof', '--max-seconds', '1800'];
  if (options.scenario) args.push('--scenario', options.scenario);
  const server = spawn(options.devserver, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  children.push(server);
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error('the devserver ended (' + code + ') before listening')));
  });
}

// --- Chromium over the DevTools pipe (fd 3 in, fd 4 out; messages end with NUL)
function chromiumPath() {
  if (process.env.CARWASH_CHROMIUM) return process.env.CARWASH_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CARWASH_CHROMIUM)');
}

function startChromium() {
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'carwash-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--remote-debugging-pipe', '--user-data-dir=' + userDataDir,
    '--autoplay-policy=no-user-gesture-required', '--mute-audio', '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows', 'about:blank'];
  // Chromium refuses to start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const browser = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  children.push(browser);
  browser.stderr.on('data', () => {});
  return browser;
}

class DevTools {
  constructor(browser) {
    this.out = browser.stdio[3];
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let pending = '';
    browser.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
    browser.on('exit', (code, signal) => { if (!finishing) fail(`chromium ended (${signal || code})`); });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.out.write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
}

// --- the page
const log = [];
const logWaiters = [];
const echo = process.env.CARWASH_BROWSER_LOG === '1';
function onLogLine(text) {
  log.push(text);
  if (echo) console.log('page: ' + text);
  // The program died: no further frame will come, so the run fails now, not at the test's timeout.
  if (/Aborted\(|RuntimeError|unreachable executed/.test(text)) fail('page error: ' + text);
  for (const waiter of logWaiters.slice()) {
    if (waiter.pattern.test(text)) {
      logWaiters.splice(logWaiters.indexOf(waiter), 1);
      waiter.resolve(text);
    }
  }
}
// Resolves on the first log line (from `from` on) that matches.
function waitForLog(pattern, from = 0) {
  const seen = log.slice(from).find((line) => pattern.test(line));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve) => logWaiters.push({ pattern, resolve }));
}
let dev, session, touchScriptId;
async function evaluate(expression) {
  const result = await dev.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, session);
  if (result.exceptionDetails) throw new Error('page: ' + JSON.stringify(result.exceptionDetails));
  return result.result.value;
}
// Resolves once the page has run frame `frame` (counted from the program's first frame).
const untilFrame = (frame) => evaluate(`new Promise((resolve) => {
  const check = () => (window.carwashFrames || 0) >= ${frame} ? resolve(window.carwashFrames) : requestAnimationFrame(check);
  check(); })`);

async function screenshot(file) {
  const shot = await dev.send('Page.captureScreenshot', { format: 'png' }, session);
  const bytes = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(file, bytes);
  const colours = distinctColours(bytes);
  if (colours < 50) fail(file + ' is blank (' + colours + ' colours)');
  return colours;
}

async function openPage(port, extraArgs) {
  const url = `http://127.0.0.1:${port}/?args=${encodeURIComponent(extraArgs)}`;
  const started = Date.now();
  await dev.send('Page.navigate', { url }, session);
  return started;
}

async function main() {
  const port = await startDevserver();
  const browser = startChromium();
  dev = new DevTools(browser);
  const { targetId } = await dev.send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: session } = await dev.send('Target.attachToTarget', { targetId, flatten: true }));
  dev.listeners.push((message) => {
    if (message.sessionId !== session) return;
    if (message.method === 'Runtime.consoleAPICalled')
      onLogLine(message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      fail('page error: ' + ((details.exception && details.exception.description) || details.text));
    }
  });
  await dev.send('Page.enable', {}, session);
  await dev.send('Runtime.enable', {}, session);
  const portrait = height > width;
  await dev.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: portrait }, session);
  await dev.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, session);

  // The headless run's seed and clock: the game then meets the script's touches as it does there.
  const extraArgs = ['--seed', '12345', '--frame-step=fixed', options.args || ''].join(' ');
  if (options.script) {
    const events = timeline(parseScript(fs.readFileSync(options.script, 'utf8')), width, height);
    ({ identifier: touchScriptId } = await dev.send('Page.addScriptToEvaluateOnNewDocument', { source: touchPlayer(events) }, session));
  }
  const loadStart = await openPage(port, extraArgs);
  const menuLine = await withinFramesOrTime(waitForLog(/level Levels\/Menu/), 'the menu');
  const menuMs = Date.now() - loadStart;
  console.log(`page load to the menu: ${menuMs} ms`);

  // Frames a second in the menu, over 120 frames of the page's own clock.
  const fps = await evaluate(`new Promise((resolve) => {
    const first = window.carwashFrames, t0 = performance.now();
    const check = () => window.carwashFrames >= first + 120
      ? resolve(1000 * (window.carwashFrames - first) / (performance.now() - t0)) : requestAnimationFrame(check);
    check(); })`);
  console.log(`menu: ${fps.toFixed(1)} frames a second`);
  await screenshot(path.join(options.out, 'web_menu.png'));

  if (options.script) await playScript(menuLine);
  if (options.reloadCheck) await reloadCheck(touchScriptId);
  console.log('browser play-through: passed');
  cleanUp();
  process.exitCode = 0;
  process.exit(0);
}

// Before the program runs there are no frames to count: the page's load gets a wall-clock guard.
async function withinFramesOrTime(promise, what) {
  const timer = setTimeout(() => fail(what + ' did not show (log so far:\n' + log.slice(-40).join('\n') + ')'), 300000);
  const value = await promise;
  clearTimeout(timer);
  return value;
}

// Delivers the script's touches inside the page, each at the start of its frame (the program
// calls window.carwashBeforeFrame there), as DOM touch events on the canvas: the game reads a
// touch in the frame the script names, as in a headless run, whatever the browser's timing.
const touchPlayer = (events) => `(() => {
  const queue = ${JSON.stringify(events)};
  const rates = [];
  let startedAt = null;
  window.carwashDragRates = rates;
  window.carwashBeforeFrame = (count) => {
    const frame = count - 1; // the program's frame number, counted from 0
    const canvas = document.getElementById('canvas');
    while (queue.length && queue[0].frame <= frame) {
      const e = queue.shift();
      const touch = (t) => new Touch({ identifier: t.id, target: canvas, clientX: t.x, clientY: t.y,
        pageX: t.x, pageY: t.y, screenX: t.x, screenY: t.y, radiusX: 1, radiusY: 1, force: 1 });
      const touches = e.touches.map(touch);
      canvas.dispatchEvent(new TouchEvent(e.type, { bubbles: true, cancelable: true, touches,
        targetTouches: touches, changedTouches: e.changed.map(touch) }));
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
  // A picture of every level, 90 frames after it starts (past its fade from black).
  const watchLevels = (from) => waitForLog(/LevelPrefabController: level \S+ at frame \d+/, from).then((line) => {
    const [, level, start] = /level Levels\/(\S+) at frame (\d+)/.exec(line) || [null, 'unknown', '0'];
    const name = `web_${String(shots.length + 1).padStart(2, '0')}_${level.toLowerCase()}.png`;
    shots.push(name);
    const file = path.join(options.out, name);
    taking.push(untilFrame(Number(start) + 91).then(() => screenshot(file))
      .then((colours) => console.log(`${file}: ${colours} colours`)));
    watchLevels(log.indexOf(line) + 1);
  });
  watchLevels(0);
  // --shots-at F,F,...: extra pictures at those frames (for looking into a run).
  for (const at of (options.shotsAt || '').split(',').filter((f) => f).map(Number)) {
    await untilFrame(at + 1);
    await screenshot(path.join(options.out, `web_frame_${at}.png`));
  }
  await untilFrame(lastFrame + 240);
  await Promise.all(taking);
  await screenshot(path.join(options.out, 'web_end.png'));
  const rates = await evaluate('window.carwashDragRates || []');
  if (rates.length) console.log(`during drags: ${rates.map((r) => r.toFixed(1)).join(' ')} frames a second`);
  const levels = log.filter((l) => /LevelPrefabController: level /.test(l)).map((l) => /level (\S+)/.exec(l)[1]);
  console.log('levels: ' + levels.join(' -> '));
  console.log('pictures: ' + shots.join(' '));
  if (expectedLevels.length && levels.join(',') !== expectedLevels.join(','))
    fail('levels out of order: ' + levels.join(',') + ', expected ' + expectedLevels.join(','));
  if (shots.length !== levels.length) fail(shots.length + ' pictures of ' + levels.length + ' levels');
}

// The settings store as the page keeps it: the rows of the SQLite file in /carwash-data, read
// with the sqlite3 program ("key=value" lines).
async function storedSettings() {
  const files = await evaluate(`FS.readdir('/carwash-data').filter((n) => /\\.sqlite$/.test(n))`);
  if (files.length !== 1) fail('the data folder holds ' + files.length + ' settings files');
  const bytes = await evaluate(`(() => { const b = FS.readFile('/carwash-data/${files[0]}'); let s = '';
    for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]); return btoa(s); })()`);
  const file = path.join(userDataDir, 'settings-copy.sqlite');
  fs.writeFileSync(file, Buffer.from(bytes, 'base64'));
  const { execFileSync } = await import('node:child_process');
  const rows = execFileSync('sqlite3', ['-separator', '=', file, 'SELECT key, value FROM prefs ORDER BY key'], { encoding: 'utf8' });
  fs.rmSync(file, { force: true });
  return rows.trim().split('\n').filter((r) => r);
}

// The settings survive a reload: after the script (which changes them), the page stores its data
// folder, is loaded again, and must come up with the same settings, shown by the reload script.
async function reloadCheck(scriptId) {
  await evaluate('new Promise((resolve) => Module.carwashPersistData(resolve))');
  const before = await storedSettings();
  if (scriptId) await dev.send('Page.removeScriptToEvaluateOnNewDocument', { identifier: scriptId }, session);
  const again = options.reloadScript ? timeline(parseScript(fs.readFileSync(options.reloadScript, 'utf8')), width, height) : [];
  await dev.send('Page.addScriptToEvaluateOnNewDocument', { source: touchPlayer(again) }, session);
  const from = log.length;
  await dev.send('Page.reload', {}, session);
  await withinFramesOrTime(waitForLog(/level Levels\/Menu/, from), 'the menu after a reload');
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
