const MAX_TITLE_CHARACTERS = 24;

const LABELS = {
  add: (subject: string) => `adding ${subject}`,
  archive: (subject: string) => `archiving ${subject}`,
  delete: (subject: string) => `deleting ${subject}`,
  move: (subject: string) => `moving ${subject}`,
  resize: (subject: string) => `resizing ${subject}`,
  restore: (subject: string) => `restoring ${subject}`,
  replace: (subject: string) => `replacing ${subject}`,
  finish: (subject: string) => `marking ${subject} done`,
  reopen: (subject: string) => `reopening ${subject}`,
  progress: (subject: string) => `updating progress on ${subject}`,
  "edit-units": (subject: string) => `editing the units of ${subject}`,
  "add-note": (subject: string) => `adding a note to ${subject}`,
  "remove-note": (subject: string) => `removing a note from ${subject}`,
  attach: (subject: string) => `adding an attachment to ${subject}`,
  "remove-attachment": (subject: string) => `removing an attachment from ${subject}`,
  "add-slider": (subject: string) => `adding a progress slider to ${subject}`,
  "remove-slider": (subject: string) => `removing the progress slider from ${subject}`,
  "add-to-now": (subject: string) => `adding ${subject} to Focus`,
  "remove-from-now": (subject: string) => `removing ${subject} from Focus`,
  "reorder-now": () => "reordering Focus",
};

export type StepAction = keyof typeof LABELS;

function subjectOf(cards: readonly { title: string }[]): string {
  if (cards.length > 1) return `${cards.length} cards`;
  const title = [...(cards[0]?.title.trim() ?? "")];
  if (title.length === 0) return "a card";
  if (title.length <= MAX_TITLE_CHARACTERS) return `“${title.join("")}”`;
  return `“${title
    .slice(0, MAX_TITLE_CHARACTERS - 1)
    .join("")
    .trimEnd()}…”`;
}

/** What an undo step did, in words that follow "Undo" or "Redo". */
export function stepLabel(action: StepAction, cards: readonly { title: string }[]): string {
  return LABELS[action](subjectOf(cards));
}
