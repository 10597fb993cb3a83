// A player's first level in the browser: from the menus into the first level by tapping
// the buttons the protocol lists, paint every tile the answer wants with the touch screen
// at the positions `tile` reports, see the level-complete popup, reload, and find the
// progress kept. Skipped (saying why) while the game shows no screens or no way into a
// level.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  enterFirstLevel,
  firstFrame,
  launchBrowser,
  loadGame,
  openPhonePage,
  screenshot,
  solveByTouch,
  stateOf,
  waitForPopup,
  waitForSave,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("solves the first level by touch and keeps the progress across a reload", async (t) => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    await loadGame(page);
    const entered = await enterFirstLevel(page);
    if (!entered.state) {
      t.skip(`the game does not offer a level yet (${entered.reason})`);
      return;
    }
    const { level } = entered.state;
    assert.ok(level.player.length >= 1, JSON.stringify(level));

    const taps = await solveByTouch(page, level);
    t.diagnostic(`entered through ${entered.tapped.join(", ")}; ${taps} taps`);
    const done = await waitForPopup(page, "PopupLevelComplete", 8000);
    await screenshot(page, "level-complete.png");
    assert.equal(done.popup && done.popup.name, "PopupLevelComplete", JSON.stringify(done));

    // The progress reaches IndexedDB and is there after a reload.
    const since = await page.evaluate(() => {
      window.glint.save();
      return performance.now() - 1;
    });
    await waitForSave(page, since);
    const saved = await page.evaluate(() => window.glint.FS.readdir("/data").filter((n) => n !== "." && n !== ".."));
    assert.ok(saved.includes("save.dat"), `data folder: ${saved}`);
    const bytes = await page.evaluate(() => Array.from(window.glint.FS.readFile("/data/save.dat")));

    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    const after = await stateOf(page);
    assert.deepEqual(await page.evaluate(() => Array.from(window.glint.FS.readFile("/data/save.dat"))), bytes);
    // The popup was never answered, yet the mission's stars were saved with its grade.
    assert.equal(done.stars, 0, "no star has reached the counter on the popup");
    assert.ok(after.stars >= 1, `stars after the reload: ${after.stars}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
