import { clamp } from "../../model/geometry";
import { palette } from "../theme/theme";
import { onThemeChange } from "../theme/theme-runtime";
import { el } from "./dom";

const BAR_OF_SHARE = 0.62;
const MIN_BAR_PX = 1;
const MIN_BAR_HEIGHT_PX = 2;

/** A recording's loudness as a row of bars, coloured as far as it has been played. */
export class WaveformStrip {
  readonly element: HTMLCanvasElement;
  private slices: readonly number[] = [];
  private fraction = 0;
  private size = { width: 0, height: 0 };
  private readonly stopFollowingTheme = onThemeChange(() => this.draw());
  private readonly sizes = new ResizeObserver(([entry]) => {
    if (entry) this.size = entry.contentRect;
    this.draw();
  });

  constructor(className: string, onSeek?: (fraction: number) => void) {
    this.element = el("canvas", className);
    this.sizes.observe(this.element);
    if (!onSeek) return;
    this.element.classList.add("is-seekable");
    this.element.addEventListener("click", ({ clientX }) => {
      const { left, width } = this.element.getBoundingClientRect();
      if (width > 0) onSeek(clamp((clientX - left) / width, 0, 1));
    });
  }

  /** Each slice is a loudness from 0 to 100. */
  set(slices: readonly number[], fraction: number): void {
    if (slices === this.slices && fraction === this.fraction) return;
    this.slices = slices;
    this.fraction = fraction;
    this.draw();
  }

  setFraction(fraction: number): void {
    this.set(this.slices, fraction);
  }

  dispose(): void {
    this.sizes.disconnect();
    this.stopFollowingTheme();
  }

  private draw(): void {
    const { width, height } = this.size;
    const context = width > 0 && height > 0 ? this.element.getContext("2d") : null;
    if (!context) return;
    this.element.width = Math.round(width * devicePixelRatio);
    this.element.height = Math.round(height * devicePixelRatio);
    context.scale(devicePixelRatio, devicePixelRatio);

    const share = width / this.slices.length;
    const barWidth = Math.max(MIN_BAR_PX, share * BAR_OF_SHARE);
    const playedTo = this.fraction * width;
    this.slices.forEach((loudness, index) => {
      const centre = (index + 0.5) * share;
      const barHeight = Math.max(MIN_BAR_HEIGHT_PX, (loudness / 100) * height);
      context.fillStyle = centre <= playedTo ? palette.progressLine : palette.line;
      context.fillRect(centre - barWidth / 2, (height - barHeight) / 2, barWidth, barHeight);
    });
    if (this.fraction <= 0 || this.fraction >= 1) return;
    context.fillStyle = palette.ink;
    context.fillRect(Math.floor(playedTo), 0, 1, height);
  }
}
