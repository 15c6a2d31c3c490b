import type { Rect } from "./geometry";

/** The table has this many columns and rows and wraps around; cells that share a slot are told apart by their items. */
const TABLE_SIDE = 256;
/** A rectangle that spans more columns or rows than this is compared with the others directly, not cell by cell. */
const MAX_SPAN_VISITED = 64;
const INITIAL_ROOM = 256;

/** Columns and rows, all inclusive. */
export interface CellRange {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

const slotOf = (column: number, row: number) => (column & (TABLE_SIDE - 1)) * TABLE_SIDE + (row & (TABLE_SIDE - 1));

const meet = (a: CellRange, b: CellRange) => a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;

/** False too for a range so far out that counting through it would never end. */
function canVisit({ x0, y0, x1, y1 }: CellRange): boolean {
  const isCountable = Math.max(-x0, -y0, x1, y1) < Number.MAX_SAFE_INTEGER;
  return isCountable && x1 >= x0 && y1 >= y0 && Math.max(x1 - x0, y1 - y0) < MAX_SPAN_VISITED;
}

/**
 * A uniform grid that finds the items near a rectangle without looking at the others. It is built anew at every move of
 * a drag, so each cell is a chain of links in one typed array: an array per cell kept the garbage collector busy.
 */
export class SpatialGrid<Item extends { rect: Rect }> {
  private readonly items: Item[] = [];
  private readonly oversized: Item[] = [];
  private readonly firstLinks = new Int32Array(TABLE_SIDE * TABLE_SIDE);
  private readonly lastLinks = new Int32Array(TABLE_SIDE * TABLE_SIDE);
  /** Pairs of an item's index and the position of the next pair. Position 0 ends a chain. */
  private links = new Int32Array(INITIAL_ROOM);
  private lastLink = 0;

  constructor(
    readonly cellSize: number,
    items: Iterable<Item> = [],
  ) {
    for (const item of items) this.insert(item);
  }

  cellRange({ x, y, w, h }: Rect, margin: number): CellRange {
    return {
      x0: Math.floor((x - margin) / this.cellSize),
      y0: Math.floor((y - margin) / this.cellSize),
      x1: Math.floor((x + w + margin) / this.cellSize),
      y1: Math.floor((y + h + margin) / this.cellSize),
    };
  }

  insert(item: Item): void {
    const index = this.items.push(item) - 1;
    const cells = this.cellRange(item.rect, 0);
    if (!canVisit(cells)) {
      this.oversized.push(item);
      return;
    }
    for (let column = cells.x0; column <= cells.x1; column++) {
      for (let row = cells.y0; row <= cells.y1; row++) this.append(slotOf(column, row), index);
    }
  }

  /** The distinct items in the cells within `margin` of the rectangle: column by column, with huge items last. */
  near(rect: Rect, margin: number): Item[] {
    const range = this.cellRange(rect, margin);
    if (!canVisit(range)) return this.items.filter((item) => meet(this.cellRange(item.rect, 0), range));
    const found: Item[] = [];
    for (let column = range.x0; column <= range.x1; column++) {
      for (let row = range.y0; row <= range.y1; row++) {
        for (let link = this.firstLinks[slotOf(column, row)]; link; link = this.links[link + 1]) {
          const item = this.items[this.links[link] ?? 0];
          if (!item) continue;
          const cells = this.cellRange(item.rect, 0);
          const isFirstMeeting = column === Math.max(range.x0, cells.x0) && row === Math.max(range.y0, cells.y0);
          if (isFirstMeeting && meet(cells, range)) found.push(item);
        }
      }
    }
    for (const item of this.oversized) if (meet(this.cellRange(item.rect, 0), range)) found.push(item);
    return found;
  }

  private append(slot: number, index: number): void {
    this.lastLink += 2;
    if (this.lastLink === this.links.length) {
      const full = this.links;
      this.links = new Int32Array(full.length * 2);
      this.links.set(full);
    }
    this.links[this.lastLink] = index;
    const previous = this.lastLinks[slot];
    if (previous) this.links[previous + 1] = this.lastLink;
    else this.firstLinks[slot] = this.lastLink;
    this.lastLinks[slot] = this.lastLink;
  }
}
