/** What the main window and its small windows say to each other. Whoever listens tests a message before trusting it. */
import type { Card } from "../../model/card";
import { readCardRecord } from "../../model/card-record";
import { isFiniteNumber, isRecord } from "../../model/checks";
import { type CardRef, isCardRef } from "../../store/card-refs";
import type { FocusModel } from "../../workspace/focus/focus-summary";

export const windowEvents = {
  popOutAction: "pop-out:action",
  popOutCard: "pop-out:card",
  popOutGone: "pop-out:gone",
  popOutContent: "pop-out:content",
  theme: "pop-out:theme",
  padAction: "focus-pad:action",
  padModel: "focus-pad:model",
  padGone: "focus-pad:gone",
} as const;

/** What every small window says about itself. */
export type WindowAction =
  { kind: "ready" } | { kind: "moved"; x: number; y: number } | { kind: "pin"; pinned: boolean } | { kind: "putBack" };

export type CardEdit =
  | { kind: "toggleUnit"; unitId: string }
  | { kind: "setProgress"; fraction: number }
  | { kind: "endGesture" }
  | { kind: "setDone"; done: boolean }
  | { kind: "setNow"; inNow: boolean };

export type PopOutAction =
  | WindowAction
  | CardEdit
  | { kind: "show"; face: "content" | "notes" }
  | { kind: "open" }
  | { kind: "openLink" }
  | { kind: "tickTask"; index: number; shown: string };

export type FocusPadAction =
  | WindowAction
  | { kind: "go" | "remove" | "replace"; key: CardRef }
  | { kind: "move"; key: CardRef; toIndex: number }
  | { kind: "endAsk" }
  | { kind: "openSettings" };

export interface PopOutCardMessage {
  card: Card;
  inNow: boolean;
  pinned: boolean;
}

export interface FocusPadMessage {
  model: FocusModel;
  pinned: boolean;
}

/** The members that a record must have, each with its test. */
type Shape = Record<string, (value: unknown) => boolean>;

const isText = (value: unknown) => typeof value === "string";
const isFlag = (value: unknown) => typeof value === "boolean";
const isCard = (value: unknown) => readCardRecord(value) !== undefined;
const fits = (value: unknown, shape: Shape) =>
  isRecord(value) && Object.entries(shape).every(([key, test]) => test(value[key]));
const listOf = (test: (value: unknown) => boolean) => (value: unknown) => Array.isArray(value) && value.every(test);

const WINDOW_ACTIONS: Record<WindowAction["kind"], Shape> = {
  ready: {},
  moved: { x: isFiniteNumber, y: isFiniteNumber },
  pin: { pinned: isFlag },
  putBack: {},
};

const POP_OUT_ACTIONS: Record<PopOutAction["kind"], Shape> = {
  ...WINDOW_ACTIONS,
  toggleUnit: { unitId: isText },
  setProgress: { fraction: isFiniteNumber },
  endGesture: {},
  setDone: { done: isFlag },
  setNow: { inNow: isFlag },
  show: { face: (face) => face === "content" || face === "notes" },
  open: {},
  openLink: {},
  tickTask: { index: Number.isInteger, shown: isText },
};

const PAD_ACTIONS: Record<FocusPadAction["kind"], Shape> = {
  ...WINDOW_ACTIONS,
  go: { key: isCardRef },
  remove: { key: isCardRef },
  replace: { key: isCardRef },
  move: { key: isCardRef, toIndex: Number.isInteger },
  endAsk: {},
  openSettings: {},
};

const FOCUS_ROW: Shape = { canvasId: isText, card: isCard, left: isFiniteNumber, fill: isFiniteNumber, when: isText };

const FOCUS_MODEL: Shape = {
  limit: Number.isInteger,
  rows: listOf((row) => fits(row, FOCUS_ROW)),
  hoursLeft: isFiniteNumber,
  footLines: listOf(isText),
};

function isAction(value: unknown, shapes: Record<string, Shape>): boolean {
  return Object.entries(shapes).some(([kind, shape]) => isRecord(value) && value.kind === kind && fits(value, shape));
}

export function isPopOutActionMessage(value: unknown): value is CardRef & { action: PopOutAction } {
  return isCardRef(value) && fits(value, { action: (action) => isAction(action, POP_OUT_ACTIONS) });
}

export function isFocusPadAction(value: unknown): value is FocusPadAction {
  return isAction(value, PAD_ACTIONS);
}

export function isPopOutCardMessage(value: unknown): value is PopOutCardMessage {
  return fits(value, { card: isCard, inNow: isFlag, pinned: isFlag });
}

export function isFocusPadMessage(value: unknown): value is FocusPadMessage {
  return fits(value, { model: (model) => fits(model, FOCUS_MODEL), pinned: isFlag });
}
