import type { Card } from "../../../web/model/card";
import type { App } from "../../support/app";
import type { Point } from "../../support/app-window";
import { worldToWindow } from "../../support/canvas-view";
import { until } from "../../support/until";
import type { Chance } from "./chance";
import { CAMERA } from "./full-folder";

/**
 * Where a drill may put things, in world units: inside the window, clear of the corners, where a card dropped goes
 * into Focus, and of the dock.
 */
const ROOM = { left: -8, right: 8, top: -3, bottom: 4 };
/** Where labels go, below the cards' room: each slot takes one. */
const LABEL_SLOTS = [-8, -3, 2, 7].map((x) => ({ x, y: 5.5 }));
/** Kept between cards that are moved, so that none lands close enough to another to join its group. */
const CLEARANCE = 2.2;
/** The label that the data folder starts with, which no card may be dropped on. */
const LABEL_AREA = { x: -0.5, y: -1.5, w: 4, h: 1.2 };

export type Edit = "move" | "label" | "delete" | "archive" | "finish" | "write" | "undo" | "redo";

/** How often each edit is picked, unless a drill says otherwise. */
export const EDITS: readonly (readonly [Edit, number])[] = [
  ["move", 4],
  ["label", 2],
  ["delete", 1],
  ["archive", 1],
];

interface Place {
  title: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

/** One undo step as the hands know it: a card moved, or taken away; or a step whose effect they cannot follow. */
type Step =
  | { kind: "move"; id: string; before: Place; after: Place }
  | { kind: "remove"; id: string; place: Place }
  | { kind: "other" };

/**
 * Real pointer and key input to the open canvas, with what it is expected to do to the cards' places. Card
 * positions are taken from the saved cards when the hands are made, so make them while the program is at rest.
 */
export class CanvasHands {
  /** The texts of the labels written, and the titles of the cards written, in order. */
  readonly labels: string[] = [];
  readonly written: string[] = [];
  /** Whether a step was undone or redone that the hands cannot follow, after which the places are no longer known. */
  undone = false;
  /** The steps that undo and redo would take, as the canvas's history holds them: the next one last. */
  private readonly past: Step[] = [];
  private readonly future: Step[] = [];
  private readonly freeSlots: Point[] = [];
  /** The edit under way, from before its first input until it is done. */
  busy: { kind: Edit; id?: string } | undefined;

  private constructor(
    private readonly app: App,
    private readonly at: (x: number, y: number) => Point,
    readonly places: Map<string, Place>,
    /** Makes the texts of labels and cards unique across hands. */
    private readonly prefix: string,
  ) {}

  /** `labels` are those already drawn, which keep their slots. */
  static async on(
    app: App,
    cards: readonly Card[],
    prefix = "",
    camera = CAMERA,
    labels: readonly Point[] = [],
  ): Promise<CanvasHands> {
    const places = new Map(cards.map(({ id, title, rect }) => [id, { title, ...rect }]));
    const hands = new CanvasHands(app, await worldToWindow(app, camera), places, prefix);
    const taken = (slot: Point) => labels.some(({ x, y }) => Math.abs(x - slot.x) < 4 && Math.abs(y - slot.y) < 1);
    hands.freeSlots.push(...LABEL_SLOTS.filter((slot) => !taken(slot)));
    return hands;
  }

  /**
   * One edit of a kind that `random` picks among `kinds`; answers what it was, for the drill's output. A few cards
   * are always kept, and cards are pointed at only while their places and the view are known: a new card may move
   * the view to itself.
   */
  async edit(random: Chance, kinds: readonly (readonly [Edit, number])[] = EDITS): Promise<string> {
    const ids = [...this.places.keys()];
    const known = this.written.length === 0 && !this.undone;
    // A card that a new one pushed out of the room may be out of the window too. Cards are pointed at by their
    // middle, which on a written card may be its text or another card placed over it: only the cards that the
    // drill's folder starts with are pointed at, and of those only the ones whose middle no card written in an earlier
    // round has come to cover.
    const inRoom = ids.filter(
      (each) => this.isInRoom(this.place(each)) && this.isPlainCard(this.place(each)) && !this.isCovered(each),
    );
    const allowed = kinds.map(([kind, weight]): [Edit, number] => {
      if (kind === "delete" || kind === "archive")
        return [kind, ids.length > 3 && known && inRoom.length > 0 ? weight : 0];
      if (kind === "label") return [kind, known && this.freeSlots.length > 0 ? weight : 0];
      return [kind, (kind === "move" || kind === "finish") && !(known && inRoom.length > 0) ? 0 : weight];
    });
    const kind = random.weighted(allowed);
    const id = ["move", "delete", "archive", "finish"].includes(kind) ? random.pick(inRoom) : undefined;
    this.busy = { kind, id };
    const done = await this.perform(kind, id ?? "", random);
    this.busy = undefined;
    return done;
  }

  private perform(kind: Edit, id: string, random: Chance): Promise<string> {
    if (kind === "label") return this.writeLabel();
    if (kind === "write") return this.write(`${this.prefix}card ${this.written.length + 1}`);
    if (kind === "undo") return this.undo();
    if (kind === "redo") return this.redo();
    if (kind === "move") return this.move(id, this.freeSpot(random, id));
    if (kind === "finish") return this.finish(id);
    return this.remove(id, kind);
  }

