// @vitest-environment jsdom
import { beforeAll, beforeEach, expect, test, vi } from "vitest";
import { el, withAttributes } from "./dom";
import { installTooltips, keepClearOfTooltips, setTooltip } from "./tooltips";

const shown = () => document.querySelector<HTMLElement>(".tooltip.is-shown");
const fire = (target: Element, type: string) => target.dispatchEvent(new MouseEvent(type, { bubbles: true }));

async function addButton(title: string, text = ""): Promise<HTMLElement> {
  const button = withAttributes(el("button", "", text), { title });
  document.body.append(el("div", "", button));
  await Promise.resolve();
  return button;
}

beforeAll(() => {
  vi.useFakeTimers();
  installTooltips();
});

beforeEach(() => {
  fire(document.body, "pointerover");
  vi.advanceTimersByTime(1000);
});

test("a title becomes the tooltip, and names only a control that has no name of its own", async () => {
  const [bare, worded] = [await addButton("Pin"), await addButton("Pin", "Keep")];
  bare.title = "Unpin";
  await Promise.resolve();
  expect([bare.title, bare.dataset.tooltip, bare.getAttribute("aria-label")]).toEqual(["", "Unpin", "Unpin"]);
  expect(worded.getAttribute("aria-label")).toBeNull();
});

test("the first tooltip waits, the next follows at once, and a key hides it", async () => {
  const [first, second] = [await addButton("First"), await addButton("Second")];
  fire(first, "pointerover");
  vi.advanceTimersByTime(499);
  expect(shown()).toBeNull();
  vi.advanceTimersByTime(1);
  expect(shown()?.textContent).toBe("First");
  fire(second, "pointerover");
  expect(shown()?.textContent).toBe("Second");
  expect([first, second].map((each) => each.getAttribute("aria-describedby"))).toEqual([null, "tooltip"]);
  expect(shown()?.dataset.side, "there is no room above the top of the window").toBe("bottom");
  fire(second, "keydown");
  expect(shown()).toBeNull();
});

test.each<[string, (anchor: HTMLElement) => void]>([
  ["left the document", (anchor) => anchor.remove()],
  ["has only empty lines", (anchor) => setTooltip(anchor, () => ({ lines: ["", ""] }))],
])("nothing shows for an anchor that %s", async (_case, change) => {
  const anchor = await addButton("Tip");
  fire(anchor, "pointerover");
  change(anchor);
  vi.advanceTimersByTime(500);
  expect(shown()).toBeNull();
});

test("a tooltip goes round an element that is kept clear of tooltips, such as a card's toolbar", async () => {
  const box = (element: Element, y: number, h: number) =>
    vi.spyOn(element, "getBoundingClientRect").mockReturnValue(DOMRect.fromRect({ x: 100, y, width: 60, height: h }));
  const toolbar = keepClearOfTooltips(el("div"));
  document.body.append(toolbar);
  box(toolbar, 250, 30);
  const anchor = await addButton("In Focus");
  box(anchor, 300, 20);
  const size = vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(24);
  fire(anchor, "pointerover");
  vi.advanceTimersByTime(500);
  expect(shown()?.dataset.side).toBe("bottom");
  size.mockRestore();
});
