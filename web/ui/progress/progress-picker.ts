import { onOutsidePress } from "../kit/dismiss";
import { el, setHidden, setText, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";

export interface PickerRow {
  label: string;
  current: boolean;
  choose(): void;
}

/** A key that opens a list of choices under it: which canvas, or how far back. */
export class ProgressPicker {
  readonly element: HTMLElement;
  private readonly key: HTMLButtonElement;
  private readonly label = el("span", "progress-picker-label");
  private readonly menu = withAttributes(el("div", "switcher-menu progress-menu"), { role: "listbox" });
  private readonly list = el("div", "switcher-list progress-menu-list");

  constructor(kind: "canvas" | "span", tooltip: string, beforeOpen: () => void) {
    this.key = makeButton(
      "key progress-picker-key",
      () => {
        const wasOpen = this.isOpen;
        beforeOpen();
        this.setOpen(!wasOpen);
      },
      this.label,
      makeIcon("chevron"),
    );
    this.key.title = tooltip;
    this.key.setAttribute("aria-haspopup", "listbox");
    this.menu.append(this.list);
    this.menu.hidden = true;
    this.element = el("div", `progress-picker is-${kind}`, this.key, this.menu);
    onOutsidePress(this.element, () => this.setOpen(false));
  }

  get isOpen(): boolean {
    return !this.menu.hidden;
  }

  setOpen(open: boolean): void {
    setHidden(this.menu, !open);
    this.key.classList.toggle("is-active", open);
    this.key.setAttribute("aria-expanded", String(open));
  }

  show(label: string, rows: readonly PickerRow[]): void {
    setText(this.label, label);
    this.list.replaceChildren(
      ...rows.map(({ label: text, current, choose }) => {
        const row = makeButton(
          "switcher-row",
          () => {
            if (!current) choose();
          },
          el("span", "switcher-row-label", text),
          current && makeIcon("check", "switcher-check"),
        );
        row.classList.toggle("is-current", current);
        return withAttributes(row, { role: "option", "aria-selected": String(current) });
      }),
    );
  }
}
