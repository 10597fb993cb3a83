// Shared pieces of the browser tests: the system's Chromium, a phone-sized page on the
// served site, and the automation protocol through window.glint.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import assert from "node:assert/strict";

import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const OUT_DIR = process.env.GLINT_WEB_OUT || path.join(here, "out");
export const SITE_URL = process.env.GLINT_WEB_URL || "";

// The phone the page is looked at on: 390 x 844 CSS pixels at three device pixels each.
export const PHONE = { width: 390, height: 844, dpr: 3 };

// The browser comes from the system (Debian's chromium), never from a download.
export function findChromium() {
  const wanted = process.env.CHROMIUM_PATH;
  if (wanted) return wanted;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const found = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (found) return found;
    } catch {
      // not on PATH
    }
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium)");
}

export async function launchBrowser() {
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// A page of its own (fresh storage) sized like a phone, with its errors collected.
export async function openPhonePage(browser) {
  const context = await browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.dpr,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  const log = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error" && /abort|exception|RuntimeError/i.test(m.text())) problems.push(`console: ${m.text()}`);
  });
  return { context, page, problems, log };
}

// Loads a page of the build and waits for its first presented frame; answers that frame's
// time (ms since the navigation started, from the page's own clock).
export async function loadGame(page, url = SITE_URL) {
  if (!url) throw new Error("GLINT_WEB_URL is not set (run the tests through tests/web/run.sh)");
  await page.goto(url, { waitUntil: "load" });
  return firstFrame(page);
}

export async function firstFrame(page) {
  await page.waitForFunction(() => window.glint && window.glint.firstFrameMs !== null, null, { timeout: 30000 });
  return page.evaluate(() => window.glint.firstFrameMs);
}

export async function command(page, line) {
  const text = await page.evaluate((l) => window.glint.command(l), line);
  return JSON.parse(text);
}

// Screen pixels (origin lower-left, as the protocol reports them) -> CSS pixels of the page.
export async function toPage(page, x, y) {
  return page.evaluate(
    ([sx, sy]) => {
      const c = document.getElementById("glint-canvas");
      const r = c.getBoundingClientRect();
      return { x: r.left + (sx * r.width) / c.width, y: r.top + ((c.height - sy) * r.height) / c.height };
    },
    [x, y],
  );
}

// A tap with the touch screen where the protocol says something is.
export async function tapAt(page, x, y) {
  const p = await toPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  // Two frames: the press and the release each take one.
  await command(page, "wait 50");
}

export async function screenshot(page, name) {
  fs.mkdirSync(OUT_DIR, { recursive: true });
  const file = path.join(OUT_DIR, name);
  await page.screenshot({ path: file });
  return file;
}

// Waits until the data folder as it was at `since` (the page's clock) is in IndexedDB.
export async function waitForSave(page, since, timeoutMs = 20000) {
  await page.waitForFunction((t) => window.glint.savedAsOf !== null && window.glint.savedAsOf > t, since, {
    timeout: timeoutMs,
  });
}

// ---- playing the first level --------------------------------------------------------

// Buttons that lead from the start towards the first level, most direct first, and the
// ones that close a popup (a tip in front of the level).
const TOWARDS_LEVEL = ["OKButton", "ContinueButton", "CampaignButton", "PlayButton", "CampaignMissionButton"];
const CLOSE_POPUP = ["OKButton", "ContinueButton", "CloseButton"];

export async function stateOf(page) {
  const s = await command(page, "state");
  assert.equal(s.ok, true, JSON.stringify(s));
  return s;
}

// Taps through the menus until a level is being played; null (with the reason) if the
// game shows no interface, or for several seconds no button that leads on (splash screens
// and transitions show none for a while).
export async function enterFirstLevel(page) {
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

export async function waitForPopup(page, name, ms) {
  for (let waited = 0; waited <= ms; waited += 250) {
    const s = await stateOf(page);
    if (s.popup && s.popup.name === name) return s;
    await command(page, "wait 250");
  }
  return stateOf(page);
}

// Taps every tile whose paint differs from the answer, in every field the player paints;
// answers the number of taps.
export async function solveByTouch(page, level) {
  let taps = 0;
  for (let f = 0; f < level.player.length; ++f) {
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
  return taps;
}
