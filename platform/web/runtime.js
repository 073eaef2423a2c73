// The page side of the browser driver (platform/web), put in front of the compiled game
// (--pre-js). It owns what only JavaScript can reach: the canvas and its size, touches, the mouse
// and the back key, the page being hidden or turned, Web Audio, localStorage, the embedding
// page's host hooks, and what the page can read back (the log, the trace, saved files).
// The C++ side calls in through Module.cb; the page calls out through the functions the build
// exports (_cb_web_*).
Module['cb'] = (function () {
  'use strict';
  const cb = {};
  const kMaxLines = 200000;

  // ---------------------------------------------------------------- log and trace
  cb.logLines = [];
  cb.traceLines = [];
  cb.files = {};
  function keep(lines, text) {
    if (lines.length >= kMaxLines) lines.shift();
    lines.push(text);
  }
  Module['print'] = function (text) {
    keep(cb.logLines, text);
    console.log(text);
  };
  Module['printErr'] = function (text) {
    keep(cb.logLines, text);
    console.warn(text);
  };
  cb.traceLine = function (line) {
    keep(cb.traceLines, line);
  };
  cb.saveFile = function (path, bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    cb.files[path] = btoa(text);
  };

  // ---------------------------------------------------------------- the content pack
  // pack.json lists the pack's parts (content/web_pack): the first is fetched before the game
  // starts, the others one after another once its first frame is up, while the title and the
  // shop play. Each part's files are written into the file system at /assets, where the game
  // reads them; a scene waits for the parts it needs (WebAssetSource).
  const pack = {parts: [], arrived: [], complete: false};
  cb.pack = pack;
  function bar(done) {
    const b = document.querySelector('#bar div');
    if (b) b.style.width = Math.round(done * 100) + '%';
  }
  function fetchPart(i, progress) {
    const part = pack.parts[i];
    return fetch(part.file).then(function (response) {
      if (!response.ok) throw new Error(part.file + ': ' + response.status);
      if (!progress || !response.body) return response.arrayBuffer();
      // The first part on a slow network: the bar follows it.
      const reader = response.body.getReader();
      const data = new Uint8Array(part.bytes);
      let at = 0;
      const more = function () {
        return reader.read().then(function (r) {
          if (r.done) return data.buffer;
          data.set(r.value.subarray(0, Math.max(0, part.bytes - at)), at);
          at += r.value.length;
          progress(Math.min(1, at / Math.max(1, part.bytes)));
          return more();
        });
      };
      return more();
    }).then(function (buffer) {
      const data = new Uint8Array(buffer);
      const FS = Module['FS'];
      FS.mkdirTree('/assets');
      part.files.forEach(function (f) {
        FS.writeFile('/assets/' + f[0], data.subarray(f[1], f[1] + f[2]), {canOwn: true});
      });
      pack.arrived[i] = true;
    });
  }
  cb.partArrived = function (i) {
    return !!pack.arrived[i];
  };
  // The layout for the game: "file PART NAME", "scene PART NAME", "parts COUNT" lines.
  cb.packLayout = function () {
    const lines = ['parts ' + pack.parts.length + ' -'];
    pack.parts.forEach(function (part, i) {
      part.scenes.forEach(function (s) { lines.push('scene ' + i + ' ' + s); });
      part.files.forEach(function (f) { lines.push('file ' + i + ' ' + f[0]); });
    });
    return lines.join('\n');
  };
  function loadRest() {
    let chain = Promise.resolve();
    for (let i = 1; i < pack.parts.length; ++i)
      chain = chain.then(function () { return fetchPart(i); });
    chain.then(function () {
      pack.complete = true;
      // Offline play is set up once everything is here, so that the worker's own downloads do
      // not slow down the first visit's title.
      if (typeof window.cbKeepOffline === 'function') window.cbKeepOffline();
    }, function (e) {
      console.warn('the content pack could not be loaded whole (' + e + '); the game waits');
    });
  }
  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    Module['addRunDependency']('critter-boutique-pack');
    fetch('pack.json').then(function (r) {
      if (!r.ok) throw new Error('pack.json: ' + r.status);
      return r.json();
    }).then(function (manifest) {
      pack.parts = manifest.parts;
      return fetchPart(0, bar);
    }).then(function () {
      Module['removeRunDependency']('critter-boutique-pack');
    }, function (e) {
      const loading = document.getElementById('loading');
      if (loading) loading.textContent = 'The game could not be loaded (' + e.message + '). Try again later.';
      console.error('the content pack could not be loaded: ' + e);
    });
  }]);

  // ---------------------------------------------------------------- the canvas
  // The game lays out once, on a landscape surface of the screen's size in device pixels; when
  // the window changes (a toolbar, a turn) the canvas keeps its pixels and is fitted in.
  let canvas = null;
  cb.landscapeSize = function () {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(window.innerWidth, window.innerHeight);
    const h = Math.min(window.innerWidth, window.innerHeight);
    return [Math.max(1, Math.round(w * dpr)), Math.max(1, Math.round(h * dpr))];
  };
  function portrait() {
    return window.innerHeight > window.innerWidth;
  }
  function fit() {
    if (!canvas) return;
    const aspect = canvas.width / canvas.height;
    let w = window.innerWidth, h = w / aspect;
    if (h > window.innerHeight) {
      h = window.innerHeight;
      w = h * aspect;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (window.innerWidth - w) / 2 + 'px';
    canvas.style.top = (window.innerHeight - h) / 2 + 'px';
    const turn = document.getElementById('turn');
    if (turn) turn.hidden = !portrait();
    Module['_cb_web_portrait'](portrait() ? 1 : 0);
  }
  // A point of an event in canvas pixels, y down.
  function canvasPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / r.width,
            (clientY - r.top) * canvas.height / r.height];
  }

  // ---------------------------------------------------------------- audio
  const audio = {ctx: null, effects: null, musicGain: null, buffers: new Map(), voices: new Map(),
                 music: null, paused: false};
  cb.audio = audio;
  function audioContext() {
    if (audio.ctx) return audio.ctx;
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return null;
    audio.ctx = new AC();
    audio.effects = audio.ctx.createGain();
    audio.effects.connect(audio.ctx.destination);
    audio.musicGain = audio.ctx.createGain();
    audio.musicGain.connect(audio.ctx.destination);
    return audio.ctx;
  }
  // Browsers start sound with a gesture: the child's first touch (or key) starts it.
  cb.unlockAudio = function () {
    const ctx = audioContext();
    if (!ctx || audio.paused) return;
    if (ctx.state === 'suspended') ctx.resume().catch(function () {});
    if (audio.music && audio.music.wanted && audio.music.el.paused)
      audio.music.el.play().catch(function () {});
  };
  cb.audioKnows = function (name) {
    return audio.buffers.has(name);
  };
  cb.audioLoad = function (name, bytes) {
    const ctx = audioContext();
    const entry = {state: 'loading', buffer: null, waiting: []};
    audio.buffers.set(name, entry);
    if (!ctx) {
      entry.state = 'failed';
      return;
    }
    ctx.decodeAudioData(bytes.buffer).then(function (buffer) {
      entry.state = 'ready';
      entry.buffer = buffer;
      const waiting = entry.waiting;
      entry.waiting = [];
      waiting.forEach(startVoice);
    }, function () {
      entry.state = 'failed';
      entry.waiting.forEach(function (h) { audio.voices.delete(h); });
      console.warn(name + ': this browser cannot decode it');
    });
  };
  function startVoice(handle) {
    const v = audio.voices.get(handle);
    if (!v) return;
    const entry = audio.buffers.get(v.name);
    // A short effect that waited too long for its decoding would come too late to mean anything.
    if (!v.loop && performance.now() - v.asked > 500) {
      audio.voices.delete(handle);
      return;
    }
    const ctx = audio.ctx;
    const source = ctx.createBufferSource();
    source.buffer = entry.buffer;
    source.loop = v.loop;
    // The game plays its effects at gain 1: those need no node of their own.
    let gain = null;
    if (v.gain !== 1) {
      gain = ctx.createGain();
      gain.gain.value = v.gain;
      source.connect(gain);
      gain.connect(audio.effects);
    } else {
      source.connect(audio.effects);
    }
    // A voice that played out or was stopped leaves the graph: a node left connected would stay
    // alive in the page for good, one more with every sound.
    source.onended = function () {
      if (audio.voices.get(handle) === v) audio.voices.delete(handle);
      source.disconnect();
      if (gain) gain.disconnect();
    };
    v.source = source;
    source.start();
  }
  cb.audioPlay = function (handle, name, loop, gain) {
    const ctx = audioContext();
    const entry = audio.buffers.get(name);
    if (!ctx || !entry || entry.state === 'failed') return false;
    // Before the first touch (or in the background) an effect would only pile up.
    if (!loop && (ctx.state !== 'running' || audio.paused)) return true;
    audio.voices.set(handle, {name: name, loop: loop, gain: gain, source: null,
                              asked: performance.now()});
    if (entry.state === 'ready') startVoice(handle);
    else entry.waiting.push(handle);
    return true;
  };
  cb.audioStop = function (handle) {
    const v = audio.voices.get(handle);
    if (!v) return;
    audio.voices.delete(handle);
    if (v.source) {
      try { v.source.stop(); } catch (e) {}
    }
  };
  cb.audioPlaying = function (handle) {
    return audio.voices.has(handle);
  };
  cb.audioStopAll = function () {
    Array.from(audio.voices.keys()).forEach(cb.audioStop);
  };
  cb.audioEffectsVolume = function (v) {
    if (audioContext()) audio.effects.gain.value = v;
  };
  // Music streams through a media element into the same graph.
  cb.musicPlay = function (name, bytes, loop) {
    const ctx = audioContext();
    cb.musicStop();
    if (!ctx) return false;
    const url = URL.createObjectURL(new Blob([bytes], {type: 'audio/mpeg'}));
    const el = new Audio();
    el.src = url;
    el.loop = loop;
    ctx.createMediaElementSource(el).connect(audio.musicGain);
    audio.music = {el: el, url: url, wanted: true};
    if (!audio.paused) el.play().catch(function () {});
    return true;
  };
  cb.musicPause = function () {
    if (!audio.music) return;
    audio.music.wanted = false;
    audio.music.el.pause();
  };
  cb.musicResume = function () {
    if (!audio.music) return;
    audio.music.wanted = true;
    if (!audio.paused) audio.music.el.play().catch(function () {});
  };
  cb.musicStop = function () {
    if (!audio.music) return;
    audio.music.el.pause();
    audio.music.el.removeAttribute('src');
    URL.revokeObjectURL(audio.music.url);
    audio.music = null;
  };
  cb.musicVolume = function (v) {
    if (audioContext()) audio.musicGain.gain.value = v;
  };
  cb.musicPlaying = function () {
    return !!(audio.music && !audio.music.el.paused);
  };
  // The page hidden or turned: every sound holds still, and goes on where it was.
  cb.audioSuspend = function (suspend) {
    audio.paused = suspend;
    const ctx = audio.ctx;
    if (!ctx) return;
    if (suspend) {
      ctx.suspend().catch(function () {});
      if (audio.music) audio.music.el.pause();
    } else {
      ctx.resume().catch(function () {});
      if (audio.music && audio.music.wanted) audio.music.el.play().catch(function () {});
    }
  };

  // ---------------------------------------------------------------- settings
  // Each record of the game (the settings, the album) under its own key.
  cb.recordKey = function (name) {
    return 'critter-boutique/' + name;
  };
  // null when nothing was ever written; throws when the browser keeps no storage for the page.
  cb.storageRead = function (key) {
    return window.localStorage.getItem(key);
  };
  // '' when written, else what went wrong.
  cb.storageWrite = function (key, text) {
    try {
      window.localStorage.setItem(key, text);
      return '';
    } catch (e) {
      return String(e && e.name ? e.name + ': ' + e.message : e);
    }
  };

  // ---------------------------------------------------------------- downloads
  // A picture the game made for the player (an album card a grown-up saves), offered as a
  // download; the page keeps what it offered, for tests. '' when offered, else what went wrong.
  cb.downloads = [];
  cb.download = function (name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      cb.downloads.push({name: name, size: bytes.length});
      return '';
    } catch (e) {
      return String(e && e.name ? e.name + ': ' + e.message : e);
    }
  };

  // ---------------------------------------------------------------- the host
  // The embedding page may set window.critterBoutiqueHost = {showInterstitial() {...}, ...}.
  // A call never blocks the game: it runs after the current frame. The links out
  // (openRateGame, OpenMoreGame) come only past the game's grown-ups' gate, in the frame after
  // the lift that passed it, so the hook runs within that lift's user activation and may open a
  // window.
  cb.hostCall = function (method) {
    setTimeout(function () {
      const hooks = window.critterBoutiqueHost;
      const hook = hooks && hooks[method];
      if (typeof hook !== 'function') {
        console.log('host: ' + method + ' (no hook on this page)');
        return;
      }
      try {
        hook();
      } catch (e) {
        console.error('host: ' + method + ' failed: ' + e);
      }
    }, 0);
  };

  // ---------------------------------------------------------------- input and the page
  cb.start = function () {
    canvas = Module['canvas'];
    const touch = Module['_cb_web_touch'];
    const phases = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    Object.keys(phases).forEach(function (type) {
      canvas.addEventListener(type, function (e) {
        e.preventDefault();  // no mouse events made up from it, no scrolling, no zoom
        // Some browsers count the end of a touch as the gesture, others its start.
        if (type === 'touchstart' || type === 'touchend') cb.unlockAudio();
        for (let i = 0; i < e.changedTouches.length; ++i) {
          const t = e.changedTouches[i];
          const p = canvasPoint(t.clientX, t.clientY);
          touch(phases[type], t.identifier, p[0], p[1]);
        }
      }, {passive: false});
    });
    let mouseDown = false;
    canvas.addEventListener('mousedown', function (e) {
      if (e.button !== 0) return;
      cb.unlockAudio();
      mouseDown = true;
      const p = canvasPoint(e.clientX, e.clientY);
      Module['_cb_web_mouse'](0, p[0], p[1]);
    });
    window.addEventListener('mousemove', function (e) {
      if (!mouseDown) return;
      const p = canvasPoint(e.clientX, e.clientY);
      Module['_cb_web_mouse'](1, p[0], p[1]);
    });
    window.addEventListener('mouseup', function (e) {
      if (!mouseDown || e.button !== 0) return;
      mouseDown = false;
      const p = canvasPoint(e.clientX, e.clientY);
      Module['_cb_web_mouse'](2, p[0], p[1]);
    });
    // The digit keys, of the top row or the keypad: down once (no repeats) and up again. Keys
    // held when the page loses the keyboard are let go, as their keyup never comes.
    const digitOf = function (e) {
      const m = /^(?:Digit|Numpad)([0-9])$/.exec(e.code || '');
      return m ? Number(m[1]) : (/^[0-9]$/.test(e.key) ? Number(e.key) : -1);
    };
    const digitsDown = new Set();
    window.addEventListener('keydown', function (e) {
      cb.unlockAudio();
      const digit = digitOf(e);
      if (digit < 0 || e.repeat || digitsDown.has(digit)) return;
      digitsDown.add(digit);
      Module['_cb_web_digit_key'](digit, 1);
    });
    window.addEventListener('blur', function () {
      digitsDown.forEach(function (digit) { Module['_cb_web_digit_key'](digit, 0); });
      digitsDown.clear();
    });
    window.addEventListener('mouseup', function () { cb.unlockAudio(); });
    window.addEventListener('keyup', function (e) {
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
        e.preventDefault();
        Module['_cb_web_back']();
        return;
      }
      const digit = digitOf(e);
      if (digit >= 0 && digitsDown.delete(digit)) Module['_cb_web_digit_key'](digit, 0);
    });
    // The browser's back (a phone's back button): one step of history is kept for the game, and
    // taken again each time it is used.
    if (window.history && history.pushState) {
      history.pushState({critterBoutique: true}, '');
      window.addEventListener('popstate', function () {
        Module['_cb_web_back']();
        history.pushState({critterBoutique: true}, '');
      });
    }
    const visibility = function () {
      Module['_cb_web_hidden'](document.visibilityState === 'hidden' ? 1 : 0);
    };
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function () { Module['_cb_web_hidden'](1); });
    window.addEventListener('pageshow', visibility);
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    fit();
    visibility();
    const loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    setTimeout(loadRest, 0);  // after the first frame
  };

  // ---------------------------------------------------------------- what the page can read
  window.critterBoutique = {
    traceLines: function () { return cb.traceLines.slice(); },
    traceText: function () { return cb.traceLines.join(''); },
    logLines: function () { return cb.logLines.slice(); },
    files: function () { return Object.assign({}, cb.files); },
    state: function () {
      const ready = typeof Module['_cb_web_game_time'] === 'function' && cb.running;
      return {
        ready: !!ready,
        finished: !!cb.finished,
        exitCode: cb.exitCode,
        gameTime: ready ? Module['_cb_web_game_time']() : 0,
        frames: ready ? Module['_cb_web_frames']() : 0,
        customers: ready ? Module['_cb_web_customers']() : 0,
        wasmBytes: typeof HEAPU8 !== 'undefined' ? HEAPU8.length : 0,
        musicPlaying: cb.musicPlaying(),
        partsArrived: pack.arrived.filter(Boolean).length,
        packComplete: pack.complete,
        soundsDecoded: Array.from(audio.buffers.values()).filter(function (e) {
          return e.state === 'ready';
        }).length,
        audio: audio.ctx ? audio.ctx.state : 'none',
      };
    },
  };
  return cb;
})();
