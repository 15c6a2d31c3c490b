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

const lineKey = ({ canvasId, cardId }: Pick<ProgressLine, "canvasId" | "cardId">) => `${canvasId}\n${cardId}`;

/** Lines of one period by canvas and card, in the order of their first piece. */
export class LineBucket {
  private readonly lines = new Map<string, ProgressLine>();

  add(identity: LineIdentity, piece: { hours: number; fromFill: number; fill: number }, from?: string): void {
    const key = lineKey(identity);
    const line = this.lines.get(key);
    if (!line) {
      const froms = from === undefined ? {} : { froms: [from] };
      this.lines.set(key, {
        ...identity,
        hours: piece.hours,
        fromFill: piece.fromFill,
        toFill: piece.fill,
        finished: false,
        ...froms,
      });
      return;
    }
    line.hours += piece.hours;
    line.toFill = piece.fill;
    if (from !== undefined && line.froms && !line.froms.includes(from)) line.froms.push(from);
  }

  /** Drops lines without progress, marks the finished ones, largest first. */
  finish(): ProgressLine[] {
    return sortLines([...this.lines.values()].map((line) => ({ ...line, finished: finishes(line) })));
  }
}

function finishes({ fromFill, toFill }: Pick<ProgressLine, "fromFill" | "toFill">): boolean {
  return toFill >= DONE_FILL && fromFill < DONE_FILL;
}

function sortLines(lines: ProgressLine[]): ProgressLine[] {
  return lines.filter((line) => line.hours > NO_HOURS).sort((a, b) => b.hours - a.hours);
}

/** Joins the lines of consecutive periods, given oldest first, per canvas and card. */
export function mergeLines(periods: readonly (readonly ProgressLine[])[]): ProgressLine[] {
  const merged = new Map<string, ProgressLine>();
  for (const lines of periods) {
    for (const line of lines) {
      const key = lineKey(line);
      const earlier = merged.get(key);
      if (!earlier) {
        merged.set(key, { ...line, ...(line.froms && { froms: [...line.froms] }) });
        continue;
      }
      earlier.hours += line.hours;
      earlier.toFill = line.toFill;
      earlier.finished ||= line.finished;
      if (line.froms) earlier.froms = [...new Set([...(earlier.froms ?? []), ...line.froms])];
    }
  }
  const lines = [...merged.values()].map((line) => ({ ...line, finished: line.finished && line.toFill >= DONE_FILL }));
  return sortLines(lines);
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
