import type { CanvasMeta } from "../../model/scene";
import { onOutsidePress } from "../kit/dismiss";
import type { Child } from "../kit/dom";
import { el, keepFocusOnPress, setText, withAttributes } from "../kit/dom";
import type { IconName } from "../kit/icons";
import { makeIcon } from "../kit/icons";
import { makeButton, makeKey } from "../kit/keys";

const SAMPLE_CARDS = 800;
const NAME_FIELD_ID = "switcher-name-field";

export interface SwitcherWorkspace {
  readonly current: CanvasMeta;
  readonly canvases: readonly CanvasMeta[];
  onChange(listener: () => void): void;
  openCanvas(canvasId: string): Promise<unknown>;
  createCanvas(title: string): Promise<unknown>;
  archiveCount(): Promise<number>;
  seedSampleCanvas(count: number): Promise<unknown>;
}

export interface SwitcherOptions {
  sampleButton: boolean;
  openArchive(): void;
}

function row(icon: IconName, label: string, onClick: () => void, ...trailing: Child[]): HTMLButtonElement {
  return makeButton("switcher-row", onClick, makeIcon(icon), el("span", "switcher-row-label", label), ...trailing);
}

function quiet(button: HTMLButtonElement): HTMLButtonElement {
  button.classList.add("is-quiet");
  return button;
}

const section = (...children: Child[]) => el("div", "switcher-section", ...children);

/** The open canvas's name in the corner, and under it the list of canvases, the archive and the form for a new one. */
export class CanvasSwitcher {
  private readonly name = el("span", "switcher-name");
  private readonly button = makeButton(
    "key switcher-button",
    () => this.setOpen(!this.isOpen),
    makeIcon("canvas"),
    this.name,
    makeIcon("chevron"),
  );
  private readonly menu = withAttributes(el("div", "switcher-menu"), { role: "dialog", "aria-label": "Canvases" });
  private readonly list = el("div", "switcher-list");
  private readonly count = el("span", "switcher-count");
  private readonly newRow = row("plus", "New canvas", () => this.startCreating());
  private readonly form = el("div", "switcher-create");
  private readonly field = withAttributes(el("input", NAME_FIELD_ID), {
    id: NAME_FIELD_ID,
    type: "text",
    autocomplete: "off",
    spellcheck: "false",
  });
  private readonly createKey = makeKey({
    kind: "primary",
    label: "Create",
    title: "Create canvas",
    onClick: () => this.create(),
  });
  private openings = 0;

  constructor(
    corner: HTMLElement,
    private readonly workspace: SwitcherWorkspace,
    options: SwitcherOptions,
  ) {
    withAttributes(keepFocusOnPress(this.button), { title: "Switch canvas", "aria-haspopup": "dialog" });
    this.buildForm();
    const archive = row(
      "archive",
      "Archive",
      () => this.choose(async () => options.openArchive()),
      this.count,
      makeIcon("right"),
    );
    this.menu.append(
      el("div", "switcher-head", "Canvases"),
      this.list,
      section(quiet(archive)),
      section(this.newRow, this.form),
    );
    if (options.sampleButton) {
      const seed = () => this.choose(() => workspace.seedSampleCanvas(SAMPLE_CARDS));
      this.menu.append(section(quiet(row("grid", `Sample canvas (${SAMPLE_CARDS} cards)`, seed))));
    }
    const element = el("div", "switcher", this.button, this.menu);
    corner.append(element);

    onOutsidePress(element, () => this.setOpen(false));
    window.addEventListener("keydown", (event) => event.key === "Escape" && this.setOpen(false));
    // These press the focused button, and must not also act on the canvas behind it.
    element.addEventListener("keydown", (event) => ["Enter", " "].includes(event.key) && event.stopPropagation());
    workspace.onChange(() => this.showCanvases());
    this.showCanvases();
    this.setOpen(false);
  }

  private get isOpen(): boolean {
    return !this.menu.hidden;
  }

  private buildForm(): void {
    const label = withAttributes(el("label", "switcher-create-label", "Canvas name"), { for: NAME_FIELD_ID });
    const cancel = makeButton("flat", () => this.cancelCreating(), "Cancel");
    this.form.append(label, this.field, el("div", "switcher-create-actions", cancel, this.createKey));
    this.field.addEventListener("input", () => this.enableCreate());
    this.field.addEventListener("keydown", (event) => {
      event.stopPropagation();
      if (event.isComposing) return;
      if (event.key === "Enter") this.create();
      if (event.key === "Escape") this.cancelCreating();
    });
  }

  private showCanvases(): void {
    setText(this.name, this.workspace.current.title);
    this.list.replaceChildren(...this.workspace.canvases.map((canvas) => this.canvasRow(canvas)));
  }

  private canvasRow({ id, title }: CanvasMeta): HTMLElement {
    if (id !== this.workspace.current.id)
      return row("canvas", title, () => this.choose(() => this.workspace.openCanvas(id)));
    const current = row("canvas", title, () => this.setOpen(false), makeIcon("check", "switcher-check"));
    current.classList.add("is-current");
    return withAttributes(current, { "aria-current": "true" });
  }

  private setOpen(open: boolean): void {
    // A hidden field that kept the focus would go on swallowing the canvas's keys.
    this.field.blur();
    this.menu.hidden = !open;
    this.button.classList.toggle("is-active", open);
    this.button.setAttribute("aria-expanded", String(open));
    this.showForm(false);
    if (!open) return;
    this.list.querySelector(".is-current")?.scrollIntoView({ block: "nearest" });
    this.showArchiveCount().catch(console.error);
  }

  private async showArchiveCount(): Promise<void> {
    const opening = ++this.openings;
    setText(this.count, "");
    const count = await this.workspace.archiveCount();
    if (opening === this.openings && count > 0) setText(this.count, String(count));
  }

  private choose(action: () => Promise<unknown>): void {
    this.setOpen(false);
    action().catch(console.error);
  }

  private showForm(shown: boolean): void {
    this.form.hidden = !shown;
    this.newRow.hidden = shown;
  }

  private startCreating(): void {
    this.showForm(true);
    this.field.value = "";
    this.enableCreate();
    this.field.focus();
  }

  private cancelCreating(): void {
    this.showForm(false);
    this.newRow.focus();
  }

  private enableCreate(): void {
    this.createKey.disabled = this.field.value.trim() === "";
  }

  private create(): void {
    const name = this.field.value.trim();
    if (name) this.choose(() => this.workspace.createCanvas(name));
  }
}
