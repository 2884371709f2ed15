// The page in a real browser: Debian's chromium, headless, against the built
// page served on 127.0.0.1. Needs build-web/ (scripts/web.sh) and the Linux
// build (TALVEN_BUILD, default build/) for its talven and talven_screen_script.
//     node --test tests/browser/page_test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve, launch, openPage, settle, screenRows, giveFiles, cellPoint, waitForScreen } from './page_driver.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const site = join(root, 'build-web');
const linuxBuild = resolve(root, process.env.TALVEN_BUILD || 'build');
const sample = join(root, 'samples', 'ROOKIE.PLT');

let server, chromium, work;
before(async () => {
  work = mkdtempSync(join(tmpdir(), 'talven-page-test-'));
  server = await serve(site);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A fresh page whose origin storage is empty, with the sample pilot given to it.
async function pageWithSample(t) {
  const context = await chromium.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await openPage(context, server.url);
  const pilot = join(work, 'ROOKIE.PLT');
  copyFileSync(sample, pilot);
  // An older file, as pilots are: the page's clock counts whole seconds, and a
  // recovery copy of the same second would not count as newer.
  utimesSync(pilot, 1e9, 1e9);
  await giveFiles(page, [pilot]);
  // The open dialog of the start gives way to the file given.
  await page.waitForFunction(() => window.talven.module && window.talven.module.FS.analyzePath('/pilots/ROOKIE.PLT').exists);
  await settle(page, 200);
  assert.ok(!(await screenRows(page)).some((r) => r.includes('Open X-Wing Pilot File')));
  return page;
}

async function waitForText(page, text) {
  await page.waitForFunction((wanted) => {
    const term = window.talven.term, buffer = term.buffer.active;
    for (let y = 0; y < term.rows; y++)
      if (buffer.getLine(buffer.viewportY + y).translateToString(true).includes(wanted)) return true;
    return false;
  }, { timeout: 10000 }, text).catch(async (err) => {
    throw new Error(`${err.message}: no "${text}" on the screen\n${(await screenRows(page)).join('\n')}`);
  });
}

async function press(page, step) {
  if (step.startsWith('text:')) await page.keyboard.type(step.slice(5));
  else if (step.startsWith('Alt+')) {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Key' + step.slice(4).toUpperCase());
    await page.keyboard.up('Alt');
  } else {
    const names = { Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight' };
    await page.keyboard.press(names[step] || step);
  }
  await settle(page, 60);
}

// Opening the sample with the menu's F10 and the profile's TOD points
// edited gives the very bytes that the Linux program's --set writes.
test('a saved edit matches the bytes of talven --set', async (t) => {
  const page = await pageWithSample(t);
  const downloads = mkdtempSync(join(work, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });

  for (const step of ['F10', 'Right', 'Right', 'Enter']) await press(page, step);
  assert.ok((await screenRows(page)).slice(1, 4).some((r) => r.includes('Profile')), 'F10 leads to the Edit menu');
  for (const step of ['Enter', 'Alt+T', 'text:4321', 'Enter', 'F2']) await press(page, step);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('download'));
  let saved = [];
  for (let i = 0; i < 100 && !(saved = readdirSync(downloads).filter((n) => n.endsWith('.PLT'))).length; i++)
    await new Promise((r) => setTimeout(r, 50));
  assert.deepEqual(saved, ['ROOKIE.PLT']);

  const expected = join(work, 'EXPECTED.PLT');
  copyFileSync(sample, expected);
  execFileSync(join(linuxBuild, 'talven'), ['--set', 'profile.todPoints=4321', expected]);
  const bytes = readFileSync(join(downloads, 'ROOKIE.PLT'));
  assert.equal(bytes.length, 1706);
  assert.ok(bytes.equals(readFileSync(expected)), 'the saved file equals the Linux --set result');
  assert.ok(!bytes.equals(readFileSync(sample)), 'the edit changed the file');
});

// A summary written with F8 is a file the page did not give: it is offered
// as a download, with the bytes the program wrote.
test('a summary written with F8 comes as a download', async (t) => {
  const page = await pageWithSample(t);
  const downloads = mkdtempSync(join(work, 'summary-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
  for (const step of ['Alt+S', 'F8', 'Enter']) await press(page, step);
  let got = [];
  for (let i = 0; i < 100 && !(got = readdirSync(downloads).filter((n) => n === 'ROOKIE.SUM')).length; i++)
    await new Promise((r) => setTimeout(r, 50));
  assert.deepEqual(got, ['ROOKIE.SUM']);
  const written = await page.evaluate(() => Array.from(window.talven.module.FS.readFile('/pilots/ROOKIE.SUM')));
  const text = readFileSync(join(downloads, 'ROOKIE.SUM'));
  assert.ok(text.equals(Buffer.from(written)));
  assert.equal(text.toString('latin1').split('\r\n').length - 1, 187, 'the 187 lines, each with CR LF');
});

// The same keys in the page and in the in-memory terminal give the same screen.
test('the page shows the screen of the in-memory terminal', async (t) => {
  const page = await pageWithSample(t);
  const script = ['Alt+E', 'Down', 'Down', 'Down', 'Down', 'Down', 'Down', 'Right', 'Down'];
  for (const step of script) await press(page, step);
  const pilot = join(mkdtempSync(join(work, 'script-')), 'ROOKIE.PLT');
  copyFileSync(sample, pilot);
  const { cols, rows } = await page.evaluate(() => ({ cols: window.talven.term.cols, rows: window.talven.term.rows }));
  const expected = execFileSync(join(linuxBuild, 'talven_screen_script'), [String(cols), String(rows), pilot, ...script],
    { encoding: 'utf8' }).split('\n').slice(0, rows).map((r) => r.trimEnd());
  const shown = (await screenRows(page)).map((r) => r.trimEnd());
  assert.deepEqual(shown, expected);
});

test('a mouse click on the menu bar opens that menu', async (t) => {
  const page = await pageWithSample(t);
  const bar = (await screenRows(page))[0];
  const at = await cellPoint(page, bar.indexOf('Edit') + 1, 0);
  await page.mouse.click(at.x, at.y);
  await settle(page);
  const rows = await screenRows(page);
  assert.ok(rows.slice(1, 6).some((r) => r.includes('Profile')), rows.slice(0, 6).join('\n'));
});

test('a larger page gives a larger desktop, a smaller one keeps 80x25', async (t) => {
  const page = await pageWithSample(t);
  for (const [width, height, bigger] of [[1600, 1000, true], [500, 300, false]]) {
    await page.setViewport({ width, height });
    await settle(page, 200);
    const size = await page.evaluate(() => ({ cols: window.talven.term.cols, rows: window.talven.term.rows }));
    if (bigger) assert.ok(size.cols > 80 && size.rows > 25, JSON.stringify(size));
    else assert.deepEqual(size, { cols: 80, rows: 25 });
    const rows = await screenRows(page);
    assert.ok(rows[0].includes('Pilot') && rows[0].includes('Windows'), 'the menu bar is drawn');
    assert.ok(rows[size.rows - 1].includes('Alt-X'), 'the status line is on the last row: ' + rows[size.rows - 1]);
    assert.equal(rows[size.rows - 2].length, size.cols, 'the desktop fills the width');
  }
});

test('unsaved edits come back after a reload', async (t) => {
  const page = await pageWithSample(t);
  for (const step of ['Alt+F', 'Alt+T', 'text:777', 'Enter']) await press(page, step);
  const asked = [];
  page.on('dialog', (dialog) => { asked.push(dialog.type()); dialog.accept(); });
  await page.reload();
  await waitForScreen(page);
  assert.deepEqual(asked, ['beforeunload'], 'the browser asks before unsaved edits go');
  await waitForText(page, 'Unsaved edits of ROOKIE.PLT from');
  await waitForText(page, 'in ROOKIE.PLT.save.');
});

// Too short is read and refused; too big is refused by its size, unread.
test('a file of the wrong size is refused with the Linux message', async (t) => {
  const context = await chromium.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await openPage(context, server.url);
  for (const [name, size, read] of [['SHORT.PLT', 100, true], ['HUGE.PLT', 1 << 20, false]]) {
    const file = join(work, name);
    writeFileSync(file, Buffer.alloc(size, 1));
    await giveFiles(page, [file]);
    await waitForText(page, "This file doesn't look like a pilot file.");
    await press(page, 'Enter');
    const inFolder = await page.evaluate((n) => window.talven.module.FS.analyzePath('/pilots/' + n).exists, name);
    assert.equal(inFolder, read, name);
  }
  // Nothing was loaded: the profile editor does not open.
  await press(page, 'Alt+F');
  assert.ok(!(await screenRows(page)).some((r) => r.includes('General Pilot Profile')));
});

// Kept where TALVEN_ARTEFACTS names (scripts/web_test.sh: build-web/), else
// in the test's own folder.
test('a screenshot of the page is kept', async (t) => {
  const page = await pageWithSample(t);
  await press(page, 'Alt+F');
  const shot = join(process.env.TALVEN_ARTEFACTS || work, 'browser-test.png');
  await page.screenshot({ path: shot });
  assert.ok(readFileSync(shot).length > 1000);
});

// F7 in a summary asks first, as on Linux; Yes hands the report to the
// browser's print dialog (stood in for here: a headless browser has none).
test('printing asks first, then gives the summary to the print dialog', async (t) => {
  const page = await pageWithSample(t);
  await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed++; }; });
  await press(page, 'Alt+S');
  await press(page, 'F7');
  await waitForText(page, 'Print Summary?');
  assert.equal(await page.evaluate(() => window.printed), 0, 'nothing printed before the answer');
  await press(page, 'Y');
  assert.equal(await page.evaluate(() => window.printed), 1);
  const text = await page.evaluate(() => document.getElementById('print-area').textContent);
  assert.equal(text.split('\n').filter((line, i, all) => i < all.length - 1).length, 187, 'the 187 lines of the report');
  assert.ok(!(await screenRows(page)).some((r) => r.includes('Print Summary?')), 'the box is gone');
});

// A page has no shell: DOS is drawn as the disabled Save is (no edits yet).
test('the DOS item is greyed', async (t) => {
  const page = await pageWithSample(t);
  await press(page, 'Alt+P');
  const colours = await page.evaluate(() => {
    const term = window.talven.term, buffer = term.buffer.active;
    const look = (pattern) => {
      for (let y = 0; y < term.rows; y++) {
        const line = buffer.getLine(buffer.viewportY + y);
        const m = pattern.exec(line.translateToString(false));
        if (m) { const cell = line.getCell(m.index + m[0].indexOf(m[1])); return [cell.getFgColor(), cell.getBgColor()]; }
      }
      return null;
    };
    return { dos: look(/│ +(DOS) +│/), save: look(/│ +(Save) +F2 │/), exit: look(/│ +(Exit) +Alt-X │/) };
  });
  assert.ok(colours.dos && colours.save && colours.exit, JSON.stringify(colours));
  assert.deepEqual(colours.dos, colours.save, 'DOS looks like a disabled item');
  assert.notDeepEqual(colours.dos, colours.exit, 'and not like an enabled one');
});

// Keys TALVEN uses reach it, not the browser: F5 would reload the page.
test('the page takes the program\'s keys before the browser', async (t) => {
  const page = await pageWithSample(t);
  await page.evaluate(() => {
    window.keysSeen = [];
    // Read once the event has been through every handler.
    window.addEventListener('keydown', (e) => setTimeout(() => window.keysSeen.push([e.key, e.defaultPrevented])), true);
    window.sameDocument = true;
  });
  for (const key of ['F5', 'F11', 'F12', 'F1', 'Escape']) await press(page, key);
  // A lone Esc counts once its delay has passed with nothing after it: the
  // help it closes must be gone before the next keys, or they join the Esc.
  await page.waitForFunction(() => {
    const buffer = window.talven.term.buffer.active;
    for (let y = 0; y < buffer.length; ++y) if (buffer.getLine(y)?.translateToString(true).includes(' Help ')) return false;
    return true;
  }, { polling: 20, timeout: 5000 }).catch(() => {});
  await page.keyboard.down('Control');
  await page.keyboard.press('F5');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  await settle(page);
  const seen = await page.evaluate(() => window.sameDocument && window.keysSeen.filter(([k]) => k !== 'Control'));
  assert.ok(seen, 'the page was not reloaded');
  assert.deepEqual(seen.map(([k]) => k), ['F5', 'F11', 'F12', 'F1', 'Escape', 'F5', 'r']);
  assert.ok(seen.every(([, prevented]) => prevented), JSON.stringify(seen));

  // With the focus away from the terminal, the page still keeps F5 from the
  // browser, and the terminal has the keys again.
  await page.evaluate(() => { document.activeElement.blur(); window.keysSeen = []; });
  await press(page, 'F5');
  // The focus comes back to the terminal after F5's own event is done.
  await page.waitForFunction(() => document.querySelector('#screen')?.contains(document.activeElement),
                             { polling: 20, timeout: 5000 }).catch(() => {});
  await press(page, 'Alt+P');
  assert.deepEqual(await page.evaluate(() => window.sameDocument && window.keysSeen.filter(([k]) => k === 'F5')), [['F5', true]]);
  // The key may reach the program after the settling above saw a quiet screen.
  await page.waitForFunction(() => {
    const buffer = window.talven.term.buffer.active;
    for (let y = 1; y < 4; ++y) if (buffer.getLine(y)?.translateToString(true).includes('Open')) return true;
    return false;
  }, { polling: 20, timeout: 5000 }).catch(() => {});
  assert.ok((await screenRows(page)).slice(1, 4).some((r) => r.includes('Open')), 'the Pilot menu opened');
});

// A full storage on closing is told on the next visit, never lost in silence.
test('a recovery copy the storage refused is said on the next visit', async (t) => {
  const page = await pageWithSample(t);
  await page.evaluate(() => {
    const quota = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key.startsWith('talven-recovery-copy:')) throw quota();
      return setItem.call(this, key, value);
    };
    IDBObjectStore.prototype.put = () => { throw quota(); };
  });
  for (const step of ['Alt+F', 'Alt+T', 'text:555', 'Enter']) await press(page, step);
  page.on('dialog', (dialog) => dialog.accept());
  await page.reload();
  await waitForScreen(page);
  const note = await page.evaluate(() => document.getElementById('note').textContent);
  assert.match(note, /not kept \(ROOKIE\.PLT\.save\): the browser's storage is full/);
});

