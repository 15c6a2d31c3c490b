import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import type { App, AppOptions } from "../support/app";
import type { LoopbackServer } from "../support/loopback-server";
import { startStandInService } from "../support/stand-in-service";
import { storedCanvas } from "../support/stored-canvas";
import { until } from "../support/until";
import { launchApp } from "../support/use-app";

const named = (name: string) => `[aria-label="${name}"]`;

async function launchWithService(options: AppOptions = {}): Promise<{ app: App; service: LoopbackServer }> {
  const service = await startStandInService();
  onTestFinished(() => service.close());
  const app = await launchApp({
    files: storedCanvas("Ideas", {}),
    ...options,
    env: { BRINDLE_SERVICE_URL: service.url },
  });
  await app.find(".switcher-name", "Ideas");
  return { app, service };
}

const posts = (service: LoopbackServer, path: string) =>
  service.requests.filter((request) => request.method === "POST" && request.url.pathname === path);
const usageRecord = (app: App) => JSON.parse(readFileSync(join(app.appLocalFolder, "usage.json"), "utf8"));
const writeUsageRecord = (app: App, record: object) =>
  writeFileSync(join(app.appLocalFolder, "usage.json"), JSON.stringify(record));
const sharing = (app: App) => JSON.parse(app.savedText("brindle.json") ?? "{}").settings?.shareUsage;
/** The settings show the usage row only once the usage totals have started, and have shown any welcome. */
async function usageStarted(app: App): Promise<void> {
  await app.click(named("Settings (Ctrl+,)"));
  await app.find(".settings-row", "Share usage data");
  await app.press("Escape");
}
const welcomeShown = (app: App) => app.evaluate(() => document.querySelector(".first-run") !== null);

test("the welcome asks once; after Don't share no usage summary is ever sent", async () => {
  const { app, service } = await launchWithService({ firstRun: true });
  await app.find(".first-run-panel", "Share anonymous usage data?");
  // The canvas's shortcuts listen on the window, as this does; wherever the focus is, no key gets there.
  await app.evaluate(() => {
    Reflect.set(window, "keysSeen", []);
    window.addEventListener("keydown", ({ key }) => Reflect.get(window, "keysSeen").push(key));
  });
  await app.press("n");
  await app.evaluate(() => document.querySelector<HTMLElement>(":focus")?.blur());
  await app.press("n");
  expect(await app.evaluate(() => Reflect.get(window, "keysSeen"))).toEqual([]);
  await app.click({ selector: ".first-run-actions .key", text: "Don't share" });
  await expect.poll(() => usageRecord(app).answeredAt).toBeTypeOf("string");
  await expect.poll(() => sharing(app)).toBe(false);

  // Even a counted week left behind is dropped, not sent.
  await app.restart(() =>
    writeUsageRecord(app, { ...usageRecord(app), week: { start: "2026-01-05", features: ["search"] } }),
  );
  await usageStarted(app);
  expect(usageRecord(app).week).toBeUndefined();
  expect(await welcomeShown(app)).toBe(false);
  expect(posts(service, "/v1/usage")).toEqual([]);
  expect(app.consoleProblems()).toEqual([]);
});

