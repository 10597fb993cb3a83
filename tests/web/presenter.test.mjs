// The canvas presenter on a fixed scene (platform/backend/web/check): reads back pixels
// where the scene says its pieces are. The canvas has no per-vertex colours and smooths
// every path edge itself, so the faults to catch are seams inside shapes, translucent
// shapes merged into one, clipping, and text drawn somewhere other than where it was
// measured.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, loadGame, openPhonePage, screenshot } from "./support.mjs";

const CHECK_URL = process.env.GLINT_WEB_CHECK_URL || "";
let browser, session, info;

before(async () => {
  if (!CHECK_URL) throw new Error("GLINT_WEB_CHECK_URL is not set (run the tests through tests/web/run.sh)");
  browser = await launchBrowser();
  session = await openPhonePage(browser);
  await loadGame(session.page, CHECK_URL);
  await session.page.waitForFunction(() => window.glintCheck && window.glint.frames > 3, null, { timeout: 10000 });
  info = await session.page.evaluate(() => window.glintCheck);
});
after(async () => {
  await session?.context.close();
  await browser?.close();
});

// Pixels [r, g, b] of one canvas row from x0 to x1 (exclusive), read in the page.
function row(y, x0, x1) {
  return session.page.evaluate(
    ([y, x0, x1]) => {
      const c = document.getElementById("glint-canvas");
      const d = c.getContext("2d").getImageData(Math.floor(x0), Math.floor(y), Math.max(1, Math.floor(x1 - x0)), 1).data;
      const out = [];
      for (let i = 0; i < d.length; i += 4) out.push([d[i], d[i + 1], d[i + 2]]);
      return out;
    },
    [y, x0, x1],
  );
}

const pixel = async (x, y) => (await row(y, x, x + 1))[0];
const background = () => info.background.map((v) => Math.round(v * 255));
const blend = (under, over, a) => under.map((u, i) => Math.round(u * (1 - a) + over[i] * a));
// A seam the canvas's smoothing leaves between two fills shows the background at about a
// quarter of its strength (tens of levels); what is left where several fills meet stays
// within a few.
const SEAM = 8;
const near = (p, q, tol) => p.every((v, i) => Math.abs(v - q[i]) <= tol);

function assertUniform(pixels, expected, tol, what) {
  const bad = pixels.findIndex((p) => !near(p, expected, tol));
  assert.equal(bad, -1, `${what}: pixel ${bad} is ${pixels[bad]}, expected ${expected} (±${tol})`);
}

test("shapes fill without seams and keep smoothed edges", async () => {
  const { center: [cx, cy], side } = info.square;
  const red = [255, 0, 0];
  // Rows across the rotated square, each crossing the seam between its two triangles.
  for (const dy of [-side / 4, 0, side / 4]) {
    const half = side / 2 - Math.abs(dy) * Math.tan(Math.PI / 6) - 3;
    assertUniform(await row(cy + dy, cx - half, cx + half), red, SEAM, `square row ${dy.toFixed(0)}`);
  }
  // Out across the right edge: from red to the background through a pixel or two.
  const edge = await row(cy, cx, cx + side);
  const between = edge.filter((p) => !near(p, red, 2) && !near(p, background(), 2));
  assert.ok(between.length >= 1 && between.length <= 3, `edge pixels between: ${JSON.stringify(between)}`);
  assert.ok(near(edge[edge.length - 1], background(), 0), "outside the square is background");

  // Half-transparent circle: many fan triangles, one even blend.
  const { center: [ccx, ccy], radius } = info.circle;
  const inside = blend(background(), [0, 0, 255], info.circle.alpha);
  for (const k of [-0.5, 0.1, 0.6]) {
    const half = radius * Math.sqrt(1 - k * k) - 4;
    assertUniform(await row(ccy + k * radius, ccx - half, ccx + half), inside, 1, `circle row ${k}`);
  }

  // The square around a masked hole is cut into convex pieces: no line where they meet.
  const { center: [hx, hy], side: hs, hole } = info.holed;
  const green = [0, 255, 0];
  assertUniform(await row(hy - hs * 0.4, hx - hs / 2 + 3, hx + hs / 2 - 3), green, SEAM, "holed row above the hole");
  assertUniform(await row(hy, hx - hs / 2 + 3, hx - hole - 3), green, SEAM, "holed row left of the hole");
  assertUniform(await row(hy + hs * 0.1, hx + hole + 3, hx + hs / 2 - 3), green, SEAM, "holed row right of the hole");
  assert.deepEqual(await pixel(hx, hy), background(), "the hole shows the background");
});