  /** Marks the card done, or open again when it is done; either is logged as progress. */
  async finish(id: string): Promise<string> {
    const place = this.place(id);
    await this.app.click(this.centre(place), { button: "right" });
    await this.app.find(".menu-item");
    const [choice = ""] = (await this.app.texts(".menu-item")).filter((text) => /^(Mark as done|Reopen)/.test(text));
    await this.app.click({ selector: ".menu-item", text: choice });
    this.record({ kind: "other" });
    await until("the menu to close", async () => (await this.app.texts(".menu-item")).length === 0);
    await this.app.frames();
    return `${choice.toLowerCase()} ${place.title}`;
  }

  /** A new card with that title, through the composer. It lands where the canvas places it. */
  async write(title: string): Promise<string> {
    await this.app.press("n");
    await this.app.find(".md-field");
    await this.app.type(title);
    await this.app.find(".md-field", title);
    await this.app.press("Escape");
    this.written.push(title);
    this.record({ kind: "other" });
    return `write ${title}`;
  }

  undo(): Promise<string> {
    return this.travel("undo");
  }

  redo(): Promise<string> {
    return this.travel("redo");
  }

  /** Takes one step back or forth; when it is one that the hands know, they know where the cards are afterwards. */
  private async travel(way: "undo" | "redo"): Promise<string> {
    const [from, to] = way === "undo" ? [this.past, this.future] : [this.future, this.past];
    const step = from.pop();
    await this.app.press(way === "undo" ? "ctrl+z" : "ctrl+shift+z");
    await this.app.frames();
    if (!step) return `${way}, of nothing`;
    to.push(step);
    if (step.kind === "other") this.undone = true;
    else if (step.kind === "move") this.places.set(step.id, way === "undo" ? step.before : step.after);
    else if (way === "undo") this.places.set(step.id, step.place);
    else this.places.delete(step.id);
    return `${way} ${this.describe(step)}`;
  }

  async move(id: string, to: { x: number; y: number }): Promise<string> {
    const place = this.place(id);
    await this.app.drag(this.centre(place), this.at(to.x + place.w / 2, to.y + place.h / 2));
    this.places.set(id, { ...place, ...to });
    // A card dropped where it was has not moved, and the canvas records no step for it.
    if (to.x !== place.x || to.y !== place.y)
      this.record({ kind: "move", id, before: place, after: { ...place, ...to } });
    await this.app.frames();
    return `move ${place.title} to ${to.x},${to.y}`;
  }

  async remove(id: string, how: "delete" | "archive"): Promise<string> {
    const place = this.place(id);
    if (how === "delete") {
      await this.app.click(this.centre(place));
      // A key sent at once after the click was seen to reach the page before it.
      await this.app.frames();
      await this.app.press("Delete");
      await this.app.click({ selector: ".confirm button", text: "Delete" });
    } else {
      await this.app.click(this.centre(place), { button: "right" });
      await this.app.click({ selector: ".menu-item", text: "Archive" });
    }
    this.places.delete(id);
    this.record({ kind: "remove", id, place });
    await this.app.frames();
    return `${how} ${place.title}`;
  }

  /** A label in the next free slot. */
  async writeLabel(): Promise<string> {
    const slot = this.freeSlots.shift();
    if (!slot) throw new Error("no slot is left for a label");
    const text = `${this.prefix}note ${this.labels.length + 1}`;
    this.labels.push(text);
    this.record({ kind: "other" });
    await this.app.press("t");
    await this.app.click(this.at(slot.x, slot.y));
    await this.app.find(".ink-field");
    await this.app.type(text);
    // Keys may reach a busy page after the next press of the pointer, which would end the label early.
    await until("the typed label", () =>
      this.app.evaluate((typed) => document.querySelector<HTMLInputElement>(".ink-field")?.value === typed, text),
    );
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

  /** A new step ends every redo. */
  private record(step: Step): void {
    this.past.push(step);
    this.future.length = 0;
  }

  private describe(step: Step): string {
    if (step.kind === "other") return "a step";
    const { title } = step.kind === "move" ? step.before : step.place;
    return step.kind === "move" ? `the move of ${title}` : `the removal of ${title}`;
  }

  /** A place for that card, clear of the others; its own place when there is none. */
  freeSpot(random: Chance, moving: string): { x: number; y: number } {
    const { w, h, ...now } = this.place(moving);
    const others = [...this.places].filter(([id]) => id !== moving).map(([, place]) => place);
    const clear = (x: number, y: number) =>
      [...others, LABEL_AREA].every(
        (other) =>
          x + w + CLEARANCE <= other.x ||
          other.x + other.w + CLEARANCE <= x ||
          y + h + CLEARANCE <= other.y ||
          other.y + other.h + CLEARANCE <= y,
      );
    for (let tries = 0; tries < 200; tries++) {
      const [x, y] = [
        random.between(ROOM.left, ROOM.right + 1 - Math.ceil(w)),
        random.between(ROOM.top, ROOM.bottom + 1 - Math.ceil(h)),
      ];
      if (clear(x, y) && (x !== now.x || y !== now.y)) return { x, y };
    }
    return now;
  }

  /** The drill's folder starts with cards of one square unit; written ones take the size of their text. */
  private isPlainCard({ w, h }: Place): boolean {
    return w === 1 && h === 1;
  }

  private isCovered(id: string): boolean {
    const { x, y, w, h } = this.place(id);
    const [middleX, middleY] = [x + w / 2, y + h / 2];
    return [...this.places].some(
      ([other, place]) =>
        other !== id &&
        middleX >= place.x &&
        middleX <= place.x + place.w &&
        middleY >= place.y &&
        middleY <= place.y + place.h,
    );
  }

  private isInRoom({ x, y }: Place): boolean {
    return x >= ROOM.left && x <= ROOM.right && y >= ROOM.top && y <= ROOM.bottom;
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
