import { expect, test } from "vitest";
import { type GoalItem, parsePlan } from "./plan";
import { goalCard } from "./plan-cards";

const CHAT_ANSWER = `Here is your plan:
\`\`\`markdown
## brindle PLAN: Rome
Four weeks on the republic.

1. [An overview](https://example.org/wiki/Rome_(republic)) – start here
2. **Book:** Stand by Me by Mary Beard (2015)
3. Film: Stand by Me (1986)
- Series: Rome
4. Learn some Latin (3h)
   - Nouns 1h
   - Verbs
5. https://example.org/next.
\`\`\`
- not part of it`;

test("reads a plan out of a chat answer", () => {
  expect(parsePlan(CHAT_ANSWER)).toEqual({
    title: "Rome",
    about: "Four weeks on the republic.",
    items: [
      { kind: "link", url: "https://example.org/wiki/Rome_(republic)" },
      { kind: "title", type: "book", title: "Stand by Me", by: "Mary Beard", year: 2015 },
      { kind: "title", type: "film", title: "Stand by Me", year: 1986 },
      { kind: "title", type: "series", title: "Rome" },
      { kind: "goal", title: "Learn some Latin", hours: 3, units: [{ title: "Nouns", hours: 1 }, { title: "Verbs" }] },
      { kind: "link", url: "https://example.org/next" },
    ],
    order: [
      [0, 1],
      [1, 2],
      [4, 5],
    ],
  });
});

test.each(["# A plan\n- x", "# Brindle plan:\n- x", "# Brindle plan: A\n\n# Brindle plan: B\n- x"])(
  "%j is no plan",
  (text) => {
    expect(parsePlan(text)).toBeUndefined();
  },
);

test.each([
  ["- Goal", 1],
  ["- Goal 1m", 1 / 12],
  ["- Goal 9h\n  - a 2h\n  - b 30m", 2.5],
])("the card of %j has its hours as its area", (lines, hours) => {
  const card = goalCard(parsePlan(`# Brindle plan: A\n${lines}`)?.items[0] as GoalItem, () => "Notes/Goal.md");
  expect(card.hours).toBeCloseTo(hours);
  expect(card.rect.w * card.rect.h).toBeCloseTo(hours);
});
