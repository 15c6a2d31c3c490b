import { createHash } from "node:crypto";
import { readFileSync, statSync, symlinkSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import type { App } from "../../support/app";
import { wav } from "../../support/sample-files";
import { shareApp } from "../../support/use-app";
import { loadShellModules } from "./helpers";

const MIB = 1024 * 1024;

let app: App;
const inData = (name: string) => `${app.dataFolder}/${name}`;
const addressOf = (path: string) => app.evaluate((given) => shell.assetUrl(given), path);

shareApp(
  async (launched) => {
    app = launched;
    await loadShellModules(app);
    writeFileSync(inData(".hidden 1%?#.txt"), "0123456789");
    symlinkSync(join(app.home, "secret"), inData("link"));
  },
  { files: { secret: "no", "Documents/Brindle2/secret": "no" } },
);

test("reads texts by the hundred, each with its own outcome", async () => {
  const names = Array.from({ length: 150 }, (_, index) => `note ${index}`);
  for (const name of names) writeFileSync(inData(name), `\ufeffé\0${name}`);
  const paths = [...names, "absent", "note 1/below-a-file"].map(inData);
  const texts = await app.evaluate((all) => Promise.all(all.map((p) => shell.readTextFile(p).catch(String))), paths);
  expect(texts).toEqual([...names.map((name) => `é\0${name}`), ...Array(2).fill("No such file or directory")]);
  expect(await app.evaluate((path) => shell.readDir(path), app.dataFolder)).toContain(".hidden 1%?#.txt");
});

test.each(["../../secret", "absent/../../../secret", "link", "../Brindle2/secret", "x\0/../../../secret"])(
  "nothing is read by way of %j",
  async (name) => {
    const outcomes = await app.evaluate((path) => {
      const reads = [shell.readTextFile, shell.readFile, shell.exists, shell.readDir];
      return Promise.all(reads.map((read) => read(path).catch(String)));
    }, inData(name));
    expect(outcomes).toEqual(Array(4).fill(expect.stringContaining("forbidden path")));
    expect((await fetch(await addressOf(inData(name)))).status).toBe(403);
  },
);

test("a write that fails or is refused leaves nothing in the data folder", async () => {
  const before = app.savedPaths();
  const outcomes = await app.evaluate(
    (path, film) => {
      const piece = { headers: { path: encodeURIComponent(film), offset: "0", total: "18446744073709551615" } };
      return Promise.all([
        shell.writeDataText(path, "x").catch(String),
        shell.writeDataBytes(path, new Uint8Array([1])).catch(String),
        shell.invoke("write_data_bytes", new Uint8Array([1]), piece).catch(String),
      ]);
    },
    inData(`new/deeper/${"n".repeat(300)}`),
    inData("Films/huge.mkv"),
  );
  expect(outcomes).toEqual(["File name too long", "File name too long", "File too large"]);
  expect(app.savedPaths()).toEqual(before);
});

test("bytes come back as written: none, a few, and a file in several pieces", async () => {
  for (const size of [0, 3, 9 * MIB + 1]) {
    const path = inData(`€ ${size}.bin`);
    const roundTrip = async (target: string, length: number) => {
      const bytes = Uint8Array.from({ length }, (_, index) => index % 251);
      await shell.writeDataBytes(target, length > 3 ? new Blob([bytes]) : bytes);
      const back = await shell.readFile(target);
      return back.length === length && back.every((byte, index) => byte === bytes[index]);
    };
    expect([await app.evaluate(roundTrip, path, size), statSync(path).size]).toEqual([true, size]);
  }
});

test("changes of one path keep their order, whichever road each takes", async () => {
  await app.evaluate(
    (path) =>
      Promise.all([
        shell.writeDataBytes(path, new Blob([new Uint8Array(5 << 20)])),
        shell.removeDataPath(path),
        shell.writeDataBytes(path, new TextEncoder().encode("a")),
        shell.appendDataText(path, "b"),
      ]),
    inData("ordered"),
  );
  expect(app.savedText("ordered")).toBe("ab");
});

test("an asset address answers ranges, to those who know its secret", async () => {
  const address = await addressOf(inData(".hidden 1%?#.txt"));
  const inPage = async (url: string, Range: string) => {
    const response = await fetch(url, { headers: { Range } });
    return [response.status, response.headers.get("Content-Range"), await response.text()];
  };
  expect(await app.evaluate(inPage, address, "bytes=2-4")).toEqual([206, "bytes 2-4/10", "234"]);
  expect(await app.evaluate(inPage, address, "bytes=10-")).toEqual([416, "bytes */10", ""]);
  expect((await fetch(address.replace(/[0-9a-f]{32}/, "0".repeat(32)))).status).toBe(403);
});

test("a large asset arrives whole and never fills the shell's memory", async () => {
  const path = inData("large.bin");
  writeFileSync(path, "start");
  truncateSync(path, 300 * MIB);
  const peak = () => Number(readFileSync(`/proc/${app.process.child.pid}/status`, "utf8").match(/VmHWM:\s+(\d+)/)?.[1]);
  const before = peak();
  const hash = createHash("md5");
  for await (const piece of (await fetch(await addressOf(path))).body ?? []) hash.update(piece);
  expect(hash.digest("hex")).toBe((await app.desktop.run("md5sum", path)).slice(0, 32));
  expect((peak() - before) * 1024).toBeLessThan(30 * MIB);
});

test("audio loads from its address and seeks", async () => {
  writeFileSync(inData("tone.wav"), wav(30));
  const seek = (path: string) =>
    new Promise((resolve, reject) => {
      const audio = new Audio(shell.assetUrl(path));
      audio.onloadedmetadata = () => Object.assign(audio, { currentTime: 20 });
      audio.onseeked = () => resolve([audio.duration, audio.currentTime].map(Math.round));
      audio.onerror = () => reject(`media error ${audio.error?.code}`);
    });
  expect(await app.evaluate(seek, inData("tone.wav"))).toEqual([30, 20]);
});

test("a named pipe and a file too large for its kind are refused at once, and so is a request too large", async () => {
  await app.desktop.run("mkfifo", inData("pipe.json"));
  writeFileSync(inData("large.json"), "{}");
  truncateSync(inData("large.json"), 100 * MIB);
  const reads = (pipe: string, large: string) =>
    Promise.all([
      shell.readTextFile(pipe).catch(String),
      shell.readFile(pipe).catch(String),
      shell.readTextFile(large, 16 * 1024 * 1024).catch(String),
      shell.readTextFile(large).catch(String),
    ]);
  expect(await app.evaluate(reads, inData("pipe.json"), inData("large.json"))).toEqual([
    "not a regular file",
    "not a regular file",
    `the file is too large to read: ${100 * MIB} bytes`,
    `the file is too large to read: ${100 * MIB} bytes`,
  ]);

  const writes = (path: string) =>
    Promise.all([
      shell.invoke("write_data_text", { path, text: "x".repeat(70 * 1024 * 1024) }).catch(String),
      shell
        .invoke("write_data_bytes", new Uint8Array(20 * 1024 * 1024), { headers: { path: encodeURIComponent(path) } })
        .catch(String),
    ]);
  expect(await app.evaluate(writes, inData("refused.bin"))).toEqual([
    expect.stringMatching(/^the request is too large: \d+ bytes$/),
    "the request is too large: more than 16777216 bytes",
  ]);
  expect(app.savedPaths()).not.toContain("refused.bin");
});
