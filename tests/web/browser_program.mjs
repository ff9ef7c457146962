// Runs a test program of the web build in headless Chromium (browser_session.mjs): serves its
// folder with carwash-devserver (with the faults given), opens its page with `closed=PORT` (a
// loopback port nothing listens on) and passes when the program prints "N passed, 0 failed".
//   node browser_program.mjs --devserver BIN --page DIR --open FILE.html [--scenario FILE] [--fault E=ITEMS]...
import net from 'node:net';
import { BrowserPage, fail, parseArgs, pass, withinTime } from './browser_session.mjs';

const options = parseArgs(process.argv.slice(2), { needed: ['devserver', 'page', 'open'], lists: ['fault'] });

// A port that was free a moment ago: bound, then let go.
function closedPort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function main() {
  const devserverArgs = options.fault.flatMap((f) => ['--fault', f]);
  if (options.scenario) devserverArgs.push('--scenario', options.scenario);
  const tab = await BrowserPage.start({ devserver: options.devserver, page: options.page, devserverArgs });
  await tab.navigate(options.open, 'closed=' + (await closedPort()));
  const summary = await withinTime(tab.waitForLog(/^\d+ passed, \d+ failed$/), options.open + "'s results", tab.log, 180);
  for (const line of tab.log) if (/^\[(  OK  |FAILED)\]/.test(line)) console.log(line);
  const [, passed, failed] = /^(\d+) passed, (\d+) failed$/.exec(summary).map(Number);
  if (failed > 0 || passed === 0) fail(summary);
  pass(summary);
}

main().catch((error) => fail(error.stack || String(error)));
