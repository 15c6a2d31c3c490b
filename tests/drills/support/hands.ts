import type { Card } from "../../../web/model/card";
import type { App } from "../../support/app";
import type { Point } from "../../support/app-window";
import { worldToWindow } from "../../support/canvas-view";
import type { Chance } from "./chance";
import { CAMERA } from "./full-folder";

/** Where a drill may put things, in world units: inside the window, clear of the corner and the dock. */
const ROOM = { left: -8, right: 10, top: -4, bottom: 4 };
const LABEL_ROW = 5.5;
/** Kept between cards that are moved, so that none lands close enough to another to join its group. */
const CLEARANCE = 2.2;
/** The label that the data folder starts with, which no card may be dropped on. */
const LABEL_AREA = { x: -0.5, y: -1.5, w: 4, h: 1.2 };

export type Edit = "move" | "label" | "delete" | "archive";

interface Place {
  title: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

/**
 * Real pointer and key input to the open canvas, with what it is expected to do to the cards' places. Card
 * positions are taken from the saved cards when the hands are made, so make them while the program is at rest.
 */
export class CanvasHands {
  private labels = 0;

  private constructor(
    private readonly app: App,
    private readonly at: (x: number, y: number) => Point,
    readonly places: Map<string, Place>,
  ) {}

  static async on(app: App, cards: readonly Card[]): Promise<CanvasHands> {
    const places = new Map(cards.map(({ id, title, rect }) => [id, { title, ...rect }]));
    return new CanvasHands(app, await worldToWindow(app, CAMERA), places);
  }

  /** One edit of a kind that `random` picks; answers what it was, for the drill's output. */
  async edit(random: Chance): Promise<string> {
    const ids = [...this.places.keys()];
    const kinds: [Edit, number][] = [
      ["move", 4],
      ["label", 2],
      ["delete", ids.length > 3 ? 1 : 0],
      ["archive", ids.length > 3 ? 1 : 0],
    ];
    const kind = random.weighted(kinds);
    if (kind === "label") return this.writeLabel(random);
    const id = random.pick(ids);
    if (kind === "move") return this.move(id, this.freeSpot(random, id));
    return this.remove(id, kind);
  }

  async move(id: string, to: { x: number; y: number }): Promise<string> {
    const place = this.place(id);
    await this.app.drag(this.centre(place), this.at(to.x + place.w / 2, to.y + place.h / 2));
    this.places.set(id, { ...place, ...to });
    await this.app.frames();
    return `move ${place.title} to ${to.x},${to.y}`;
  }

  async remove(id: string, how: "delete" | "archive"): Promise<string> {
    const place = this.place(id);
    if (how === "delete") {
      await this.app.click(this.centre(place));
      await this.app.press("Delete");
      await this.app.click({ selector: ".confirm button", text: "Delete" });
    } else {
      await this.app.click(this.centre(place), { button: "right" });
      await this.app.click({ selector: ".menu-item", text: "Archive" });
    }
    this.places.delete(id);
    await this.app.frames();
    return `${how} ${place.title}`;
  }

  async writeLabel(random: Chance): Promise<string> {
    const text = `note ${++this.labels}`;
    await this.app.press("t");
    await this.app.click(this.at(random.between(ROOM.left, ROOM.right - 3), LABEL_ROW));
    await this.app.find(".ink-field");
    await this.app.type(text);
    await this.app.press("Return", "Escape");
    await this.app.frames();
    return `label ${text}`;
  }

  /** Whether the dock's key for that step can be pressed now. */
  can(step: "Undo" | "Redo"): Promise<boolean> {
    return this.app.evaluate((verb) => {
      const keys = [...document.querySelectorAll<HTMLButtonElement>(".dock button")];
      const key = keys.find((each) => each.getAttribute("aria-label")?.startsWith(verb));
      return key ? !key.disabled : false;
    }, step);
  }

  /** Steps back, or forward, until there is no step left; answers how many there were. */
  async all(step: "Undo" | "Redo"): Promise<number> {
    let steps = 0;
    for (; await this.can(step); steps++) {
      await this.app.press(step === "Undo" ? "ctrl+z" : "ctrl+shift+z");
      await this.app.frames();
    }
    return steps;
  }

  private freeSpot(random: Chance, moving: string): { x: number; y: number } {
    const others = [...this.places].filter(([id]) => id !== moving).map(([, place]) => place);
    const clear = (x: number, y: number) =>
      [...others, LABEL_AREA].every(
        (other) =>
          x + 1 + CLEARANCE <= other.x ||
          other.x + other.w + CLEARANCE <= x ||
          y + 1 + CLEARANCE <= other.y ||
          other.y + other.h + CLEARANCE <= y,
      );
    for (let tries = 0; tries < 200; tries++) {
      const [x, y] = [random.between(ROOM.left, ROOM.right), random.between(ROOM.top, ROOM.bottom)];
      if (clear(x, y)) return { x, y };
    }
    return this.place(moving);
  }

  private centre({ x, y, w, h }: Place): Point {
    return this.at(x + w / 2, y + h / 2);
  }

  private place(id: string): Place {
    const place = this.places.get(id);
    if (!place) throw new Error(`no card ${id} on the canvas`);
    return place;
  }
}
