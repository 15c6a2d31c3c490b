import { UnreadableError } from "../../content/failure";
import type { ServedFile } from "../../store/loaders";
import { type Child, el, withAttributes } from "../kit/dom";
import { type IconName, makeIcon } from "../kit/icons";
import type { ReaderView } from "./reader-view";
import { ViewSlot } from "./view-slot";

export const MISSING_FILE = "The file is missing from the data folder";

/** A few centred lines in the place of a page's content. */
export function notice(icon: IconName, title: string, ...more: Child[]): HTMLElement {
  return el("div", "reader-notice", makeIcon(icon), el("p", "reader-notice-title", title), ...more);
}

/** The file whole, for the readers that need all of it. */
export async function fetchServed(serving: Promise<ServedFile | undefined>): Promise<Blob> {
  const file = await serving;
  try {
    const response = file && (await fetch(file.url));
    if (!response?.ok) throw new UnreadableError(MISSING_FILE);
    return await response.blob();
  } finally {
    file?.release();
  }
}

/** Stands in for a view until its code and its file have arrived, and says so when they do not. */
export class LoadingView extends ViewSlot {
  /** `wayOut` is offered when the file is there but cannot be shown. */
  constructor(loading: Promise<ReaderView>, wayOut?: Child) {
    super();
    this.element.append(withAttributes(el("p", "reader-waiting", "Opening…"), { role: "status" }));
    loading.then(
      (view) => this.mount(view),
      (error: unknown) => this.fail(error, wayOut),
    );
  }

  private fail(error: unknown, wayOut: Child): void {
    const explained = error instanceof UnreadableError;
    if (!explained) console.warn("The file could not be opened", error);
    const reason = explained ? error.message : "It may be damaged, or not what its name says";
    this.element.replaceChildren(
      notice("file", "Brindle couldn't open this file", el("p", "", `${reason}.`), reason !== MISSING_FILE && wayOut),
    );
  }
}
