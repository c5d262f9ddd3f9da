#!/usr/bin/env node
// One whole order in the browser, played by real touches, against the headless host.
//
// The page runs with ?fixedstep=1: each animation frame advances exactly one 1/60 s frame, and
// the page waits at the frame count in window.velmiraHoldAt. The recorded script (seed 1, a new
// data folder, 1136 × 640, from the launch) is turned into CDP touch events (Input.dispatchTouchEvent),
// each dispatched while the page is held at the frame before which the script would issue it, so the
// touches land on the frames the headless host's do. The touch points are whole CSS pixels (the
// browser hands a page no finer), so the headless host replays the same script with its points
// rounded the same way. Checked:
//   - the page's trace over the whole order is line for line the headless host's (scenes, sounds,
//     the store, the photo's file and every shell call), and it ends served in the restaurant;
//   - the page's picture of the title and of a recipe step, taken while held at their frame, against
//     the headless host's --shot of the same moment: the largest channel difference and the share of
//     pixels differing are printed, and must stay small;
//   - no request beyond the page's own files (and no WebSocket or worker).
// It also prints the page's frame times over the order (median and worst), which
// tools/web_bench.sh records in BENCHMARKS.md.
// (The headless host's --shot T is drawn in the frame at time T, which the page has shown once it
// has run T * 60 + 1 frames.)
// Usage: tests/web/whole_order.js [SITE_DIR] [VELMIRA] [--script FILE] [--out DIR]
//                                 [--frames-json FILE]
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const h = require('./page_harness');

const o = h.args({ script: path.join(__dirname, 'whole_order_recipe8.txt'), out: '', 'frames-json': '' });
// The moments pictured: the title before the first touch, and the grill of recipe 8's second step.
// The title's More Apps button (bottom right) is left out: a page has no store to send a child to,
// so it does not show the link buttons, where the headless host, a phone's stand-in, does.
const shots = [{ t: 7, name: 'title', skip: { x: 1000, y: 500, w: 120, h: 120 } }, { t: 38, name: 'grill' }]
  .map((s) => ({ ...s, frame: Math.round(s.t * 60) + 1 }));
const band = { w: 1136, h: 640 };  // the visible area at 1136 × 640
const out = o.out ? path.resolve(o.out) : fs.mkdtempSync(path.join(os.tmpdir(), 'velmira-web-order-'));
fs.mkdirSync(out, { recursive: true });

// The script's touches by frame: the n-th frame is run after the events of frame count n - 1.
function readScript(file) {
  const events = [];
  let frame = 0;
  for (const [i, raw] of fs.readFileSync(file, 'utf8').split('\n').entries()) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [kind, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    if (kind === 'wait') frame += Math.round(n[0] * 60);
    else if (['down', 'move', 'up'].includes(kind)) events.push({ frame, kind, x: n[0], y: n[1] });
    else throw new Error(`${file}:${i + 1}: the browser plays down, move, up and wait only, not "${kind}"`);
  }
  return { events, frames: frame };
}

// A point of the visible area (origin bottom left) as a whole CSS pixel of the canvas, and that
// pixel back in the visible area's units: what the page will be told.
function toPage(rect, x, y) {
  const scale = Math.min(rect.width / band.w, rect.height / band.h);
  const left = rect.left + (rect.width - band.w * scale) / 2, top = rect.top + (rect.height - band.h * scale) / 2;
  const px = Math.round(left + x * scale), py = Math.round(top + (band.h - y) * scale);
  return { px, py, x: (px - left) / scale, y: band.h - (py - top) / scale };
}

// The two pictures compared in a page of their own, outside the rectangle `skip` (in pixels from the
// top left): the largest channel difference, the share of pixels with any difference and with one
// beyond 8 levels, and the box holding every differing pixel.
async function compare(browser, aFile, bFile, skip) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, skip) => {
      const load = (src) => new Promise((resolve, reject) => {
        const img = new Image();
        img.onload = () => resolve(img);
        img.onerror = reject;
        img.src = src;
      });
      const pixels = (img) => {
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, img.width, img.height);
      };
      const [pa, pb] = (await Promise.all([load(a), load(b)])).map(pixels);
      if (pa.width !== pb.width || pa.height !== pb.height)
        return { size: `${pa.width}x${pa.height} against ${pb.width}x${pb.height}` };
      let max = 0, any = 0, far = 0, n = 0;
      const box = { x0: Infinity, y0: Infinity, x1: -1, y1: -1 };
      for (let y = 0; y < pa.height; ++y) {
        for (let x = 0; x < pa.width; ++x) {
          if (skip && x >= skip.x && x < skip.x + skip.w && y >= skip.y && y < skip.y + skip.h) continue;
          ++n;
          const i = 4 * (y * pa.width + x);
          let d = 0;
          for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(pa.data[i + c] - pb.data[i + c]));
          if (d === 0) continue;
          max = Math.max(max, d);
          ++any;
          if (d > 8) ++far;
          Object.assign(box, { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y),
                               x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) });
        }
      }
      return { max, any: any / n, far: far / n, size: `${pa.width}x${pa.height}`,
               box: any ? `(${box.x0}, ${box.y0})-(${box.x1}, ${box.y1})` : 'none' };
    }, `data:image/png;base64,${fs.readFileSync(aFile).toString('base64')}`,
       `data:image/png;base64,${fs.readFileSync(bFile).toString('base64')}`, skip || null);
  } finally {
    await page.close();
  }
}

