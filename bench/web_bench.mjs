// Figures for the web page: the wasm's size gzipped, load to first frame,
// and key to frame (F10 answered, median of 20), each beside its goal.
// Needs build-web/ (scripts/web.sh).
//     node bench/web_bench.mjs [build-web]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { resolve } from 'node:path';
import { serve, launch, openPage, settle } from '../tests/browser/page_driver.mjs';

const site = resolve(process.argv[2] || new URL('../build-web', import.meta.url).pathname);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const row = (what, value, unit, goal) =>
  console.log(`${what.padEnd(28)} ${value.toFixed(unit === 'KB' ? 0 : 1).padStart(8)} ${unit.padEnd(3)} goal <= ${goal} ${unit} ${value <= goal ? 'met' : 'MISSED'}`);

// A key, and the frame it makes: an Esc is taken alone only after a
// moment without more input, so the next key must not come before it.
async function pressAndWait(page, key) {
  const before = await page.evaluate(() => window.talven.stats.writes);
  await page.keyboard.press(key);
  await page.waitForFunction((n) => window.talven.stats.frames.some((f) => f.n > n), {}, before);
}

const wasm = readFileSync(resolve(site, 'talven.wasm'));
const gzippedKb = gzipSync(wasm, { level: 9 }).length / 1024;

const server = await serve(site);
const chromium = await launch();
try {
  // The first visit compiles the wasm afresh: load to first frame is taken
  // over a few fresh pages, the median of them.
  const loads = [];
  let page;
  for (let i = 0; i < 5; i++) {
    const context = await chromium.browser.createBrowserContext();
    page = await openPage(context, server.url);
    // Frame 1 is the set-up string; frame 2 the first screen.
    loads.push(await page.evaluate(() => window.talven.stats.frames.find((f) => f.n === 2).at));
    if (i < 4) await context.close();
  }
  await pressAndWait(page, 'Escape');  // the open dialog
  await settle(page, 100);
  const answers = [];
  for (let i = 0; i < 20; i++) {
    const before = await page.evaluate(() => window.talven.stats.writes);
    await page.keyboard.press('F10');
    await page.waitForFunction((n) => window.talven.stats.frames.some((f) => f.n > n), {}, before);
    answers.push(await page.evaluate((n) =>
      window.talven.stats.frames.find((f) => f.n > n).at - window.talven.stats.lastKeyAt, before));
    await pressAndWait(page, 'Escape');  // leaves the menu bar again
    await settle(page, 60);
  }
  console.log(`TALVEN web page (${site})`);
  row('wasm gzipped', gzippedKb, 'KB', 250);
  row('load to first frame', median(loads), 'ms', 300);
  row('F10 to frame, median of 20', median(answers), 'ms', 5);
} finally {
  await chromium.close();
  await server.close();
}
