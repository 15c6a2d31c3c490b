import { el, setHidden } from "../../kit/dom";
import { makeButton, makeKey } from "../../kit/keys";
import { TextScroll } from "../position/text-scroll";
import type { Step } from "../reader-view";
import type { Chapter } from "./chapter";
import type { Flow, FlowHost } from "./flow";

/** A chapter as one long page, between the keys to its neighbours. */
export class ScrollFlow implements Flow {
  private readonly page = el("article", "reader-page book-scroll");
  readonly element = el("div", "reader-scroll", this.page);
  private readonly previous = makeButton("flat", () => this.host.turnChapter(-1), "Previous chapter");
  private readonly next = makeKey({ kind: "primary", label: "Next chapter", onClick: () => this.host.turnChapter(1) });
  private readonly scroll = new TextScroll(this.element, this.page, (share) => this.host.moved(share));

  constructor(private readonly host: FlowHost) {}

  get atEnd(): boolean {
    return this.scroll.keeper.atEnd;
  }

  show(chapter: Chapter, share: number): void {
    setHidden(this.previous, !this.host.hasChapter(-1));
    setHidden(this.next, !this.host.hasChapter(1));
    this.page.replaceChildren(this.previous, chapter.element, this.next);
    this.scroll.show(chapter.places, share);
  }

  turn(step: Step): boolean {
    return this.scroll.keeper.scrollScreen(step);
  }

  dispose(): void {
    this.scroll.keeper.dispose();
  }
}
