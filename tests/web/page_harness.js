// What the browser checks share: the page served from the site folder on 127.0.0.1, Debian's
// chromium driven by puppeteer-core (installed under build-web/browser by `tools/web.sh --check`;
// it never downloads a browser of its own), a guard on every request the page makes, the headless
// host's run for the same seed and script, and the comparison of two traces line for line.
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const http = require('http');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const webDir = process.env.VELMIRA_WEB_DIR || path.join(root, 'build-web');  // as tools/web.sh
const puppeteer = require(path.join(webDir, 'browser', 'node_modules', 'puppeteer-core'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml' };

// Serves the files under `dir` (the page's own files), and nothing else.
function serve(dir) {
  const own = new Set(fs.readdirSync(dir, { recursive: true })
    .filter((f) => fs.statSync(path.join(dir, f)).isFile()).map((f) => f.split(path.sep).join('/')));
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\//, '') || 'index.html';
    if (!own.has(name)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(path.join(dir, name)).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.origin = `http://127.0.0.1:${server.address().port}`;
    server.own = own;
    resolve(server);
  }));
}

// Chromium from PATH (or VELMIRA_CHROMIUM), headless, with WebGL in software and sound allowed
// without a gesture; its own background connections off (puppeteer's defaults turn off the rest);
// the sandbox off only for root, where chromium will not start with it.
async function launch(viewport = { width: 1136, height: 640 }) {
  const found = (process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium')).find((f) => fs.existsSync(f));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                '--disable-quic', '--disable-background-networking'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.VELMIRA_CHROMIUM || found || '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: viewport,
  });
}

// Opens a page that records its console trace and everything it asks of the network: every
// request (documents, scripts, fetches, the wasm, the pack), every WebSocket, and every worker
// or service worker the browser starts. `strays()` lists what is neither a file of the site on
// its own origin nor an inline data: or blob: address.
async function guardedPage(browser, server) {
  const page = await browser.newPage();
  const lines = [], problems = [], requests = [], others = [];
  page.on('console', (m) => {
    if (m.type() === 'log') lines.push(m.text());
    // (chromium's own notes on its software GL are not the page's)
    else if ((m.type() === 'warn' || m.type() === 'error') && !/GL Driver Message/.test(m.text()))
      problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('request', (r) => requests.push(r.url()));
  page.on('workercreated', (w) => others.push(`worker ${w.url()}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.webSocketCreated', (e) => others.push(`websocket ${e.url}`));
  browser.on('targetcreated', (t) => {
    if (t.type() !== 'page' && t.type() !== 'other') others.push(`${t.type()} ${t.url()}`);
  });
  const strays = () => requests.filter((u) => {
    if (/^(data|blob):/.test(u)) return false;
    const url = new URL(u);
    return url.origin !== server.origin || !server.own.has(url.pathname.replace(/^\//, '') || 'index.html');
  }).concat(others);
  return { page, cdp, lines, problems, requests, strays };
}

async function waitStopped(page, seconds) {
  await page.waitForFunction(() => window.velmiraState === 'stopped' || window.velmiraState === 'ended',
                             { timeout: seconds * 1000, polling: 100 });
}

// The headless host's trace for the same seed, time and script, in a new data folder; `shots`
// are [seconds, file] pairs for its --shot.
function headless(velmira, { seed, until, script, shots = [] }) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-web-check-'));
  try {
    const args = ['--headless', '--seed', String(seed), '--until', String(until), '--trace', '-', '--data', data];
    if (script) args.push('--script', script);
    for (const [t, file] of shots) args.push('--shot', `${t}:${file}`);
    return execFileSync(velmira, args, { encoding: 'utf8', maxBuffer: 64 << 20 })
      .split('\n').filter((l) => l.length > 0);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Prints each line where the two differ (the first ten); true when none does.
function sameTrace(expected, got, what) {
  const n = Math.max(expected.length, got.length);
  let same = 0, shown = 0;
  for (let i = 0; i < n; ++i) {
    if (expected[i] === got[i]) {
      ++same;
    } else if (shown++ < 10) {
      console.log(`${what}: line ${i + 1}: headless ${JSON.stringify(expected[i])}, browser ${JSON.stringify(got[i])}`);
    }
  }
  console.log(`${what}: ${same} of ${n} trace lines the same`);
  return same === n;
}

function frameTimes(ms) {
  const s = [...ms].sort((a, b) => a - b);
  if (!s.length) return null;
  const mean = s.reduce((a, b) => a + b, 0) / s.length;
  return { n: s.length, median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)], mean, worst: s[s.length - 1] };
}

// Runs `body` with a browser and the site served, printing PASS or FAIL and exiting with it.
function main(site, body) {
  (async () => {
    const server = await serve(site);
    const browser = await launch();
    let ok = false;
    try {
      ok = await body(browser, server);
    } finally {
      await browser.close();
      server.close();
    }
    console.log(ok ? 'PASS' : 'FAIL');
    process.exit(ok ? 0 : 1);
  })().catch((e) => {
    console.error(e);
    console.log('FAIL');
    process.exit(1);
  });
}

// Positional arguments and --name value pairs, with defaults.
function args(defaults) {
  const positional = [], named = { ...defaults };
  for (let i = 2; i < process.argv.length; ++i) {
    const a = process.argv[i];
    if (a.startsWith('--') && a.slice(2) in named) named[a.slice(2)] = process.argv[++i];
    else positional.push(a);
  }
  named.site = path.resolve(positional[0] || path.join(webDir, 'site'));
  named.velmira = path.resolve(positional[1] || path.join(webDir, 'native', 'velmira'));
  return named;
}

module.exports = { root, puppeteer, serve, launch, guardedPage, waitStopped, headless, sameTrace, frameTimes,
                   main, args };
