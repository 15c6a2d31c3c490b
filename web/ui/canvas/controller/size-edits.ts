import type { Card, SpeedKey } from "../../../model/card";
import { aspectFor, resizeAroundCentre, sizeForHours } from "../../../model/card-size";
import {
  readingSpeedChoices,
  resizeToRect,
  setHoursByHand,
  sizedToContent,
  withPageCount,
  withReadingSpeed,
} from "../../../model/estimates";
import type { Size } from "../../../model/geometry";
import { mergeDoneUnits } from "../../../model/progress";
import type { Rates } from "../../../model/rates";
import { defaultRates } from "../../../model/rates";
import type { UnitLine } from "../../../model/units-text";
import { unitsFromText } from "../../../model/units-text";
import type { Board } from "./board";
import type { CardUpdates } from "./card-updates";

const RESIZE_MS = 450;

/** The edits that change how long a card takes, and so its size. */
export class SizeEdits {
  rates: () => Rates = () => defaultRates;

  constructor(
    private readonly board: Board,
    private readonly updates: CardUpdates,
  ) {}

  resize(id: string, { w, h }: Size): void {
    const resized = (card: Card) =>
      card.rect.w === w && card.rect.h === h ? card : resizeToRect(card, { ...card.rect, w, h }, new Date());
    this.updates.edit(id, resized, "resize", `resize:${id}`);
  }

  setHours(id: string, hours: number): void {
    this.updates.edit(id, (card) => setHoursByHand(card, hours, new Date()), "resize");
  }

  sizeToText(id: string, text: string): void {
    this.rederive(id, (card) => sizedToContent(card, text, this.rates(), new Date()));
  }

  setReadingSpeed(id: string, speed: SpeedKey | undefined): void {
    this.rederive(id, (card) => withReadingSpeed(card, speed, this.rates(), new Date()));
  }

  speedChoices(id: string): ReturnType<typeof readingSpeedChoices> {
    const card = this.board.get(id);
    return card ? readingSpeedChoices(card, this.rates()) : [];
  }

  setPages(id: string, pages: number): void {
    this.rederive(id, (card) => withPageCount(card, pages, this.rates(), new Date()));
  }

  setUnits(id: string, lines: UnitLine[]): void {
    this.updates.edit(id, (card) => withUnitLines(card, lines), "edit-units");
  }

  private rederive(id: string, derive: (card: Card) => Card): void {
    const card = this.board.get(id);
    const derived = card && derive(card);
    if (derived && derived !== card) this.updates.animateTo(derived, RESIZE_MS, "resize");
  }
}

function withUnitLines(card: Card, lines: UnitLine[]): Card {
  const { units, hours } = unitsFromText(card, lines);
  const merged = mergeDoneUnits(card, units);
  if (hours === card.hours) return merged;
  return { ...merged, hours, rect: resizeAroundCentre(card.rect, sizeForHours(hours, aspectFor(card.type))) };
}
