export interface Shortcut {
  does: string;
  /** Alternatives, each a list of key names. "Mod" stands for the platform's command key. */
  keys: string[][];
}

export interface ShortcutSection {
  title: string;
  shortcuts: Shortcut[];
}

const MAC_COMMAND_KEY = "⌘";

export function commandKeyName(): string {
  return /Mac|iPhone|iPad/.test(navigator.userAgent) ? MAC_COMMAND_KEY : "Ctrl";
}

export function keyName(key: string): string {
  return key === "Mod" ? commandKeyName() : key;
}

/** "Ctrl+Shift+Z", or "⇧⌘Z" on a Mac. */
export function shortcutText(keys: readonly string[]): string {
  if (commandKeyName() !== MAC_COMMAND_KEY) return keys.map(keyName).join("+");
  const others = keys.filter((key) => key !== "Shift" && key !== "Mod");
  return [keys.includes("Shift") ? "⇧" : "", keys.includes("Mod") ? MAC_COMMAND_KEY : "", ...others].join("");
}

export const UNDO_KEYS = ["Mod", "Z"];
export const REDO_KEYS = ["Mod", "Shift", "Z"];
export const SETTINGS_KEYS = ["Mod", ","];
const DELETE_KEYS = [["Delete"], ["Backspace"]];
const CLIPBOARD_KEYS = [
  ["Mod", "C"],
  ["Mod", "V"],
];

export const shortcutSections: ShortcutSection[] = [
  {
    title: "Canvas",
    shortcuts: [
      { does: "Press to fit the selected card in view. Hold and drag to pan.", keys: [["Space"]] },
      { does: "Fit everything in view", keys: [["F"], ["0"]] },
      { does: "Zoom in and out", keys: [["+"], ["−"]] },
      { does: "Select all cards", keys: [["Mod", "A"]] },
      { does: "Clear the selection, stop drawing, or close the current view", keys: [["Esc"]] },
    ],
  },
  {
    title: "Cards",
    shortcuts: [
      { does: "Create a card and write on the canvas", keys: [["N"]] },
      { does: "Open the selected card in full view", keys: [["Enter"]] },
      { does: "Delete selected cards after confirmation", keys: DELETE_KEYS },
      { does: "Copy and paste cards", keys: CLIPBOARD_KEYS },
      { does: "Undo", keys: [UNDO_KEYS] },
      { does: "Redo", keys: [REDO_KEYS] },
    ],
  },
  {
    title: "Labels and arrows",
    shortcuts: [
      { does: "Click the canvas to place a label", keys: [["T"]] },
      { does: "Drag from a card or an empty area to draw an arrow", keys: [["A"]] },
      { does: "Edit the selected label", keys: [["Enter"]] },
      { does: "Delete the selected label or arrow", keys: DELETE_KEYS },
      { does: "Copy and paste the selected label or arrow", keys: CLIPBOARD_KEYS },
    ],
  },
  {
    title: "Full view",
    shortcuts: [
      { does: "Play or pause a recording", keys: [["Space"]] },
      { does: "Show or hide the card's notes and attachments", keys: [["G"]] },
      { does: "Go to the previous or next note or attachment", keys: [["←"], ["→"]] },
      { does: "Turn pages in page view", keys: [["←"], ["→"], ["Page Up"], ["Page Down"], ["Space"]] },
      { does: "Finish writing a note", keys: [["Esc"]] },
      { does: "Undo or redo changes to this card", keys: [UNDO_KEYS, REDO_KEYS] },
      { does: "Go back one view at a time, then close the full view", keys: [["Esc"]] },
    ],
  },
  {
    title: "Panels",
    shortcuts: [
      { does: "Search this canvas", keys: [["/"], ["Mod", "K"]] },
      { does: "Show or hide the index", keys: [["I"]] },
      { does: "Open Settings", keys: [SETTINGS_KEYS] },
    ],
  },
];
