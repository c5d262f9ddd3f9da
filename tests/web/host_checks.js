#!/usr/bin/env node
// The web host's own behaviour, checked in Debian's chromium, headless, through puppeteer-core
// (installed under build-web/browser by `tools/web.sh --check`, which runs this): the sound held
// until the first gesture with the game's timing unchanged meanwhile, the music switch kept over
// a reload, the page hidden and shown as background and foreground, the browser's back as the
// back key without leaving the page, the dish photo offered behind a button, a phone held
// upright waiting for landscape while a tablet upright plays, the canvas at device pixels and the
// bar filling while the pack downloads. Every check fails on any request beyond the page's own
// server (blob: and data: addresses are the page's own too).
// Usage: tests/web/host_checks.js [SITE_DIR] [VELMIRA] [--only NAME]
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const http = require('http');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const positional = [];
let only = '';
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === '--only') only = process.argv[++i];
  else positional.push(process.argv[i]);
}
const site = path.resolve(positional[0] || path.join(root, 'build-web', 'site'));
const velmira = path.resolve(positional[1] || path.join(root, 'build', 'velmira'));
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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function headlessTrace(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-host-check-'));
  try {
    return execFileSync(velmira, ['--headless', '--trace', '-', '--data', data, ...args], { encoding: 'utf8' })
      .split('\n').filter((l) => l.length > 0);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

const browsers = [];  // closed after each check, however it ended

// A browser with one page on the site; `lines` gathers the trace the page prints.
async function openPage(origin, { query = '', viewport = { width: 1136, height: 640 }, autoplay = false,
                                  script = '', userDataDir = '', throttle = null, languages = null } = {}) {
  const args = ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader'];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, args, defaultViewport: viewport,
    userDataDir: userDataDir || undefined,
  });
  browsers.push(browser);
  const page = await browser.newPage();
  const run = { browser, page, lines: [], foreign: [], errors: [], requested: [] };
  page.on('console', (m) => { if (m.type() === 'log') run.lines.push(m.text()); });
  page.on('pageerror', (e) => run.errors.push(String(e)));
  page.on('request', (r) => {
    const u = r.url();
    run.requested.push(u);
    if (!u.startsWith(origin + '/') && !u.startsWith('blob:') && !u.startsWith('data:')) run.foreign.push(u);
  });
  if (script) await page.evaluateOnNewDocument((t) => { window.velmiraScript = t; }, script);
  if (languages)  // the reader's languages, as a browser set to them reports them
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'languages', { get: () => l });
      Object.defineProperty(navigator, 'language', { get: () => l[0] });
    }, languages);
  // Headless chromium lets every page be heard, whatever --autoplay-policy says: without
  // `autoplay` the page's audio is held as a browser holds it, suspended from its creation and
  // resumed only within a gesture (a trusted event with the page's user activation).
  if (!autoplay)
    await page.evaluateOnNewDocument(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...a) {
          super(...a);
          super.suspend();
        }
        resume() {
          return navigator.userActivation.isActive ? super.resume() : Promise.resolve();
        }
      };
    });
  if (throttle) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, ...throttle });
  }
  await page.goto(`${origin}/index.html?trace=1&seed=1${query}`);
  return run;
}

async function close(run) {
  if (run.foreign.length) throw new Error(`requests beyond the page's own server: ${run.foreign.join(' ')}`);
  if (run.errors.length) throw new Error(`page errors: ${run.errors.join('; ')}`);
  await run.browser.close();
}

// Waits (at most `seconds`) for a trace line matching `re`, from line `from` on; its index.
async function lineMatching(run, re, seconds = 30, from = 0) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const i = run.lines.findIndex((l, k) => k >= from && re.test(l));
    if (i >= 0) return i;
    if (Date.now() > deadline) throw new Error(`no trace line ${re} within ${seconds} s`);
    await sleep(20);
  }
}

async function until(run, fn, what, seconds = 20, arg = undefined) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const v = await run.page.evaluate(fn, arg);
    if (v) return v;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(20);
  }
}

const audioState = () => (window.Module && Module.SDL2 && Module.SDL2.audioContext
  ? Module.SDL2.audioContext.state : 'none');

// The loudest sample SDL's audio node gives over `ms` (an analyser hung on it: what is heard).
async function loudness(run, ms) {
  return run.page.evaluate(async (ms) => {
    const a = Module.SDL2.audio, ctx = Module.SDL2.audioContext;
    if (!a || !a.scriptProcessorNode) return -1;
    const an = ctx.createAnalyser();
    a.scriptProcessorNode.connect(an);
    const mute = ctx.createGain();  // pulled by the destination, adding nothing to it
    mute.gain.value = 0;
    an.connect(mute).connect(ctx.destination);
    const buf = new Float32Array(an.fftSize);
    let peak = 0;
    const end = performance.now() + ms;
    while (performance.now() < end) {
      an.getFloatTimeDomainData(buf);
      for (const v of buf) peak = Math.max(peak, Math.abs(v));
      await new Promise((r) => setTimeout(r, 10));
    }
    a.scriptProcessorNode.disconnect(an);
    mute.disconnect();
    return peak;
  }, ms);
}

