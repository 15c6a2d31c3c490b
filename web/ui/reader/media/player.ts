import { UnreadableError } from "../../../content/failure";
import { clamp } from "../../../model/geometry";
import { playbackSpeeds } from "../../../model/settings";
import { clockTime } from "../../../model/time";
import type { ServedFile } from "../../../store/loaders";
import { el, setHidden, setText, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import { makeKey, nameControl } from "../../kit/keys";
import { blurAfterPress } from "../../kit/press-focus";
import { SegmentedSwitch } from "../../kit/segmented-switch";
import { WaveformStrip } from "../../kit/waveform-strip";
import { MISSING_FILE } from "../loading-view";
import type { Bookmark } from "../position/bookmark";
import type { ReaderView } from "../reader-view";

const KEY_SEEK_SECONDS = 5;

export interface Recording {
  title?: string;
  waveform?: number[];
}

export interface PlayerOptions extends Recording {
  kind: "audio" | "video";
  speed: number;
  bookmark?: Bookmark;
}

/** Resolves once the recording's length is known. It is streamed: only what is played is read. */
export async function openPlayer(file: ServedFile | undefined, options: PlayerOptions): Promise<ReaderView> {
  if (!file) throw new UnreadableError(MISSING_FILE);
  const media = el(options.kind, "player-media");
  const loaded = await new Promise<boolean>((done) => {
    media.addEventListener("loadedmetadata", () => done(true), { once: true });
    media.addEventListener("error", () => done(false), { once: true });
    Object.assign(media, { preload: "metadata", src: file.url });
  });
  if (loaded) return new Player(media, file, options);
  const found = await fetch(file.url, { method: "HEAD" }).then(
    ({ ok }) => ok,
    () => false,
  );
  file.release();
  throw new UnreadableError(found ? "It is damaged, or in a format that this computer can't play" : MISSING_FILE);
}

class Player implements ReaderView {
  readonly element: HTMLElement;
  private readonly playKey = makeKey({ kind: "primary", icon: "play", onClick: () => this.togglePlayback() });
  private readonly slider = withAttributes(el("input", "tracker-position"), {
    type: "range",
    max: "1",
    step: "any",
    "aria-label": "Position",
  });
  private readonly time = el("span", "player-time");
  private readonly failure = el("p", "player-failure", "The rest of this recording couldn't be played.");
  private readonly waveform: WaveformStrip | undefined;
  private readonly bookmark: Bookmark | undefined;
  private readonly listening = new AbortController();
  private readonly stopFollowing: (() => void) | undefined;

  constructor(
    private readonly media: HTMLMediaElement,
    private readonly file: ServedFile,
    { kind, title, waveform, speed, bookmark }: PlayerOptions,
  ) {
    this.bookmark = bookmark;
    if (waveform?.length) {
      this.waveform = new WaveformStrip("player-wave", (share) => this.seek(share));
      this.waveform.set(waveform, 0);
    }
    const stage =
      kind === "video"
        ? el("div", "player-stage", media)
        : el("div", "player-stage", el("p", "player-title", title), this.waveform?.element ?? makeIcon("audio"), media);
    const controls = el("div", "player-controls", this.playKey, this.slider, this.time, this.speedSwitch(speed));
    this.element = el("div", `player is-${kind}`, stage, this.failure, controls);
    setHidden(this.failure, true);
    this.listen();
    this.stopFollowing = bookmark?.jumps.add((share) => this.goTo(share));
    if (bookmark?.share) this.goTo(bookmark.share);
    this.showState();
  }

  togglePlayback(): boolean {
    if (!this.media.paused) this.media.pause();
    // A pause that overtakes the start rejects it, and any real failure comes as an error event too.
    else this.media.play().catch(() => this.showState());
    return true;
  }

  dispose(): void {
    this.listening.abort();
    this.stopFollowing?.();
    this.waveform?.dispose();
    // Only loading nothing makes the engine let go of the file and the decoders.
    this.media.pause();
    this.media.removeAttribute("src");
    this.media.load();
    this.file.release();
  }

  private get share(): number {
    return this.media.ended ? 1 : clamp(this.media.currentTime / this.media.duration || 0, 0, 1);
  }

  private listen(): void {
    const { media, slider, bookmark } = this;
    const on = (type: keyof HTMLMediaElementEventMap, listener: () => void) =>
      media.addEventListener(type, listener, { signal: this.listening.signal });
    const stopped = () => {
      bookmark?.move(this.share);
      bookmark?.settle();
      this.showState();
    };
    on("timeupdate", () => {
      if (!media.paused && !media.seeking) bookmark?.move(this.share);
      this.showTime();
    });
    on("durationchange", () => this.showTime());
    on("play", () => this.showState());
    on("pause", stopped);
    on("ended", stopped);
    on("error", () => setHidden(this.failure, false));
    on("click", () => this.togglePlayback());

    slider.addEventListener("input", () => this.showTime(slider.valueAsNumber));
    slider.addEventListener("change", () => this.seek(slider.valueAsNumber));
    slider.addEventListener("keydown", (event) => {
      const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
      if (!step) return;
      event.preventDefault();
      this.seek(clamp(this.share + (step * KEY_SEEK_SECONDS) / media.duration, 0, 1));
    });
    blurAfterPress(this.element);
  }

  private speedSwitch(speed: number): HTMLElement {
    const choose = (value: number) => {
      this.media.playbackRate = value;
      control.set(value);
    };
    const choices = playbackSpeeds.map((value) => ({ value, label: `${value}×` }));
    const control = new SegmentedSwitch<number>({
      name: "Playback speed",
      size: "card",
      choices,
      value: 1,
      onChoose: choose,
    });
    if (choices.some(({ value }) => value === speed)) choose(speed);
    return control.element;
  }

  private goTo(share: number): void {
    if (!Number.isFinite(this.media.duration)) return;
    this.media.currentTime = share * this.media.duration;
    this.showTime(share);
  }

  /** A jump: playing on from there is what counts. */
  private seek(share: number): void {
    this.goTo(share);
    this.bookmark?.jump(share);
  }

  private showState(): void {
    const { paused } = this.media;
    this.playKey.replaceChildren(makeIcon(paused ? "play" : "pause"));
    nameControl(this.playKey, paused ? "Play (Space)" : "Pause (Space)");
    this.showTime();
  }

  /** While the slider is held, it is the slider that says where the recording is. */
  private showTime(chosen?: number): void {
    if (chosen === undefined && this.slider.matches(":active")) return;
    const share = chosen ?? this.share;
    const length = Number.isFinite(this.media.duration) ? this.media.duration : 0;
    const text = length ? `${clockTime(share * length)} / ${clockTime(length)}` : clockTime(this.media.currentTime);
    setText(this.time, text);
    this.slider.valueAsNumber = share;
    this.slider.setAttribute("aria-valuetext", text);
    this.slider.style.setProperty("--fill", `${(share * 100).toFixed(1)}%`);
    this.waveform?.setFraction(share);
  }
}
