import type { Card, CardType } from "../../model/card";
import { kindOrder } from "../../model/kinds";

const NO_HOURS = 0.000001;
const DONE_FILL = 0.999999;

/** What one card moved in one period on one canvas. */
export interface ProgressLine {
  canvasId: string;
  canvasTitle: string;
  cardId: string;
  /** The current or archived card; absent for a deleted one. */
  card?: Card;
  title: string;
  type?: CardType;
  group?: string;
  hours: number;
  fromFill: number;
  toFill: number;
  finished: boolean;
  /** Set-aside lines only: the starts of the windows that set them aside. */
  froms?: string[];
}

/** Cards created in a period, by type. */
export interface AddedKind {
  type: CardType;
  count: number;
  hours: number;
}

/** What a line is before its period is known: who it is and where it stands. */
export type LineIdentity = Omit<ProgressLine, "hours" | "fromFill" | "toFill" | "finished" | "froms">;

/** Lines by canvas and card, without building a key text for each step. */
class LineMap {
  private readonly byCanvas = new Map<string, Map<string, ProgressLine>>();

  get({ canvasId, cardId }: Pick<ProgressLine, "canvasId" | "cardId">): ProgressLine | undefined {
    return this.byCanvas.get(canvasId)?.get(cardId);
  }

  set(line: ProgressLine): void {
    let ofCanvas = this.byCanvas.get(line.canvasId);
    if (!ofCanvas) {
      ofCanvas = new Map();
      this.byCanvas.set(line.canvasId, ofCanvas);
    }
    ofCanvas.set(line.cardId, line);
  }

  *[Symbol.iterator](): IterableIterator<ProgressLine> {
    for (const ofCanvas of this.byCanvas.values()) yield* ofCanvas.values();
  }
}

/** Member by member: a spread of records of changing shape is slow over a long log. */
function newLine(identity: LineIdentity, hours: number, fromFill: number, toFill: number): ProgressLine {
  const { canvasId, canvasTitle, cardId, title, card, type, group } = identity;
  const line: ProgressLine = { canvasId, canvasTitle, cardId, title, hours, fromFill, toFill, finished: false };
  if (card) line.card = card;
  if (type) line.type = type;
  if (group !== undefined) line.group = group;
  return line;
}

/** Lines of one period by canvas and card. */
export class LineBucket {
  private readonly lines = new LineMap();

  add(identity: LineIdentity, piece: { hours: number; fromFill: number; fill: number }, from?: string): void {
    const line = this.lines.get(identity);
    if (!line) {
      const made = newLine(identity, piece.hours, piece.fromFill, piece.fill);
      if (from !== undefined) made.froms = [from];
      this.lines.set(made);
      return;
    }
    line.hours += piece.hours;
    line.toFill = piece.fill;
    if (from !== undefined && line.froms && !line.froms.includes(from)) line.froms.push(from);
  }

  /** Drops lines without progress, marks the finished ones, largest first. */
  finish(): ProgressLine[] {
    const lines: ProgressLine[] = [];
    for (const line of this.lines) {
      if (line.hours <= NO_HOURS) continue;
      line.finished = finishes(line);
      lines.push(line);
    }
    return lines.sort((a, b) => b.hours - a.hours);
  }
}

function finishes({ fromFill, toFill }: Pick<ProgressLine, "fromFill" | "toFill">): boolean {
  return toFill >= DONE_FILL && fromFill < DONE_FILL;
}

/** Joins the lines of consecutive periods, given oldest first, per canvas and card. */
export function mergeLines(periods: readonly (readonly ProgressLine[])[]): ProgressLine[] {
  const merged = new LineMap();
  for (const lines of periods) {
    for (const line of lines) {
      const earlier = merged.get(line);
      if (!earlier) {
        merged.set({ ...line, ...(line.froms && { froms: [...line.froms] }) });
        continue;
      }
      earlier.hours += line.hours;
      earlier.toFill = line.toFill;
      earlier.finished ||= line.finished;
      if (line.froms) earlier.froms = [...new Set([...(earlier.froms ?? []), ...line.froms])];
    }
  }
  const lines: ProgressLine[] = [];
  for (const line of merged) {
    line.finished &&= line.toFill >= DONE_FILL;
    if (line.hours > NO_HOURS) lines.push(line);
  }
  return lines.sort((a, b) => b.hours - a.hours);
}

/** By count, largest first, then in the order in which kinds are listed. */
export function mergeAdded(kinds: readonly AddedKind[]): AddedKind[] {
  const byType = new Map<CardType, AddedKind>();
  for (const { type, count, hours } of kinds) {
    const earlier = byType.get(type);
    if (earlier) {
      earlier.count += count;
      earlier.hours += hours;
    } else byType.set(type, { type, count, hours });
  }
  return [...byType.values()].sort(
    (a, b) => b.count - a.count || kindOrder.indexOf(a.type) - kindOrder.indexOf(b.type),
  );
}
