// The page's side of the browser platform (page.h), run before the program starts: the canvas
// filling the viewport, touch kept for the game, the full screen and landscape asked for at the
// first touch, sound let start there, the back gesture, and the asset packs.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var canvas = document.getElementById('canvas');
  Module.canvas = canvas;
  // The packs' pictures and sounds are read by the program itself; the browser need not decode
  // them on the way in (that would hold a second, decoded copy of each).
  Module.noImageDecoding = true;
  Module.noAudioDecoding = true;

  // The first touch (or click, or key) is a gesture: the one moment a page may start sound, take
  // the full screen and turn to landscape. Each is asked for again at the next gesture until it
  // holds: a phone refuses the full screen to a page that is not in front.
  function gesture() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    var root = document.documentElement;
    var fullscreen = document.fullscreenElement || document.webkitFullscreenElement;
    var wanted = Module.fullscreenOnTouch !== false && window.matchMedia('(pointer: coarse)').matches;
    if (!fullscreen && wanted) {
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (ask) {
        var asked = ask.call(root, {navigationUI: 'hide'});
        if (asked && asked.then) {
          asked.then(function () {
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
          }).catch(function () {});
        }
      }
    }
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, {capture: true, passive: true});
  });

  // No scrolling, zooming, text selection or long-press menu over the game.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, {capture: true});
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, {passive: false});

  // The back gesture: one entry of the page's own in the history, taken by a back gesture and
  // put back, so the game hears a back key and the page stays.
  Module.backPresses = 0;
  if (window.history && history.pushState) {
    if (!history.state || !history.state.game) history.pushState({game: true}, '');
    window.addEventListener('popstate', function () {
      Module.backPresses += 1;
      history.pushState({game: true}, '');
    });
  }

  // The asset packs: each a loader <name>.js and its data <name>.data, made by emscripten's file
  // packager. The first comes before the program starts; the others are fetched once asked for.
  var fetched = {};
  Module.fetchPack = function (name) {
    if (fetched[name]) return;
    fetched[name] = true;
    var script = document.createElement('script');
    script.src = name + '.js';
    script.onerror = function () { console.error('the asset pack ' + name + ' could not be fetched'); };
    document.body.appendChild(script);
  };

  // The game's inspector (app/browser/browser_play.cpp): reads a field as a scenario's print does,
  // and turns a point of the world into the canvas's CSS pixels.
  function takeText(pointer) {
    var text = UTF8ToString(pointer);
    _free(pointer);
    return text;
  }
  Module.inspect = function (line) {
    return takeText(Module.ccall('undead_wraps_inspect', 'number', ['string'], [line]));
  };
  Module.screenPoint = function (x, y, z) {
    var at = takeText(Module._undead_wraps_screen_point(x, y, z || 0)).split(' ').map(Number);
    var scale = canvas.clientWidth / canvas.width;
    return [at[0] * scale, at[1] * scale];
  };

  // Emscripten's file system (3.1.6) keeps the file a rename replaces in its table of names: once
  // the new file is removed, the old one is found again by its name, though no folder lists it.
  // A save replaced (every save is: written beside, then renamed over) and then deleted, as a
  // new game deletes it, would come back. Once a rename has replaced a file, that file goes.
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var replaced = null;
      try { replaced = FS.lookupPath(to).node; } catch (e) {}
      rename(from, to);
      if (replaced && FS.lookupPath(to).node !== replaced) FS.hashRemoveNode(replaced);
    };
  });

  // Ask the browser to keep the page's storage (the save) even when space runs short.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
})();
