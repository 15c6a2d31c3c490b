// @vitest-environment jsdom
import { beforeAll, describe, expect, test, vi } from "vitest";
import { toggleTask } from "../../../model/markdown-parser";
import { fakeSizes } from "../testing/fake-sizes";
import { MarkdownField } from "./markdown-field";
import { MarkdownPreview, type PictureSource } from "./markdown-preview";
import { loadMarkdownParser } from "./parser";

const resize = fakeSizes();
beforeAll(() => loadMarkdownParser().then(() => undefined));

function preview(text: string, pictures?: PictureSource, onTask?: (index: number) => void): HTMLElement {
  const made = new MarkdownPreview("Empty", pictures, onTask);
  made.setText(text);
  document.body.replaceChildren(made.element);
  return made.element;
}

describe("preview", () => {
  test.each([
    "<script>alert(1)</script>",
    "text <img src=x onerror=alert(1)> <iframe src=//example.com></iframe>",
    "[a](javascript:alert(1))",
    "[a](JaVa&#x09;Script:alert(1))",
    "[a][b]\n\n[b]: file:///etc/passwd",
    "<data:text/html,hello>",
    "[a](../other.md) [b](//example.com)",
    "![tracker](https://example.com/pixel.png)",
  ])("runs, loads and links nothing for %j", (text) => {
    const element = preview(text);
    expect(element.querySelector("script, iframe, img, a")).toBeNull();
    expect(element.textContent).not.toBe("");
  });

  test.each(["https://example.com/a", "mailto:a@example.com", "tel:123"])("opens %s outside the page", (address) => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    const link = preview(`[a][b]\n\n[b]: ${address}`).querySelector("a");
    expect(link?.dispatchEvent(new MouseEvent("click", { cancelable: true }))).toBe(false);
    expect(open.mock.lastCall?.[0]).toBe(address);
  });

  test("shows no comments, and leaves links within the text inert on a face", () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    open.mockClear();
    const element = preview(
      "<!-- hidden -->\n\nSee [setup](#setup) <!-- also hidden --> now.<br>\n\n<!--\nhidden\n-->\n## Setup",
    );
    expect(element.textContent).not.toContain("hidden");
    expect(element.querySelector("a")).toBeNull();
    element.querySelector("span")?.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
    expect(open).not.toHaveBeenCalled();
    expect(element.querySelector("br")).not.toBeNull();
  });

  test("numbers its boxes as ticking does, whatever they are nested in", () => {
    const text = "- [ ] a\n  - [ ] b\n\n```\n- [ ] code\n```\n\n[^1]: note\n    - [ ] c\n\n> 1. [ ] d\n";
    const ticked: (string | undefined)[] = [];
    const element = preview(text, undefined, (index) => ticked.push(toggleTask(text, index)?.match(/\[x\] (\w)/)?.[1]));
    for (const box of element.querySelectorAll("input")) box.click();
    expect(ticked).toEqual(["a", "b", "c", "d"]);
    expect(preview(text).querySelector("input:enabled")).toBeNull();
  });

  test("shows a picture from its source, and the description of one that is missing", async () => {
    const source = async (path: string) => (path === "a.png" ? "blob:a" : undefined);
    const element = preview("![one](a.png) ![two](b.png)", { source, release() {} });
    await expect.poll(() => element.querySelector("img")?.src).toBe("blob:a");
    expect(element.textContent?.trim()).toBe("two");
  });

  test("renders a long text only as far as there is room for it", () => {
    const element = preview(`[top][link]\n\n${"A paragraph.\n\n".repeat(300)}End\n\n[link]: https://example.com`);
    expect(element.querySelector("a")).not.toBeNull();
    expect(element.textContent).not.toContain("End");
    Object.defineProperty(element, "clientHeight", { value: 5000 });
    resize(element, 300, 5000);
    expect(element.textContent).toContain("End");
  });
});

test("a field keeps the text and focus that it had before the editor arrived", async () => {
  Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
  const options = { placeholder: "", onChange: vi.fn(), onFinish: vi.fn() };
  const field = new MarkdownField(options, "Stored");
  document.body.replaceChildren(field.element);
  field.focus();
  const plain = document.activeElement as HTMLTextAreaElement;
  plain.setRangeText(" early", plain.selectionStart, plain.selectionEnd, "end");
  plain.dispatchEvent(new Event("input"));

  await expect.poll(() => document.activeElement?.className, { timeout: 20_000 }).toContain("cm-content");
  expect(field.text()).toBe("Stored early");
  expect(options.onChange.mock.calls).toEqual([["Stored early"]]);
  document.activeElement?.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
  expect(options.onFinish).toHaveBeenCalledOnce();
  field.destroy();
}, 30_000);
