import { type Camera, DEFAULT_ZOOM, ZOOM_STEP } from "../../model/camera";
import type { WheelMode } from "../../model/settings";
import type { InkKind } from "../canvas/ink/ink-selection";
import type { InkTool } from "../canvas/ink/ink-tool";
import type { NavigationMode } from "../canvas/input/navigation-mode";
import { el, withAttributes } from "../kit/dom";
import type { IconName } from "../kit/icons";
import { makeIconButton, makeKey, nameControl, setKeyActive } from "../kit/keys";
import { SegmentedSwitch } from "../kit/segmented-switch";
import { commandKeyName, REDO_KEYS, shortcutText, UNDO_KEYS } from "../kit/shortcuts";
import { HintLine } from "./hint-line";

export interface DockCanvas {
  readonly camera: Camera;
  readonly undoLabel: string | undefined;
  readonly redoLabel: string | undefined;
  undo(): void;
  redo(): void;
  fitAll(): void;
  zoomBy(factor: number): void;
  onFrame(listener: () => void): void;
}

export interface DockTools {
  composer: { start(): void };
  navigation: Pick<NavigationMode, "current" | "set" | "onChange">;
  wheel: { current(): WheelMode; set(mode: WheelMode): void };
  ink: Pick<InkTool, "tool" | "setTool" | "onToolChange">;
}

const flat = (name: string, icon: IconName, run: () => void) => makeIconButton(name, icon, run, "flat");
const separator = () => el("span", "dock-separator");

/** Makes a function that passes a value on only when it differs from the last one. */
function whenChanged<Value>(apply: (value: Value) => void): (value: Value) => void {
  let last: { value: Value } | undefined;
  return (value) => {
    if (last && last.value === value) return;
    last = { value };
    apply(value);
  };
}

function hintText({ ink, navigation, wheel }: DockTools): string {
  const mod = commandKeyName();
  if (ink.tool === "label") return "Click to place a label, then type · Esc to stop";
  if (ink.tool === "arrow") return "Drag from a card or an empty area to draw an arrow · Esc to stop";
  if (navigation.current === "draw") return "Drag on an empty area to draw a card · Esc to stop";
  return wheel.current() === "zoom"
    ? `Wheel to zoom · Shift + wheel to scroll · ${mod} + drag to select`
    : `Wheel to scroll · ${mod} + wheel to zoom · ${mod} + drag to select`;
}

/** The row of canvas tools at the bottom of the stage, with the hint line beside it. */
export class Dock {
  private readonly hint: HintLine;

  constructor(
    stage: HTMLElement,
    private readonly canvas: DockCanvas,
    private readonly tools: DockTools,
  ) {
    const dock = withAttributes(el("div", "dock"), { role: "toolbar", "aria-label": "Canvas tools" });
    // The engine starts a text selection at a press outside any text, and a drag from there selects the whole stage.
    dock.addEventListener("mousedown", (event) => event.preventDefault());
    stage.append(dock);
    this.hint = new HintLine(stage, dock);
    const newCard = makeKey({
      kind: "primary",
      icon: "plus",
      label: "New card",
      title: "New card (N)",
      onClick: () => tools.composer.start(),
    });
    dock.append(
      this.wheelSwitch(),
      separator(),
      el("div", "dock-group is-keys", newCard, this.drawKey()),
      separator(),
      el(
        "div",
        "dock-group is-keys",
        this.inkKey("label", "Add a text label (T)"),
        this.inkKey("arrow", "Draw an arrow (A)"),
      ),
      separator(),
      el(
        "div",
        "dock-group",
        this.historyButton("Undo", "undo", UNDO_KEYS, () => canvas.undoLabel),
        this.historyButton("Redo", "redo", REDO_KEYS, () => canvas.redoLabel),
      ),
      this.zoomGroup(),
    );
    tools.navigation.onChange(() => this.showHint());
    tools.ink.onToolChange(() => this.showHint());
  }

  /** Shows a text in place of the hint for a few seconds. */
  flashHint(text: string): void {
    this.hint.flash(text);
  }

  private showHint(): void {
    this.hint.set(hintText(this.tools));
  }

  /** Shows a value now and, on any frame in which it differs, again. */
  private follow<Value>(read: () => Value, show: (value: Value) => void): () => void {
    const showChanged = whenChanged(show);
    const refresh = () => showChanged(read());
    refresh();
    this.canvas.onFrame(refresh);
    return refresh;
  }

  private wheelSwitch(): HTMLElement {
    const { wheel } = this.tools;
    const control = new SegmentedSwitch<WheelMode>({
      name: "Mouse wheel",
      size: "dock",
      choices: [
        { value: "zoom", icon: "zoom", title: "Wheel zooms" },
        { value: "pan", icon: "scroll", title: "Wheel scrolls" },
      ],
      value: wheel.current(),
      onChoose: (mode) => {
        wheel.set(mode);
        refresh();
      },
    });
    const refresh = this.follow(
      () => wheel.current(),
      (mode) => {
        control.set(mode);
        this.showHint();
      },
    );
    return control.element;
  }

  private drawKey(): HTMLElement {
    const { navigation } = this.tools;
    const key = makeKey({
      icon: "draw",
      title: "Drag on an empty area to set the size of a new card",
      active: navigation.current === "draw",
      onClick: () => navigation.set(navigation.current === "draw" ? "pan" : "draw"),
    });
    navigation.onChange(() => setKeyActive(key, navigation.current === "draw"));
    return key;
  }

  private inkKey(tool: InkKind, title: string): HTMLElement {
    const { ink } = this.tools;
    const key = makeKey({
      icon: tool,
      title,
      active: ink.tool === tool,
      onClick: () => ink.setTool(ink.tool === tool ? null : tool),
    });
    ink.onToolChange(() => setKeyActive(key, ink.tool === tool));
    return key;
  }

  private historyButton(
    verb: string,
    action: "undo" | "redo",
    keys: string[],
    stepLabel: () => string | undefined,
  ): HTMLElement {
    const button = flat(verb, action, () => this.canvas[action]());
    this.follow(stepLabel, (label) => {
      button.disabled = !label;
      nameControl(button, [verb, label, `(${shortcutText(keys)})`].filter(Boolean).join(" "));
    });
    return button;
  }

  private zoomGroup(): HTMLElement {
    const readout = withAttributes(el("span", "dock-readout"), { title: "Zoom" });
    this.follow(
      () => Math.round((100 * this.canvas.camera.zoom) / DEFAULT_ZOOM),
      (percent) => readout.replaceChildren(`${percent}%`),
    );
    return el(
      "div",
      "dock-group",
      flat("Zoom out", "minus", () => this.canvas.zoomBy(1 / ZOOM_STEP)),
      readout,
      flat("Zoom in", "plus", () => this.canvas.zoomBy(ZOOM_STEP)),
      flat("Fit everything (F)", "fit", () => this.canvas.fitAll()),
    );
  }
}
