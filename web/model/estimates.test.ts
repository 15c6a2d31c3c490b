import { expect, test } from "vitest";
import { cardStatus, completePercent } from "./card-texts";
import {
  applyResolution,
  atFloor,
  markdownCard,
  resizeToRect,
  setHoursByHand,
  withNewText,
  withPageCount,
  withReadingSpeed,
} from "./estimates";
import { rectCentre } from "./geometry";
import { defaultRates as rates } from "./rates";
import { cardWith, chapters } from "./testing/cards";
import { clockTime, longTime, parseHours, shortTime } from "./time";

test.each([["90m", 1.5], ["1,5 hrs", 1.5], ["2,5", 2.5], ["3 min", 1 / 12], ["1h 30"], ["0"], ["2 ms"], [""]])(
  "reads %j",
  (text, hours?) => expect(parseHours(text)).toBe(hours),
);

test("times and progress in words", () => {
  expect([0.99, 1.26, 10.4].map(shortTime)).toEqual(["60m", "1.5h", "10h"]);
  expect([longTime(0.001), clockTime(3725), clockTime(59.6)]).toEqual(["1 minute", "1:02:05", "1:00"]);
  expect(cardStatus(cardWith({ hours: 4, progress: 0.3 }))).toEqual({ status: "3h left", percent: "30%" });
  expect(cardStatus(cardWith({ hours: 4, progress: 0.375, units: chapters(8, 3) })).status).toBe(
    "3 of 8 done · 2.5h left",
  );
  expect([completePercent(0.001, 10), completePercent(9.99, 10)]).toEqual([1, 99]);
});

test("a result resizes the card around its centre and spreads its progress over the units", () => {
  const units = ["a", "b", "c"].map((title) => ({ title, basis: { measure: "duration", seconds: 600 } as const }));
  const card = applyResolution(
    cardWith({ progress: 0.5 }),
    { type: "audio", basis: { measure: "duration", seconds: 1800 }, units },
    rates,
  );
  expect(card).toMatchObject({ hours: 0.5, progress: 0.5, units: [{ done: true }, { done: false }, { done: false }] });
  expect(card.rect.w).toBeCloseTo(card.rect.h);
  expect(rectCentre(card.rect).x).toBeCloseTo(0.5);
});

test("the user's changes keep to five minutes and to finite sizes", () => {
  const book = cardWith({ estimate: { kind: "derived", basis: { measure: "pages", count: 9 } }, units: chapters(2) });
  const quick = withPageCount(withReadingSpeed(book, "quick", rates), 120, rates);
  expect(quick).toMatchObject({ hours: 3, units: [{ hours: 1.5 }, { hours: 1.5 }] });
  expect(withReadingSpeed(quick, undefined, rates).hours).toBe(5);
  for (const pages of [Number.NaN, 1e308]) expect(withPageCount(book, pages, rates)).toBe(book);
  expect(setHoursByHand(book, 0).hours).toBe(1 / 12);
  expect(resizeToRect(book, { w: 0.1, h: 0.1 }).rect).toEqual({
    x: 0,
    y: 0,
    w: expect.closeTo(0.2887),
    h: expect.closeTo(0.2887),
  });
});

test("an edit re-measures a derived note and only renames a manual one", () => {
  const note = markdownCard("# Idea", { x: 0, y: 0 }, { rates, contentPath: (id) => id });
  expect(atFloor(note)).toBe(true);
  expect(withNewText(note, "# Idea\nmore", rates)).toBe(note);
  expect(withNewText(note, "word ".repeat(2380), rates).hours).toBeCloseTo(1 / 6);
  expect(withNewText(cardWith(), "# Other", rates)).toMatchObject({ title: "Other", hours: 1 });
});
