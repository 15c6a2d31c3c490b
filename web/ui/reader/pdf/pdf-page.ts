import { type PageViewport, type PDFDocumentProxy, type PDFPageProxy, TextLayer } from "pdfjs-dist";
import { el } from "../../kit/dom";
import { palette, paletteScheme } from "../../theme/theme";
import { actAsLink, linkOutward } from "../document-link";
import { nightToned } from "./page-tone";

/** A poster or an endless receipt is drawn coarser rather than exhaust the memory. */
const MOST_PIXELS = 16e6;

interface LinkAnnotation {
  subtype?: string;
  rect: number[];
  url?: string;
  dest?: unknown;
}

/** One sheet of a PDF. It keeps its room all the time, but has a picture, text and links only between `draw` and `clear`. */
export class PdfPage {
  readonly element = el("div", "pdf-page");
  private drawing: AbortController | undefined;
  private drawnAs = "";
  private page: PDFPageProxy | undefined;

  constructor(
    private readonly pdf: PDFDocumentProxy,
    private readonly number: number,
    private readonly follow: (destination: unknown) => void,
  ) {}

  /** What is shown stays until its replacement is ready. */
  async draw(width: number): Promise<void> {
    const as = `${width} ${devicePixelRatio} ${palette.pagePaper}`;
    if (as === this.drawnAs) return;
    this.drawnAs = as;
    this.drawing?.abort();
    this.drawing = new AbortController();
    const { signal } = this.drawing;
    try {
      const page = await this.pdf.getPage(this.number);
      this.page = page;
      signal.throwIfAborted();
      const viewport = page.getViewport({ scale: width / page.getViewport({ scale: 1 }).width });
      this.element.style.aspectRatio = `${viewport.width} / ${viewport.height}`;
      const picture = await paint(page, viewport, signal);
      signal.throwIfAborted();
      this.replaceContent(picture);
      await Promise.allSettled([this.addText(page, viewport, signal), this.addLinks(page, viewport, signal)]);
    } catch (error) {
      if (signal.aborted) return;
      console.warn(`Page ${this.number} could not be drawn`, error);
      this.replaceContent(el("p", "reader-waiting", "This page couldn't be drawn."));
    }
  }

  clear(): void {
    this.drawing?.abort();
    this.drawnAs = "";
    this.replaceContent();
    this.page?.cleanup();
  }

  private replaceContent(...nodes: Node[]): void {
    release(this.element.querySelector("canvas"));
    this.element.replaceChildren(...nodes);
  }

  private async addText(page: PDFPageProxy, viewport: PageViewport, signal: AbortSignal): Promise<void> {
    const container = el("div", "pdf-text");
    container.style.setProperty("--total-scale-factor", String(viewport.scale * viewport.userUnit));
    const layer = new TextLayer({ textContentSource: page.streamTextContent(), container, viewport });
    signal.addEventListener("abort", () => layer.cancel());
    await layer.render();
    if (!signal.aborted) this.element.append(container);
  }

  private async addLinks(page: PDFPageProxy, viewport: PageViewport, signal: AbortSignal): Promise<void> {
    const annotations: LinkAnnotation[] = await page.getAnnotations();
    signal.throwIfAborted();
    for (const { subtype, rect, url, dest } of annotations) {
      if (subtype !== "Link") continue;
      const link = el("a", "pdf-link");
      if (dest) actAsLink(link, () => this.follow(dest));
      else if (!url || !linkOutward(link, url)) continue;
      const [x1, y1] = viewport.convertToViewportPoint(rect[0] ?? 0, rect[1] ?? 0);
      const [x2, y2] = viewport.convertToViewportPoint(rect[2] ?? 0, rect[3] ?? 0);
      Object.assign(link.style, {
        left: `${Math.min(x1, x2)}px`,
        top: `${Math.min(y1, y2)}px`,
        width: `${Math.abs(x2 - x1)}px`,
        height: `${Math.abs(y2 - y1)}px`,
      });
      this.element.append(link);
    }
  }
}

/** A canvas keeps its pixels until it is collected, which may be many pages later. */
function release(canvas: HTMLCanvasElement | null): void {
  if (canvas) canvas.width = 0;
}

async function paint(page: PDFPageProxy, viewport: PageViewport, signal: AbortSignal): Promise<HTMLCanvasElement> {
  const density = Math.min(devicePixelRatio, Math.sqrt(MOST_PIXELS / (viewport.width * viewport.height)));
  const canvas = el("canvas");
  canvas.width = Math.round(viewport.width * density);
  canvas.height = Math.round(viewport.height * density);
  const dark = paletteScheme() === "dark";
  const task = page.render({
    canvas,
    viewport,
    transform: [density, 0, 0, density, 0, 0],
    background: dark ? "white" : palette.bookPaper,
    recordImages: dark,
  });
  signal.addEventListener("abort", () => task.cancel());
  await task.promise;
  if (!dark) return canvas;
  const toned = nightToned(canvas, page.imageCoordinates ?? [], palette);
  if (toned !== canvas) release(canvas);
  return toned;
}
