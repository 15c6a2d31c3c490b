import { errorText } from "../model/checks";
import { FolderRefused } from "../store/manifest";
import { el } from "../ui/kit/dom";

/** Replaces everything in `container` with the reason why the program cannot go on. `path` is the data folder's. */
export function showFatal(container: HTMLElement, error: unknown, path?: string): void {
  const message = errorText(error);
  container.replaceChildren(el("div", "fatal", error instanceof FolderRefused ? refusal(error, path) : message));
}

function refusal({ title, detail }: FolderRefused, path: string | undefined): HTMLElement {
  return el(
    "div",
    "fatal-box",
    el("h1", "fatal-title", title),
    el("p", "fatal-line", detail),
    path && el("p", "fatal-path", path),
  );
}