// Files dropped on the screen go into the program's folder; the first is
// opened, and the open dialog lists them all, in that folder.
test('dropped files are put in the folder and the first is opened', async (t) => {
  const context = await chromium.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await openPage(context, server.url);
  const folder = mkdtempSync(join(work, 'drop-'));
  const files = ['ROOKIE.PLT', 'WINGMAN.PLT'].map((name) => join(folder, name));
  for (const file of files) copyFileSync(sample, file);
  const cdp = await page.createCDPSession();
  const at = await cellPoint(page, 40, 12);
  const data = { items: [], files, dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) await cdp.send('Input.dispatchDragEvent', { type, x: at.x, y: at.y, data });
  await page.waitForFunction(() => document.title === 'ROOKIE.PLT - TALVEN');
  assert.deepEqual(await page.evaluate(() => window.talven.module.FS.readdir('/pilots').filter((n) => n.endsWith('.PLT')).sort()),
    ['ROOKIE.PLT', 'WINGMAN.PLT']);
  await settle(page);
  await press(page, 'F3');
  await waitForText(page, 'WINGMAN.PLT');
  const rows = await screenRows(page);
  assert.ok(rows.some((r) => r.includes('ROOKIE.PLT')) && rows.some((r) => r.includes('/pilots')), rows.join('\n'));
});
