// The browser build on a phone-sized page: it boots, presents frames at the device's pixel
// density, answers the automation protocol and keeps its data folder across a reload.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { PHONE, command, firstFrame, launchBrowser, loadGame, openPhonePage, screenshot, waitForSave } from "./support.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("boots on a phone, answers the protocol and keeps /data across a reload", async (t) => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    const firstMs = await loadGame(page);
    const message = `first frame presented ${firstMs.toFixed(0)} ms after navigation`;
    t.diagnostic(message);
    console.log(`web: ${message}`);

    // The canvas covers the phone's viewport in device pixels, so drawing is sharp.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("glint-canvas");
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, left: r.left, top: r.top, cssW: r.width, cssH: r.height };
    });
    assert.deepEqual(canvas, {
      w: PHONE.width * PHONE.dpr,
      h: PHONE.height * PHONE.dpr,
      left: 0,
      top: 0,
      cssW: PHONE.width,
      cssH: PHONE.height,
    });
    assert.equal(await page.evaluate(() => document.getElementById("glint-loading")), null, "loading text removed");

    const state = await command(page, "state");
    assert.equal(state.ok, true);
    assert.ok(Array.isArray(state.screens) && Array.isArray(state.buttons), JSON.stringify(state));

    // Errors are answered and the session goes on; wait lets real time pass without
    // blocking the page (frames keep coming meanwhile).
    assert.equal((await command(page, "bogus 1 2")).ok, false);
    const framesBefore = await page.evaluate(() => window.glint.frames);
    const started = Date.now();
    assert.equal((await command(page, "wait 300")).ok, true);
    assert.ok(Date.now() - started >= 290, "wait 300 answered early");
    assert.ok((await page.evaluate(() => window.glint.frames)) - framesBefore >= 5, "frames ran during wait");

    // The protocol's screenshot is a PNG of the canvas.
    const shot = await command(page, "screenshot /tmp/frame.png");
    assert.equal(shot.ok, true, JSON.stringify(shot));
    const png = await page.evaluate(() => Array.from(window.glint.FS.readFile("/tmp/frame.png").slice(0, 8)));
    assert.deepEqual(png, [137, 80, 78, 71, 13, 10, 26, 10]);
    const file = await screenshot(page, "phone-390x844-dpr3.png");
    t.diagnostic(`screenshot ${file}`);

    // A file written to /data reaches IndexedDB by itself and is there after a reload.
    const token = `kept ${Date.now()}`;
    const since = await page.evaluate((text) => {
      window.glint.FS.writeFile("/data/web-probe.txt", text);
      return performance.now();
    }, token);
    await waitForSave(page, since);
    const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
    assert.ok(databases.includes("/data"), `IndexedDB databases: ${databases}`);

    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    const kept = await page.evaluate(() => window.glint.FS.readFile("/data/web-probe.txt", { encoding: "utf8" }));
    assert.equal(kept, token);
    assert.equal((await command(page, "state")).ok, true);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// A phone may end a hidden page without another event: hiding it, or leaving it, has the
// game write its save file, which then goes to IndexedDB.
test("the game saves when the page is hidden or left", async () => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    await loadGame(page);
    assert.equal((await command(page, "wait 500")).ok, true);
    for (const event of ["visibilitychange", "pagehide"]) {
      const saved = await page.evaluate((name) => {
        const FS = window.glint.FS;
        FS.unlink("/data/save.dat");
        if (name === "visibilitychange") {
          Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
          document.dispatchEvent(new Event("visibilitychange"));
          delete document.visibilityState;
        } else {
          window.dispatchEvent(new Event("pagehide"));
        }
        return FS.readdir("/data").includes("save.dat");
      }, event);
      assert.equal(saved, true, `save.dat written on ${event}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a still screen stops asking for animation frames and costs little of a core", async (t) => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    await loadGame(page);
    // Past the splash and the first screen's entrance, then left alone.
    await page.waitForTimeout(6000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const busy = async () => {
      const { metrics } = await cdp.send("Performance.getMetrics");
      return metrics.find((m) => m.name === "TaskDuration").value;
    };
    const frames0 = await page.evaluate(() => window.glint.frames);
    const task0 = await busy();
    const ms = 4000;
    await page.waitForTimeout(ms);
    const frames = (await page.evaluate(() => window.glint.frames)) - frames0;
    const share = ((await busy()) - task0) / (ms / 1000);
    const message = `a still screen: ${frames} game steps in ${ms} ms, main thread busy ${(share * 100).toFixed(2)} % of the time`;
    t.diagnostic(message);
    console.log(`web: ${message}`);
    // At rest the game steps four times a second instead of at the display's rate.
    assert.ok(frames <= 25, message);
    assert.ok(share < 0.02, message);

    // A press brings the display's rate back at once.
    const before = await page.evaluate(() => window.glint.frames);
    await page.mouse.move(4, 420);
    await page.mouse.down();
    await page.waitForTimeout(200);
    const woke = (await page.evaluate(() => window.glint.frames)) - before;
    await page.mouse.up();
    assert.ok(woke >= 5, `${woke} frames in 200 ms after a press`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The canvas follows the page's size (it is fitted again only when the page reports a
// change, not measured every step): a wide window gets a centred portrait column.
test("a resized page fits the canvas again", async (t) => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  try {
    await loadGame(page);
    // Past the splash; a still page rests between steps.
    await page.waitForTimeout(1500);
    const sizeOf = () =>
      page.evaluate(() => {
        const c = document.getElementById("glint-canvas");
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, left: r.left, cssW: r.width };
      });
    assert.deepEqual(await sizeOf(), { w: 390, h: 844, left: 0, cssW: 390 });
    await page.setViewportSize({ width: 2560, height: 1080 });
    // 1080 high at most 3 : 4 wide, centred.
    const wide = { w: 810, h: 1080, left: 875, cssW: 810 };
    await page.waitForFunction((want) => {
      const c = document.getElementById("glint-canvas");
      return c.width === want.w && c.height === want.h && c.getBoundingClientRect().left === want.left;
    }, wide, { timeout: 2000 });
    assert.deepEqual(await sizeOf(), wide);
    // The game lays itself out for the new size too: the first level's board is centred in
    // the column.
    await command(page, "wait 100");
    const s = await command(page, "state");
    assert.ok(s.ok && s.level, JSON.stringify(s));
    const first = await command(page, "tile 0 0 0");
    const last = await command(page, `tile 0 ${s.level.rows - 1} ${s.level.columns - 1}`);
    assert.ok(first.exists && last.exists, JSON.stringify([first, last]));
    const middle = (first.x + last.x) / 2;
    assert.ok(Math.abs(middle - wide.w / 2) < wide.w / 8, `board centred at x = ${middle}`);
    t.diagnostic(`screenshot ${await screenshot(page, "wide-2560x1080.png")}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
