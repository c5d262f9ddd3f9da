#!/usr/bin/env node
// The web page's launch, checked in a real browser: Debian's chromium, headless, driven through
// puppeteer-core (installed under build-web/browser by `tools/web.sh --check`, which runs this; it never
// downloads a browser of its own). The page is served from build-web/site on 127.0.0.1 by this
// script, opened with ?trace=1&seed=1&until=6 at 1136 × 640, and its console trace compared line for
// line with the headless host's for the same seed and time:
//     velmira --headless --seed 1 --until 6 --trace - --data <a new folder>
// With --script FILE the page is given the script (window.velmiraScript) and the headless host
// the same file, so that the two replay the same input. Any request the page makes beyond its
// own server fails the check.
// Usage: tests/web/launch_trace.js [SITE_DIR] [VELMIRA] [--seed N] [--until S] [--script FILE]
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const http = require('http');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const positional = [], named = { seed: '1', until: '6', script: '' };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a.startsWith('--') && a.slice(2) in named) named[a.slice(2)] = process.argv[++i];
  else positional.push(a);
}
const site = path.resolve(positional[0] || path.join(root, 'build-web', 'site'));
const velmira = path.resolve(positional[1] || path.join(root, 'build', 'velmira'));
const { seed, until } = named;
const script = named.script ? path.resolve(named.script) : '';
const puppeteer = require(path.join(root, 'build-web', 'browser', 'node_modules', 'puppeteer-core'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function headlessTrace() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-web-check-'));
  try {
    const args = ['--headless', '--seed', seed, '--until', until, '--trace', '-', '--data', data];
    if (script) args.push('--script', script);
    return execFileSync(velmira, args,
                        { encoding: 'utf8' }).split('\n').filter((l) => l.length > 0);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

async function browserTrace(origin) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
    defaultViewport: { width: 1136, height: 640 },
  });
  try {
    const page = await browser.newPage();
    const lines = [], foreign = [], problems = [];
    page.on('console', (m) => {
      if (m.type() === 'log') lines.push(m.text());
      // (chromium's own notes on its software GL are not the page's)
      else if ((m.type() === 'warn' || m.type() === 'error') && !/GL Driver Message/.test(m.text()))
        problems.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('request', (r) => {
      if (!r.url().startsWith(origin + '/')) foreign.push(r.url());
    });
    if (script) {
      const text = fs.readFileSync(script, 'utf8');
      await page.evaluateOnNewDocument((t) => { window.velmiraScript = t; }, text);
    }
    const t0 = Date.now();
    await page.goto(`${origin}/index.html?trace=1&seed=${seed}&until=${until}`);
    let menuAt = null;
    const deadline = Date.now() + 120000;
    for (;;) {
      if (menuAt === null && lines.some((l) => / scene SceneMenu$/.test(l))) menuAt = Date.now() - t0;
      const state = await page.evaluate(() => window.velmiraState || 'loading');
      if (state === 'stopped' || state === 'ended') break;
      if (Date.now() > deadline) throw new Error(`the page did not stop in time (state ${state})`);
      await new Promise((r) => setTimeout(r, 50));
    }
    const frameMs = await page.evaluate(() => window.velmiraFrameMs || []);
    return { lines, foreign, problems, menuAt, total: Date.now() - t0, frameMs };
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  let ok = true;
  try {
    const expected = headlessTrace();
    const got = await browserTrace(origin);
    const n = Math.max(expected.length, got.lines.length);
    let same = 0;
    for (let i = 0; i < n; ++i) {
      if (expected[i] === got.lines[i]) {
        ++same;
        continue;
      }
      ok = false;
      console.log(`line ${i + 1}: headless ${JSON.stringify(expected[i])}, browser ${JSON.stringify(got.lines[i])}`);
    }
    console.log(`${same} of ${n} trace lines the same; the title menu ${got.menuAt} ms after navigation ` +
                `(the page stopped at ${until} s of game time after ${got.total} ms)`);
    const ms = [...got.frameMs].sort((a, b) => a - b);
    if (ms.length)
      console.log(`frame time in the page over ${ms.length} frames: median ${ms[ms.length >> 1].toFixed(2)} ms, ` +
                  `worst ${ms[ms.length - 1].toFixed(2)} ms`);
    for (const p of got.problems) console.log(`console: ${p}`);
    if (got.foreign.length) {
      ok = false;
      console.log(`requests beyond the page's own server: ${got.foreign.join(' ')}`);
    }
  } finally {
    server.close();
  }
  console.log(ok ? 'PASS' : 'FAIL');
  process.exit(ok ? 0 : 1);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