test("overlapping translucent shapes of one colour both show", async () => {
  const { a, b, side, alpha } = info.veils;
  const once = blend(background(), [255, 255, 255], alpha);
  const twice = blend(once, [255, 255, 255], alpha);
  const y = a[1];
  assert.ok(near(await pixel(a[0] - side / 4, y), once, 1), "first square alone");
  assert.ok(near(await pixel(b[0] + side / 4, y), once, 1), "second square alone");
  assert.ok(near(await pixel((a[0] + b[0]) / 2, y), twice, 1), "where they overlap");
});

test("clip rectangles hide what lies outside them", async () => {
  const v = info.view;
  const magenta = [255, 0, 255];
  assert.deepEqual(await pixel(v.x + v.w / 2, v.y + v.h / 2), magenta);
  assert.deepEqual(await pixel(v.x + 2, v.y + 2), magenta);
  for (const [x, y] of [
    [v.x - 4, v.y + v.h / 2],
    [v.x + v.w + 4, v.y + v.h / 2],
    [v.x + v.w / 2, v.y - 4],
    [v.x + v.w / 2, v.y + v.h + 4],
  ])
    assert.deepEqual(await pixel(x, y), background(), `outside the clip at ${x},${y}`);
});

// Where light ink lies in a box around a text line's box: [minX, maxX, minY, maxY].
async function inkBounds(box, margin) {
  const bg = background();
  let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
  for (let y = Math.floor(box.y - margin); y < box.y + box.h + margin; ++y) {
    const pixels = await row(y, box.x - margin, box.x + box.w + margin);
    pixels.forEach((p, i) => {
      if (p[0] - bg[0] > 80 && p[1] - bg[1] > 80) {
        const x = Math.floor(box.x - margin) + i;
        minX = Math.min(minX, x);
        maxX = Math.max(maxX, x);
        minY = Math.min(minY, y);
        maxY = Math.max(maxY, y);
      }
    });
  }
  return [minX, maxX, minY, maxY];
}

test("text is drawn where it was measured", async () => {
  for (const name of ["label", "hebrew"]) {
    const { box, width } = info[name];
    const [minX, maxX, minY, maxY] = await inkBounds(box, 30);
    assert.ok(Number.isFinite(minX), `${name}: no ink`);
    const em = box.h; // the box is a little taller than one line
    assert.ok(minX >= box.x - 1 && minX <= box.x + 0.15 * em, `${name}: ink starts at ${minX}, box at ${box.x}`);
    assert.ok(maxX <= box.x + width + 2 && maxX >= box.x + width - 0.25 * em,
      `${name}: ink ends at ${maxX}, measured end ${box.x + width}`);
    assert.ok(minY >= box.y && maxY <= box.y + box.h, `${name}: ink rows ${minY}..${maxY} outside ${box.y}..${box.y + box.h}`);
  }
});

test("right-to-left text is drawn in the order given, not reordered again", async () => {
  // Two Hebrew letters drawn as one run must match the letters drawn one by one from the
  // left, not the mirrored pair a bidirectional canvas would produce.
  const score = await session.page.evaluate(() => {
    const c = document.getElementById("glint-canvas");
    const ctx = c.getContext("2d");
    const y0 = 0, h = 200, w = 400;
    const draw = (parts) => {
      ctx.clearRect(0, y0, w, h); // opaque black; leaves the presenter's fill style alone
      let x = 20;
      for (const p of parts) {
        GlintWeb.text(p, x, y0 + 20, 120, 0, 1, 1, 1, 1);
        x += GlintWeb.measure(p, 120, 0);
      }
      return ctx.getImageData(0, y0, w, h).data;
    };
    const diff = (a, b) => a.reduce((s, v, i) => s + Math.abs(v - b[i]), 0);
    const run = draw(["\u05D0\u05D1"]);
    const given = draw(["\u05D0", "\u05D1"]);
    const mirrored = draw(["\u05D1", "\u05D0"]);
    window.glint.redraw(); // the next frame repaints what was drawn over
    return { given: diff(run, given), mirrored: diff(run, mirrored) };
  });
  assert.ok(score.given < score.mirrored / 4, JSON.stringify(score));
});

test("phone screenshot of the check scene", async (t) => {
  t.diagnostic(`screenshot ${await screenshot(session.page, "presenter-check.png")}`);
  assert.deepEqual(session.problems, []);
});
