import { expect, test } from "vitest";
import { markdownTitle, markdownWords, stripTitleHeading } from "./markdown";
import { toggleTask } from "./markdown-parser";

test("titles and word counts leave out the marks", () => {
  expect(["```\n# **Bold** idea #", "", "- [x] C#"].map(markdownTitle)).toEqual(["Bold idea", "Untitled", "C#"]);
  expect(markdownWords("# One\n---\n  - [ ] two\n```js\nthree|four\n```")).toBe(4);
  expect(stripTitleHeading("\n# One\n\ntwo", "One")).toBe("two");
  expect(markdownTitle("<!-- made by a tool -->\n<!--\nkept\n-->\n# Packing")).toBe("Packing");
  expect(markdownWords("one <!-- two three --> four\n<!-- five")).toBe(2);
});

test.each(["", "\ufeff"])("only real task boxes are counted, after %j", (start) => {
  const text = `${start}- [ ] a\n\n~~~\n- [ ] code\n~~~\n\n1. [X] b`;
  expect(toggleTask(text, 1)).toBe(text.replace("[X]", "[ ]"));
  expect(toggleTask(text, 2)).toBeUndefined();
});
