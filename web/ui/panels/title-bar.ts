import { el, keepFocusOnPress, withAttributes } from "../kit/dom";
import { type IconName, makeIcon } from "../kit/icons";
import { makeButton, makeIconButton } from "../kit/keys";
import { SegmentedSwitch } from "../kit/segmented-switch";
import { SETTINGS_KEYS, shortcutText } from "../kit/shortcuts";

export type Place = "canvas" | "progress";

export interface TitleBarActions {
  showPlace(place: Place): void;
  openSettings(): void;
  openFeedback(): void;
  installUpdate(): void;
}

/** The bar across the top of the main window. The shell lays the drag region and the window buttons over it. */
export class TitleBar {
  private readonly places: SegmentedSwitch<Place>;
  private readonly updateText = el("span");
  private readonly updateButton: HTMLButtonElement;
  private readonly divider = el("span", "title-bar-divider");
  private readonly unsaved = withAttributes(el("span", "title-bar-unsaved"), { role: "status", hidden: "" });

  constructor(root: HTMLElement, actions: TitleBarActions) {
    this.places = new SegmentedSwitch<Place>({
      name: "Place",
      size: "bar",
      choices: [
        { value: "canvas", label: "Canvas" },
        { value: "progress", label: "Progress" },
      ],
      value: "canvas",
      onChoose: (place) => actions.showPlace(place),
    });
    this.places.element.classList.add("title-bar-places");
    this.updateButton = makeButton(
      "flat title-bar-update",
      () => actions.installUpdate(),
      makeIcon("rotate"),
      this.updateText,
    );
    this.setUpdateNote();
    const tool = (name: string, icon: IconName, run: () => void) =>
      makeIconButton(name, icon, run, "flat title-bar-tool");
    root.append(
      el(
        "header",
        "title-bar",
        withAttributes(el("img", "title-bar-mark"), { src: "/finch.svg", alt: "", draggable: "false" }),
        el("span", "title-bar-name", "Brindle"),
        this.unsaved,
        el("span", "title-bar-space"),
        this.places.element,
        el(
          "div",
          "title-bar-tools",
          keepFocusOnPress(this.updateButton),
          this.divider,
          tool("Send feedback", "megaphone", () => actions.openFeedback()),
          tool(`Settings (${shortcutText(SETTINGS_KEYS)})`, "gear", () => actions.openSettings()),
        ),
      ),
    );
  }

  /** Where there is no canvas, there is no other place either. */
  hidePlaces(): void {
    this.places.element.hidden = true;
  }

  setPlace(place: Place): void {
    this.places.set(place);
  }

  /** Shown while the data folder refuses changes, with its reason; hidden again once they are written. */
  setUnsaved(reason?: string): void {
    this.unsaved.hidden = reason === undefined;
    this.unsaved.replaceChildren(
      ...(reason === undefined ? [] : [el("span", "title-bar-unsaved-head", "Not saved yet:"), " ", reason]),
    );
    this.unsaved.title =
      reason === undefined
        ? ""
        : `Not saved yet: ${reason}. Brindle keeps your changes and tries again until the data folder takes them.`;
  }

  /** The update button shows exactly while it has a text. */
  setUpdateNote(text = "", tooltip = ""): void {
    this.updateText.textContent = text;
    this.updateButton.title = tooltip;
    this.updateButton.hidden = !text;
    this.divider.hidden = !text;
  }
}
