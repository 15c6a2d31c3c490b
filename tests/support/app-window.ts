import { pathToFileURL } from "node:url";
import type { Desktop } from "./desktop";
import { until } from "./until";
import type { WebDriver } from "./web-driver";

export interface Point {
  x: number;
  y: number;
}

export interface Box extends Point {
  width: number;
  height: number;
}

/** A point of the page, or the centre of the first shown element that matches a selector and holds a text. */
export type Target = Point | string | { selector: string; text: string };

export interface PointerOptions {
  button?: keyof typeof BUTTONS;
  /** Modifiers held meanwhile, such as "shift" or "ctrl+alt". */
  holding?: string;
}

const BUTTONS = { left: 1, middle: 2, right: 3 };
const DRAG_STEPS = 8;
/** Seconds between the steps of a gesture: about a frame, as with a hand. */
const STEP_PAUSE = 0.016;

/** One window of the running program: scripts in its page, and real pointer and key input to it. */
export class AppWindow {
  constructor(
    readonly desktop: Desktop,
    protected readonly link: { driver?: WebDriver },
    readonly label: string,
  ) {}

  /** Runs in the page, so `script` can use nothing but its arguments. Rejects with what the page threw. */
  async evaluate<Args extends unknown[], T>(script: (...args: Args) => T, ...args: Args): Promise<Awaited<T>> {
    if (!this.link.driver) throw new Error("The program is not running");
    const source = `const [args, done] = arguments;
      (async () => JSON.stringify({ value: await (${script})(...JSON.parse(args)) }))().then(done, (error) =>
        done(JSON.stringify(error instanceof Error ? { message: String(error) } : { thrown: error })));`;
    const outcome = JSON.parse(await this.link.driver.execute<string>(this.label, source, [JSON.stringify(args)]));
    if ("message" in outcome) throw new Error(outcome.message);
    if ("thrown" in outcome) throw outcome.thrown;
    return outcome.value;
  }

