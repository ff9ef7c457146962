// A page in a real headless Chromium, for the web build's browser tests: starts
// carwash-devserver serving a folder of the web build (on a port of its own choosing), starts
// Chromium on a DevTools pipe, opens one tab and keeps the page's log. A page error, a browser
// that ends by itself, or a program that aborts fails the run at once; only a run that calls
// pass() exits 0.
//   CARWASH_BROWSER_LOG=1 echoes the page's log; CARWASH_CHROMIUM names the browser;
//   CARWASH_BROWSER_CPUS=0,1 runs the browser on those CPUs only (taskset), as a small machine.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// --name value options into { name: value }; the names in `flags` take no value.
export function parseArgs(argv, { flags = [], needed = [], lists = [] } = {}) {
  const out = {};
  for (const name of lists) out[camel(name)] = [];
  for (let i = 0; i < argv.length; ++i) {
    if (!argv[i].startsWith('--')) throw new Error('unexpected argument ' + argv[i]);
    const name = argv[i].slice(2);
    const value = flags.includes(name) ? true : argv[++i];
    if (lists.includes(name)) out[camel(name)].push(value);
    else out[camel(name)] = value;
  }
  for (const name of needed) if (!out[camel(name)]) throw new Error('--' + name + ' is needed');
  return out;
}
function camel(name) { return name.replace(/-(.)/g, (_, c) => c.toUpperCase()); }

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

export function fail(message) {
  console.error('FAIL: ' + message);
  cleanUp();
  process.exit(1);
}

export function pass(message) {
  console.log(message);
  cleanUp();
  process.exitCode = 0;
  process.exit(0);
}

/// The browser's folder for this run's files (removed at the end).
export function scratchDir() { return userDataDir; }

// --- the devserver
function startDevserver(devserver, page, extraArgs) {
  const args = ['--web', page, '--port', '0', '--quiet', '--exit-on-stdin-eof', '--max-seconds', '1800', ...extraArgs];
  const server = spawn(devserver, args, { stdio: ['pipe', 'pipe', 'inherit'] });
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
  // The autoplay policy lets a page play sound without a touch; a test of the first touch asks
  // for the policy a player's browser has.
  if (process.env.CARWASH_BROWSER_AUTOPLAY === 'gesture')
    args.splice(args.indexOf('--autoplay-policy=no-user-gesture-required'), 1, '--autoplay-policy=document-user-activation-required');
  const cpus = process.env.CARWASH_BROWSER_CPUS;
  const browser = cpus
    ? spawn('taskset', ['-c', cpus, chromiumPath(), ...args], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] })
    : spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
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

// One tab of the browser, with the page's log.
export class BrowserPage {
  // Starts the devserver (serving `page`, with `devserverArgs`) and the browser, and opens a tab.
  static async start({ devserver, page, devserverArgs = [] }) {
    const port = await startDevserver(devserver, page, devserverArgs);
    const tab = new BrowserPage(port, new DevTools(startChromium()));
    const { targetId } = await tab.dev.send('Target.createTarget', { url: 'about:blank' });
    ({ sessionId: tab.session } = await tab.dev.send('Target.attachToTarget', { targetId, flatten: true }));
    tab.dev.listeners.push((message) => tab.onMessage(message));
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    return tab;
  }

  constructor(port, dev) {
    this.port = port;
    this.dev = dev;
    this.log = [];
    this.logWaiters = [];
    this.eventListeners = [];
    this.echo = process.env.CARWASH_BROWSER_LOG === '1';
  }

  send(method, params = {}) { return this.dev.send(method, params, this.session); }

  onMessage(message) {
    if (message.sessionId !== this.session) return;
    if (message.method === 'Runtime.consoleAPICalled')
      this.onLogLine(message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      fail('page error: ' + ((details.exception && details.exception.description) || details.text));
    }
    for (const listener of this.eventListeners) listener(message);
  }

  onLogLine(text) {
    this.log.push(text);
    if (this.echo) console.log('page: ' + text);
    // The program died: no further frame will come, so the run fails now, not at the test's timeout.
    if (/Aborted\(|RuntimeError|unreachable executed/.test(text)) fail('page error: ' + text);
    for (const waiter of this.logWaiters.slice()) {
      if (waiter.pattern.test(text)) {
        this.logWaiters.splice(this.logWaiters.indexOf(waiter), 1);
        waiter.resolve(text);
      }
    }
  }

  // Resolves on the first log line (from `from` on) that matches.
  waitForLog(pattern, from = 0) {
    const seen = this.log.slice(from).find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => this.logWaiters.push({ pattern, resolve }));
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error('page: ' + JSON.stringify(result.exceptionDetails));
    return result.result.value;
  }

  // Opens `file` (with `query`) of the devserver's page folder.
  navigate(file = '', query = '') {
    return this.send('Page.navigate', { url: `http://127.0.0.1:${this.port}/${file}${query ? '?' + query : ''}` });
  }
}

// Before a program runs there are no frames to count: waiting for it gets a wall-clock guard.
export async function withinTime(promise, what, log, seconds = 300) {
  const timer = setTimeout(() => fail(what + ' did not show (log so far:\n' + log.slice(-40).join('\n') + ')'), seconds * 1000);
  const value = await promise;
  clearTimeout(timer);
  return value;
}
