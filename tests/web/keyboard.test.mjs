// The browser game from the keyboard alone: Tab puts the focus on the guide's button and
// Enter presses it, then the arrows walk the tile cursor and Space paints until the first
// level is complete.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { command, launchBrowser, loadGame, openPhonePage, stateOf, waitForPopup } from "./support.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function key(page, name) {
  await page.keyboard.press(name);
  await command(page, "wait 80");
}

test("Tab, Enter, the arrows and Space play the first level", async () => {
  const { context, page, problems } = await openPhonePage(browser);
  try {
    await loadGame(page);
    let s = null;
    for (let t = 0; t < 10000; t += 250) {
      s = await stateOf(page);
      if (s.popup && s.popup.name === "PopupGuide" && s.buttons.some((b) => b.name === "OKButton")) break;
      await command(page, "wait 250");
    }
    assert.equal(s.popup && s.popup.name, "PopupGuide", JSON.stringify(s));
    await key(page, "Tab");
    assert.equal((await stateOf(page)).focus, "OKButton");
    await key(page, "Enter");
    await command(page, "wait 800");
    s = await stateOf(page);
    assert.equal(s.popup, null, JSON.stringify(s.popup));
    assert.ok(s.level, "a level is being played");

    await key(page, "ArrowDown");
    const level = (await stateOf(page)).level;
    assert.ok(level.cursor, "the first arrow shows the cursor");
    for (let f = 0; f < level.player.length; ++f) {
      for (let r = 0; r < level.answer.length; ++r) {
        for (let c = 0; c < level.answer[r].length; ++c) {
          if (level.player[f][r][c] === level.answer[r][c]) continue;
          const target = await command(page, `tile ${f} ${r} ${c}`);
          for (let step = 0; step < 60; ++step) {
            const cur = (await stateOf(page)).level.cursor;
            if (cur.field === f && cur.row === r && cur.column === c) break;
            const at = await command(page, `tile ${cur.field} ${cur.row} ${cur.column}`);
            const dx = target.x - at.x, dy = target.y - at.y;
            await key(page, Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? "ArrowRight" : "ArrowLeft") : dy > 0 ? "ArrowUp" : "ArrowDown");
          }
          await key(page, " ");
        }
      }
    }
    const done = await waitForPopup(page, "PopupLevelComplete", 8000);
    assert.equal(done.popup && done.popup.name, "PopupLevelComplete", JSON.stringify(done));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
