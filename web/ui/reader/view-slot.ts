import { el } from "../kit/dom";
import type { ReaderView, Step } from "./reader-view";

/** A page that shows another view, which may arrive late or be exchanged, and passes everything on to it. */
export class ViewSlot implements ReaderView {
  readonly element = el("div", "reader-fill");
  readonly tools = el("div", "reader-tools");
  private readonly innerTools = this.tools.appendChild(el("div", "reader-tools"));
  private view: ReaderView | undefined;
  private state: "shown" | "covered" | "disposed" = "covered";

  shown(): void {
    this.state = "shown";
    this.view?.shown?.();
  }

  covered(): void {
    this.state = "covered";
    this.view?.covered?.();
  }

  cardChanged(): void {
    this.view?.cardChanged?.();
  }

  reload(): void {
    this.view?.reload?.();
  }

  escape(): boolean {
    return this.view?.escape?.() ?? false;
  }

  togglePlayback(): boolean {
    return this.view?.togglePlayback?.() ?? false;
  }

  turnPage(step: Step, byArrow: boolean): boolean {
    return this.view?.turnPage?.(step, byArrow) ?? false;
  }

  dispose(): void {
    this.state = "disposed";
    this.view?.dispose();
  }

  protected mount(view: ReaderView): void {
    if (this.state === "disposed") {
      view.dispose();
      return;
    }
    this.view?.dispose();
    this.view = view;
    this.element.replaceChildren(view.element);
    this.innerTools.replaceChildren(view.tools ?? "");
    if (this.state === "shown") view.shown?.();
  }
}
