// Level links in the browser: a page opened with #level=CODE adds the level to My Levels
// once (the same level the code shares back as), and a damaged code is explained on the
// page and adds nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { SITE_URL, command, firstFrame, launchBrowser, loadGame, openPhonePage, waitForSave } from "./support.mjs";

// A 4 x 4 square level with a horizontal mirror, named "Shared", with fills and gems.
const CODE = "GL1-AAQEBlNoYXJlZCEFQEJq-rfQ";
const RAW = "4_4_b_w_g_w_b_b_w_w_w_w_w_b_g_w_w_b";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Waits for an import answer other than `before` (compared as text: an answer read back
// from the page is a copy, never the page's own object).
async function importDone(page, before) {
  const was = JSON.stringify(before);
  await page.waitForFunction(
    (b) => window.glint.lastImport !== null && JSON.stringify(window.glint.lastImport) !== b,
    was,
    { timeout: 10000 },
  );
  return page.evaluate(() => window.glint.lastImport);
}

test("a level link adds its level once; a bad one says why and adds nothing", async () => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    await loadGame(page, `${SITE_URL}#level=${CODE}`);
    const done = await importDone(page, null);
    assert.deepEqual(done, { ok: true, message: 'Level "Shared" added to My Levels.' });
    assert.equal(await page.evaluate(() => window.location.hash), "", "the link is used up");
    let mine = await command(page, "my-levels");
    assert.deepEqual(
      mine.levels.map((l) => [l.name, l.tileType, l.mirrorType, l.raw]),
      [["Shared", "square", "1horizontal", RAW]],
    );
    const shared = await command(page, "level-code 0");
    assert.equal(shared.code, CODE, "the round trip gives the same code");
    assert.equal(shared.link, `${SITE_URL}#level=${CODE}`, "links point at this page");

    // A link opened in the page already running: one wrong letter.
    const previous = await page.evaluate(() => window.glint.lastImport);
    await page.evaluate((c) => { window.location.hash = `level=${c}`; }, CODE.slice(0, -1) + "X");
    const bad = await importDone(page, previous);
    assert.deepEqual(bad, { ok: false, message: "This level code is incomplete or mistyped." });
    assert.equal(await page.evaluate(() => document.getElementById("glint-notice").textContent), bad.message);
    mine = await command(page, "my-levels");
    assert.equal(mine.levels.length, 1);

    // Saved, and not added again by a reload.
    const since = await page.evaluate(() => {
      window.glint.save();
      return performance.now() - 1;
    });
    await waitForSave(page, since);
    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    await command(page, "wait 200");
    mine = await command(page, "my-levels");
    assert.deepEqual(mine.levels.map((l) => l.name), ["Shared"]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