  /** Calls a command from this window's page. Rejects with the shell's text. */
  invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
    return this.evaluate((name, given) => window.__SHELL__?.invoke(name, given), command, args) as Promise<T>;
  }

  /** The texts of the shown elements that match. */
  texts(selector: string): Promise<string[]> {
    return this.evaluate(
      (css) =>
        [...document.querySelectorAll(css)]
          .filter((element) => element.checkVisibility({ visibilityProperty: true }))
          .map((element) => element.textContent ?? ""),
      selector,
    );
  }

  /** Waits for a shown element that matches and holds `text`, and answers where it is. */
  find(selector: string, text = ""): Promise<Box> {
    const locate = (css: string, wanted: string) => {
      const found = [...document.querySelectorAll(css)].find(
        (element) => element.checkVisibility({ visibilityProperty: true }) && element.textContent?.includes(wanted),
      );
      found?.scrollIntoView({ block: "nearest", inline: "nearest" });
      return found?.getBoundingClientRect().toJSON() as Box | undefined;
    };
    return until(`${selector} ${text}`, () => this.evaluate(locate, selector, text));
  }

  async move(target: Target): Promise<void> {
    await this.input(await this.moveTo(target));
  }

  async click(target: Target, options: PointerOptions & { count?: number } = {}): Promise<void> {
    const clicks = ["click", "--repeat", options.count ?? 1, "--delay", 30, BUTTONS[options.button ?? "left"]];
    await this.input([...(await this.moveTo(target)), ...clicks], options.holding);
  }

  doubleClick(target: Target): Promise<void> {
    return this.click(target, { count: 2 });
  }

  /** `beforeRelease` runs while the button is still held. */
  async drag(from: Target, to: Target, options: PointerOptions & { beforeRelease?(): Promise<unknown> } = {}) {
    await this.dragOnScreen(await this.onScreen(from), await this.onScreen(to), options);
  }

  /** Positive notches scroll down. */
  async wheel(target: Target, notches: number, holding?: string): Promise<void> {
    const turns = ["click", "--repeat", Math.abs(notches), "--delay", 20, notches > 0 ? 5 : 4];
    await this.input([...(await this.moveTo(target)), ...turns], holding);
  }

  /** X key names, to the window that has the focus: "n", "Escape", "Return", "ctrl+shift+z". */
  press(...keys: string[]): Promise<void> {
    return this.input(["key", ...keys]);
  }

  type(text: string): Promise<void> {
    return this.input(["type", "--delay", 8, "--", text.replaceAll("\n", "\r")]);
  }

  /** Drags files out of another program's window and drops them here. */
  async dropFiles(paths: string[], target: Target): Promise<void> {
    const source = this.desktop.python("drag-source.py", ...paths.map((path) => pathToFileURL(path).href));
    await until("the drag source", () => this.desktop.windowId("drag-source"));
    const to = await this.onScreen(target);
    await this.evaluate(() => {
      Reflect.set(window, "draggedOver", false);
      window.addEventListener("dragover", () => Reflect.set(window, "draggedOver", true), {
        once: true,
        capture: true,
      });
    });
    let nudge = 0;
    const hasArrived = async () => {
      await this.input(["mousemove", to.x + (++nudge % 2), to.y]);
      return this.evaluate(() => Reflect.get(window, "draggedOver"));
    };
    await this.dragOnScreen({ x: 20, y: 20 }, to, { beforeRelease: () => until("the drag to arrive", hasArrived) });
    await source.exited;
    await this.focus();
  }

  /** The whole window on the screen. */
  async bounds(): Promise<Box> {
    const facts = await this.desktop.run("xwininfo", "-id", await this.id());
    const read = (name: string) => Number(facts.match(new RegExp(`${name}: +(-?\\d+)`))?.[1]) / this.desktop.scale;
    const [x, y] = [read("Absolute upper-left X"), read("Absolute upper-left Y")];
    return { x, y, width: read("Width"), height: read("Height") };
  }

  async resize(width: number, height: number): Promise<void> {
    const { scale } = this.desktop;
    await this.desktop.run("xdotool", "windowsize", await this.id(), width * scale, height * scale);
    await until(
      "the new size",
      async () => `${await this.evaluate(() => [innerWidth, innerHeight])}` === `${width},${height}`,
    );
  }

  async isShown(): Promise<boolean> {
    return (await this.desktop.windowId(this.label)) !== undefined;
  }

  /** What the window manager says of it: "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN" and so on. */
  async states(): Promise<string[]> {
    return (await this.desktop.run("xprop", "-id", await this.id(), "_NET_WM_STATE")).match(/_NET_WM_STATE_\w+/g) ?? [];
  }

  async focus(): Promise<void> {
    await this.desktop.run("xdotool", "windowactivate", await this.id());
    await until("the keyboard focus", () => this.evaluate(() => document.hasFocus()));
  }

  /** Asks the window to close, as the window manager does on Alt+F4. */
  async close(): Promise<void> {
    await this.desktop.run("wmctrl", "-i", "-c", await this.id());
  }

  async screenshot(path: string): Promise<void> {
    await this.frames();
    await this.desktop.screenshot(path, await this.id());
  }

  /** Waits until the page has drawn twice. Only a shown window draws. */
  async frames(): Promise<void> {
    await this.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }

  private id(): Promise<string> {
    return until(`the window ${this.label}`, () => this.desktop.windowId(this.label));
  }

  private async onScreen(target: Target): Promise<Point> {
    const point = typeof target === "object" && "x" in target ? target : await this.centreOf(target);
    const origin = await this.bounds();
    const { scale } = this.desktop;
    return { x: Math.round((origin.x + point.x) * scale), y: Math.round((origin.y + point.y) * scale) };
  }

  private async centreOf(target: Exclude<Target, Point>): Promise<Point> {
    const box = await (typeof target === "string" ? this.find(target) : this.find(target.selector, target.text));
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }

  private async moveTo(target: Target): Promise<(string | number)[]> {
    const { x, y } = await this.onScreen(target);
    return ["mousemove", x, y, "sleep", STEP_PAUSE];
  }

  private async dragOnScreen(from: Point, to: Point, options: PointerOptions & { beforeRelease?(): Promise<unknown> }) {
    const button = BUTTONS[options.button ?? "left"];
    const along = (start: number, end: number, step: number) => Math.round(start + ((end - start) * step) / DRAG_STEPS);
    const stepTo = (step: number) => ["mousemove", along(from.x, to.x, step), along(from.y, to.y, step)];
    const steps = Array.from({ length: DRAG_STEPS }, (_, index) => [...stepTo(index + 1), "sleep", STEP_PAUSE]);
    await this.input([...(options.holding ? ["keydown", options.holding] : []), ...stepTo(0), "mousedown", button]);
    await this.frames();
    await this.input(steps.flat());
    await this.frames();
    await options.beforeRelease?.();
    await this.input(["mouseup", button, ...(options.holding ? ["keyup", options.holding] : [])]);
  }

  private async input(commands: (string | number)[], holding?: string): Promise<void> {
    await this.desktop.run("xdotool", ...(holding ? ["keydown", holding, ...commands, "keyup", holding] : commands));
  }
}
