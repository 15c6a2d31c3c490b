import { expect, test } from "vitest";
import { readCamera } from "./camera";
import { copyCardRecord, repathCard } from "./card-paths";
import { readCardRecord } from "./card-record";
import { readInk } from "./ink";
import { defaultSettings, readSettings } from "./settings";
import { cardWith, chapters } from "./testing/cards";

const read = (members: object) => readCardRecord({ ...cardWith(), ...members });

test("a sound card reads back byte for byte, unknown members included", () => {
  const text = JSON.stringify({ later: 1, ...cardWith({ units: chapters(2), cover: "c.png", waveform: [0, 100] }) });
  expect(JSON.stringify(readCardRecord(JSON.parse(text)))).toBe(text);
});

test.each([{ estimate: null }, { hours: Infinity }, { rect: { x: Number.NaN, y: 0, w: 1, h: 1 } }])(
  "%o is unreadable",
  (members) => expect(read(members)).toBeUndefined(),
);

test("older cards are migrated and bad members passed over", () => {
  expect(read({ type: "comic", source: { kind: "link", type: "unknown" } })?.type).toBe("article");
  const old = read({ hours: 2, hasNotes: true, units: { done: [true, false, false, true] } });
  expect(old).toMatchObject({ progress: 0.5, attachments: [{ id: "c-note", path: "notes/c.md" }] });
  expect(old?.units?.[3]).toEqual({ id: "c-u4", title: "Unit 4", hours: 0.5, done: true });
  expect(old).not.toHaveProperty("hasNotes");
  const bad = {
    units: [null, ...chapters(1), 7],
    waveform: [101],
    attachments: [{}],
    cover: 3,
    estimate: { kind: "derived" },
  };
  expect(read(bad)).toStrictEqual(cardWith({ units: chapters(1) }));
});

test("paths follow whole folder names, and a copy's id", () => {
  const card = cardWith({ source: { kind: "markdown", path: "Files/Book/x.md" }, cover: "y/c.png" });
  expect(repathCard(card, "Files/Bo", "Z")).toBe(card);
  expect(repathCard(card, "Files/Book", "Z").source).toEqual({ kind: "markdown", path: "Z/x.md" });
  expect(copyCardRecord(card, { x: 5, y: 5 }, "d")).toMatchObject({ id: "d", cover: "y/d.png", rect: { x: 4.5 } });
});

test("settings, cameras and ink are repaired", () => {
  expect(readSettings({ nowLimit: 4.5, theme: { mode: "auto", light: "" }, other: 1 })).toEqual(defaultSettings);
  expect(readSettings({ agentAccess: true }).agentOtherApps).toBe(true);
  const rates = { wordsPerMinute: 0, minutesPerPage: 2, playbackSpeed: Infinity };
  expect(readSettings({ rates }).rates).toEqual({ wordsPerMinute: 238, minutesPerPage: 2, playbackSpeed: 1 });
  expect([0, 1.5, 1201].map((zoom) => readCamera({ x: 0, y: 0, zoom })?.zoom)).toEqual([undefined, 1.5, undefined]);
  const label = { id: "l", text: " a\n b ", x: 0, y: 0, sizeWorld: 1, colour: "red" };
  const end = { kind: "card", cardId: "c" };
  expect(
    readInk({ labels: [label, { ...label, text: " " }], arrows: [{ id: "a", from: end, to: end, widthWorld: 0 }] }),
  ).toEqual({
    labels: [{ ...label, text: "a b", colour: "clay" }],
    arrows: [],
  });
});
