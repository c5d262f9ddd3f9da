#!/usr/bin/env node
// Pictures of the page on other screens, for a person to look at: a 1024 × 768 tablet and a
// 2340 × 1080 phone (deviceScaleFactor 2.6, so 900 × 415 CSS pixels), both emulated as mobile with
// touch. The page plays the recorded whole order (its points moved by the band's offset in the
// wider or taller visible area) on the fixed step and is pictured, held, at the title, in the
// restaurant and at the grill: OUT_DIR/<shape>-<moment>.png, at the device's own pixels.
// Usage: tests/web/shapes.js OUT_DIR [SITE_DIR]
'use strict';
const path = require('path');
const fs = require('fs');
const h = require('./page_harness');

const out = path.resolve(process.argv[2] || 'web-shapes');
const site = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build-web', 'site'));
fs.mkdirSync(out, { recursive: true });
const shapes = [
  { name: 'tablet-1024x768', width: 1024, height: 768, deviceScaleFactor: 1 },
  { name: 'phone-2340x1080', width: 900, height: 415, deviceScaleFactor: 2.6 },
];
const moments = [{ name: 'title', t: 7 }, { name: 'restaurant', t: 9 }, { name: 'grill', t: 38 }];

// The visible area of a screen: 1136 across up to 16:9, else 640 high (beyond 3:4 and 12:5, as those).
function visible(w, h) {
  const r = Math.min(Math.max(w / h, 3 / 4), 12 / 5);
  return r <= 16 / 9 ? { w: 1136, h: 1136 / r } : { w: 640 * r, h: 640 };
}

h.main(site, async (browser, server) => {
  const text = fs.readFileSync(path.join(__dirname, 'whole_order_recipe8.txt'), 'utf8');
  for (const s of shapes) {
    const v = visible(s.width, s.height), dx = (v.w - 1136) / 2, dy = (v.h - 640) / 2;
    const script = text.replace(/^(down|move|up) (\S+) (\S+)$/gm, (m, k, x, y) => `${k} ${+x + dx} ${+y + dy}`);
    const p = await h.guardedPage(browser, server);
    await p.page.emulate({ userAgent: await browser.userAgent(),
                           viewport: { width: s.width, height: s.height, deviceScaleFactor: s.deviceScaleFactor,
                                       isMobile: true, hasTouch: true, isLandscape: true } });
    await p.page.evaluateOnNewDocument((t) => { window.velmiraScript = t; window.velmiraHoldAt = 0; }, script);
    await p.page.goto(`${server.origin}/index.html?seed=1&fixedstep=1&until=40`);
    for (const m of moments) {
      const frame = Math.round(m.t * 60) + 1;
      await p.page.evaluate((n) => { window.velmiraHoldAt = n; }, frame);
      await p.page.waitForFunction((n) => (window.velmiraFrame || 0) >= n, { timeout: 60000, polling: 'raf' }, frame);
      await p.page.screenshot({ path: path.join(out, `${s.name}-${m.name}.png`) });
    }
    const inner = await p.page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio,
      document.getElementById('canvas').width, document.getElementById('canvas').height]);
    console.log(`${s.name}: page ${inner[0]} x ${inner[1]} CSS px at ${inner[2]}, canvas ${inner[3]} x ${inner[4]}, ` +
                `visible area ${v.w.toFixed(1)} x ${v.h.toFixed(1)}; ${p.strays().length} stray requests`);
    for (const line of p.problems) console.log(`${s.name}: console: ${line}`);
    await p.page.close();
  }
  console.log(`pictures in ${out}`);
  return true;
});
