import { type Epub, openEpub } from "../../../content/files/epub";
import type { BookPlace } from "../../../content/files/epub-markup";
import type { Settings } from "../../../model/settings";
import { el, setText } from "../../kit/dom";
import { SegmentedSwitch } from "../../kit/segmented-switch";
import { ContentsList, type ContentsRow, flatContents } from "../contents-list";
import type { Arrival, Bookmark } from "../position/bookmark";
import type { ReaderHooks, ReaderView, Step } from "../reader-view";
import { BookScale, type ChapterPlace } from "./book-scale";
import { Chapter } from "./chapter";
import type { Flow, FlowHost } from "./flow";
import { PageFlow } from "./page-flow";
import { ScrollFlow } from "./scroll-flow";

type Layout = Settings["bookView"];
type LayoutSetting = Pick<ReaderHooks, "bookView" | "setBookView">;

export async function openBookView(file: Blob, setting: LayoutSetting, bookmark?: Bookmark): Promise<ReaderView> {
  const book = await openEpub(file);
  return new BookView(book, await BookScale.of(book), setting, bookmark);
}

/** An EPUB book, one chapter at a time, by scrolling or by pages. */
class BookView implements ReaderView, FlowHost {
  readonly rightToLeft: boolean;
  readonly element: HTMLElement;
  readonly tools: HTMLElement;
  private readonly percent = el("span", "reader-count book-percent");
  private readonly contents = new ContentsList(
    () => this.contentsRows(),
    () => this.shown(),
  );
  private readonly layoutSwitch: SegmentedSwitch<Layout>;
  private readonly stopFollowing: (() => void) | undefined;
  private flow: Flow;
  private chapter: Chapter | undefined;
  private place: ChapterPlace = { index: -1, share: 0 };
  /** Counts journeys, so that a chapter that arrives after a later one was asked for is dropped. */
  private journeys = 0;

  constructor(
    private readonly book: Epub,
    private readonly scale: BookScale,
    private readonly setting: LayoutSetting,
    private readonly bookmark: Bookmark | undefined,
  ) {
    this.rightToLeft = book.direction === "rtl";
    this.flow = this.makeFlow(setting.bookView());
    this.element = el("div", "reader-fill", this.flow.element, this.contents.element);
    this.layoutSwitch = new SegmentedSwitch<Layout>({
      name: "Book view",
      size: "card",
      choices: [
        { value: "scroll", icon: "scroll", title: "Scroll" },
        { value: "pages", icon: "pages", title: "Pages" },
      ],
      value: setting.bookView(),
      onChoose: (layout) => this.setLayout(layout),
    });
    const contentsKey = book.contents.length > 0 && this.contents.key;
    this.tools = el("div", "reader-tools", this.percent, this.layoutSwitch.element, contentsKey);
    this.stopFollowing = bookmark?.jumps.add((share) => this.showShare(share));
    this.showShare(bookmark?.share ?? 0);
  }

  shown(): void {
    this.flow.element.focus({ preventScroll: true });
  }

  escape(): boolean {
    return this.contents.close();
  }

  /** While scrolling, the arrows go by chapters. */
  turnPage(step: Step, byArrow: boolean): boolean {
    const onward = byArrow && this.rightToLeft ? (-step as Step) : step;
    const byChapter = byArrow && this.flow instanceof ScrollFlow;
    if (!byChapter && this.flow.turn(onward)) return true;
    if (!this.hasChapter(onward)) return false;
    void this.travel(this.place.index + onward, () => (onward < 0 && !byChapter ? 1 : 0));
    return true;
  }

  moved(share: number, how: Arrival = "read"): void {
    this.place = { index: this.place.index, share };
    this.bookmark?.arrive(this.scale.shareAt(this.place), how);
    this.showPercent();
  }

  hasChapter(step: Step): boolean {
    return this.book.spine[this.place.index + step] !== undefined;
  }

  turnChapter(step: Step): void {
    if (this.hasChapter(step)) void this.travel(this.place.index + step, () => (step < 0 ? 1 : 0));
  }

  dispose(): void {
    this.journeys++;
    this.stopFollowing?.();
    this.flow.dispose();
    this.chapter?.dispose();
  }

  private makeFlow(layout: Layout): Flow {
    return layout === "pages" ? new PageFlow(this) : new ScrollFlow(this);
  }

  private setLayout(layout: Layout): void {
    this.setting.setBookView(layout);
    this.layoutSwitch.set(layout);
    const flow = this.makeFlow(layout);
    this.flow.dispose();
    this.flow.element.replaceWith(flow.element);
    this.flow = flow;
    if (this.chapter) flow.show(this.chapter, this.place.share);
    this.shown();
  }

  private showShare(share: number): void {
    const place = this.scale.placeAt(share);
    void this.showChapter(place.index, () => place.share);
  }

  private follow({ path, fragment }: BookPlace): void {
    void this.travel(this.book.spine.indexOf(path), (chapter) => chapter.shareOf(fragment), "jump");
  }

  /**
   * A move of the user's own: a chapter turned is read on, one jumped to only looked at. Whoever has the book's last
   * lines in view has finished it.
   */
  private async travel(index: number, shareIn: (chapter: Chapter) => number, how: Arrival = "read"): Promise<void> {
    if (!(await this.showChapter(index, shareIn))) return;
    this.moved(this.flow.atEnd && !this.hasChapter(1) ? 1 : this.place.share, how);
    this.shown();
  }

  private async showChapter(index: number, shareIn: (chapter: Chapter) => number): Promise<boolean> {
    const journey = ++this.journeys;
    const path = this.book.spine[index] ?? "";
    const known = index === this.place.index ? this.chapter : undefined;
    const chapter = known ?? (await Chapter.load(this.book, path, (place) => this.follow(place)));
    if (journey !== this.journeys) {
      chapter.dispose();
      return false;
    }
    if (!known) this.chapter?.dispose();
    this.chapter = chapter;
    this.place = { index, share: shareIn(chapter) };
    this.flow.show(chapter, this.place.share);
    this.showPercent();
    return true;
  }

  private showPercent(): void {
    setText(this.percent, `${Math.round(100 * this.scale.shareAt(this.place))}%`);
  }

  private contentsRows(): ContentsRow[] {
    const { place, chapter } = this;
    return flatContents(this.book.contents).map(({ title, depth, target }) => {
      const index = target ? this.book.spine.indexOf(target.path) : -1;
      if (!target || index < 0) return { title, depth, reached: false };
      const inChapter = index === place.index && (chapter?.shareOf(target.fragment) ?? 0) <= place.share;
      return { title, depth, reached: index < place.index || inChapter, go: () => this.follow(target) };
    });
  }
}
