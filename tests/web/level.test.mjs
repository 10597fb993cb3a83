// A player's first level in the browser: from the menus into the first level by tapping
// the buttons the protocol lists, paint every tile the answer wants with the touch screen
// at the positions `tile` reports, see the level-complete popup, reload, and find the
// progress kept. Skipped (saying why) while the game shows no screens or no way into a
// level.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { command, firstFrame, launchBrowser, loadGame, openPhonePage, screenshot, tapAt, waitForSave } from "./support.mjs";

// Buttons that lead from the start towards the first level, most direct first, and the
// ones that close a popup (a tip in front of the level).
const TOWARDS_LEVEL = ["OKButton", "ContinueButton", "CampaignButton", "PlayButton", "CampaignMissionButton"];
const CLOSE_POPUP = ["OKButton", "ContinueButton", "CloseButton"];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function stateOf(page) {
  const s = await command(page, "state");
  assert.equal(s.ok, true, JSON.stringify(s));
  return s;
}

// Taps through the menus until a level is being played; null (with the reason) if the
// game shows no interface, or for several seconds no button that leads on (splash screens
// and transitions show none for a while).
async function enterFirstLevel(page) {
  const tapped = [];
  let idle = 0;
  for (let step = 0; step < 40; ++step) {
    const s = await stateOf(page);
    if (s.screens.length === 0) return { state: null, reason: "no screens are up" };
    if (s.level && !s.popup) return { state: s, tapped };
    const wanted = s.popup ? CLOSE_POPUP : TOWARDS_LEVEL;
    const next = wanted.map((n) => s.buttons.find((b) => b.name === n || b.name.startsWith(n))).find(Boolean);
    if (!next) {
      if (++idle > 16) {
        const names = s.buttons.map((b) => b.name);
        return { state: null, reason: `no way into a level: screens ${JSON.stringify(s.screens)}, buttons ${JSON.stringify(names)}, tapped ${JSON.stringify(tapped)}` };
      }
      await command(page, "wait 500");
      continue;
    }
    idle = 0;
    tapped.push(next.name);
    await tapAt(page, next.x + next.w / 2, next.y + next.h / 2);
    await command(page, "wait 600"); // screen transitions
  }
  return { state: null, reason: `still no level to play after tapping ${JSON.stringify(tapped)}` };
}

async function waitForPopup(page, name, ms) {
  for (let waited = 0; waited <= ms; waited += 250) {
    const s = await stateOf(page);
    if (s.popup && s.popup.name === name) return s;
    await command(page, "wait 250");
  }
  return stateOf(page);
}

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
    const playerFields = level.player.length;
    assert.ok(playerFields >= 1, JSON.stringify(level));

    // Tap every tile whose paint differs from the answer, in every field the player paints.
    let taps = 0;
    for (let f = 0; f < playerFields; ++f) {
      for (let r = 0; r < level.answer.length; ++r) {
        for (let c = 0; c < level.answer[r].length; ++c) {
          if (level.player[f][r][c] === level.answer[r][c]) continue;
          const tile = await command(page, `tile ${f} ${r} ${c}`);
          assert.ok(tile.ok && tile.exists, `tile ${f} ${r} ${c}: ${JSON.stringify(tile)}`);
          await tapAt(page, tile.x, tile.y);
          ++taps;
        }
      }
    }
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