// A point of the visible area (design units, origin bottom-left) on a page of height `h`.
const at = (x, y, h = 640) => ({ x, y: h - y });

const checks = {
  // The voices of a language other than English come in a package of their own, fetched only for
  // the child who hears them: the page asks for that one alone, and the game speaks it.
  language: async (origin) => {
    const cases = [
      { how: 'the query', query: '&language=es', languages: null, voices: 'es' },
      { how: "the browser's languages", query: '', languages: ['fr-CA', 'en'], voices: 'fr' },
      { how: 'English first', query: '', languages: ['en-US', 'fr'], voices: '' },
    ];
    for (const c of cases) {
      const run = await openPage(origin, { query: c.query, languages: c.languages, autoplay: true });
      // The title menu's first spoken line, in the language chosen.
      const i = await lineMatching(run, /sound play \d+ sfx\/\S+\.ogg/, 30);
      const line = run.lines[i];
      const packages = run.requested.map((u) => (/voices-(\w+)\.data/.exec(u) || [])[1]).filter(Boolean);
      await close(run);
      const expected = c.voices ? [c.voices] : [];
      if (packages.join() !== expected.join())
        throw new Error(`${c.how}: fetched the voices of [${packages}], not [${expected}]`);
      const spoken = /sfx\/(\w\w)\//.exec(line);
      if ((spoken ? spoken[1] : '') !== c.voices) throw new Error(`${c.how}: the first sound was "${line}"`);
      console.log(`  ${c.how}: voices package [${packages}], first sound "${line}"`);
    }
  },
  // The browser holds the page's audio until a gesture: the trace meanwhile is the headless
  // host's to the line, and the first tap starts the audio, the theme then heard. With the
  // autoplay policy relaxed the audio runs from the start, the title's sounds heard.
  async sound(origin) {
    const expected = headlessTrace(['--seed', '1', '--until', '8']);
    let run = await openPage(origin, { query: '&until=8' });
    await until(run, () => window.velmiraState === 'stopped', 'the page stopping at 8 s', 60);
    const state = await run.page.evaluate(audioState);
    if (state !== 'suspended') throw new Error(`the audio before any gesture is ${state}, not suspended`);
    const differ = expected.findIndex((l, i) => l !== run.lines[i]);
    if (differ >= 0 || run.lines.length !== expected.length)
      throw new Error(`with the audio held the trace differs at line ${differ + 1}: ` +
                      `${JSON.stringify(expected[differ])} / ${JSON.stringify(run.lines[differ])}`);
    await close(run);
    console.log(`  held: audio ${state} before any gesture; ${expected.length} trace lines as headless`);

    run = await openPage(origin);
    await lineMatching(run, / sound play \d+ sfx\/theme\.ogg 1$/, 30);
    const before = await run.page.evaluate(audioState);
    await run.page.touchscreen.tap(568, 320);  // on the title's picture, nothing to press
    const after = await until(run, () => Module.SDL2.audioContext.state === 'running' && 'running',
                              'the audio running after a tap', 5);
    const peak = await loudness(run, 600);
    if (!(peak > 0.01)) throw new Error(`after the tap the theme is not heard (peak ${peak})`);
    await close(run);
    console.log(`  unlocked: ${before} → ${after} at the first tap; the theme heard (peak ${peak.toFixed(3)})`);

    run = await openPage(origin, { autoplay: true });
    await lineMatching(run, / scene SceneSplash$/, 30);
    const running = await until(run, audioState, 'the audio', 5);
    const splashPeak = await loudness(run, 1500);  // the tagline plays from 0.5 s to 1.9 s
    if (running !== 'running' || !(splashPeak > 0.01))
      throw new Error(`autoplay allowed: audio ${running}, peak ${splashPeak}`);
    await close(run);
    console.log(`  autoplay allowed: audio running from the start, the splash heard (peak ${splashPeak.toFixed(3)})`);
  },

  // The music switch turned off on the title menu is still off after a reload: no theme plays.
  async storage(origin) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-profile-'));
    try {
      let run = await openPage(origin, { userDataDir: dir });
      await lineMatching(run, / sound play \d+ sfx\/theme\.ogg 1$/, 30);
      const p = at(123, 43);
      await run.page.mouse.click(p.x, p.y);
      await lineMatching(run, / store MUSIC false$/, 5);
      await until(run, () => Module.velmiraStored > 0, 'the settings kept in the browser', 5);
      const m = run.lines.length;
      await run.page.reload();
      await lineMatching(run, / scene SceneMenu$/, 30, m);
      await sleep(4000);  // well past the title cue (2 s), after which the theme would start
      const replayed = run.lines.slice(m).filter((l) => /sfx\/theme\.ogg/.test(l));
      if (replayed.length) throw new Error(`after the reload the theme plays: ${replayed[0]}`);
      await close(run);
      // A new browser on the same profile: still off.
      run = await openPage(origin, { userDataDir: dir });
      await lineMatching(run, / scene SceneMenu$/, 30);
      await sleep(4000);
      if (run.lines.some((l) => /sfx\/theme\.ogg/.test(l))) throw new Error('a new browser plays the theme');
      await close(run);
      console.log('  the music switch off, kept over a reload and a new browser on the same profile');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  // The page hidden pauses the game at once (the theme paused), shown resumes it, as the desktop
  // host's minimise and restore do; a page frozen and resumed by the browser likewise.
  async visibility(origin) {
    const run = await openPage(origin, { autoplay: true });
    const i = await lineMatching(run, / sound play \d+ sfx\/theme\.ogg 1$/, 30);
    const theme = run.lines[i].split(' ')[3];
    const setHidden = (hidden) => {
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    let m = run.lines.length;
    await run.page.evaluate(setHidden, true);
    await lineMatching(run, new RegExp(` sound pause ${theme}$`), 1, m);  // told in the event
    await sleep(500);
    m = run.lines.length;
    await run.page.evaluate(setHidden, false);
    await lineMatching(run, new RegExp(` sound resume ${theme}$`), 1, m);
    const cdp = await run.page.createCDPSession();
    m = run.lines.length;
    await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
    await cdp.send('Page.setWebLifecycleState', { state: 'active' });
    await lineMatching(run, new RegExp(` sound pause ${theme}$`), 2, m);
    await lineMatching(run, new RegExp(` sound resume ${theme}$`), 2, m);
    await close(run);
    console.log(`  hidden → sound pause ${theme}, shown → sound resume ${theme}; frozen and resumed the same`);
  },

  // The browser's back, after a first tap, is the game's back key (from the restaurant to the
  // title menu, and again there), and the page is never left.
  async back(origin) {
    const run = await openPage(origin);
    await lineMatching(run, / scene SceneMenu$/, 30);
    await sleep(1200);
    await run.page.evaluate(() => { window.velmiraMark = 1; });
    const play = at(568, 100);
    await run.page.mouse.click(play.x, play.y);
    await lineMatching(run, / scene SceneRequest$/, 5);
    await sleep(1500);
    const url = run.page.url();
    let m = run.lines.length;
    await run.page.goBack();
    await lineMatching(run, / scene SceneMenu$/, 5, m);
    await sleep(2000);
    await run.page.goBack();  // on the title menu: its leave popup, the page still here
    await sleep(1000);
    const same = await run.page.evaluate(() => window.velmiraMark === 1);
    if (!same || run.page.url() !== url) throw new Error(`the back left the page (${run.page.url()})`);
    await close(run);
    console.log('  back in the restaurant → the title menu; back again stays on the page');
  },

  // The dish made, the photo waits behind the button in the restaurant: pressed, it downloads
  // (this chromium shares no files) a whole PNG, named as the album names photos.
  async photo(origin) {
    const script = ['wait 0.6', 'tap 1070 580', 'wait 5.6', 'tap 480 160', 'wait-scene SceneRequest 10', 'wait 1']
      .join('\n') + '\n';
    const run = await openPage(origin, { query: '&start=SceneMenu1Step5', script });
    const dl = fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-download-'));
    try {
      const cdp = await run.page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dl });
      await lineMatching(run, / bridge copyScreenShot$/, 30);
      const hiddenInStep = await run.page.evaluate(() => document.getElementById('photo').hidden);
      await lineMatching(run, / scene SceneRequest$/, 10);
      await until(run, () => !document.getElementById('photo').hidden, 'the photo button in the restaurant', 3);
      if (!hiddenInStep) throw new Error('the photo button shows while the dish is being made');
      await run.page.click('#photo');
      const given = await run.page.evaluate(() => window.velmiraPhotoGiven);
      const deadline = Date.now() + 10000;
      let files = [];
      while (Date.now() < deadline) {
        files = fs.readdirSync(dl).filter((f) => !f.endsWith('.crdownload'));
        if (files.length) break;
        await sleep(100);
      }
      if (files.length !== 1 || !/^Velmira \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/.test(files[0]))
        throw new Error(`downloads: ${JSON.stringify(files)}`);
      const png = fs.readFileSync(path.join(dl, files[0]));
      const w = png.readUInt32BE(16), h = png.readUInt32BE(20);
      if (png.toString('latin1', 1, 4) !== 'PNG' || w !== 1136 || h !== 640)
        throw new Error(`the download is no whole 1136 × 640 PNG (${w} × ${h})`);
      await close(run);
      console.log(`  the photo: button hidden in the step, shown in the restaurant; pressed: ${given} of ` +
                  `"${files[0]}", ${png.length} bytes, ${w} × ${h}`);
    } finally {
      fs.rmSync(dl, { recursive: true, force: true });
    }
  },

  // A phone upright shows the picture and the game does not start until it is turned; then it
  // starts at the landscape shape, pauses when turned upright again and resumes when turned
  // back. A tablet upright plays at once.
  async orientation(origin) {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const run = await openPage(origin, { viewport: phone, autoplay: true });
    await sleep(3000);  // the pack has long arrived
    const waiting = await run.page.evaluate(() => ({
      state: window.velmiraState || 'loading', turn: getComputedStyle(document.getElementById('turn')).display }));
    if (waiting.state !== 'loading' || waiting.turn !== 'flex' || run.lines.length)
      throw new Error(`a phone upright: ${JSON.stringify(waiting)}, ${run.lines.length} trace lines`);
    await run.page.setViewport({ ...phone, width: 844, height: 390 });
    await until(run, () => window.velmiraState === 'running', 'the game starting once turned', 5);
    const i = await lineMatching(run, / sound play \d+ sfx\/theme\.ogg 1$/, 30);
    const theme = run.lines[i].split(' ')[3];
    const canvas = await run.page.evaluate(() => [document.getElementById('canvas').width,
      document.getElementById('canvas').height]);
    const turnLandscape = await run.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    let m = run.lines.length;
    await run.page.setViewport(phone);
    await lineMatching(run, new RegExp(` sound pause ${theme}$`), 3, m);
    const turnUpright = await run.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    await run.page.screenshot({ path: path.join(os.tmpdir(), 'velmira-turn.png') });
    m = run.lines.length;
    await run.page.setViewport({ ...phone, width: 844, height: 390 });
    await lineMatching(run, new RegExp(` sound resume ${theme}$`), 3, m);
    await close(run);
    if (turnLandscape !== 'none' || turnUpright !== 'flex') throw new Error('the picture shows at the wrong time');
    console.log(`  phone upright: waits with the picture; turned: starts, canvas ${canvas.join(' × ')}; ` +
                `upright again: paused (sound pause ${theme}), turned back: resumed`);

    const tablet = await openPage(origin, {
      viewport: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    await lineMatching(tablet, / scene SceneSplash$/, 30);
    const turn = await tablet.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    if (turn !== 'none') throw new Error('a tablet upright is asked to turn');
    await close(tablet);
    console.log('  tablet upright (768 × 1024): plays');
  },

  // On a tablet at two device pixels a CSS pixel the canvas has the device's pixels and fills the
  // page; the bar fills in steps while the pack downloads (at about 2 MB/s).
  async canvas(origin) {
    const run = await openPage(origin, {
      viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      throttle: { downloadThroughput: 2e6, uploadThroughput: 1e6 } });
    const widths = new Set();
    const deadline = Date.now() + 60000;
    for (;;) {
      const w = await run.page.evaluate(() => {
        const bar = document.querySelector('#loading div');
        return bar ? bar.style.width : 'gone';
      });
      if (w === 'gone') break;
      if (w) widths.add(w);
      if (Date.now() > deadline) throw new Error('the bar never went');
      await sleep(50);
    }
    await lineMatching(run, / scene SceneSplash$/, 10);
    const size = await run.page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    await close(run);
    const steps = [...widths].map(parseFloat).sort((a, b) => a - b);
    if (steps.length < 3 || steps[steps.length - 1] < 99) throw new Error(`the bar: ${steps.join(' ')}`);
    if (size.w !== 2048 || size.h !== 1536 || size.cssW !== 1024 || size.cssH !== 768)
      throw new Error(`the canvas: ${JSON.stringify(size)}`);
    console.log(`  bar at ${steps.length} widths, ${steps[0].toFixed(0)}% … ${steps[steps.length - 1].toFixed(0)}%; ` +
                `canvas ${size.w} × ${size.h} for ${size.cssW} × ${size.cssH} CSS pixels`);
  },
};

(async () => {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  let failed = 0;
  try {
    for (const [name, check] of Object.entries(checks)) {
      if (only && name !== only) continue;
      const t0 = Date.now();
      try {
        await check(origin);
        console.log(`ok ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL ${name}: ${e.message}`);
      }
      for (const b of browsers.splice(0)) await b.close().catch(() => {});
    }
  } finally {
    server.close();
  }
  console.log(failed ? `FAIL (${failed})` : 'PASS');
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
