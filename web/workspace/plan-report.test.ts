import { expect, test } from "vitest";
import { parsePlan } from "../agent/plan";
import { planReport } from "./plan-report";

const UNDO = "The user can undo this in one step.";

test.each([
  ["- Finish the Rust book (3h)", 1, `Added “Weekend” to “Home” as one card. ${UNDO}`],
  ["Only an idea so far.", 1, `Added “Weekend” to “Home” as one card. ${UNDO}`],
  [
    "- https://a.test/",
    1,
    `Added “Weekend” to “Home” as one card, which forms no group, so the plan's title isn't shown on the canvas. ${UNDO} Some time estimates are pending. Call read_canvas later to check them.`,
  ],
  [
    "1. Read\n2. Write",
    2,
    `Added “Weekend” to “Home” as a group of 2 cards. ${UNDO} Arrows connect the numbered items in sequence.`,
  ],
])("the report of a plan of %j says what landed", (body, count, report) => {
  const plan = parsePlan(`# Brindle plan: Weekend\n${body}`);
  expect(plan && planReport(plan, "Home", count)).toBe(report);
});
