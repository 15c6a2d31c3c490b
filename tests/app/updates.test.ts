import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readlinkSync, renameSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { expect, onTestFinished, test } from "vitest";
import type { App } from "../support/app";
import { EXECUTABLE } from "../support/app";
import { json, type LoopbackServer, type Routes } from "../support/loopback-server";
import { startStandInService } from "../support/stand-in-service";
import { makeSigningKey, type Release, sign, THIS_TARGET, updateRoutes } from "../support/stand-in-updates";
import { launchApp } from "../support/use-app";
import { openWindow } from "./shell/helpers";

interface Copy {
  folder: string;
  executable: string;
  original: Buffer;
}

/** The program as a user has it: a file of its own in a folder of its own, which an update may replace. */
function copyProgram(): Copy {
  const folder = mkdtempSync(join(tmpdir(), "brindle-update-"));
  onTestFinished(() => rmSync(folder, { recursive: true, force: true }));
  mkdirSync(join(folder, "program"));
  const executable = join(folder, "program/brindle");
  copyFileSync(EXECUTABLE, executable);
  return { folder, executable, original: readFileSync(executable) };
}

async function launchCopy(
  copy: Copy,
  publicKey: string,
  routes: Routes,
): Promise<{ app: App; service: LoopbackServer }> {
  const service = await startStandInService(routes);
  onTestFinished(() => service.close());
  const env = { BRINDLE_SERVICE_URL: service.url, BRINDLE_UPDATE_KEY: publicKey };
  return { app: await launchApp({ executable: copy.executable, env }), service };
}

const updateButton = (app: App) => app.texts(".title-bar-update");

async function addCard(app: App, title: string): Promise<void> {
  await app.type(`n${title}`);
  await app.find(".md-field", title);
  await app.press("Escape");
}

test("a copy of the program takes a signed update at its first check, and comes back as the new file", async () => {
  const copy = copyProgram();
  const key = makeSigningKey(copy.folder);
  const bytes = Buffer.concat([copy.original, Buffer.from("\nrelease 0.5.0\n")]);
  const release: Release = { version: "0.5.0", bytes, signature: sign(key, bytes, copy.folder, { version: "0.5.0" }) };
  const { app, service } = await launchCopy(copy, key.publicKey, updateRoutes(release));

  await app.move({ selector: ".title-bar-update", text: "Restart to update" });
  await app.find("#tooltip", "Version 0.5.0 is ready. Brindle restarts to install it.");
  expect(app.process.stderr).not.toContain("the update check failed");

  // With its folder out of the way the file cannot be replaced; the program goes on and keeps saving.
  renameSync(join(copy.folder, "program"), join(copy.folder, "away"));
  await app.click({ selector: ".title-bar-update", text: "Restart to update" });
  await expect.poll(() => app.consoleProblems().join("\n")).toContain("the update could not be installed");
  await expect.poll(() => updateButton(app)).toEqual([]);
  renameSync(join(copy.folder, "away"), join(copy.folder, "program"));
  await addCard(app, "Written after the failed install");
  await expect.poll(() => app.savedCards().length).toBe(1);
  expect(readFileSync(copy.executable).equals(copy.original)).toBe(true);

  expect(await app.invoke("update_check")).toEqual({ kind: "ready", version: "0.5.0" });
  await app.find(".title-bar-update", "Restart to update");
  await app.type("nWritten just before the restart");
  await app.find(".md-field", "Written just before the restart");
  await app.click({ selector: ".title-bar-update", text: "Restart to update" });
  await app.followRestart();

  expect(readFileSync(copy.executable).equals(bytes)).toBe(true);
  const pid = (await app.desktop.run("xdotool", "getactivewindow", "getwindowpid")).trim();
  expect(readlinkSync(`/proc/${pid}/exe`)).toBe(copy.executable);
  expect(app.savedCards().map((card) => card.title)).toEqual([
    "Written after the failed install",
    "Written just before the restart",
  ]);
  expect(app.process.stderr).toContain("the update could not be installed: No such file or directory");
  expect(service.requests[0]?.url.pathname).toMatch(/^\/v1\/update\/linux\/\w+\/0\.4\.3$/);
});