test("after Share usage data, the summary of a week that has ended is sent once, and holds only the preview's rows", async () => {
  const { app, service } = await launchWithService({ firstRun: true });
  await app.find("details.first-run-sent summary", "Preview this week's summary");
  await app.click({ selector: ".first-run-actions .key", text: "Share usage data" });
  await expect.poll(() => sharing(app)).toBe(true);
  await expect.poll(() => usageRecord(app).week?.start).toBeTypeOf("string");
  expect(posts(service, "/v1/usage")).toEqual([]);

  // A mark made just before the program ends is kept.
  await app.press("slash");
  await app.find(".search-input");
  await app.restart();
  await app.find(".switcher-name", "Ideas");
  expect(usageRecord(app).week.features).toEqual(["search"]);

  await app.restart(() =>
    writeUsageRecord(app, { ...usageRecord(app), week: { ...usageRecord(app).week, start: "2026-01-05" } }),
  );
  await expect.poll(() => posts(service, "/v1/usage").length).toBe(1);
  const summary = JSON.parse(posts(service, "/v1/usage")[0]?.body ?? "{}");
  expect(summary).toMatchObject({ weekStarting: "2026-01-05", platform: "linux", canvases: 1, features: ["search"] });
  expect(Object.keys(summary)).toHaveLength(12);
  expect(await welcomeShown(app)).toBe(false);

  await app.click(named("Settings (Ctrl+,)"));
  await app.find(".settings-row", "This week's summary so far");
  expect(await app.texts(".settings-usage dt")).toContain("Features used");
  await app.restart();
  await usageStarted(app);
  expect(posts(service, "/v1/usage")).toHaveLength(1);
});

test("feedback arrives with its category and diagnostics, and a failure keeps the text", async () => {
  const { app, service } = await launchWithService();
  await app.click(named("Send feedback"));
  await app.find(".feedback-details", "0.4.3");
  await app.click({ selector: ".feedback .switch-choice", text: "Idea" });
  await app.type("Let me sort the index by hours");
  await app.click({ selector: ".feedback-actions .key", text: "Send" });
  await app.find(".feedback-status", "Thank you");
  expect(JSON.parse(posts(service, "/v1/feedback")[0]?.body ?? "{}")).toEqual({
    category: "idea",
    text: "Let me sort the index by hours",
    diagnostics: { version: "0.4.3", platform: "Linux", theme: expect.any(String) },
  });

  service.routes["/v1/feedback"] = () => ({ status: 503, type: "application/json", body: "{}" });
  await app.type("A second thought");
  await app.click({ selector: ".feedback-actions .key", text: "Send" });
  await app.find(".feedback-status.is-error", "didn't take your message");
  expect(await app.evaluate(() => document.querySelector("textarea")?.value)).toBe("A second thought");
});

test("without the service, feedback says so and nothing asks about usage", async () => {
  const app = await launchApp({ files: storedCanvas("Ideas", {}), firstRun: true });
  await app.find(".switcher-name", "Ideas");
  await app.click(named("Send feedback"));
  await app.type("Hello");
  await app.click({ selector: ".feedback-actions .key", text: "Send" });
  await app.find(".feedback-status.is-error", "Feedback is disabled in development builds.");
  expect(await welcomeShown(app)).toBe(false);
});

test("the About page shows the version and the update state, and leads to the licences of what is shipped", async () => {
  const app = await launchApp({ files: storedCanvas("Ideas", {}) });
  await app.click(named("Settings (Ctrl+,)"));
  await app.click({ selector: ".settings-category", text: "About" });
  await app.find(".settings-row", "0.4.3");
  await app.find(".settings-row", "doesn't update itself");
  // The page is drawn again when the update state first arrives; a press that spans that redraw is lost.
  const licencesShown = async () => (await app.texts(".settings-heading")).includes("Open-source licenses");
  await until("the licences page", async () => {
    if (!(await licencesShown())) await app.click({ selector: ".settings-body .flat", text: "View licenses" });
    return licencesShown();
  });
  const notices = await app.find(".settings-licenses", "pdfjs-dist");
  expect(notices.height).toBeGreaterThan(0);
  const text = (await app.texts(".settings-licenses")).join("");
  expect(text).toMatch(/@fontsource-variable\/dm-sans[\s\S]*SIL OPEN FONT LICENSE/i);
  expect(text).toContain("@codemirror/state");
  // The DOCX worker's own bundle, with what its ZIP reader carries inside it, and the shell's libraries.
  for (const name of ["mammoth", "jszip", "pako", "fmt", "libsodium", "nlohmann-json", "tl-expected", "toml++"]) {
    expect(text).toMatch(new RegExp(`^${name.replace(/\+/g, "\\+")} \\S+ \\(`, "m"));
  }
});
