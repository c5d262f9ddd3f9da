#!/usr/bin/env node
// The web page's launch in real time, against the headless host: the page opened with
// ?trace=1&seed=1&until=6 at 1136 × 640 runs on the browser's own clock, and its console trace
// must be line for line the headless host's for the same seed and time:
//     velmira --headless --seed 1 --until 6 --trace - --data <a new folder>
// With --script FILE the page is given the script (window.velmiraScript) and the headless host
// the same file (tools/web.sh --check gives it title_to_hub.txt, up to 14 s). Any request beyond
// the page's own files fails the check.
// Usage: tests/web/launch_trace.js [SITE_DIR] [VELMIRA] [--seed N] [--until S] [--script FILE]
'use strict';
const path = require('path');
const fs = require('fs');
const h = require('./page_harness');

const o = h.args({ seed: '1', until: '6', script: '' });
const script = o.script ? path.resolve(o.script) : '';

h.main(o.site, async (browser, server) => {
  const expected = h.headless(o.velmira, { seed: o.seed, until: o.until, script });
  const p = await h.guardedPage(browser, server);
  if (script) await p.page.evaluateOnNewDocument((t) => { window.velmiraScript = t; }, fs.readFileSync(script, 'utf8'));
  const t0 = Date.now();
  let menuAt = null;
  p.page.on('console', (m) => {
    if (menuAt === null && / scene SceneMenu$/.test(m.text())) menuAt = Date.now() - t0;
  });
  await p.page.goto(`${server.origin}/index.html?trace=1&seed=${o.seed}&until=${o.until}`);
  await h.waitStopped(p.page, 120);
  let ok = h.sameTrace(expected, p.lines, 'launch');
  console.log(`launch: the title menu ${menuAt} ms after navigation (the page stopped at ${o.until} s ` +
              `of game time after ${Date.now() - t0} ms)`);
  for (const line of p.problems) console.log(`launch: console: ${line}`);
  const strays = p.strays();
  console.log(`launch: ${p.requests.length} requests, ${strays.length} beyond the page's own files` +
              (strays.length ? `: ${strays.join(' ')}` : ''));
  if (strays.length) ok = false;
  return ok;
});
