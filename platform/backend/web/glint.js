// The browser side of the web front end, loaded ahead of the compiled game (--pre-js):
// presents the engine's draw list on a 2D canvas, measures text with the same canvas
// fonts, turns pointer and text input into engine input, plays the mixer through Web
// Audio, keeps the data folder in IndexedDB and offers the automation protocol to the
// page as window.glint. WebFrontEnd.cpp and WebLoop.cpp call in through EM_JS; it calls
// back through the exported glint_web_* functions.
var GlintWeb = (function () {
  "use strict";

  // Hebrew needs a face that has it; the canvas falls back per glyph along this list, and
  // measuring uses the same list, so layout and drawing agree.
  var FONT_STACK = '"DejaVu Sans", "Noto Sans", "Noto Sans Hebrew", Arial, sans-serif';
  // Right-to-left text arrives already in display order: the override stops the canvas
  // from reordering it a second time.
  var LTR_OVERRIDE = "\u202D", POP = "\u202C";
  // Wider viewports get a portrait column of at most this width : height.
  var MAX_ASPECT = 3 / 4;
  var SYNC_INTERVAL_MS = 1000;
  var DATA = "/data";

  var canvas = null, ctx = null, measureCtx = null, textInput = null, loading = null, safeArea = null;
  var page = {};

  // ---- page ---------------------------------------------------------------------------

  function byId(id) { return document.getElementById(id); }

  // While the game's code is still compiling, the fonts are loaded and the line metrics
  // measured: the first measurement otherwise costs the game's start several
  // milliseconds. (Sizing the canvas and drawing on it here as well delays the game's
  // start: the page then paints the large canvas while the code is due.)
  function prepare() {
    measureCtx = document.createElement("canvas").getContext("2d");
    metrics();
    measureCtx.font = fontFor(100, true);
    measureCtx.measureText("Hg");
    measureKey = "";
  }

  function setUp() {
    canvas = byId("glint-canvas");
    textInput = byId("glint-text");
    loading = byId("glint-loading");
    safeArea = byId("glint-safe");
    ctx = canvas.getContext("2d", { alpha: false });
    // Browsers may drop a canvas's pixels under memory pressure and give it back blank.
    canvas.addEventListener("contextrestored", function () {
      resetState();
      dirty = true;
      wake();
    });
    // A still screen steps slowly; a new size should show at once.
    watchLayout();
    measureCtx.direction = "ltr";
    ctx.direction = "ltr";
    ctx.textBaseline = "alphabetic";
    listenForPointer();
    listenForText();
    listenForFocus();
    window.addEventListener("keydown", unlockAudio, true);
    // A long press must not select the page or open the callout, nor a drag pull to refresh.
    document.addEventListener("selectstart", function (e) { e.preventDefault(); });
    document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
    checkLevelLink();
    // A link opened in the running page is taken at the next step: wake a resting page.
    window.addEventListener("hashchange", function () {
      checkLevelLink();
      wake();
    });
  }

  // The viewport, its safe area or the pixel density may have changed since the canvas was
  // fitted. Asking for the safe area's box every step would cost a style and layout pass
  // each time, also on a still screen.
  var layoutMoved = true, densityQuery = null;

  function layoutChanged() {
    layoutMoved = true;
    wake();
  }

  function watchLayout() {
    window.addEventListener("resize", layoutChanged);
    window.addEventListener("orientationchange", layoutChanged);
    window.addEventListener("pageshow", layoutChanged);
    document.addEventListener("visibilitychange", layoutChanged);
    if (window.ResizeObserver && safeArea) new ResizeObserver(layoutChanged).observe(safeArea);
    watchDensity();
  }

  // A change of pixel density without a resize (a window moved to another screen).
  function watchDensity() {
    if (!window.matchMedia) return;
    if (densityQuery) densityQuery.removeEventListener("change", onDensity);
    densityQuery = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    if (densityQuery.addEventListener) densityQuery.addEventListener("change", onDensity);
    else densityQuery = null;
  }

  function onDensity() {
    watchDensity();
    layoutChanged();
  }

  // Sizes the canvas to the viewport (a centred portrait column on wide screens) in device
  // pixels; writes width and height to `out` (two int32) and tells whether they changed.
  function fit(out) {
    if (!layoutMoved) {
      HEAP32[out >> 2] = canvas.width;
      HEAP32[(out >> 2) + 1] = canvas.height;
      return 0;
    }
    layoutMoved = false;
    var dpr = window.devicePixelRatio || 1;
    // The viewport less the safe-area insets (notches, rounded corners, home bar).
    var area = safeArea ? safeArea.getBoundingClientRect() : null;
    var ax = area ? area.left : 0, ay = area ? area.top : 0;
    var vw = area && area.width > 0 ? area.width : window.innerWidth;
    var vh = area && area.height > 0 ? area.height : window.innerHeight;
    var cssW = Math.min(vw, Math.round(vh * MAX_ASPECT));
    var w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(vh * dpr));
    var left = Math.round(ax + (vw - w / dpr) / 2) + "px", top = Math.round(ay) + "px";
    var changed = canvas.width !== w || canvas.height !== h;
    if (changed) {
      dirty = true;
      canvas.width = w;
      canvas.height = h;
      canvas.style.width = w / dpr + "px";
      canvas.style.height = h / dpr + "px";
      resetState();
    }
    if (canvas.style.left !== left) canvas.style.left = left;
    if (canvas.style.top !== top) canvas.style.top = top;
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return changed ? 1 : 0;
  }

  // ---- drawing ------------------------------------------------------------------------

  var clipped = false, hidden = false, fontKey = "", fillKey = "";
  // The canvas no longer shows the last frame (resized, context restored, redraw asked).
  var dirty = true;

  function takeDirty() {
    var d = dirty;
    dirty = false;
    return d ? 1 : 0;
  }

  function resetState() {
    // A resize or a restore() resets the context's state, so cached settings are void.
    fontKey = "";
    fillKey = "";
    ctx.direction = "ltr";
    ctx.textBaseline = "alphabetic";
    ctx.lineWidth = 1;
    ctx.lineJoin = "round";
  }

  function byte(v) { return v <= 0 ? 0 : v >= 1 ? 255 : Math.round(v * 255); }
  function alpha(v) { return v <= 0 ? 0 : v >= 1 ? 1 : Math.round(v * 1000) / 1000; }
  function css(r, g, b, a) { return "rgba(" + byte(r) + "," + byte(g) + "," + byte(b) + "," + alpha(a) + ")"; }

  function setFill(r, g, b, a) {
    var key = css(r, g, b, a);
    if (key !== fillKey) {
      ctx.fillStyle = key;
      fillKey = key;
    }
  }

  function fontFor(px, bold) { return (bold ? "bold " : "") + Math.round(px * 100) / 100 + "px " + FONT_STACK; }

  function begin(w, h, r, g, b) {
    if (clipped) ctx.restore();
    clipped = hidden = false;
    resetState();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    setFill(r, g, b, 1);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
  }

  function end() {
    if (clipped) ctx.restore();
    clipped = hidden = false;
    if (loading) {
      loading.remove();
      loading = null;
    }
  }

  function clip(x, y, w, h) {
    if (clipped) {
      ctx.restore();
      resetState();
    }
    clipped = false;
    // Whole pixels, as the native presenter clips, so clip edges are never blended.
    var x0 = Math.floor(x), y0 = Math.floor(y), x1 = Math.ceil(x + w), y1 = Math.ceil(y + h);
    hidden = x1 <= x0 || y1 <= y0;
    if (hidden) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x0, y0, x1 - x0, y1 - y0);
    ctx.clip();
    clipped = true;
  }

  function noClip() {
    if (clipped) {
      ctx.restore();
      resetState();
    }
    clipped = hidden = false;
  }

  function text(str, x, y, px, bold, r, g, b, a) {
    if (hidden) return;
    var key = fontFor(px, bold);
    if (key !== fontKey) {
      ctx.font = key;
      fontKey = key;
    }
    setFill(r, g, b, a);
    // The glyph box fills the line box the layout measured (lineHeight = ascent + descent).
    ctx.fillText(LTR_OVERRIDE + str + POP, Math.round(x), Math.round(y + metrics().ascent * px));
  }

  // ---- triangles ----------------------------------------------------------------------
  //
  // Canvas 2D has no per-vertex colours. The engine's triangles are either one colour or
  // a colour that changes linearly across them (the feathered edges, whose alpha falls to
  // 0), and a linear gradient reproduces a linear colour exactly. Neighbouring triangles
  // of one colour field are filled as one path: filled one by one, the canvas's own edge
  // smoothing would leave faint seams along every shared edge.

  var EPS = 1e-3, COLOUR_EPS = 1.5 / 255;
  // The open batch: one path, one colour field c(p) = c0 + ((p - o) . g) * d.
  var open = false, solid = true;
  var ox = 0, oy = 0, gx = 0, gy = 0, tMin = 0, tMax = 0;
  var c0 = [0, 0, 0, 0], d = [0, 0, 0, 0];
  var last = new Float64Array(6); // the batch's last triangle (x, y) * 3
  var tri = new Float64Array(6);

  function flush() {
    if (!open) return;
    open = false;
    if (solid) {
      setFill(c0[0], c0[1], c0[2], c0[3]);
      ctx.fill();
      if (c0[3] >= 1) {
        // Opaque pieces of one shape can be split by their edge strips into several paths;
        // the outline closes the hairline the canvas's smoothing leaves where two paths
        // meet. It reaches half a pixel out, which is where the shape's edge strip
        // starts anyway.
        ctx.strokeStyle = fillKey;
        ctx.stroke();
      }
      return;
    }
    var gg = gx * gx + gy * gy;
    if (gg < 1e-12 || tMax - tMin < 1e-6) {
      var t = (tMin + tMax) / 2;
      setFill(c0[0] + t * d[0], c0[1] + t * d[1], c0[2] + t * d[2], c0[3] + t * d[3]);
      ctx.fill();
      return;
    }
    var grad = ctx.createLinearGradient(ox + gx * tMin / gg, oy + gy * tMin / gg, ox + gx * tMax / gg, oy + gy * tMax / gg);
    grad.addColorStop(0, css(c0[0] + tMin * d[0], c0[1] + tMin * d[1], c0[2] + tMin * d[2], c0[3] + tMin * d[3]));
    grad.addColorStop(1, css(c0[0] + tMax * d[0], c0[1] + tMax * d[1], c0[2] + tMax * d[2], c0[3] + tMax * d[3]));
    ctx.fillStyle = grad;
    fillKey = "";
    ctx.fill();
  }

  function near(ax, ay, bx, by) { return Math.abs(ax - bx) < EPS && Math.abs(ay - by) < EPS; }

  // True when the current triangle shares an edge with the batch's last one and lies on the
  // other side of it, so the two cannot overlap.
  function adjacent() {
    var shared = [], own = -1, theirs = -1, i, j;
    for (i = 0; i < 3; ++i) {
      var found = -1;
      for (j = 0; j < 3; ++j)
        if (near(tri[i * 2], tri[i * 2 + 1], last[j * 2], last[j * 2 + 1])) found = j;
      if (found >= 0) shared.push(i, found);
      else own = i;
    }
    if (shared.length !== 4 || own < 0) return false;
    var used = shared[1] + shared[3];
    theirs = 3 - used;
    var ax = tri[shared[0] * 2], ay = tri[shared[0] * 2 + 1];
    var ex = tri[shared[2] * 2] - ax, ey = tri[shared[2] * 2 + 1] - ay;
    var s1 = ex * (tri[own * 2 + 1] - ay) - ey * (tri[own * 2] - ax);
    var s2 = ex * (last[theirs * 2 + 1] - ay) - ey * (last[theirs * 2] - ax);
    return s1 * s2 < 0;
  }

  function addToPath() {
    var ax = tri[0], ay = tri[1], bx = tri[2], by = tri[3], cx = tri[4], cy = tri[5];
    // One winding for every triangle of a path, so overlaps never cancel out.
    if ((bx - ax) * (cy - ay) - (cx - ax) * (by - ay) < 0) {
      bx = tri[4]; by = tri[5]; cx = tri[2]; cy = tri[3];
    }
    ctx.moveTo(ax, ay);
    ctx.lineTo(bx, by);
    ctx.lineTo(cx, cy);
    ctx.closePath();
    last.set(tri);
  }

  function startBatch(isSolid) {
    endSolid();
    ctx.beginPath();
    open = true;
    solid = isSolid;
  }

  // Edge strips of the open one-colour batch's own colour wait until the batch is filled:
  // pieces of one shape then share a path instead of being cut apart by their strips.
  // Layers of one colour blend the same in either order, so nothing else changes.
  var deferred = [];

  function endSolid() {
    flush();
    if (deferred.length === 0) return;
    var list = deferred, f = HEAPF32;
    deferred = [];
    for (var j = 0; j < list.length; ++j) drawGradient(f, list[j]);
    flush();
  }

  function loadTriangle(f, base) {
    for (var k = 0; k < 3; ++k) {
      tri[k * 2] = f[base + k * 6];
      tri[k * 2 + 1] = f[base + k * 6 + 1];
    }
  }

  function sameColourAsBatch(f, base) {
    for (var k = 0; k < 3; ++k)
      if (f[base + k * 6 + 2] !== c0[0] || f[base + k * 6 + 3] !== c0[1] || f[base + k * 6 + 4] !== c0[2]) return false;
    return true;
  }

  function drawGradient(f, base) {
    loadTriangle(f, base);
    if (!(open && !solid && adjacent() && fieldMatches(f, base))) {
      startBatch(false);
      setField(f, base);
    } else {
      widenRange(f, base);
    }
    addToPath();
  }

  function fieldMatches(f, base) {
    for (var k = 0; k < 3; ++k) {
      var t = (f[base + k * 6] - ox) * gx + (f[base + k * 6 + 1] - oy) * gy;
      for (var ch = 0; ch < 4; ++ch)
        if (Math.abs(c0[ch] + t * d[ch] - f[base + k * 6 + 2 + ch]) > COLOUR_EPS) return false;
    }
    return true;
  }

  function widenRange(f, base) {
    for (var k = 0; k < 3; ++k) {
      var t = (f[base + k * 6] - ox) * gx + (f[base + k * 6 + 1] - oy) * gy;
      if (t < tMin) tMin = t;
      if (t > tMax) tMax = t;
    }
  }

  // Sets the batch's colour field from the triangle at `base`: the colour's change is
  // taken along its largest difference (exact when the three colours lie on one line in
  // colour space, as every feathered edge does).
  function setField(f, base) {
    var x0 = f[base], y0 = f[base + 1], e1x = f[base + 6] - x0, e1y = f[base + 7] - y0;
    var e2x = f[base + 12] - x0, e2y = f[base + 13] - y0;
    var d1 = [0, 0, 0, 0], d2 = [0, 0, 0, 0], n1 = 0, n2 = 0, ch;
    for (ch = 0; ch < 4; ++ch) {
      c0[ch] = f[base + 2 + ch];
      d1[ch] = f[base + 8 + ch] - c0[ch];
      d2[ch] = f[base + 14 + ch] - c0[ch];
      n1 += d1[ch] * d1[ch];
      n2 += d2[ch] * d2[ch];
    }
    var dir = n1 >= n2 ? d1 : d2, nd = Math.max(n1, n2);
    var t1 = 0, t2 = 0;
    for (ch = 0; ch < 4; ++ch) {
      d[ch] = dir[ch];
      t1 += d1[ch] * dir[ch];
      t2 += d2[ch] * dir[ch];
    }
    t1 /= nd;
    t2 /= nd;
    var det = e1x * e2y - e1y * e2x;
    ox = x0;
    oy = y0;
    gx = (t1 * e2y - t2 * e1y) / det;
    gy = (t2 * e1x - t1 * e2x) / det;
    tMin = Math.min(0, t1, t2);
    tMax = Math.max(0, t1, t2);
  }

  function triangles(ptr, count) {
    if (hidden) return;
    var f = HEAPF32, base0 = ptr >> 2;
    for (var i = 0; i < count; ++i) {
      var base = base0 + i * 18;
      var a0 = f[base + 5], a1 = f[base + 11], a2 = f[base + 17];
      if (a0 <= 0 && a1 <= 0 && a2 <= 0) continue;
      loadTriangle(f, base);
      var area = (tri[2] - tri[0]) * (tri[5] - tri[1]) - (tri[4] - tri[0]) * (tri[3] - tri[1]);
      if (Math.abs(area) < 1e-6) continue;
      var uniform = true;
      for (var ch = 2; ch < 6 && uniform; ++ch)
        uniform = f[base + ch] === f[base + 6 + ch] && f[base + ch] === f[base + 12 + ch];
      if (!uniform) {
        if (open && solid && sameColourAsBatch(f, base)) deferred.push(base);
        else drawGradient(f, base);
        continue;
      }
      var same = open && solid && c0[0] === f[base + 2] && c0[1] === f[base + 3] && c0[2] === f[base + 4] &&
        c0[3] === a0;
      // Opaque triangles of one colour may share a path even where they overlap.
      if (!(same && (a0 >= 1 || adjacent()))) {
        startBatch(true);
        c0[0] = f[base + 2]; c0[1] = f[base + 3]; c0[2] = f[base + 4]; c0[3] = a0;
        loadTriangle(f, base); // the strips drawn on the way used `tri`
      }
      addToPath();
    }
    endSolid();
  }

  // ---- text metrics -------------------------------------------------------------------

  var measured = null;
  function metrics() {
    if (measured) return measured;
    measureCtx.font = fontFor(100, false);
    var m = measureCtx.measureText("Hg");
    var asc = m.fontBoundingBoxAscent, desc = m.fontBoundingBoxDescent;
    if (!(asc > 0) || !(desc >= 0)) {
      asc = 93;
      desc = 24;
    }
    measured = { ascent: asc / 100, lineHeight: (asc + desc) / 100 };
    measureKey = "";
    return measured;
  }

  var measureKey = "";
  function measure(str, px, bold) {
    var key = fontFor(px, bold);
    if (key !== measureKey) {
      measureCtx.font = key;
      measureKey = key;
    }
    return measureCtx.measureText(LTR_OVERRIDE + str + POP).width;
  }

  // ---- pointer ------------------------------------------------------------------------

  var pointerId = null;

  // Client coordinates -> screen pixels with the origin at the lower-left corner.
  function toScreen(e) {
    var r = canvas.getBoundingClientRect();
    var sx = r.width > 0 ? canvas.width / r.width : 1, sy = r.height > 0 ? canvas.height / r.height : 1;
    return [(e.clientX - r.left) * sx, canvas.height - (e.clientY - r.top) * sy];
  }

  function listenForPointer() {
    canvas.addEventListener("pointerdown", function (e) {
      unlockAudio();
      if (!e.isPrimary || e.button !== 0 || pointerId !== null) return;
      e.preventDefault();
      pointerId = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already released */ }
      var p = toScreen(e);
      Module._glint_web_pointer(0, p[0], p[1]);
    });
    canvas.addEventListener("pointermove", function (e) {
      if (e.pointerId !== pointerId) return;
      var p = toScreen(e);
      Module._glint_web_pointer(1, p[0], p[1]);
    });
    var up = function (e) {
      if (e.pointerId !== pointerId) return;
      pointerId = null;
      unlockAudio();
      var p = toScreen(e);
      // A release over a text field opens the keyboard now, inside the gesture: mobile
      // browsers ignore focus() called later from the frame loop.
      if (Module._glint_web_pointer(2, p[0], p[1]) && e.type === "pointerup") focusText();
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("lostpointercapture", up);
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    // The wheel or a trackpad scrolls the list or map under the pointer (not the page).
    canvas.addEventListener("wheel", function (e) {
      e.preventDefault();
      var p = toScreen(e);
      var unit = e.deltaMode === 1 ? canvas.height / 24 : e.deltaMode === 2 ? canvas.height : window.devicePixelRatio || 1;
      if (e.deltaY !== 0) Module._glint_web_scroll(p[0], p[1], e.deltaY * unit);
    }, { passive: false });
  }

  // ---- text input ---------------------------------------------------------------------
  //
  // A hidden text box takes the keyboard while a game text field holds the selection. It
  // always holds one invisible character, so that a phone keyboard's delete key (which
  // often sends no key code) still removes something and shows up as an edit. Text being
  // composed (word suggestions, accents) is passed on as it changes, with deletes where it
  // shrinks, so the game's field shows it live.

  var SENTINEL = "\u200B", KEY_BACKSPACE = 1;
  var composing = false, wantText = false, sentComposed = "";

  function sendText(s) {
    if (!s) return;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    Module._glint_web_text(p);
    _free(p);
  }

  function resetText() {
    textInput.value = SENTINEL;
    try { textInput.setSelectionRange(1, 1); } catch (e) { /* not focused */ }
  }

  function onTextInput() {
    var raw = textInput.value;
    var lostSentinel = raw.indexOf(SENTINEL) !== 0;
    var now = raw.split(SENTINEL).join("");
    var before = Array.from(sentComposed), after = Array.from(now), same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    for (var i = same; i < before.length; ++i) Module._glint_web_key(KEY_BACKSPACE);
    if (lostSentinel && before.length === 0 && after.length === 0) Module._glint_web_key(KEY_BACKSPACE);
    sendText(after.slice(same).join(""));
    sentComposed = now;
    if (!composing) {
      sentComposed = "";
      resetText();
    }
  }

  function listenForText() {
    resetText();
    textInput.addEventListener("compositionstart", function () { composing = true; });
    textInput.addEventListener("compositionend", function () {
      composing = false;
      onTextInput();
    });
    textInput.addEventListener("input", onTextInput);
    textInput.addEventListener("focus", function () {
      composing = false;
      sentComposed = "";
      resetText();
    });
  }

  function focusText() {
    if (document.activeElement !== textInput) textInput.focus({ preventScroll: true });
  }

  // Called every frame with whether a game text field holds the selection.
  function textFocus(focused) {
    if (focused && !wantText) focusText();
    else if (!focused && document.activeElement === textInput) textInput.blur();
    wantText = !!focused;
  }

  // ---- focus --------------------------------------------------------------------------

  function listenForFocus() {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") {
        suspendAudio();
        gameEnding();
      } else {
        resumeAudio();
        keepAwake();
      }
    });
    window.addEventListener("pagehide", gameEnding);
  }

  // The game writes its progress into the data folder, then the folder goes to IndexedDB.
  function gameEnding() {
    if (Module._glint_web_ending) Module._glint_web_ending();
    saveNow();
  }

  // ---- sound --------------------------------------------------------------------------

  var audio = null, audioWanted = false;
  var AUDIO_FRAMES = 2048; // ~45 ms: the mixer runs on the main thread next to drawing

  function unlockAudio() {
    audioWanted = true;
    if (!audio) {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      try {
        var ac = new AC();
        var node = ac.createScriptProcessor(AUDIO_FRAMES, 0, 1);
        node.onaudioprocess = function (e) {
          var out = e.outputBuffer.getChannelData(0);
          var p = Module._glint_web_mix(out.length, ac.sampleRate);
          if (p) out.set(HEAPF32.subarray(p >> 2, (p >> 2) + out.length));
          else out.fill(0);
          var peak = 0;
          for (var i = 0; i < out.length; i += 16) peak = Math.max(peak, Math.abs(out[i]));
          page.sound.blocks += 1;
          page.sound.peak = Math.max(page.sound.peak, peak);
        };
        node.connect(ac.destination);
        audio = { ctx: ac, node: node };
        page.sound.context = ac;
      } catch (err) {
        console.warn("glint: no sound:", err);
        return;
      }
    }
    if (audio.ctx.state !== "running" && document.visibilityState !== "hidden") audio.ctx.resume();
  }

  function suspendAudio() {
    if (!audio) return;
    audio.ctx.suspend();
    // Voices follow the engine clock while no device pulls samples.
    Module._glint_web_audio_detached();
  }

  function resumeAudio() {
    if (audio && audioWanted) audio.ctx.resume();
  }

  // ---- the data folder ----------------------------------------------------------------
  //
  // /data lives in memory and is copied to IndexedDB: read back before the game starts,
  // written out within a second of any change (save points, analytics lines, the settings
  // cache) and at once when the page is hidden or left.

  var mounted = false, syncing = false, again = false, savedSignature = "";

  function signature() {
    var parts = [];
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.sort();
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === "." || names[i] === "..") continue;
        var path = dir + "/" + names[i];
        var st = FS.stat(path);
        if (FS.isDir(st.mode)) {
          parts.push(path + "/");
          walk(path);
        } else {
          parts.push(path + ":" + st.size + ":" + (+st.mtime));
        }
      }
    })(DATA);
    return parts.join("|");
  }

  function mountData() {
    try { FS.mkdir(DATA); } catch (e) { /* exists */ }
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      console.warn("glint: the data folder stays in memory:", e);
      return;
    }
    addRunDependency("glint-data");
    var read = function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn("glint: could not read saved data:", err);
        mounted = true;
        savedSignature = signature();
        removeRunDependency("glint-data");
      });
    };
    // The database index.html opened while the game's code loaded (window.glintData).
    if (typeof glintData !== "undefined" && glintData && glintData.then) {
      glintData.then(function (db) {
        if (db && !IDBFS.dbs[DATA] && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
          IDBFS.dbs[DATA] = db;
        } else if (db) {
          db.close();
        }
        read();
      });
    } else {
      read();
    }
  }

  // Looked at from the game's steps (at least four a second, also on a still screen)
  // rather than from a timer of its own, which would wake the page once more each second.
  var lastSaveCheck = 0;
  function checkSave(now) {
    if (now - lastSaveCheck < SYNC_INTERVAL_MS) return;
    lastSaveCheck = now;
    saveIfChanged();
  }

  function saveIfChanged() {
    if (mounted && !syncing && signature() !== savedSignature) saveNow();
  }

  function saveNow() {
    if (!mounted) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    var sig = signature(), startedAt = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("glint: could not save data:", err);
      else {
        savedSignature = sig;
        // What the folder held at this time is in IndexedDB now.
        page.savedAsOf = startedAt;
      }
      if (again) {
        again = false;
        saveNow();
      }
    });
  }

  // ---- app ----------------------------------------------------------------------------
  //
  // The service worker (sw.js) keeps the game's files for offline play. The screen is kept
  // awake while a level is being played, where the browser offers a wake lock; the browser
  // drops the lock when the page is hidden, so it is asked for again when it comes back.

  function registerOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    var register = function () {
      navigator.serviceWorker.register("sw.js").then(
        function (reg) { page.offline = reg; },
        function (err) { console.warn("glint: no offline copy:", err); });
    };
    // Called once the first frame is up, after the page's load event: the worker's
    // install downloads every file once more, which would compete with the game's start.
    if (document.readyState === "complete") register();
    else window.addEventListener("load", register);
  }

  var inLevel = false, wakeLock = null, wakePending = false;

  function keepAwake() {
    if (!inLevel || wakeLock || wakePending || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    wakePending = true;
    navigator.wakeLock.request("screen").then(function (lock) {
      wakePending = false;
      wakeLock = lock;
      page.awake = true;
      lock.addEventListener("release", function () {
        if (wakeLock === lock) wakeLock = null;
        page.awake = false;
      });
      if (!inLevel) releaseAwake();
    }, function () {
      // Refused (no permission, battery saver): the screen simply may dim.
      wakePending = false;
    });
  }

  function releaseAwake() {
    if (!wakeLock) return;
    var lock = wakeLock;
    wakeLock = null;
    page.awake = false;
    lock.release().catch(function () {});
  }

  function setInLevel(playing) {
    inLevel = !!playing;
    page.inLevel = inLevel;
    if (inLevel) keepAwake();
    else releaseAwake();
  }

  // ---- level links --------------------------------------------------------------------
  //
  // "#level=CODE" in the address adds that level to My Levels (at start, or when a link is
  // opened in a page already showing the game); the hash is cleared so a reload does not
  // add it again. The outcome shows for a few seconds over the game.

  var levelLink = null, noticeTimer = 0;

  function checkLevelLink() {
    var h = window.location.hash || "";
    if (h.indexOf("level=") < 0) return;
    levelLink = decodeURIComponent(h);
    try {
      history.replaceState(null, "", window.location.pathname + window.location.search);
    } catch (e) {
      window.location.hash = "";
    }
  }

  function takeLevelLink() {
    if (levelLink === null) return 0;
    var s = levelLink;
    levelLink = null;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }

  function levelLinkDone(ok, message) {
    page.lastImport = { ok: !!ok, message: message };
    var el = byId("glint-notice");
    if (!el) return;
    el.textContent = message;
    el.className = ok ? "shown" : "shown bad";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { el.className = ""; }, 5000);
  }

  function copyText(text) {
    page.copied = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function (err) { console.warn("glint: could not copy:", err); });
    }
  }

  // ---- automation ---------------------------------------------------------------------
  //
  // glint.command(line) answers with a Promise of the JSON text. Commands run one per frame
  // in order; each answer arrives once two frames have run after it (so input it queued
  // has been seen) and, for "wait MS", once MS milliseconds of real time have passed.

  var queue = [], inFlight = null;
  var firstFrame = null, readyResolve = null;
  var ready = new Promise(function (resolve) { readyResolve = resolve; });

  function command(line) {
    var p = new Promise(function (resolve) { queue.push({ line: String(line), resolve: resolve }); });
    wake();
    return p;
  }

  // Brings the game's frame loop back from resting on a still screen.
  function wake() {
    if (typeof Module._glint_web_wake === "function") Module._glint_web_wake();
  }

  function busy() { return inFlight !== null || queue.length > 0; }

  // Hands the next command line to the game (malloc'ed UTF-8, freed by the caller) or 0.
  function takeCommand() {
    if (inFlight || queue.length === 0) return 0;
    inFlight = queue.shift();
    var s = inFlight.line.replace(/[\r\n]/g, " ");
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }

  function answer(json, waitMs) {
    if (!inFlight) return;
    inFlight.answer = json;
    inFlight.frames = 2;
    inFlight.until = performance.now() + waitMs;
  }

  function afterFrame() {
    page.frames += 1;
    checkSave(performance.now());
    if (firstFrame === null) {
      firstFrame = performance.now();
      page.firstFrameMs = firstFrame;
      readyResolve(firstFrame);
      registerOffline();
    }
    if (inFlight && inFlight.answer !== undefined) {
      inFlight.frames -= 1;
      if (inFlight.frames <= 0 && performance.now() >= inFlight.until) {
        var done = inFlight;
        inFlight = null;
        done.resolve(done.answer);
      }
    }
  }

  // Writes the canvas as PNG into the in-memory file system (automation "screenshot").
  function screenshot(path) {
    try {
      var url = canvas.toDataURL("image/png");
      var bin = atob(url.slice(url.indexOf(",") + 1));
      var bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
      FS.writeFile(path, bytes);
      return "";
    } catch (e) {
      return "cannot write " + path + ": " + e;
    }
  }

  function openUrl(url) {
    // With noopener the browser answers null even when the tab opened, so there is no
    // failure to report.
    window.open(url, "_blank", "noopener,noreferrer");
    return true;
  }

  page.command = command;
  page.ready = ready;
  page.firstFrameMs = null;
  page.frames = 0;
  page.savedAsOf = null;
  // Sound output so far: blocks mixed, loudest sample (diagnostics and tests).
  page.sound = { context: null, blocks: 0, peak: 0 };
  page.save = saveNow;
  page.offline = null; // the service worker's registration, once made
  page.inLevel = false;
  page.lastImport = null; // {ok, message} of the last level link
  page.copied = null; // the last text the game copied
  page.awake = false; // whether a screen wake lock is held
  page.redraw = function () { dirty = true; wake(); };
  page.FS = null; // set once the runtime is up
  window.glint = page;
  prepare();

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    page.FS = FS;
    mountData();
  });
  // The module index.html started compiling as the page loaded (window.glintWasm); where
  // that failed, or the page did not start it, the code is fetched and compiled here.
  if (typeof glintWasm !== "undefined" && glintWasm) {
    Module.instantiateWasm = function (imports, receive) {
      glintWasm.then(function (module) {
        return WebAssembly.instantiate(module, imports);
      }, function (err) {
        console.warn("glint: compiling while the page loaded failed, trying again:", err);
        return fetch(wasmBinaryFile, { credentials: "same-origin" })
          .then(function (response) { return response.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { return result.instance; });
      }).then(function (instance) {
        receive(instance);
      }, function (err) {
        abort("the game's code could not start: " + err);
      });
      return {};
    };
  }
  // The game's log reaches standard error one line at a time; its info lines go to the
  // console as information, the rest as warnings, as before.
  Module.printErr = function (line) {
    if (line.lastIndexOf("[info] ", 0) === 0) console.info(line);
    else console.warn(line);
  };
  Module.onAbort = function (what) {
    var el = byId("glint-loading");
    if (el) el.textContent = "The game could not start in this browser.";
    console.error("glint: aborted:", what);
  };

  return {
    setUp: setUp, fit: fit, takeDirty: takeDirty, begin: begin, end: end, clip: clip, noClip: noClip, text: text,
    triangles: triangles, measure: measure, metrics: metrics, textFocus: textFocus,
    takeCommand: takeCommand, answer: answer, afterFrame: afterFrame, busy: busy, screenshot: screenshot,
    openUrl: openUrl, setInLevel: setInLevel, takeLevelLink: takeLevelLink, levelLinkDone: levelLinkDone,
    copyText: copyText
  };
})();
