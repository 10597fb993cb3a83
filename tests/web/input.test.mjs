// Pointer, keyboard, text and focus input of the browser front end, seen from the engine
// (the check page publishes what its input saw every frame).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { PHONE, launchBrowser, loadGame, openPhonePage } from "./support.mjs";

const CHECK_URL = process.env.GLINT_WEB_CHECK_URL || "";
let browser, session, page;

before(async () => {
  if (!CHECK_URL) throw new Error("GLINT_WEB_CHECK_URL is not set (run the tests through tests/web/run.sh)");
  browser = await launchBrowser();
  session = await openPhonePage(browser);
  page = session.page;
  await loadGame(page, CHECK_URL);
  await page.waitForFunction(() => window.glintCheck && window.glintInput, null, { timeout: 10000 });
});
after(async () => {
  await session?.context.close();
  await browser?.close();
});

const seen = () => page.evaluate(() => window.glintInput);
async function until(what, predicate, timeout = 3000) {
  const start = Date.now();
  for (;;) {
    const s = await seen();
    if (predicate(s)) return s;
    if (Date.now() - start > timeout) assert.fail(`${what}: input seen ${JSON.stringify(s)}`);
    await page.waitForTimeout(20);
  }
}
// CSS pixels of the page -> engine screen pixels (device pixels, origin lower-left).
const toEngine = (x, y) => [x * PHONE.dpr, PHONE.height * PHONE.dpr - y * PHONE.dpr];
const close = (p, q, what) =>
  assert.ok(Math.abs(p[0] - q[0]) <= 2 && Math.abs(p[1] - q[1]) <= 2, `${what}: ${p} vs ${q}`);

test("a touch tap arrives as one press and one release where the finger was", async () => {
  const before = await seen();
  await page.touchscreen.tap(100.5, 600.25);
  const s = await until("tap", (s) => s.releases > before.releases);
  assert.equal(s.presses, before.presses + 1);
  assert.equal(s.releases, before.releases + 1);
  close(s.lastPress, toEngine(100.5, 600.25), "press");
  close(s.lastRelease, toEngine(100.5, 600.25), "release");
});

test("a mouse drag moves the held pointer over several frames and releases at its end", async () => {
  const before = await seen();
  await page.mouse.move(60, 700);
  await page.mouse.down();
  // Moves in the frame of the press would move where the engine sees the press.
  await until("pressed", (s) => s.presses > before.presses);
  for (let i = 1; i <= 8; ++i) {
    await page.mouse.move(60 + i * 20, 700 - i * 10);
    await page.waitForTimeout(20);
  }
  await page.mouse.up();
  const s = await until("drag", (s) => s.releases > before.releases);
  assert.ok(s.moveFrames - before.moveFrames >= 3, `moved in ${s.moveFrames - before.moveFrames} frames`);
  close(s.lastPress, toEngine(60, 700), "press");
  close(s.lastRelease, toEngine(220, 620), "release");
});

test("the text field takes typed text, deletes and ends on Enter", async () => {
  const f = (await page.evaluate(() => window.glintCheck)).field;
  const dpr = PHONE.dpr;
  await page.touchscreen.tap((f.x + f.w / 2) / dpr, (f.y + f.h / 2) / dpr);
  await until("focus", (s) => s.fieldFocused);
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), "glint-text");

  await page.keyboard.type("Abcd");
  await until("typed", (s) => s.fieldText === "Abcd");
  // Three deletes inside one frame each still count.
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await until("deleted", (s) => s.fieldText === "A");
  await page.keyboard.insertText("\u05E9\u05DC\u05D5\u05DD");
  await until("Hebrew typed", (s) => s.fieldText === "A\u05E9\u05DC\u05D5\u05DD");
  // A phone keyboard's delete often sends no key, only removes a character.
  await page.evaluate(() => {
    const box = document.getElementById("glint-text");
    box.value = "";
    box.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward" }));
  });
  await until("deleted by the box", (s) => s.fieldText === "A\u05E9\u05DC\u05D5");
  // Over the limit (12 code points) nothing more goes in.
  await page.keyboard.insertText("0123456789");
  await until("limited", (s) => [...s.fieldText].length === 12);

  await page.keyboard.press("Enter");
  const s = await until("edit ended", (s) => !s.fieldFocused);
  assert.equal([...s.fieldText].length, 12);
  await page.waitForFunction(() => document.activeElement !== document.getElementById("glint-text"));
});

test("a press opens the sound device and the mixer's sound comes out", async () => {
  // Every press in the check scene plays a tone; the taps above were gestures.
  await page.waitForFunction(
    () => window.glint.sound.context && window.glint.sound.context.state === "running" && window.glint.sound.blocks > 3,
    null,
    { timeout: 5000 },
  );
  await page.touchscreen.tap(200, 500);
  await page.waitForFunction(() => window.glint.sound.peak > 0.3, null, { timeout: 5000 });
});

async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("hiding the page or leaving the window takes the focus, saves and pauses the sound", async () => {
  await until("focused at start", (s) => s.focus);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  await until("blurred", (s) => !s.focus);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  await until("focused again", (s) => s.focus);

  const since = await page.evaluate(() => performance.now());
  await setHidden(true);
  await until("hidden", (s) => !s.focus);
  await page.waitForFunction((t) => window.glint.savedAsOf > t, since, { timeout: 5000 });
  await page.waitForFunction(() => window.glint.sound.context.state === "suspended", null, { timeout: 5000 });
  await setHidden(false);
  await until("shown", (s) => s.focus);
  await page.waitForFunction(() => window.glint.sound.context.state === "running", null, { timeout: 5000 });
  assert.deepEqual(session.problems, []);
});
