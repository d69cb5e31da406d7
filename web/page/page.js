// The page around the game (docs/web.md): the address's options, the profile kept in the
// browser's storage, the tab's visibility, the back gesture, and window.vintaro for tests and bug
// reports. vintaro.js, the game, loads after this and finds its Module here.
'use strict';

(function () {
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['store', 'video', 'seed', 'clock']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  // A page that only the driver moves starts as the headless game does. Another one takes the
  // browser's "reduce motion" for a player who never chose in the settings; without it the
  // profile stays unchosen (off), so a later wish of the browser's still counts.
  if (params.has('driven')) {
    args.push('--driven');
  } else if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches) {
    args.push('--reduced-motion', '1');
  }

  const screens = {};  // the first frame of each screen, in ms since the page's start
  let game = null;     // the game's exported functions, once it runs
  let readyCallback;
  const ready = new Promise((resolve) => { readyCallback = resolve; });

  // ------------------------------------------------------------------ the profile
  // The profile's folder lives in IndexedDB: read before the game starts, written within a second
  // of every change, and at once when the page is hidden or closed.
  const storage = { state: 'starting', failures: {} };
  let saving = false;
  let saveAgain = false;

  function storageFailed(kind, error) {
    if (storage.failures[kind]) return;
    storage.failures[kind] = true;
    storage.state = kind;
    const reason = (error && (error.message || error.name)) || String(error);
    console.error(kind === 'unusable'
      ? `the browser's storage cannot keep the profile (${reason}): this visit plays on a profile that lasts until the page closes`
      : `the profile cannot be written to the browser's storage (${reason}): it is kept in the page and tried again`);
  }

  function save() {
    if (storage.state === 'unusable') return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) {
        storageFailed(error && error.name === 'QuotaExceededError' ? 'full' : 'unwritable', error);
      } else {
        storage.state = 'saved';
      }
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }

  function mountProfile() {
    const { FS, IDBFS } = Module;
    FS.mkdir('/profile');
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/profile');
    } catch (error) {
      storageFailed('unusable', error);
      return;
    }
    Module.addRunDependency('profile');
    FS.syncfs(true, (error) => {
      if (error) {
        storageFailed('unusable', error);
      } else {
        storage.state = 'loaded';
      }
      Module.removeRunDependency('profile');
    });
  }

  // ------------------------------------------------------------------ the game
  function started() {
    game = {
      dump: Module.cwrap('vintaro_dump', 'string', []),
      run: Module.cwrap('vintaro_run', 'string', ['string']),
      replay: Module.cwrap('vintaro_replay', 'string', []),
      frameTimes: Module.cwrap('vintaro_frame_times', 'string', []),
      where: Module.cwrap('vintaro_where', 'string', ['string']),
      whereCell: Module.cwrap('vintaro_where_cell', 'string', ['number', 'number']),
      setHidden: Module.cwrap('vintaro_set_hidden', null, ['number']),
      back: Module.cwrap('vintaro_back', null, []),
    };
    setInterval(save, 1000);
    readyCallback();
  }

  function setHidden(hidden) {
    if (!game) return;
    game.setHidden(hidden ? 1 : 0);
    if (hidden) save();
  }
  document.addEventListener('visibilitychange', () => setHidden(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => setHidden(true));
  window.addEventListener('pageshow', (event) => { if (event.persisted) setHidden(false); });

  // The browser's back gesture is the game's back key: an entry of the page's own in the history
  // takes it, and is put back each time.
  let leaving = false;
  history.pushState({ vintaro: true }, '');
  window.addEventListener('popstate', () => {
    if (leaving) return;
    history.pushState({ vintaro: true }, '');
    if (game) game.back();
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    // The level events are JSON lines on the standard output: one console line each.
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [mountProfile],
    onRuntimeInitialized: started,
    setStatus: (text) => { if (!screens.MainHomeScene) status.textContent = text || ''; },
    onScreen: (name) => {
      if (!(name in screens)) screens[name] = performance.now();
      status.textContent = '';
    },
    // The game's exit on the home screen: leave the page, as far as the history allows.
    leave: () => {
      leaving = true;
      history.go(-2);
    },
  };

  // ------------------------------------------------------------------ window.vintaro
  function runScript(script) {
    const lines = game.run(script).trim().split('\n');
    const end = JSON.parse(lines.pop());
    api.lastErrors = end.errors;
    if (end.errors) console.error(end.errors.trim());
    return lines.map((line) => JSON.parse(line));
  }

  const api = {
    ready,
    screens,
    storage,
    lastErrors: '',
    // The whole-game driver's dump (vintaro-sim --app), and its script run on the live game.
    dump: () => JSON.parse(game.dump()),
    run: runScript,
    // The session so far as a replay: vintaro-sim --app --replay FILE plays it back.
    replay: () => game.replay(),
    // Where the shown node of that name is, in CSS pixels from the canvas's top left: [x, y] or null.
    where: (name) => JSON.parse(game.where(name)),
    whereCell: (row, column) => JSON.parse(game.whereCell(row, column)),
    // How long the last frames took to tick and draw, in ms.
    frameTimes: () => JSON.parse(game.frameTimes()),
    audioState: () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      return context ? context.state : 'none';
    },
    save,
  };
  window.vintaro = api;

  if ('serviceWorker' in navigator && !params.has('nocache')) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`no offline copy: ${error.message}`));
  }
})();
