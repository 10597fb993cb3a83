// Shared pieces of the browser tests: the system's Chromium, a phone-sized page on the
// served site, and the automation protocol through window.glint.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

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
