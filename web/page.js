// TALVEN's page: the terminal element, the files given to the page, the
// browser's storage for recovery copies, printing, keys and full screen.
'use strict';
(() => {
  // The program's folder is in memory; the browser's storage keeps a copy
  // of it in a folder of its own, which only the page writes: a file sync
  // there would have to wait for the storage, and the program cannot wait
  // while the tab closes.
  const FOLDER = '/pilots';
  const STORE = '/stored';
  // A pilot file is 1706 bytes: anything bigger than this is refused by its
  // size alone, before a byte of it is read.
  const LARGEST_READ = 64 * 1024;
  const MIN_COLUMNS = 80, MIN_ROWS = 25;
  const PENDING_KEY = 'talven-recovery-pending';
  const FAILED_KEY = 'talven-recovery-failed';
  const COPY_KEY = 'talven-recovery-copy:';
  const RECOVERY_NAME = /^(.*)\.save(\.\d+)?$/i;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The PC's sixteen colours in the terminal's ANSI order.
  const theme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const screenElement = document.getElementById('screen');
  const note = document.getElementById('note');
  const term = new Terminal({
    // Fonts that hold the box drawing, shading and arrows of code page 437.
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, "Courier New", monospace',
    fontSize: 16, theme, cols: MIN_COLUMNS, rows: MIN_ROWS, scrollback: 0,
    customGlyphs: true, drawBoldTextInBrightColors: false, minimumContrastRatio: 1,
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(screenElement);

  // What tests and the bench read: frames drawn, when, and the last key.
  const stats = { writes: 0, frames: [], lastKeyAt: 0, ready: false, ended: false };
  window.talven = { term, stats };

  let mod = null;
  const input = [];
  let pendingSize = null;
  let news = false;  // something for the program besides input
  let waiter = null, timer = null;
  const given = [];
  const known = new Map();    // name -> mtime the page last saw
  const handles = new Map();  // name -> the file it came from, where the browser says

  function say(text, alarm = false) {
    note.textContent = text;
    note.classList.toggle('alarm', alarm);
  }

  function wake(kind) {
    if (!waiter) return;
    const resolve = waiter;
    waiter = null;
    clearTimeout(timer);
    resolve(kind);
  }

  function fitScreen() {
    const want = fit.proposeDimensions();
    if (!want) return;
    const cols = Math.max(MIN_COLUMNS, want.cols || 0), rows = Math.max(MIN_ROWS, want.rows || 0);
    if (cols !== term.cols || rows !== term.rows) term.resize(cols, rows);
  }

  term.onData((text) => { input.push(encoder.encode(text)); wake(1); });
  term.onBinary((text) => {
    input.push(Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff));
    wake(1);
  });
  term.onResize(({ cols, rows }) => { pendingSize = [cols, rows]; wake(1); });
  new ResizeObserver(fitScreen).observe(screenElement);

  // ------------------------------------------------------------ keys
  // Keys TALVEN uses that the browser would take first: function keys with
  // any modifier, Alt with anything, Ctrl with a letter or digit.
  function programKey(e) {
    if (/^F([1-9]|1[0-2])$/.test(e.key)) return true;
    if (e.altKey) return true;
    if (e.ctrlKey && !e.shiftKey && /^(Key[A-Z]|Digit[0-9]|Insert|Delete|Home|End|Page(Up|Down)|Arrow.*)$/.test(e.code)) return true;
    return e.key === 'Tab' || e.key === 'Escape' || e.key === 'Backspace';
  }
  window.addEventListener('keydown', (e) => {
    stats.lastKeyAt = performance.now();
    if (document.activeElement && document.activeElement.closest('#bar')) return;
    if (!programKey(e)) return;
    e.preventDefault();
    // A key that found the focus elsewhere on the page brings it back.
    if (!screenElement.contains(document.activeElement)) term.focus();
  }, true);

  document.getElementById('fullscreen').addEventListener('click', async () => {
    try {
      await document.documentElement.requestFullscreen();
      // While full screen, the keys the browser keeps for itself come too.
      if (navigator.keyboard && navigator.keyboard.lock) await navigator.keyboard.lock();
    } catch (err) {
      say('Full screen: ' + err.message);
    }
    term.focus();
  });

  // ------------------------------------------------------------ files
  function pathOf(name) { return FOLDER + '/' + name; }
  function storedPathOf(name) { return STORE + '/' + name; }

  // The stored copy of a file of the program's folder, with its time.
  function mirror(name) {
    const when = mtimeOf(pathOf(name));
    if (when === null) return;
    mod.FS.writeFile(storedPathOf(name), mod.FS.readFile(pathOf(name)));
    mod.FS.utime(storedPathOf(name), when, when);
  }

  function mtimeOf(path) {
    try {
      const st = mod.FS.stat(path);
      return mod.FS.isFile(st.mode) ? st.mtime.getTime() : null;
    } catch (err) {
      return null;
    }
  }

  async function putFile(file, handle) {
    const name = file.name.replace(/[\/\0]/g, '_');
    if (file.size > LARGEST_READ) return { name, refused: true };
    const bytes = new Uint8Array(await file.arrayBuffer());
    const path = pathOf(name);
    mod.FS.writeFile(path, bytes);
    const when = file.lastModified || Date.now();
    mod.FS.utime(path, when, when);
    known.set(name, mtimeOf(path));
    mirror(name);
    if (handle) handles.set(name, handle); else handles.delete(name);
    return { name, refused: false };
  }

  // The chosen files go into the program's folder; the first is opened.
  async function giveFiles(entries) {
    if (!mod || !entries.length) return;
    let first = null;
    for (const { file, handle } of entries) {
      const put = await putFile(file, handle);
      if (!first) first = put;
    }
    persist();
    given.push(first);
    news = true;
    wake(2);
    term.focus();
  }

  const fileInput = document.getElementById('file');
  fileInput.addEventListener('change', () => {
    giveFiles([...fileInput.files].map((file) => ({ file, handle: null })));
    fileInput.value = '';
  });
  document.getElementById('open').addEventListener('click', async () => {
    if (!window.showOpenFilePicker) { fileInput.click(); return; }
    try {
      const picked = await window.showOpenFilePicker({
        multiple: true,
        types: [{ description: 'X-Wing pilot files', accept: { 'application/octet-stream': ['.plt', '.PLT'] } }],
        excludeAcceptAllOption: false,
      });
      giveFiles(await Promise.all(picked.map(async (handle) => ({ file: await handle.getFile(), handle }))));
    } catch (err) {
      if (err.name !== 'AbortError') say('Open: ' + err.message, true);
      term.focus();
    }
  });

  screenElement.addEventListener('dragover', (e) => {
    e.preventDefault();
    screenElement.classList.add('dropping');
  });
  screenElement.addEventListener('dragleave', () => screenElement.classList.remove('dropping'));
  screenElement.addEventListener('drop', async (e) => {
    e.preventDefault();
    screenElement.classList.remove('dropping');
    // Handles must be asked for before the drop handler returns.
    const items = [...e.dataTransfer.items].filter((item) => item.kind === 'file');
    const asked = items.map((item) => ({
      file: item.getAsFile(),
      handle: item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null,
    }));
    const entries = [];
    for (const { file, handle } of asked) {
      let h = null;
      try { h = handle ? await handle : null; } catch (err) { h = null; }
      if (file) entries.push({ file, handle: h && h.kind === 'file' ? h : null });
    }
    giveFiles(entries);
  });

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A file the program wrote goes back where it came from, else it is
  // offered as a download.
  async function handBack(name) {
    const bytes = mod.FS.readFile(pathOf(name));
    const handle = handles.get(name);
    if (handle) {
      try {
        if (handle.requestPermission &&
            (await handle.requestPermission({ mode: 'readwrite' })) !== 'granted') throw new Error('not allowed');
        const out = await handle.createWritable();
        await out.write(bytes);
        await out.close();
        say(name + ' saved to the file it was opened from.');
        return;
      } catch (err) {
        say(name + ' could not be written back (' + err.message + '): offered as a download.', true);
      }
    } else {
      say(name + ' offered as a download.');
    }
    download(name, bytes);
  }

  function scanFolder() {
    let changed = false;
    for (const name of mod.FS.readdir(FOLDER)) {
      // Hidden names are the program's temporary files.
      if (name.startsWith('.') || RECOVERY_NAME.test(name)) continue;
      const mtime = mtimeOf(pathOf(name));
      if (mtime === null) continue;
      if (known.get(name) !== mtime) {
        known.set(name, mtime);
        mirror(name);
        changed = true;
        handBack(name);
      }
    }
    if (changed) persist();
  }

  // ------------------------------------------------------------ storage
  let syncing = false, syncAgain = false;
  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    mod.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) say('The browser did not keep TALVEN\'s folder: ' + storageReason(err), true);
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }

  function storageReason(err) {
    const name = (err && (err.name || (err.target && err.target.error && err.target.error.name))) || '';
    return name === 'QuotaExceededError' ? 'the browser\'s storage is full' : (name || String(err));
  }

  function recoveryCopies() {
    return mod.FS.readdir(FOLDER).filter((name) => RECOVERY_NAME.test(name));
  }

  // The tab is going: unsaved edits become a recovery copy, written to the
  // browser's storage at once. That storage may not finish before the tab
  // is gone, so the copy also goes to the page's small synchronous store,
  // with a note that it was due. True when a copy was made.
  let closingAt = -Infinity;
  function pageClosing() {
    if (!mod || stats.ended || performance.now() - closingAt < 2000) return false;
    closingAt = performance.now();
    const before = new Set(recoveryCopies());
    mod._talven_page_closing();
    const copies = recoveryCopies().filter((name) => !before.has(name));
    if (!copies.length) return false;
    try {
      localStorage.removeItem(FAILED_KEY);
      localStorage.setItem(PENDING_KEY, JSON.stringify(copies));
      for (const name of copies) {
        const bytes = mod.FS.readFile(pathOf(name));
        localStorage.setItem(COPY_KEY + name, JSON.stringify({
          when: mtimeOf(pathOf(name)), data: btoa(String.fromCharCode(...bytes)),
        }));
      }
    } catch (err) {
      try { localStorage.setItem(FAILED_KEY, storageReason(err)); } catch (again) { /* nothing left to say it with */ }
    }
    for (const name of copies) mirror(name);
    const db = mod.IDBFS.dbs[STORE];
    try {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      // A transaction whose puts were refused completes too: only all of
      // them stored clears the note.
      let stored = 0;
      tx.oncomplete = () => { if (stored === copies.length) localStorage.removeItem(PENDING_KEY); };
      tx.onabort = tx.onerror = (e) => localStorage.setItem(FAILED_KEY, storageReason(e));
      for (const name of copies)
        mod.IDBFS.loadLocalEntry(storedPathOf(name), (err, entry) => {
          if (!err) mod.IDBFS.storeRemoteEntry(store, storedPathOf(name), entry, (failed) => { if (!failed) stored++; });
        });
    } catch (err) {
      localStorage.setItem(FAILED_KEY, storageReason(err));
    }
    return true;
  }
  // With unsaved edits the browser asks before the tab goes, which also
  // gives the storage the time to take the copy.
  window.addEventListener('beforeunload', (e) => {
    if (!pageClosing()) return;
    e.preventDefault();
    e.returnValue = '';
  });
  window.addEventListener('pagehide', pageClosing);

  // On a new visit: copies the small store holds and the folder lacks are
  // put back; a copy that was due and never arrived is said plainly.
  function lostRecovery() {
    for (const key of Object.keys(localStorage).filter((k) => k.startsWith(COPY_KEY))) {
      const name = key.slice(COPY_KEY.length);
      try {
        const { when, data } = JSON.parse(localStorage.getItem(key));
        if (mtimeOf(pathOf(name)) === null) {
          mod.FS.writeFile(pathOf(name), Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
          mod.FS.utime(pathOf(name), when, when);
          mirror(name);
          persist();
        }
      } catch (err) {
        say('A recovery copy in the browser\'s storage cannot be read: ' + err.message, true);
      }
      localStorage.removeItem(key);
    }
    const pending = localStorage.getItem(PENDING_KEY);
    if (!pending) return;
    const failed = localStorage.getItem(FAILED_KEY);
    localStorage.removeItem(PENDING_KEY);
    localStorage.removeItem(FAILED_KEY);
    const missing = JSON.parse(pending).filter((name) => mtimeOf(pathOf(name)) === null);
    if (!missing.length) return;
    say('The unsaved edits of the last visit were not kept (' + missing.join(', ') + '): ' +
        (failed || 'the browser did not store them') + '.', true);
  }

  // The pilot whose recovery copy is newer than the file, to be opened again.
  function pilotWithRecovery() {
    for (const name of recoveryCopies()) {
      const base = RECOVERY_NAME.exec(name)[1];
      const baseTime = mtimeOf(pathOf(base));
      if (baseTime !== null && mtimeOf(pathOf(name)) > baseTime) return base;
    }
    return null;
  }

  // ------------------------------------------------------------ printing
  const printArea = document.getElementById('print-area');

  // ------------------------------------------------------------ the program
  const page = {
    columns: () => term.cols,
    rows: () => term.rows,
    wait(ms) {
      if (input.length || pendingSize) return Promise.resolve(1);
      if (news) { news = false; return Promise.resolve(2); }
      return new Promise((resolve) => {
        waiter = (kind) => { if (kind === 2) news = false; resolve(kind); };
        if (ms >= 0) timer = setTimeout(() => wake(1), ms);
      });
    },
    takeInput(buf, size) {
      let n = 0;
      while (input.length && n < size) {
        const chunk = input[0];
        const take = Math.min(chunk.length, size - n);
        mod.HEAPU8.set(chunk.subarray(0, take), buf + n);
        n += take;
        if (take === chunk.length) input.shift(); else input[0] = chunk.subarray(take);
      }
      return n;
    },
    takeSize(ptr) {
      if (!pendingSize) return 0;
      mod.HEAP32[ptr >> 2] = pendingSize[0];
      mod.HEAP32[(ptr >> 2) + 1] = pendingSize[1];
      pendingSize = null;
      return 1;
    },
    write(ptr, length) {
      const bytes = mod.HEAPU8.slice(ptr, ptr + length);
      const n = ++stats.writes;
      term.write(bytes, () => stats.frames.push({ n, at: performance.now() }));
    },
    setTitle(ptr, length) {
      document.title = decoder.decode(mod.HEAPU8.subarray(ptr, ptr + length)) || 'TALVEN';
    },
    print(ptr, length) {
      if (typeof window.print !== 'function') return 0;
      printArea.textContent = decoder.decode(mod.HEAPU8.subarray(ptr, ptr + length)).replace(/\r\n/g, '\n');
      window.print();
      return 1;
    },
    takeGiven(buf, size) {
      const next = given.shift();
      if (!next) return 0;
      const bytes = encoder.encode(next.name).subarray(0, size - 1);
      mod.HEAPU8.set(bytes, buf);
      mod.HEAPU8[buf + bytes.length] = 0;
      return next.refused ? 2 : 1;
    },
    idle() { scanFolder(); },
    ended() {
      stats.ended = true;
      say('TALVEN has ended. Reload the page to start it again.');
    },
  };

  fitScreen();
  TalvenModule({
    talvenPage: page,
    instantiateWasm(imports, receive) {
      window.talvenWasm
        .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
        .catch((err) => say('TALVEN could not be loaded: ' + err.message, true));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  }).then((m) => {
    mod = m;
    window.talven.module = m;
    m.FS.mkdir(FOLDER);
    m.FS.mkdir(STORE);
    m.FS.mount(m.IDBFS, {}, STORE);
    m.FS.syncfs(true, (err) => {
      if (err) say('The browser\'s storage cannot be read: ' + storageReason(err), true);
      for (const name of m.FS.readdir(STORE)) {
        const when = mtimeOf(storedPathOf(name));
        if (when === null) continue;
        m.FS.writeFile(pathOf(name), m.FS.readFile(storedPathOf(name)));
        m.FS.utime(pathOf(name), when, when);
        if (!RECOVERY_NAME.test(name)) known.set(name, when);
      }
      lostRecovery();
      m.FS.chdir(FOLDER);
      const reopen = pilotWithRecovery();
      stats.ready = true;
      term.focus();
      m.callMain(reopen ? [reopen] : []);
    });
  });
})();
