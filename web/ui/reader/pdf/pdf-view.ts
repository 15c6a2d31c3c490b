import type { PDFDocumentProxy } from "pdfjs-dist";
import { closePdf, openPdf, type PdfPlace, pdfContents, pdfPlace } from "../../../content/files/pdf";
import { currentUnitNumber, unitStartShare } from "../../../model/contents";
import { clamp, type Size } from "../../../model/geometry";
import { consume, el, withAttributes } from "../../kit/dom";
import { onThemeChange } from "../../theme/theme-runtime";
import { ContentsList, type ContentsRow, flatContents } from "../contents-list";
import type { Arrival, Bookmark } from "../position/bookmark";
import { firstReached, type Ruler, ScrollKeeper } from "../position/scroll-keeper";
import type { ReaderView, Step } from "../reader-view";
import { PdfPage } from "./pdf-page";

/** Pages are drawn this many screens above and below the view. */
const DRAWN_AHEAD_SCREENS = 1;
/** The page that is being read is the one at this share of the view's height. */
const READING_LINE = 0.3;
const HEADROOM_PX = 16;
/** Pages that fly past, or sizes that a window is dragged through, are not drawn. */
const DRAW_EVERY_MS = 60;

type Outline = ReturnType<typeof flatContents<unknown>>;

export async function openPdfView(file: Blob, bookmark?: Bookmark): Promise<ReaderView> {
  const pdf = await openPdf(file);
  try {
    const { width, height } = (await pdf.getPage(1)).getViewport({ scale: 1 });
    return new PdfView(pdf, { w: width, h: height }, flatContents(await pdfContents(pdf)), bookmark);
  } catch (error) {
    await closePdf(pdf);
    throw error;
  }
}

/** A PDF as a column of pages as wide as the view. A place in it is a page's index plus the share of that page above. */
class PdfView implements ReaderView {
  private readonly column = el("div", "pdf-pages");
  private readonly scroller = el("div", "reader-scroll pdf", this.column);
  private readonly contents = new ContentsList(
    () => this.contentsRows(),
    () => this.shown(),
  );
  readonly element = el("div", "reader-fill", this.scroller, this.contents.element);
  private readonly pageField = withAttributes(el("input", "tracker-page"), { type: "number", "aria-label": "Page" });
  readonly tools: HTMLElement;
  private readonly pages: PdfPage[];
  private readonly keeper: ScrollKeeper<number>;
  private readonly sizes = new ResizeObserver(() => this.drawSoon());
  private readonly stops: ((() => void) | undefined)[];
  private drawn: PdfPage[] = [];
  private drawTimer: ReturnType<typeof setTimeout> | undefined;
  private outlinePlaces: Promise<(PdfPlace | undefined)[]> | undefined;
  private pageNumber = 1;
  private wasAtEnd = false;

  constructor(
    private readonly pdf: PDFDocumentProxy,
    firstPage: Size,
    private readonly outline: Outline,
    private readonly bookmark: Bookmark | undefined,
  ) {
    const follow = (destination: unknown) =>
      void pdfPlace(pdf, destination).then((place) => place && this.goTo(place, "jump"));
    this.pages = Array.from({ length: pdf.numPages }, (_, index) => new PdfPage(pdf, index + 1, follow));
    this.column.style.setProperty("--page-aspect", String(firstPage.w / firstPage.h));
    for (const page of this.pages) this.column.append(page.element);
    this.tools = el(
      "div",
      "reader-tools",
      el("label", "reader-count pdf-place", "Page", this.pageField, `of ${pdf.numPages}`),
      outline.length > 0 && this.contents.key,
    );
    this.pageField.addEventListener("change", () => this.goToTypedPage());
    this.pageField.addEventListener("keydown", (event) => this.fieldKey(event));

    this.keeper = new ScrollKeeper(this.scroller, this.column, this.ruler(), () => this.moved());
    this.sizes.observe(this.scroller);
    this.sizes.observe(this.column);
    this.stops = [onThemeChange(() => this.drawSoon()), bookmark?.jumps.add((share) => this.showShare(share))];
    this.showShare(bookmark?.share ?? 0);
  }

  shown(): void {
    this.scroller.focus({ preventScroll: true });
  }

  escape(): boolean {
    return this.contents.close();
  }

  turnPage(step: Step, byArrow: boolean): boolean {
    if (!byArrow) return this.keeper.scrollScreen(step);
    const pageIndex = this.pageNumber - 1 + step;
    if (!this.pages[pageIndex]) return false;
    void this.goTo({ pageIndex }, "read");
    return true;
  }

  dispose(): void {
    clearTimeout(this.drawTimer);
    this.sizes.disconnect();
    this.keeper.dispose();
    for (const stop of this.stops) stop?.();
    for (const page of this.drawn) page.clear();
    void closePdf(this.pdf);
  }

