// @vitest-environment jsdom
process.env.TZ = "Europe/Berlin";

import { expect, test } from "vitest";
import { cardWith } from "../../model/testing/cards";
import { correctionEvent } from "../../store/pace";
import { el } from "../kit/dom";
import { buildReport } from "./progress-report";
import { timeline } from "./progress-shelf";
import { exclusionWindow, weekStart } from "./week-dates";

const now = new Date("2025-06-12T12:00:00.000Z");

test("a week whose progress is all set aside still stands on its foot", () => {
  const cards = [cardWith({ id: "a", title: "a", type: "book", hours: 10, createdAt: "2024-01-01T00:00:00.000Z" })];
  const logged = [{ at: "2025-06-10T10:00:00.000Z", cardId: "a", fill: 0.3, doneHours: 3 }];
  const window = exclusionWindow(weekStart(now), now);
  const events = [...logged, correctionEvent(logged, "a", { kind: "set-aside", ...window }, now)];
  const report = buildReport(
    [{ id: "Home", title: "Home", cards, archived: [], groups: [], events }],
    { months: 3 },
    now,
  );
  const active = report.weeks.filter((week) => week.lines.length > 0 || week.setAside.length > 0);
  expect(active.map(({ lines, setAside }) => [lines.length, setAside.length])).toEqual([[0, 1]]);
  const shelf = timeline({
    report,
    weekIndex: new Map(active.map((week, index) => [week, index])),
    monthIndex: new Map(),
    everLogged: true,
    perHour: 26,
    now,
    newest: cards,
  });
  const week = el("div", "", shelf.element).querySelector('.progress-week[data-week="0"]');
  expect(week?.querySelectorAll(".progress-pile > .progress-foot").length).toBe(1);
});