h.main(o.site, async (browser, server) => {
  const { events, frames } = readScript(o.script);
  // (the restaurant comes back some 2 s after the last touch)
  const until = (frames / 60 + 4).toFixed(3);
  const p = await h.guardedPage(browser, server);
  const firstHold = Math.min(...events.map((e) => e.frame), ...shots.map((s) => s.frame));
  await p.page.evaluateOnNewDocument((n) => { window.velmiraHoldAt = n; }, firstHold);
  await p.page.goto(`${server.origin}/index.html?trace=1&seed=1&fixedstep=1&until=${until}`);
  await p.page.waitForSelector('#canvas');
  const rect = await p.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });

  // Every moment the page must stop at: the touches of each frame, then the shots.
  const stops = new Map();
  const at = (f) => stops.get(f) || stops.set(f, { touches: [], shots: [] }).get(f);
  for (const e of events) at(e.frame).touches.push({ ...e, ...toPage(rect, e.x, e.y) });
  for (const s of shots) at(s.frame).shots.push(s);
  const order = [...stops.keys()].sort((a, b) => a - b);
  const replayed = [];
  let lastTouch = null;
  for (const [k, f] of order.entries()) {
    await p.page.evaluate((n) => { window.velmiraHoldAt = n; }, f);
    await p.page.waitForFunction((n) => (window.velmiraFrame || 0) >= n || window.velmiraState !== 'running',
                                 { timeout: 60000, polling: 'raf' }, f);
    const now = await p.page.evaluate(() => window.velmiraFrame || 0);
    if (now !== f) throw new Error(`the page is at frame ${now}, not ${f}`);
    const stop = stops.get(f);
    for (const s of stop.shots) await p.page.screenshot({ path: path.join(out, `browser-${s.name}.png`) });
    for (const t of stop.touches) {
      // A finger lifts where it last was: an up is told the point of the touch before it.
      const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[t.kind];
      await p.cdp.send('Input.dispatchTouchEvent',
                       { type, touchPoints: t.kind === 'up' ? [] : [{ x: t.px, y: t.py, id: 1 }] });
      const where = t.kind === 'up' && lastTouch ? lastTouch : t;
      replayed.push({ frame: f, line: `${t.kind} ${+where.x.toFixed(4)} ${+where.y.toFixed(4)}` });
      lastTouch = t.kind === 'up' ? null : t;
    }
    if (k === order.length - 1) await p.page.evaluate(() => { window.velmiraHoldAt = -1; });
  }
  await h.waitStopped(p.page, 120);

  // The same touches, as the page was given them, for the headless host.
  let last = 0;
  const lines = [];
  for (const r of replayed) {
    if (r.frame > last) lines.push(`wait ${(r.frame - last) / 60}`);
    last = r.frame;
    lines.push(r.line);
  }
  const rounded = path.join(out, 'replayed-script.txt');
  fs.writeFileSync(rounded, lines.join('\n') + '\n');
  const expected = h.headless(o.velmira, {
    seed: 1, until, script: rounded, shots: shots.map((s) => [s.t, path.join(out, `headless-${s.name}.png`)]) });

  let ok = h.sameTrace(expected, p.lines, 'whole order');
  const tail = p.lines.slice(-40);
  const served = p.lines.some((l) => / bridge copyScreenShot$/.test(l)) &&
    tail.some((l) => / scene SceneRequest$/.test(l));
  console.log(`whole order: ${events.length} touches dispatched over ${frames} frames; ` +
              (served ? 'the photo copied and the restaurant shown again' : 'NOT served in the restaurant'));
  ok = ok && served;
  for (const s of shots) {
    const d = await compare(browser, path.join(out, `browser-${s.name}.png`), path.join(out, `headless-${s.name}.png`), s.skip);
    const near = d.max !== undefined && d.far <= 0.001;
    console.log(`picture of the ${s.name} at ${s.t} s${s.skip ? ' (its link button left out)' : ''}: ` + (d.max === undefined ? `sizes differ, ${d.size}` :
      `${d.size}, largest channel difference ${d.max}, ${(100 * d.any).toFixed(3)} % of pixels differ, ` +
      `${(100 * d.far).toFixed(3)} % by more than 8 levels, within ${d.box}`) + (near ? '' : ' (too far)'));
    ok = ok && near;
  }
  const ft = h.frameTimes(await p.page.evaluate(() => window.velmiraFrameMs || []));
  if (ft) console.log(`frame time in the page over ${ft.n} frames: median ${ft.median.toFixed(2)} ms, ` +
                      `95th percentile ${ft.p95.toFixed(2)} ms, mean ${ft.mean.toFixed(3)} ms, worst ${ft.worst.toFixed(2)} ms`);
  if (o['frames-json'] && ft) fs.writeFileSync(o['frames-json'], JSON.stringify(ft) + '\n');
  for (const line of p.problems) console.log(`whole order: console: ${line}`);
  const strays = p.strays();
  console.log(`whole order: ${p.requests.length} requests, ${strays.length} beyond the page's own files` +
              (strays.length ? `: ${strays.join(' ')}` : ''));
  ok = ok && strays.length === 0;
  if (ok && !o.out) fs.rmSync(out, { recursive: true, force: true });  // kept when asked for, or to look into
  else console.log(`whole order: pictures and the replayed script in ${out}`);
  return ok;
});
