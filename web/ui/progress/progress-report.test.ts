// Weeks are days of the calendar where the user lives, so the cases run where the clocks change.
process.env.TZ = "Europe/Berlin";

import { describe, expect, test } from "vitest";
import type { Card } from "../../model/card";
import type { ProgressEvent } from "../../model/progress-event";
import { cardWith } from "../../model/testing/cards";
import { correctionEvent } from "../../store/pace";
import type { CanvasHistory } from "../../workspace/canvas-history";
import { buildReport } from "./progress-report";
import { exclusionWindow, weekDays, weekOf, weekStart } from "./week-dates";

const LONG_AGO = "2024-01-01T00:00:00.000Z";

const book = (id: string, members: Partial<Card> = {}) =>
  cardWith({ id, title: id, type: "book", hours: 10, createdAt: LONG_AGO, ...members });

const logged = (cardId: string, at: string, fill: number, hours = 10): ProgressEvent => ({
  at,
  cardId,
  fill,
  doneHours: fill * hours,
});

function history(members: Partial<CanvasHistory>): CanvasHistory {
  return { id: "Home", title: "Home", cards: [], archived: [], groups: [], events: [], ...members };
}

const local = (date: Date) => `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()} ${date.getHours()}h`;

describe("weeks", () => {
  test.each([
    // Sunday before the clocks go forward, late at night: still the week that began on Monday.
    ["2025-03-30T21:30:00.000Z", "2025-3-24 0h", "Mar 24–30"],
    ["2025-03-30T22:30:00.000Z", "2025-3-31 0h", "Mar 31 – Apr 6"],
    // The clocks go back on the last Sunday of October.
    ["2025-10-26T22:59:00.000Z", "2025-10-20 0h", "Oct 20–26"],
    ["2025-10-26T23:00:00.000Z", "2025-10-27 0h", "Oct 27 – Nov 2"],
    // A week that runs over the year's end begins in the old year.
    ["2025-12-31T23:30:00.000Z", "2025-12-29 0h", "Dec 29 – Jan 4"],
    ["2026-01-04T22:59:00.000Z", "2025-12-29 0h", "Dec 29 – Jan 4"],
    ["2026-01-04T23:00:00.000Z", "2026-1-5 0h", "Jan 5–11"],
  ])("%s falls in the week of %s", (at, start, label) => {
    const week = weekStart(new Date(at));
    expect(local(week)).toBe(start);
    expect(weekDays(week)).toBe(label);
  });

  test("a report across a change of clock and a year's end has one week every Monday, each with its own progress", () => {
    const now = new Date("2026-01-14T12:00:00.000Z");
    const events = [
      logged("a", "2025-10-26T12:00:00.000Z", 0.1),
      logged("a", "2025-10-27T08:00:00.000Z", 0.2),
      logged("a", "2025-12-31T22:00:00.000Z", 0.5),
      logged("a", "2026-01-01T10:00:00.000Z", 0.6),
    ];
    const cards = [book("a", { createdAt: "2025-10-20T09:00:00.000Z" })];
    const report = buildReport([history({ cards, events })], {}, now);
    const starts = report.weeks.map((week) => local(week.start));
    expect(new Set(starts.map((start) => start.split(" ")[1]))).toEqual(new Set(["0h"]));
    expect(starts.slice(0, 2)).toEqual(["2025-10-20 0h", "2025-10-27 0h"]);
    expect(starts.at(-1)).toBe("2026-1-12 0h");
    const hoursOf = (start: string) => report.weeks.find((week) => local(week.start) === start)?.hours;
    expect(hoursOf("2025-10-20 0h")).toBeCloseTo(1);
    expect(hoursOf("2025-10-27 0h")).toBeCloseTo(1);
    expect(hoursOf("2025-12-29 0h")).toBeCloseTo(4);
    expect(report.weeks.at(-1)?.current).toBe(true);
    expect(report.months.map(({ year, month }) => `${year}-${month + 1}`)).toEqual([
      "2025-10",
      "2025-11",
      "2025-12",
      "2026-1",
    ]);
    expect(report.months[2]?.hours).toBeCloseTo(4);
    expect(weekOf(report.weeks[0]?.start ?? now, now)).toBe("Week of October 20, 2025");
  });

  test("a week's exclusion window ends at the last millisecond of Sunday, or now", () => {
    const start = weekStart(new Date("2025-10-22T12:00:00.000Z"));
    expect(exclusionWindow(start, new Date("2026-01-01T00:00:00.000Z"))).toEqual({
      from: "2025-10-19T22:00:00.000Z",
      to: "2025-10-26T22:59:59.999Z",
    });
    expect(exclusionWindow(start, new Date("2025-10-23T00:00:00.000Z")).to).toBe("2025-10-23T00:00:00.000Z");
  });
});

