import { expect, test } from "vitest";
import { cardWith, chapters } from "./testing/cards";
import { unitWindow } from "./unit-window";
import { parseUnitsText, unitsFromText, unitsTextSummary, writeUnitsText } from "./units-text";

test.each([
  ["Lecture 3 to 4", [{ title: "Lecture 3" }, { title: "Lecture 4" }]],
  ["1-1\n1-501\n12", [{ title: "1-1" }, { title: "1-501" }, { title: "12" }]],
  [
    "WEEK ONE\r\n2",
    [
      { title: "1", section: "WEEK ONE" },
      { title: "2", section: "WEEK ONE" },
    ],
  ],
  ["Intro (12:30)", [{ title: "Intro", hours: expect.closeTo(12.5 / 60, 6) }]],
  ["Part 2: Basics 45 min", [{ title: "Basics", hours: 0.75 }]],
  ["Talk 100:00", [{ title: "Talk 100:00" }]],
])("reads %j", (text, lines) => expect(parseUnitsText(text)).toEqual(lines));

test.each([
  ["a\nb\nc", [1, 1, 1], 3],
  ["a 4h\nb", [4, 0.5], 3],
  ["", [], 3],
  ["a 1m", [1 / 60], 1 / 12],
])("shares three hours over %j", (text, each, total) => {
  const { units, hours } = unitsFromText(cardWith({ hours: 3 }), parseUnitsText(text));
  expect([units.map((unit) => unit.hours), hours]).toEqual([each, total]);
});

test("runs are written as ranges that read back", () => {
  expect(writeUnitsText(chapters(5))).toBe("Chapter 1-5");
  expect(parseUnitsText(writeUnitsText(chapters(1100)))).toHaveLength(1100);
  expect(unitsTextSummary("A:\n1-2 30m\nB:\nx 30m", 9)).toBe("3 units in 2 sections · 30m each · 1.5h total");
});

test("the window reaches the first unit not done", () =>
  expect(unitWindow(chapters(10, 6), 1, 4)).toEqual({ start: 4, end: 7, hidden: 7 }));