  private boxOf(index: number): DOMRect {
    return (this.pages[index]?.element ?? this.column).getBoundingClientRect();
  }

  private indexAt(y: number): number {
    return firstReached(this.pages.length - 1, (index) => this.boxOf(index).bottom > y);
  }

  private ruler(): Ruler<number> {
    return {
      placeAt: (y) => {
        const index = this.indexAt(y + HEADROOM_PX);
        const { top, height } = this.boxOf(index);
        return index + Math.max(0, (y + HEADROOM_PX - top) / height);
      },
      yOf: (place) => {
        const { top, height } = this.boxOf(Math.floor(place));
        return top + (place % 1) * height - HEADROOM_PX;
      },
    };
  }

  private showShare(share: number): void {
    this.setPageNumber(currentUnitNumber(share, this.pages.length));
    this.keeper.show(this.pageNumber - 1);
    this.drawSoon();
  }

  /** A page turned is read; a page jumped to is only looked at until the user reads on from it. */
  private async goTo({ pageIndex, top }: PdfPlace, how: Arrival): Promise<void> {
    if (!this.pages[pageIndex]) return;
    this.keeper.show(pageIndex + (top === undefined ? 0 : await this.shareAbove(pageIndex, top)));
    this.arrive(pageIndex + 1, pageIndex === this.pages.length - 1 && this.keeper.atEnd, how);
  }

  private async shareAbove(pageIndex: number, top: number): Promise<number> {
    const page = await this.pdf.getPage(pageIndex + 1).catch(() => undefined);
    const viewport = page?.getViewport({ scale: 1 });
    return viewport ? clamp(viewport.convertToViewportPoint(0, top)[1] / viewport.height, 0, 0.99) : 0;
  }

  private moved(): void {
    const { top, height } = this.scroller.getBoundingClientRect();
    const { atEnd } = this.keeper;
    const line = top + READING_LINE * Math.min(height, this.boxOf(this.pageNumber - 1).height);
    this.arrive(atEnd ? this.pages.length : this.indexAt(line) + 1, atEnd, "read");
  }

  private arrive(number: number, atEnd: boolean, how: Arrival): void {
    this.drawSoon();
    if (number === this.pageNumber && atEnd === this.wasAtEnd) return;
    this.wasAtEnd = atEnd;
    this.setPageNumber(number);
    this.bookmark?.arrive(unitStartShare(number, this.pages.length, atEnd), how);
  }

  private setPageNumber(number: number): void {
    this.pageNumber = number;
    this.pageField.value = String(number);
  }

  private goToTypedPage(): void {
    const typed = this.pageField.valueAsNumber;
    this.setPageNumber(this.pageNumber);
    if (Number.isFinite(typed)) {
      void this.goTo({ pageIndex: clamp(Math.round(typed), 1, this.pages.length) - 1 }, "jump");
    }
  }

  private fieldKey(event: KeyboardEvent): void {
    if (event.key !== "Enter" && event.key !== "Escape") return;
    consume(event);
    if (event.key === "Escape") this.setPageNumber(this.pageNumber);
    this.shown();
  }

  private drawSoon(): void {
    this.drawTimer ??= setTimeout(() => {
      this.drawTimer = undefined;
      this.drawNearView();
    }, DRAW_EVERY_MS);
  }

  private drawNearView(): void {
    const { top, bottom, height } = this.scroller.getBoundingClientRect();
    const ahead = DRAWN_AHEAD_SCREENS * height;
    const [first, inView] = [this.indexAt(top - ahead), this.indexAt(top)];
    const near = [...this.pages.slice(inView, this.indexAt(bottom + ahead) + 1), ...this.pages.slice(first, inView)];
    const width = this.boxOf(inView).width;
    for (const page of this.drawn) if (!near.includes(page)) page.clear();
    this.drawn = near;
    if (width > 0) for (const page of near) void page.draw(width);
  }

  private async contentsRows(): Promise<ContentsRow[]> {
    this.outlinePlaces ??= Promise.all(this.outline.map(({ target }) => pdfPlace(this.pdf, target)));
    const places = await this.outlinePlaces;
    return this.outline.map(({ title, depth }, index) => {
      const place = places[index];
      if (!place) return { title, depth, reached: false };
      const number = place.pageIndex + 1;
      // Of the entries on the page being read, the first.
      const opensPage = number === this.pageNumber && places[index - 1]?.pageIndex !== place.pageIndex;
      const reached = number < this.pageNumber || opensPage;
      return { title, depth, detail: String(number), reached, go: () => void this.goTo(place, "jump") };
    });
  }
}