describe("lines", () => {
  const now = new Date("2025-06-12T12:00:00.000Z");

  test.each([
    ["from 0.98 to done finishes, for its last hours", [0.5, 0.98], [1], true, 0.2],
    ["done, back and done again moves nothing and finishes nothing", [1], [0.5, 1], false, undefined],
    ["going back in an earlier week and done again this week finishes", [1, 0.5], [1], true, 5],
  ])("%s", (_, before, during, finished, hours) => {
    const events = [
      ...before.map((fill, n) => logged("a", `2025-05-0${n + 1}T10:00:00.000Z`, fill)),
      ...during.map((fill, n) => logged("a", `2025-06-1${n}T10:00:00.000Z`, fill)),
    ];
    const week = buildReport([history({ cards: [book("a")], events })], {}, now).weeks.at(-1);
    expect(week?.lines[0]?.finished ?? false).toBe(finished);
    if (hours === undefined) expect(week?.lines).toEqual([]);
    else expect(week?.lines[0]?.hours).toBeCloseTo(hours);
  });

  test("a deleted card keeps its last logged title and type; an archived card stays itself", () => {
    const events = [
      { ...logged("gone", "2025-06-10T10:00:00.000Z", 0.5), title: "Old title", type: "film" as const },
      { ...logged("gone", "2025-06-10T11:00:00.000Z", 0.7), title: "Last title", type: "film" as const },
      logged("kept", "2025-06-10T10:00:00.000Z", 0.1),
    ];
    const archived = [book("kept", { title: "Archived book" })];
    const [first, second] = buildReport([history({ archived, events })], {}, now).weeks.at(-1)?.lines ?? [];
    // With no card to say when it was made, its first step is where it stood.
    expect(first).toMatchObject({ title: "Last title", type: "film", hours: 2 });
    expect(first?.card).toBeUndefined();
    expect(second).toMatchObject({ title: "Archived book", type: "book", card: archived[0] });
  });

  test("excluding a week's line sets it aside, lowers the week and the pace, and restoring counts it again", () => {
    const cards = [book("a"), book("b")];
    let events = [
      logged("a", "2025-05-20T10:00:00.000Z", 0.2),
      logged("a", "2025-06-10T10:00:00.000Z", 0.5),
      logged("b", "2025-06-10T10:00:00.000Z", 0.1),
    ];
    const report = () => buildReport([history({ cards, events })], { months: 3 }, now);
    const before = report();
    const start = before.weeks.at(-1)?.start ?? now;
    events = [...events, correctionEvent(events, "a", { kind: "set-aside", ...exclusionWindow(start, now) }, now)];
    const excluded = report();
    const week = excluded.weeks.at(-1);
    expect(week?.hours).toBeCloseTo(1);
    expect(week?.setAside).toMatchObject([{ cardId: "a", froms: [start.toISOString()] }]);
    expect(excluded.pace?.hoursPerWeek).toBeLessThan(before.pace?.hoursPerWeek ?? 0);
    expect(excluded.doneHours).toBeCloseTo(before.doneHours - 3);
    events = [...events, correctionEvent(events, "a", { kind: "restored", from: start.toISOString() }, now)];
    expect(report()).toEqual(before);
  });
});

describe("the report", () => {
  const now = new Date("2025-06-12T12:00:00.000Z");

  test("starts the span's months back, merges months, and counts what was added and what is left", () => {
    const cards = [
      book("a", { createdAt: "2025-03-20T10:00:00.000Z", progress: 0.5 }),
      book("b", { createdAt: "2025-04-02T10:00:00.000Z", hours: 2 }),
      cardWith({ id: "t", type: "task", hours: 1, createdAt: "2025-04-03T10:00:00.000Z" }),
    ];
    const events = [logged("a", "2025-04-01T10:00:00.000Z", 0.25), logged("a", "2025-04-09T10:00:00.000Z", 0.5)];
    const report = buildReport(
      [history({ cards, events }), history({ id: "Other", title: "Other" })],
      { months: 3 },
      now,
    );
    expect(local(report.weeks[0]?.start ?? now)).toBe("2025-3-10 0h");
    expect(report.leftHours).toBeCloseTo(5 + 2 + 1);
    expect(report.added).toEqual([
      { type: "book", count: 2, hours: 12 },
      { type: "task", count: 1, hours: 1 },
    ]);
    const april = report.months.find(({ month }) => month === 3);
    expect(april?.lines).toMatchObject([{ cardId: "a", fromFill: 0.25, toFill: 0.5 }]);
    expect(april?.lines[0]?.hours).toBeCloseTo(2.5);
    expect(report.doneHours).toBeCloseTo(5);
    expect(buildReport([history({ cards, events })], { canvasId: "Other" }, now)).toMatchObject({
      doneHours: 0,
      leftHours: 0,
      weeks: [{ current: true }],
    });
  });
});
