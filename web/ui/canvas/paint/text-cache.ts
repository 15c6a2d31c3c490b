import { fontEpoch, fonts } from "../../theme/fonts";
import { canvasFont, type TextMeasurer, wrapText } from "./text-fitting";

interface FontMemory {
  widths: Map<string, { width: number }>;
  wraps: Map<string, { maxWidth: number; maxLines: number; lines: string[] }>;
}

/** A zoom passes through many font sizes that never come back; past this many entries everything is forgotten. */
const capacity = 20_000;

const emptyMemory = (): FontMemory => ({ widths: new Map(), wraps: new Map() });

/** Sets a context's font and remembers the widths and line breaks of the texts measured in it. */
export class TextCache implements TextMeasurer {
  private readonly byFont = new Map<string, FontMemory>();
  private current = emptyMemory();
  private entries = 0;
  private epoch = fontEpoch();

  constructor(private readonly ctx: TextMeasurer & { font: string }) {}

  setFont(sizePx: number, weight?: number, family: string = fonts.family): void {
    if (this.entries > capacity || this.epoch !== fontEpoch()) {
      this.byFont.clear();
      this.entries = 0;
      this.epoch = fontEpoch();
    }
    const font = canvasFont(sizePx, family, weight);
    this.ctx.font = font;
    let memory = this.byFont.get(font);
    if (!memory) {
      memory = emptyMemory();
      this.byFont.set(font, memory);
      this.entries++;
    }
    this.current = memory;
  }

  measureText(text: string): { width: number } {
    let measured = this.current.widths.get(text);
    if (!measured) {
      measured = { width: this.ctx.measureText(text).width };
      this.current.widths.set(text, measured);
      this.entries++;
    }
    return measured;
  }

  width(text: string): number {
    return this.measureText(text).width;
  }

  wrap(text: string, maxWidth: number, maxLines: number): readonly string[] {
    const known = this.current.wraps.get(text);
    if (known?.maxWidth === maxWidth && known.maxLines === maxLines) return known.lines;
    const lines = wrapText(this, text, maxWidth, maxLines);
    this.current.wraps.set(text, { maxWidth, maxLines, lines });
    return lines;
  }
}
