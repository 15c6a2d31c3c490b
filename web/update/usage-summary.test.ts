import { expect, test } from "vitest";
import { cardWith } from "../model/testing/cards";
import { usageSummary, usageSummaryRows } from "./usage-summary";
import {
  canvasFigures,
  hasTurned,
  newWeek,
  type UsageLook,
  weekStartOf,
  withDayUsed,
  withLook,
  withMark,
} from "./usage-week";

const MONDAY = "2026-12-21";
const at = (time: string) => new Date(time);

test.each([
  ["2026-12-21T00:00:00Z", MONDAY],
  ["2026-12-23T12:00:00Z", MONDAY],
  ["2026-12-27T23:59:59Z", MONDAY],
  ["2026-12-28T00:00:00Z", "2026-12-28"],
  ["2027-01-01T08:00:00Z", "2026-12-28"],
])("the week of %s starts on %s", (now, start) => expect(weekStartOf(at(now))).toBe(start));

test.each([
  ["2026-12-27T23:59:59Z", false],
  ["2026-12-28T00:00:00Z", true],
  ["2027-02-01T00:00:00Z", true],
  ["2026-12-01T00:00:00Z", false],
])("a week of %s has turned: %s", (now, turned) =>
  expect(hasTurned(newWeek(at("2026-12-22T10:00:00Z")), at(now))).toBe(turned),
);

const look = (members: Partial<UsageLook> = {}): UsageLook => ({
  canvasId: "Reading list",
  cards: [],
  events: [],
  canvasCount: 2,
  ...members,
});
const event = (cardId: string, time: string, doneHours: number) => ({ at: time, cardId, fill: 0, doneHours });

test("the week counts only its own cards and the progress counted in it, as the pace counts it", () => {
  const cards = [
    cardWith({ id: "old", createdAt: "2026-12-10T23:00:00Z", type: "book" }),
    cardWith({ id: "new", createdAt: "2026-12-22T09:00:00Z", type: "article" }),
    cardWith({ id: "next", createdAt: "2026-12-28T09:00:00Z", type: "film" }),
    cardWith({ id: "aside", createdAt: "2026-12-10T09:00:00Z" }),
  ];
  const setAside = { kind: "set-aside" as const, from: "2026-12-21T00:00:00Z", to: "2026-12-27T23:59:59Z" };
  const events = [
    event("old", "2026-12-19T10:00:00Z", 2),
    event("old", "2026-12-22T10:00:00Z", 3.5),
    { ...event("old", "2026-12-22T11:00:00Z", 3.5), correction: { kind: "restored" as const, from: "2030-01-01" } },
    // What a new card came with is where it starts; taking progress back lowers the week.
    event("new", "2026-12-22T09:05:00Z", 1),
    event("new", "2026-12-23T10:00:00Z", 2),
    event("new", "2026-12-23T11:00:00Z", 1.5),
    event("aside", "2026-12-22T10:00:00Z", 4),
    { ...event("aside", "2026-12-22T12:00:00Z", 4), correction: setAside },
  ];
  expect(canvasFigures(look({ cards, events }), MONDAY)).toEqual({
    cardsAdded: 1,
    progressHours: 2,
    types: ["article"],
  });
});

test("a canvas is counted once however often it is looked at, and each canvas of the week adds to the total", () => {
  const first = look({ cards: [cardWith({ id: "a", createdAt: "2026-12-22T09:00:00Z" })] });
  const second = look({
    canvasId: "Courses",
    cards: ["b", "c"].map((id) => cardWith({ id, createdAt: "2026-12-23T09:00:00Z", type: "course" })),
  });
  let week = withLook(withLook(newWeek(at("2026-12-22T09:00:00Z")), first, true), first, true);
  week = withLook(week, second, false);
  const summary = usageSummary(week, "2026-12-01T00:00:00Z", "linux", at("2026-12-23T10:00:00Z"));
  expect([summary.cardsAdded, summary.mostCardsOnCanvas, summary.cardTypes]).toEqual([3, 2, ["document", "course"]]);
});

test("a summary holds counts and feature names only, in the rows that the preview shows", () => {
  const titled = cardWith({ title: "My private diary", createdAt: "2026-12-22T09:00:00Z", source: { kind: "manual" } });
  let week = newWeek(at("2026-12-22T09:00:00Z"));
  week = withDayUsed(
    withDayUsed(withDayUsed(week, at("2026-12-22T09:00:00Z")), at("2026-12-22T20:00:00Z")),
    at("2026-12-24T09:00:00Z"),
  );
  week = withMark(
    withMark(withMark(week, { kind: "feature", feature: "search" }), { kind: "feature", feature: "search" }),
    {
      kind: "route",
      route: "paste",
    },
  );
  week = withLook(week, look({ cards: [titled], events: [event("c", "2026-12-22T10:00:00Z", 1.26)] }), true);
  const summary = usageSummary(week, "2026-12-18T12:00:00Z", "windows", at("2026-12-24T10:00:00Z"));
  expect(JSON.stringify(summary)).not.toMatch(/diary|Reading list|"c"/);
  expect(usageSummaryRows(summary)).toEqual([
    ["Week starting", MONDAY],
    ["Platform", "Windows"],
    ["Time since installation", "5 days"],
    ["Days used", "2"],
    ["Canvases", "2"],
    ["Most cards on a single canvas", "1"],
    ["Cards added", "1"],
    ["Progress logged (hours)", "1.3"],
    ["Card types added", "document"],
    ["How cards were added", "paste"],
    ["How progress was logged", "None"],
    ["Features used", "search"],
  ]);
  expect(Object.keys(summary)).toHaveLength(usageSummaryRows(summary).length);
});
