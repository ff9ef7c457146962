// Where a web build's frame time goes in headless Chromium: samples the page's main thread with
// the DevTools profiler over some frames (in the menu, or during a drag of the washing when
// --script and --from are given) and prints the functions with the most time of their own,
// JavaScript and wasm alike (wasm functions are named when the program was linked with
// --profiling-funcs), and the share of the main thread that was idle.
//   node bench/web_profile.mjs --devserver BIN --page DIR [--size WxH] [--args "..."]
//        [--script FILE --from FRAME] [--frames N] [--top N]
//   CARWASH_BROWSER_CPUS=0,1 holds the browser to those CPUs.
import fs from 'node:fs';
import { BrowserPage, fail, parseArgs, pass, withinTime } from '../tests/web/browser_session.mjs';
import { parseScript, timeline } from '../tests/web/touch_script.mjs';

const options = parseArgs(process.argv.slice(2), { needed: ['devserver', 'page'] });
const [width, height] = (options.size || '1280x720').split('x').map(Number);
const frames = Number(options.frames || 300);

async function main() {
  const tab = await BrowserPage.start({ devserver: options.devserver, page: options.page,
    devserverArgs: ['--scenario', new URL('../tools/devserver/data/scenario_no_ads.json', import.meta.url).pathname] });
  await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (options.script) {
    const events = timeline(parseScript(fs.readFileSync(options.script, 'utf8')), width, height);
    await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => { const queue = ${JSON.stringify(events)};
      window.carwashBeforeFrame = (count) => { const canvas = document.getElementById('canvas');
        while (queue.length && queue[0].frame <= count - 1) { const e = queue.shift();
          const touch = (t) => new Touch({ identifier: t.id, target: canvas, clientX: t.x, clientY: t.y });
          canvas.dispatchEvent(new TouchEvent(e.type, { bubbles: true, cancelable: true, touches: e.touches.map(touch),
            targetTouches: e.touches.map(touch), changedTouches: e.changed.map(touch) })); } }; })();` });
  }
  await tab.navigate('', 'args=' + encodeURIComponent(['--seed', '12345', '--frame-step=fixed', options.args || ''].join(' ')));
  await withinTime(tab.waitForLog(/level Levels\/Menu/), 'the menu', tab.log);
  const from = Number(options.from || 0);
  const until = (frame) => tab.evaluate(`new Promise((resolve) => { const check = () =>
    (window.carwashFrames || 0) >= ${frame} ? resolve(performance.now()) : requestAnimationFrame(check); check(); })`);
  const start = (await tab.evaluate('window.carwashFrames')) + 30;
  await until(Math.max(from, start));
  await tab.send('Profiler.enable');
  await tab.send('Profiler.setSamplingInterval', { interval: 200 });
  await tab.send('Profiler.start');
  const first = await tab.evaluate('window.carwashFrames');
  const t0 = await until(first);
  const t1 = await until(first + frames);
  const { profile } = await tab.send('Profiler.stop');
  const self = new Map();
  let total = 0;
  for (const node of profile.nodes) {
    const name = node.callFrame.functionName || '(anonymous ' + (node.callFrame.url || '').split('/').pop() + ')';
    self.set(name, (self.get(name) || 0) + (node.hitCount || 0));
    total += node.hitCount || 0;
  }
  console.log(`${frames} frames in ${(t1 - t0).toFixed(0)} ms: ${(1000 * frames / (t1 - t0)).toFixed(1)} frames a second`);
  const top = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, Number(options.top || 25));
  for (const [name, hits] of top) console.log(`${(100 * hits / total).toFixed(1).padStart(5)}%  ${name.slice(0, 110)}`);
  pass('profiled');
}

main().catch((error) => fail(error.stack || String(error)));