test("an update that is not newer, not signed by the key, not signed as this release or not whole is refused, and nothing changes", async () => {
  const copy = copyProgram();
  const key = makeSigningKey(copy.folder);
  const otherKey = makeSigningKey(copy.folder, "other");
  const bytes = Buffer.concat([copy.original, Buffer.from("\nrelease 0.5.0\n")]);
  const tampered = Buffer.from(bytes);
  tampered.writeUInt8(tampered.readUInt8(100) ^ 1, 100);
  const signed = (version: string, by = key, legacy = false) => ({
    version,
    bytes,
    signature: sign(by, bytes, copy.folder, { version, legacy }),
  });
  // An old release with its genuine signature, offered again as a newer one or for another system.
  const replayed = { ...signed("0.4.2"), version: "99.0.0" };
  const elsewhere = {
    ...signed("0.5.0"),
    signature: sign(key, bytes, copy.folder, { version: "0.5.0", target: "linux/other" }),
  };
  const { app, service } = await launchCopy(copy, key.publicKey, updateRoutes(undefined));
  expect(service.requests, "the daily check waits a while after the start").toEqual([]);

  const cases: [string, Routes, string][] = [
    ["nothing newer", updateRoutes(undefined), "upToDate"],
    ["the same version", updateRoutes(signed("0.4.3")), "upToDate"],
    ["an older version", updateRoutes(signed("0.4.2")), "upToDate"],
    ["a tampered download", updateRoutes({ ...signed("0.5.0"), bytes: tampered }), "failed"],
    ["another key's signature", updateRoutes(signed("0.5.0", otherKey)), "failed"],
    ["an old release offered as a newer one", updateRoutes(replayed), "failed"],
    ["a release for another system", updateRoutes(elsewhere), "failed"],
    ["a cut-off download", updateRoutes({ ...signed("0.5.0"), bytes: bytes.subarray(0, 100_000) }), "failed"],
    ["a download that breaks off", { ...updateRoutes(signed("0.5.0")), "/downloads/*": breakOff(bytes) }, "failed"],
    ["a malformed manifest", { "/v1/update/*": () => json({ version: "0.5.0", url: 7 }) }, "failed"],
    ["a server error", { "/v1/update/*": () => ({ status: 500 }) }, "failed"],
  ];
  for (const [what, routes, kind] of cases) {
    Object.assign(service.routes, routes);
    expect(await checkNow(app), what).toEqual({ kind });
    expect(await updateButton(app), what).toEqual([]);
  }
  // A redirect to plain HTTP is refused where it is met: the address that it names is never asked.
  const plain = `http://[::ffff:127.0.0.1]:${new URL(service.url).port}/elsewhere`;
  service.routes["/v1/update/*"] = () => ({ status: 302, headers: { Location: plain } });
  expect(await checkNow(app), "a redirect to plain HTTP").toEqual({ kind: "failed" });
  expect(service.requests.filter(({ url }) => url.pathname === "/elsewhere")).toEqual([]);
  expect(app.process.stderr).toContain(`the update check failed: updates come over HTTPS only: ${plain}`);
  service.routes["/v1/update/*"] = () => ({ status: 302, headers: { Location: "/v1/moved" } });
  service.routes["/v1/moved"] = () => ({ status: 204 });
  expect(await checkNow(app), "a redirect that stays where updates may come from").toEqual({ kind: "upToDate" });
  await expect(app.invoke("update_install")).rejects.toBe("no update is ready");
  expect(readFileSync(copy.executable).equals(copy.original)).toBe(true);
  expect(app.process.stderr).toContain("the update check failed: the signature does not match the file");
  expect(app.process.stderr).toContain("the update check failed: the signature was made with another key");
  expect(app.process.stderr).toContain("the update check failed: the signature is for version 0.4.2, not 99.0.0");
  expect(app.process.stderr).toContain(`the update check failed: the signature is for linux/other, not ${THIS_TARGET}`);

  Object.assign(service.routes, updateRoutes(signed("0.5.0", key, true)));
  expect(await checkNow(app), "a legacy signature").toEqual({ kind: "ready", version: "0.5.0" });
  const card = await openWindow(app, "card-elsewhere");
  await expect(card.invoke("update_install")).rejects.toBe("only the main window manages updates");
  await expect(card.invoke("update_check")).rejects.toBe("only the main window manages updates");
  expect(await card.invoke("update_status")).toEqual({ kind: "ready", version: "0.5.0" });
});

test("without a key updates are off, and nothing is asked of the service", async () => {
  const copy = copyProgram();
  const { app, service } = await launchCopy(copy, "", updateRoutes(undefined));
  expect(await app.invoke("update_check")).toEqual({ kind: "off" });
  expect(await app.invoke("update_status")).toEqual({ kind: "off" });
  expect(service.requests).toEqual([]);
});

/** Sends the headers and half the body, then drops the connection. */
function breakOff(bytes: Buffer): Routes[string] {
  return (_request, response) => {
    response.writeHead(200, { "Content-Length": bytes.length, "Content-Type": "application/octet-stream" });
    response.write(bytes.subarray(0, bytes.length / 2), () => response.destroy());
    return undefined;
  };
}

/** The daily check may be under way; this waits for a check of our own to end. */
async function checkNow(app: App): Promise<unknown> {
  for (;;) {
    const state = await app.invoke<{ kind: string }>("update_check");
    if (state.kind !== "checking" && state.kind !== "downloading") return state;
    await sleep(50);
  }
}
