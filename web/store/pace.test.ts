import { expect, test } from "vitest";
import type { ProgressEvent } from "../model/progress-event";
import { correctionEvent, DAY_MS, finishDate, pace, splitProgress } from "./pace";
import { finishPhrase, paceText } from "./pace-phrases";

const START = new Date(2026, 0, 5, 12);
const day = (days: number) => new Date(START.getTime() + days * DAY_MS);
const iso = (days: number) => day(days).toISOString();
const logged = (days: number, doneHours: number): ProgressEvent => ({
  at: iso(days),
  cardId: "a",
  fill: doneHours / 10,
  doneHours,
});
const created = () => iso(0);
const hoursOf = (pieces: { hours: number }[]) => pieces.map(({ hours }) => hours);

test("where a card started is no progress, and going back counts", () => {
  const events = [logged(2, 4), logged(0.005, 3), logged(1, 5)];
  expect(hoursOf(splitProgress(events, created).counted)).toEqual([2, -1]);
  expect(hoursOf(splitProgress(events.toSpliced(1, 1), () => undefined).counted)).toEqual([-1]);
});

test("progress is set aside by a window, which can be widened and lifted", () => {
  const events = [logged(1, 1), logged(2, 3), logged(3, 7)];
  const setAsideAfter = (correction: Parameters<typeof correctionEvent>[2]) => {
    events.push(correctionEvent(events, "a", correction, day(9)));
    return hoursOf(splitProgress(events, created).setAside);
  };
  expect(setAsideAfter({ kind: "set-aside", from: iso(1), to: iso(1) })).toEqual([1]);
  expect(setAsideAfter({ kind: "set-aside", from: iso(1), to: iso(2) })).toEqual([1, 2]);
  expect(setAsideAfter({ kind: "restored", from: iso(1) })).toEqual([]);
  expect(hoursOf(splitProgress(events, created).counted)).toEqual([1, 2, 4]);
});

test.each([
  [13, undefined],
  [15, 2.8],
  [40, 0],
])("the pace %d days after six hours of progress", (days, hoursPerWeek) => {
  expect(pace([logged(1, 6)], created, day(1 + days))?.hoursPerWeek.toFixed(6)).toBe(hoursPerWeek?.toFixed(6));
});

test("there is no finish date without a pace, or beyond the calendar", () => {
  const finishes = [
    [4, 2],
    [4, 0],
    [1e11, 1],
  ].map(([left = 0, hoursPerWeek = 0]) => finishDate(left, { hoursPerWeek, weeks: 4 }, START));
  expect(finishes).toEqual([day(14), undefined, undefined]);
});

test.each([
  [10.2, "about a week"],
  [20, "about 3 weeks"],
  [60, "early March"],
  [70, "mid-March"],
  [385, "late January 2027"],
  [600, "about 2 years"],
])("a finish in %d days", (days, phrase) => expect(finishPhrase(day(days), START)).toBe(phrase));

test.each([
  [0.01, "about 5 minutes a week"],
  [1.26, "about 1.5h a week"],
  [12.4, "about 12h a week"],
])("a pace of %d", (hoursPerWeek, text) => expect(paceText({ hoursPerWeek, weeks: 4 })).toBe(text));
