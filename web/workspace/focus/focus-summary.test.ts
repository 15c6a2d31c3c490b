import { expect, test } from "vitest";
import { DAY_MS } from "../../store/pace";
import { NOW, noteCard } from "../../store/testing/store-fixture";
import { type FocusCanvas, type FocusInput, FocusSummary } from "./focus-summary";

const later = (days: number) => new Date(NOW.getTime() + days * DAY_MS);
const logged = (cardId: string, days: number, doneHours: number) => ({
  at: later(days).toISOString(),
  cardId,
  fill: 0,
  doneHours,
});

function canvas(id: string, cardIds: string[], events: FocusCanvas["events"] = []): FocusCanvas {
  const cards = new Map(cardIds.map((cardId) => [cardId, noteCard(cardId, { hours: 8, progress: 0.5 })]));
  const groups = new Map([
    ["g", { id: "g", title: " Rome ", cardIds: ["1", "2"] }],
    ["h", { id: "h", title: "Rome", cardIds: ["5"] }],
  ]);
  return { id, title: id, cards, groups, events };
}

function summary(keys: string[], changes: Partial<FocusInput> = {}) {
  return FocusSummary({
    canvases: [canvas("A", ["1", "2", "3"], [logged("2", 1, 1), logged("1", 50, 8)]), canvas("B", ["4"])],
    openCanvasId: "A",
    severalCanvases: true,
    order: keys.map((key) => ({ canvasId: key.charAt(0), cardId: key.slice(1) })),
    limit: 5,
    now: later(70),
    ...changes,
  });
}

test.each([
  [["A1", "A2", "Agone", "Z1"], "A · Rome", [undefined, undefined]],
  [["A1", "A3"], "A", ["Rome", undefined]],
  [["A1", "B4"], undefined, ["A", "B"]],
])("the rows %j name their place only where it tells them apart", (keys, shared, places) => {
  const model = summary(keys);
  expect([model.shared, model.rows.map(({ place }) => place)]).toEqual([shared, places]);
});

test("two groups of one title are two places, not one shared group", () => {
  const model = summary(["A1", "A5"], { canvases: [canvas("A", ["1", "5"])] });
  expect([model.shared, model.rows.map(({ place }) => place)]).toEqual(["A", ["Rome", "Rome"]]);
});

test("each card is estimated at its own pace, and the list at the pace of all", () => {
  const { rows, footLines } = summary(["A1", "A2", "A3"]);
  expect(rows.map(({ when }) => when)).toEqual(["in about a week", "no recent progress", ""]);
  expect(footLines).toEqual([
    "Estimated finish in about 6 weeks",
    "A · 12h left · Estimated finish in about 6 weeks",
    "Your pace: about 2h a week",
  ]);
});

test("only one card that waits for a full list is offered as a replacement", () => {
  const asked = (ids: string[], room: number) => summary([], { asking: { ids, room } }).asking;
  expect([asked(["1"], 0), asked(["1", "2"], 0)]).toEqual([
    { room: 0, replacing: { id: "1", title: "Idea" } },
    { room: 0 },
  ]);
});
