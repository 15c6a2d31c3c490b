import type { ContentsEntry } from "../../content/files/contents";
import { el, setHidden, withAttributes } from "../kit/dom";
import { makeButton, makeIconButton, setKeyActive } from "../kit/keys";

const DEEPEST_INDENT = 4;

export interface ContentsRow {
  title: string;
  depth: number;
  detail?: string;
  /** Absent for a mere heading. */
  go?(): void;
  /** Whether reading has come to it, or past it. */
  reached: boolean;
}

export function flatContents<Target>(
  entries: ContentsEntry<Target>[],
  depth = 0,
): { title: string; depth: number; target?: Target }[] {
  return entries.flatMap(({ title, target, children }) => [
    { title, depth, target },
    ...flatContents(children, depth + 1),
  ]);
}

/** A document's table of contents, in a drawer over its left edge. */
export class ContentsList {
  private readonly list = withAttributes(el("nav", "reader-contents-list"), { "aria-label": "Contents" });
  readonly element = withAttributes(el("div", "reader-contents", this.list), { hidden: "" });
  readonly key = makeIconButton("Contents", "contents", () => this.close() || void this.open(), "flat");

  constructor(
    private readonly rows: () => ContentsRow[] | Promise<ContentsRow[]>,
    private readonly onClose: () => void,
  ) {
    this.key.append("Contents");
    this.element.addEventListener("click", ({ target }) => target === this.element && this.close());
  }

  /** Answers whether it was open. */
  close(): boolean {
    if (this.element.hidden) return false;
    this.setOpen(false);
    this.onClose();
    return true;
  }

  private async open(): Promise<void> {
    this.setOpen(true);
    const rows = await this.rows();
    const buttons = rows.map((row) => this.button(row));
    this.list.replaceChildren(...buttons);
    const current = buttons[rows.findLastIndex((row) => row.reached)];
    current?.setAttribute("aria-current", "true");
    current?.focus({ preventScroll: true });
    this.list.scrollTop = (current?.offsetTop ?? 0) - this.list.clientHeight / 3;
  }

  private setOpen(open: boolean): void {
    setHidden(this.element, !open);
    setKeyActive(this.key, open);
  }

  private button({ title, depth, detail, go }: ContentsRow): HTMLButtonElement {
    const choose = () => {
      this.close();
      go?.();
    };
    const button = makeButton(
      depth === 0 ? "reader-contents-row is-top" : "reader-contents-row",
      choose,
      withAttributes(el("span", "reader-contents-title", title || "Untitled"), { dir: "auto" }),
      detail && el("span", "reader-count", detail),
    );
    button.disabled = !go;
    button.style.setProperty("--depth", String(Math.min(depth, DEEPEST_INDENT)));
    return button;
  }
}
