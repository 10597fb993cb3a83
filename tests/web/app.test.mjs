// The page as an installable app: what the first visit transfers (compressed, under the
// budget), the manifest and icons an install needs, the serving headers, and a second
// visit with the network off that still loads and plays the first level.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  SITE_URL,
  enterFirstLevel,
  firstFrame,
  launchBrowser,
  loadGame,
  openPhonePage,
  solveByTouch,
  waitForPopup,
} from "./support.mjs";

// What a first visit may transfer, compressed, all files together.
const BUDGET_BYTES = 600 * 1024;

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], "PNG signature");
  const v = new DataView(bytes.buffer, bytes.byteOffset);
  return [v.getUint32(16), v.getUint32(20)];
}

test("serves compressed copies with their types and cache headers", async () => {
  const cases = [
    ["", "text/html; charset=utf-8"],
    ["glintpuzzle.js", "text/javascript; charset=utf-8"],
    ["glintpuzzle.wasm", "application/wasm"],
    ["manifest.webmanifest", "application/manifest+json"],
    ["sw.js", "text/javascript; charset=utf-8"],
    ["favicon.svg", "image/svg+xml"],
  ];
  for (const [file, type] of cases) {
    const url = SITE_URL + file;
    for (const [accept, wanted] of [["br, gzip", ["br", "gzip"]], ["gzip", ["gzip"]], ["identity", [null]]]) {
      const r = await fetch(url, { headers: { "Accept-Encoding": accept } });
      assert.equal(r.status, 200, url);
      assert.equal(r.headers.get("content-type"), type, url);
      assert.ok(wanted.includes(r.headers.get("content-encoding")), `${url} (${accept}): ${r.headers.get("content-encoding")}`);
      assert.equal(r.headers.get("vary"), "Accept-Encoding", url);
      // Same names from build to build: always revalidated, never served stale.
      assert.equal(r.headers.get("cache-control"), "no-cache", url);
      await r.arrayBuffer();
    }
  }
  const wasm = await fetch(SITE_URL + "glintpuzzle.wasm", { headers: { "Accept-Encoding": "gzip" } });
  const etag = wasm.headers.get("etag");
  await wasm.arrayBuffer();
  const again = await fetch(SITE_URL + "glintpuzzle.wasm", { headers: { "Accept-Encoding": "gzip", "If-None-Match": etag } });
  assert.equal(again.status, 304);
  // The compressed copies are not files of the site in their own right, nor is anything above it.
  for (const bad of ["glintpuzzle.wasm.gz", "../", "..%2f", ".hidden", "missing.js"]) {
    const r = await fetch(SITE_URL + bad);
    assert.equal(r.status, 404, bad);
    await r.arrayBuffer();
  }
});

test("offers a manifest, icons and a favicon an install needs", async () => {
  const manifest = await (await fetch(SITE_URL + "manifest.webmanifest")).json();
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.ok(manifest.name && manifest.short_name && manifest.start_url);
  const icons = manifest.icons.filter((i) => i.type === "image/png");
  const want = [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]];
  for (const [sizes, purpose] of want) {
    const icon = icons.find((i) => i.sizes === sizes && i.purpose.split(" ").includes(purpose));
    assert.ok(icon, `icon ${sizes} ${purpose}`);
    const r = await fetch(SITE_URL + icon.src);
    assert.equal(r.headers.get("content-type"), "image/png");
    assert.deepEqual(pngSize(new Uint8Array(await r.arrayBuffer())), sizes.split("x").map(Number), icon.src);
  }
  const html = await (await fetch(SITE_URL)).text();
  assert.match(html, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(html, /<link rel="icon" href="favicon.svg"/);
  assert.match(html, /viewport-fit=cover/);
});

test("a first visit stays under the budget; a second one plays offline", async (t) => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    const transfers = [];
    // The context sees the service worker's own fetches too.
    context.on("requestfinished", async (request) => {
      const response = await request.response();
      const sizes = await request.sizes();
      transfers.push({
        url: request.url(),
        bytes: sizes.responseBodySize + sizes.responseHeadersSize,
        encoding: response ? response.headers()["content-encoding"] || "" : "",
      });
    });
    await loadGame(page);
    // The service worker has taken the page over and holds this build's files.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    const total = transfers.reduce((n, x) => n + x.bytes, 0);
    const big = transfers.filter((x) => /\.(wasm|js)$/.test(x.url) && !x.url.endsWith("sw.js"));
    const message = `first visit: ${transfers.length} files, ${(total / 1024).toFixed(0)} KB transferred`;
    t.diagnostic(message);
    console.log(`web: ${message}`);
    for (const x of big) assert.ok(["br", "gzip"].includes(x.encoding), `${x.url} came ${x.encoding || "uncompressed"}`);
    assert.ok(total < BUDGET_BYTES, `${message}: ${JSON.stringify(transfers)}`);

    const version = (await (await fetch(SITE_URL + "version.txt")).text()).trim();
    const caches = await page.evaluate(async () => {
      const keys = await caches.keys();
      const out = {};
      for (const k of keys) out[k] = (await (await caches.open(k)).keys()).map((r) => new URL(r.url).pathname);
      return out;
    });
    assert.deepEqual(Object.keys(caches), [`glintpuzzle-${version}`], JSON.stringify(caches));
    const cached = caches[`glintpuzzle-${version}`].map((p) => p.split("/").pop());
    for (const f of ["", "index.html", "glintpuzzle.js", "glintpuzzle.wasm", "manifest.webmanifest", "icon-192.png"]) {
      assert.ok(cached.includes(f), `cached: ${cached}`);
    }

    await context.setOffline(true);
    assert.equal(await page.evaluate(() => fetch("not-cached-" + Date.now()).then(() => "online", () => "offline")),
      "offline", "the network is really off");
    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    const entered = await enterFirstLevel(page);
    assert.ok(entered.state, entered.reason);
    assert.equal(await page.evaluate(() => window.glint.inLevel), true, "the page knows a level is being played");
    await solveByTouch(page, entered.state.level);
    const done = await waitForPopup(page, "PopupLevelComplete", 8000);
    assert.equal(done.popup && done.popup.name, "PopupLevelComplete", JSON.stringify(done));
    t.diagnostic(`offline level played; wake lock held: ${await page.evaluate(() => window.glint.awake)}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
