// Serves the built page on 127.0.0.1 and drives it in Debian's chromium
// through puppeteer-core: the browser tests and the bench share this.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize, delimiter } from 'node:path';

const require = createRequire(new URL('../../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
};

// A static file server for the folder, on a free port of 127.0.0.1.
export async function serve(folder) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file.startsWith(folder) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// Debian's chromium: CHROMIUM names it, else it is looked for on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error('chromium not found on PATH (set CHROMIUM)');
}

// A browser of its own, with a fresh profile in a temporary folder; the
// sandbox is left out only where chromium refuses it, as root.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'talven-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // The flags are all ours: puppeteer's own headless switch stays off.
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: false, userDataDir: profile });
  return {
    browser,
    profile,
    close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// Opens the page and waits until the program drew its first screen.
export async function openPage(browser, url, { width = 1100, height = 700 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.on('pageerror', (err) => console.error('page error:', err.message));
  await page.goto(url);
  await waitForScreen(page);
  return page;
}

export async function waitForScreen(page) {
  await page.waitForFunction(() => window.talven && window.talven.stats.ready && window.talven.stats.frames.length >= 2);
  await settle(page);
}

// Waits until the program has drawn everything it was given: no write
// pending and nothing new for a while.
export async function settle(page, quietMs = 120) {
  await page.waitForFunction((quiet) => {
    const s = window.talven.stats;
    const last = s.frames.length ? s.frames[s.frames.length - 1] : null;
    return last && last.n === s.writes && performance.now() - last.at >= quiet;
  }, { polling: 20 }, quietMs);
}

// The terminal element's rows as text.
export async function screenRows(page) {
  return page.evaluate(() => {
    const buffer = window.talven.term.buffer.active;
    const rows = [];
    for (let y = 0; y < window.talven.term.rows; y++)
      rows.push(buffer.getLine(buffer.viewportY + y).translateToString(true));
    return rows;
  });
}

// Puts files into the page as its Open button's file input would.
export async function giveFiles(page, paths) {
  const input = await page.$('#file');
  await input.uploadFile(...paths);
}

// Pixel position of the middle of cell (x, y) of the terminal.
export async function cellPoint(page, x, y) {
  return page.evaluate((cx, cy) => {
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const term = window.talven.term;
    return { x: screen.left + (cx + 0.5) * screen.width / term.cols,
             y: screen.top + (cy + 0.5) * screen.height / term.rows };
  }, x, y);
}
