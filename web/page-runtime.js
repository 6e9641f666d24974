// The browser's half of the page's backend (engine/backend/web), put at the head of keyloom.js
// by the link (--pre-js): the game's files unpacked from keyloom.data into the in-memory file
// system before main runs, the canvas drawn from the frames the game describes
// (WebCanvasRenderer.h has their form), pictures decoded by the browser, sounds through Web
// Audio, and the pointer and keyboard events queued for the game's next frame.
Module.keyloomPage = (function() {
  'use strict';
  var canvas = Module.canvas;
  var context = null;
  var events = [];
  var woken = true;
  var resized = true;
  var family = '"Keyloom Mono", monospace';
  var fontState = 0;  // 0 loading, 1 ready, -1 failed

  // --- The game's files ------------------------------------------------------------------------
  // keyloom.data: a little-endian length, a JSON list of [path, size] and the files' bytes in
  // that order. The page asked for it beside the wasm (Module.keyloomData, a promise of its
  // bytes); the file system takes it once the wasm's memory is there, and main waits for that.
  Module.preRun = [].concat(Module.preRun || [], function() {
    if (!Module.keyloomData) return;
    addRunDependency('keyloom.data');
    Module.keyloomData.then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var length = new DataView(buffer).getUint32(0, true);
      var list = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      var at = 4 + length;
      var made = {};
      list.forEach(function(entry) {
        var file = entry[0];
        var contents = bytes.subarray(at, at + entry[1]);
        // The browser reads the font while main starts the game.
        if (/\/fonts\/[^/]*\.ttf$/.test(file) && !face) loadFont(contents);
        var folder = file.slice(0, file.lastIndexOf('/'));
        if (!made[folder]) {
          FS.mkdirTree(folder);
          made[folder] = true;
        }
        FS.writeFile(file, contents, {canOwn: true});
        at += entry[1];
      });
      removeRunDependency('keyloom.data');
    }, function(e) {
      if (Module.onKeyloomError) Module.onKeyloomError('THE GAME COULD NOT LOAD. ' + (e && e.message || e));
    });
  });
  Module.onRuntimeInitialized = function() { performance.mark('keyloom-main'); };

  // --- Input -----------------------------------------------------------------------------------
  // Each event is five numbers: kind (0 down, 1 move, 2 up, 3 key down, 4 key up), x and y in
  // CSS pixels of the canvas, the pointer (the mouse 0, fingers 1, 2, ...) and the key's code.
  var fingers = [];
  var mouseDown = false;
  function pointerOf(e, allocate) {
    if (e.pointerType === 'mouse') return 0;
    var slot = fingers.indexOf(e.pointerId);
    if (slot < 0 && allocate) {
      slot = fingers.indexOf(null);
      if (slot < 0) slot = fingers.push(null) - 1;
      fingers[slot] = e.pointerId;
    }
    return slot < 0 ? -1 : slot + 1;
  }
  function queue(kind, x, y, pointer, key) {
    events.push(kind, x, y, pointer, key);
    woken = true;
  }
  function at(e, kind, pointer) {
    var box = canvas.getBoundingClientRect();
    queue(kind, e.clientX - box.left, e.clientY - box.top, pointer, 0);
  }
  canvas.addEventListener('pointerdown', function(e) {
    openSound();
    if (e.pointerType === 'mouse') {
      if (e.button !== 0) return;
      mouseDown = true;
    }
    var pointer = pointerOf(e, true);
    if (canvas.setPointerCapture) try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
    at(e, 0, pointer);
  });
  canvas.addEventListener('pointermove', function(e) {
    if (e.pointerType === 'mouse' && !mouseDown) return;
    var pointer = pointerOf(e, false);
    if (pointer >= 0) at(e, 1, pointer);
  });
  function release(e) {
    if (e.pointerType === 'mouse') {
      if (!mouseDown || (e.type === 'pointerup' && e.button !== 0)) return;
      mouseDown = false;
    }
    var pointer = pointerOf(e, false);
    if (pointer < 0) return;
    if (pointer > 0) fingers[pointer - 1] = null;
    at(e, 2, pointer);
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);

  // The keys the game knows, by the character they type where they type one (KeyCode); Tab with
  // Shift held is BackTab.
  var named = {Enter: 13, Backspace: 8, Escape: 27, Tab: 9, ' ': 32, Spacebar: 32,
               ArrowUp: 1000, ArrowDown: 1001, ArrowLeft: 1002, ArrowRight: 1003};
  function keyCode(e) {
    if (e.key && e.key.length === 1) {
      var c = e.key.toLowerCase().charCodeAt(0);
      if ((c >= 97 && c <= 122) || (c >= 48 && c <= 57) || c === 45 || c === 35) return c;
    }
    var code = named[e.key] || 0;
    return code === 9 && e.shiftKey ? 1004 : code;
  }
  // Keys the browser would use for itself (Backspace goes back, Space and the arrows scroll, Tab
  // moves the browser's focus) are the game's: its focus ring goes through the controls. A key
  // meant for one of the page's own buttons (a screen reader's, UPDATE READY) is left to it.
  var kept = {8: true, 9: true, 13: true, 27: true, 32: true, 1000: true, 1001: true, 1002: true, 1003: true, 1004: true};
  function onPageButton(e) {
    return e.target && e.target !== canvas && e.target !== document.body && e.target.tagName === 'BUTTON';
  }
  window.addEventListener('keydown', function(e) {
    var code = keyCode(e);
    if (!code) return;
    openSound();
    // Shortcuts (Ctrl+R, Alt+Tab) are not typing.
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (Module.onKeyloomKey && Module.onKeyloomKey(e, code)) return;
    if (onPageButton(e) && (code === 13 || code === 32)) return;
    if (kept[code]) e.preventDefault();
    queue(3, 0, 0, 0, code);
  });
  window.addEventListener('keyup', function(e) {
    var code = keyCode(e);
    if (code) queue(4, 0, 0, 0, code);
  });
  window.addEventListener('resize', function() { resized = woken = true; });

  // --- Sound -----------------------------------------------------------------------------------
  // Browsers start sound only after a touch or a key: the context opens at the first one, and
  // every clip of the sounds folder is decoded then, so the first key click is heard in time.
  var sound = {context: null, master: null, volume: 1, clips: {}, voices: {}};
  function clip(file) {
    var entry = sound.clips[file];
    if (entry) return entry;
    entry = sound.clips[file] = {buffer: null, waiting: []};
    try {
      var bytes = FS.readFile(file);
      sound.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then(function(buffer) {
        entry.buffer = buffer;
        entry.waiting.splice(0).forEach(function(start) { start(); });
      }, function() { entry.failed = true; entry.waiting = []; });
    } catch (e) {
      entry.failed = true;
    }
    return entry;
  }
  function openSound() {
    if (sound.context) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      sound.context = new Context();
    } catch (e) {
      return;
    }
    sound.master = sound.context.createGain();
    sound.master.gain.value = sound.volume;
    sound.master.connect(sound.context.destination);
    if (sound.context.state === 'suspended') sound.context.resume();
    try {
      FS.readdir('/assets/sounds').forEach(function(name) { if (/\.wav$/i.test(name)) clip('/assets/sounds/' + name); });
    } catch (e) {}
  }
  function play(file, volume, looped, voice) {
    if (!sound.context) return 0;
    var entry = clip(file);
    if (entry.failed) return 0;
    var gain = sound.context.createGain();
    gain.gain.value = volume;
    gain.connect(sound.master);
    var record = sound.voices[voice] = {source: null, gain: gain};
    var start = function() {
      if (sound.voices[voice] !== record) return;
      var source = record.source = sound.context.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = !!looped;
      source.connect(gain);
      source.onended = function() { if (sound.voices[voice] === record) delete sound.voices[voice]; gain.disconnect(); };
      source.start();
    };
    if (entry.buffer) start();
    else entry.waiting.push(start);
    return 1;
  }
  function stop(voice) {
    var record = sound.voices[voice];
    if (!record) return;
    delete sound.voices[voice];
    if (record.source) try { record.source.stop(); } catch (e) {}
    record.gain.disconnect();
  }

  // --- Pictures --------------------------------------------------------------------------------
  var pictures = {};
  function picture(file) {
    var entry = pictures[file];
    if (!entry) {
      entry = pictures[file] = {state: -2, bitmap: null, tints: {}};
      var bytes = null;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        entry.state = -1;
      }
      if (bytes) {
        createImageBitmap(new Blob([bytes])).then(function(bitmap) {
          entry.bitmap = bitmap;
          entry.state = 1;
          woken = true;
        }, function() {
          entry.state = -1;
          woken = true;
        });
      }
    }
    return entry.state === 1 ? entry.bitmap.width * 65536 + entry.bitmap.height : entry.state;
  }
  // A picture multiplied by a colour, as the window tints a texture: made once per colour.
  function tinted(entry, rgb) {
    if (rgb === 'ffffff') return entry.bitmap;
    var made = entry.tints[rgb];
    if (made) return made;
    made = document.createElement('canvas');
    made.width = entry.bitmap.width;
    made.height = entry.bitmap.height;
    var c = made.getContext('2d');
    c.drawImage(entry.bitmap, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = '#' + rgb;
    c.fillRect(0, 0, made.width, made.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(entry.bitmap, 0, 0);
    entry.tints[rgb] = made;
    return made;
  }

  // --- Text ------------------------------------------------------------------------------------
  // The game's font as a web font, from the file the game carries (read as soon as keyloom.data
  // is unpacked). Each pixel size's ascent and
  // descent are measured once: a character sits centred in its cell as the window's do.
  var face = null;
  function loadFont(bytes) {
    try {
      face = new FontFace('Keyloom Mono', bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
      face.load().then(function() {
        performance.mark('keyloom-font');
        document.fonts.add(face);
        fontState = 1;
        woken = true;
      }, function() {
        fontState = -1;
        woken = true;
      });
    } catch (e) {
      fontState = -1;
    }
  }
  var metrics = {};
  function metricsFor(px) {
    var m = metrics[px];
    if (m) return m;
    context.font = px + 'px ' + family;
    var measured = context.measureText('M');
    var ascent = measured.fontBoundingBoxAscent, descent = measured.fontBoundingBoxDescent;
    if (!(ascent > 0)) { ascent = px * 1.02; descent = px * 0.3; }
    return metrics[px] = {font: context.font, ascent: Math.round(ascent), height: Math.round(ascent) + Math.round(descent)};
  }

  // --- Drawing ---------------------------------------------------------------------------------
  function size(out) {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(box.width * ratio)), height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    resized = false;
    HEAPF64[out >> 3] = Math.max(1, box.width);
    HEAPF64[(out >> 3) + 1] = Math.max(1, box.height);
    HEAPF64[(out >> 3) + 2] = width;
    HEAPF64[(out >> 3) + 3] = height;
  }
  function draw(frame) {
    if (!context) context = canvas.getContext('2d', {alpha: false});
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.fillStyle = '#000000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.save();
    var commands = frame.split('\x1e');
    var font = '';
    for (var i = 0; i < commands.length; ++i) {
      var f = commands[i].split('\x1f');
      var kind = f[0];
      if (kind === 'C') {
        context.beginPath();
        context.rect(+f[1], +f[2], +f[3], +f[4]);
        context.clip();
      } else if (kind === 'F') {
        context.fillStyle = f[5];
        context.fillRect(+f[1], +f[2], +f[3], +f[4]);
      } else if (kind === 'P') {
        var entry = pictures[f[6]];
        if (!entry || entry.state !== 1) continue;
        context.globalAlpha = parseInt(f[5].slice(7, 9), 16) / 255;
        context.drawImage(tinted(entry, f[5].slice(1, 7)), +f[1], +f[2], +f[3], +f[4]);
        context.globalAlpha = 1;
      } else if (kind === 'T') {
        var m = metricsFor(+f[5]);
        if (m.font !== font) context.font = font = m.font;
        context.fillStyle = f[6];
        var x = +f[1], cell = +f[3];
        var baseline = Math.round(+f[2] + (+f[4] - m.height) / 2) + m.ascent;
        var characters = Array.from(f[7]);
        for (var k = 0; k < characters.length; ++k)
          if (characters[k] !== ' ') context.fillText(characters[k], Math.round(x + k * cell), baseline);
      }
    }
    context.restore();
  }

  return {
    // The font the game names, unless the one packed with it is already being read.
    start: function(file) {
      if (face) return;
      try {
        loadFont(FS.readFile(file));
      } catch (e) {
        fontState = -1;
      }
    },
    fontState: function() { return fontState; },
    size: size,
    resized: function() { return resized; },
    draw: draw,
    picture: picture,
    // Moves the queued events into the game's memory (five floats each); returns how many.
    takeEvents: function(out, room) {
      var count = Math.min(room, events.length / 5);
      for (var i = 0; i < count * 5; ++i) HEAPF32[(out >> 2) + i] = events[i];
      events.splice(0, count * 5);
      return count;
    },
    // Whether anything arrived (input, a decoded picture, the font) since the last look.
    woken: function() {
      var was = woken || events.length > 0;
      woken = false;
      return was;
    },
    play: play,
    stop: stop,
    playing: function(voice) { return !!sound.voices[voice]; },
    setVolume: function(volume) {
      sound.volume = volume;
      if (sound.master) sound.master.gain.value = volume;
    },
    soundOpen: function() { return !!sound.context; }
  };
})();
