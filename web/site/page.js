// The page around the game: the loading bar, the saved progress in the browser's storage, the
// sound unlock and the offline copy. The game (rollway.js, rollway.wasm, rollway.data) reads its
// command line from the page address, e.g. index.html?lang=DE or, for tests,
// index.html?seed=7&clock=1700000000&frames=900&script=run.jsonl&trace=1
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loader = document.getElementById('loader');
  const SAVES = '/save';
  const RUN = '/run';

  function progress(share, text) {
    const percent = Math.max(0, Math.min(100, Math.round(share * 100)));
    fill.style.width = percent + '%';
    loader.setAttribute('aria-valuenow', String(percent));
    if (text) status.textContent = text;
  }

  function fail(message) {
    const box = document.getElementById('failure');
    box.textContent = message;
    box.hidden = false;
    loader.classList.add('done');
  }

  // Browsers start a page's sound only after a touch, click or key: every audio context the game
  // makes is remembered and resumed at the first such input.
  const contexts = [];
  const NativeAudio = window.AudioContext || window.webkitAudioContext;
  if (NativeAudio) {
    const Remembered = function (options) {
      const context = new NativeAudio(options);
      contexts.push(context);
      return context;
    };
    Remembered.prototype = NativeAudio.prototype;
    window.AudioContext = Remembered;
    window.webkitAudioContext = Remembered;
  }
  function unlockSound() {
    for (const c of contexts) if (c.state === 'suspended') c.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // The command line: the browser's language unless the address names one, the saves folder,
  // and the test switches.
  const args = ['--data-dir', SAVES];
  const numeric = ['seed', 'clock', 'frames', 'seconds'];
  for (const name of numeric) {
    const value = params.get(name);
    if (value !== null && /^[0-9.]+$/.test(value)) args.push('--' + name, value);
  }
  const lang = params.get('lang');
  if (lang && /^[A-Za-z]{2}(-[A-Za-z]{2})?$|^[A-Za-z]+$/.test(lang)) args.push('--lang', lang);
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('benchmark')) args.push('--benchmark');
  if (params.get('video') === 'fail') args.push('--video-result', 'fail');
  if (params.has('trace')) args.push('--trace', RUN + '/trace.jsonl');
  if (params.has('verbose')) args.push('--verbose');
  const script = params.get('script');
  // A script is read from this page's own folder only.
  const scriptOk = script && /^[A-Za-z0-9_.-]+\.jsonl$/.test(script);
  if (scriptOk) args.push('--script', RUN + '/script.jsonl');

  // Saves: copies into IndexedDB, one at a time; asks during a copy make one more copy after it.
  let keeping = false;
  let keepAgain = false;
  function keepFiles() {
    if (!window.Module.FS) return;
    if (keeping) {
      keepAgain = true;
      return;
    }
    keeping = true;
    window.Module.FS.syncfs(false, function (error) {
      keeping = false;
      if (error) console.error('rollway: cannot keep the saved progress: ' + error);
      window.Module.savesKept = (window.Module.savesKept || 0) + 1;
      if (keepAgain) {
        keepAgain = false;
        keepFiles();
      }
    });
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepFiles();
  });
  window.addEventListener('pagehide', keepFiles);

  let dataShare = 0;
  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    keepFiles: keepFiles,
    // Whether a copy is under way or due (tests wait for the copy of a save they saw).
    keepingFiles: function () { return keeping || keepAgain; },
    showError: fail,
    unlockSound: unlockSound,
    runEnded: function (code) {
      window.Module.ended = code;
      keepFiles();
    },
    firstFrame: function () {
      progress(1, 'Ready');
      loader.classList.add('done');
      window.Module.shownAt = performance.now();
    },
    setStatus: function (text) {
      // Emscripten reports the data package as "Downloading data... (loaded/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        dataShare = Number(m[1]) / Math.max(1, Number(m[2]));
        progress(0.1 + 0.7 * dataShare, 'Loading');
      } else if (text === '' && dataShare > 0) {
        progress(0.85, 'Starting');
      }
    },
    preRun: [function () {
      const FS = window.Module.FS;
      FS.mkdir(SAVES);
      FS.mount(FS.filesystems.IDBFS, {}, SAVES);
      FS.mkdir(RUN);
      window.Module.addRunDependency('saves');
      FS.syncfs(true, function (error) {
        if (error) console.error('rollway: cannot read the saved progress: ' + error);
        window.Module.removeRunDependency('saves');
      });
      if (scriptOk) {
        window.Module.addRunDependency('script');
        fetch(script).then(function (r) {
          if (!r.ok) throw new Error(script + ': ' + r.status);
          return r.text();
        }).then(function (text) {
          FS.writeFile(RUN + '/script.jsonl', text);
          window.Module.removeRunDependency('script');
        }).catch(function (e) { fail('rollway: cannot load the script ' + e.message); });
      }
    }],
    onAbort: function (what) { fail('The game stopped: ' + what); },
  };
  if (!window.WebAssembly || !document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot run the game: it needs WebAssembly and WebGL 2.');
  }
  progress(0.05, 'Loading');

  // The offline copy: after the first visit the game starts without the network.
  if ('serviceWorker' in navigator && window.isSecureContext && !params.has('nocache')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('rollway: no offline copy: ' + e);
      });
    });
  }
})();
