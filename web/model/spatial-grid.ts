import type { Rect } from "./geometry";

/** A rectangle over more cells than this is compared with the others directly, instead of cell by cell. */
const MAX_CELLS_VISITED = 1024;
/** Cell keys wrap around, which keeps them small integers. Cells that share a key are told apart by `cells`. */
const KEY_BITS = 15;
const KEY_MASK = (1 << KEY_BITS) - 1;

/** Columns and rows, all inclusive. */
export interface CellRange {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

interface Entry<Item> {
  item: Item;
  cells: CellRange;
}

const cellKey = (column: number, row: number) => ((column & KEY_MASK) << KEY_BITS) | (row & KEY_MASK);

const meet = (a: CellRange, b: CellRange) => a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;

/** False too for a range so far out that counting through it would never end. */
function canVisit({ x0, y0, x1, y1 }: CellRange): boolean {
  const isCountable = Math.max(-x0, -y0, x1, y1) < Number.MAX_SAFE_INTEGER;
  return isCountable && x1 >= x0 && y1 >= y0 && (x1 - x0 + 1) * (y1 - y0 + 1) <= MAX_CELLS_VISITED;
}

/** A uniform grid that finds the items near a rectangle without looking at the others. */
export class SpatialGrid<Item extends { rect: Rect }> {
  private readonly cells = new Map<number, Entry<Item>[]>();
  private readonly entries: Entry<Item>[] = [];
  private readonly oversized: Entry<Item>[] = [];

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
    const cells = this.cellRange(item.rect, 0);
    const entry = { item, cells };
    this.entries.push(entry);
    if (!canVisit(cells)) {
      this.oversized.push(entry);
      return;
    }
    for (let column = cells.x0; column <= cells.x1; column++) {
      for (let row = cells.y0; row <= cells.y1; row++) {
        const key = cellKey(column, row);
        const cell = this.cells.get(key);
        if (cell) cell.push(entry);
        else this.cells.set(key, [entry]);
      }
    }
  }

  /** The distinct items in the cells within `margin` of the rectangle: column by column, with huge items last. */
  near(rect: Rect, margin: number): Item[] {
    const range = this.cellRange(rect, margin);
    if (!canVisit(range)) return this.entries.filter(({ cells }) => meet(cells, range)).map(({ item }) => item);
    const found: Item[] = [];
    for (let column = range.x0; column <= range.x1; column++) {
      for (let row = range.y0; row <= range.y1; row++) {
        const cell = this.cells.get(cellKey(column, row));
        if (!cell) continue;
        for (const { item, cells } of cell) {
          const isFirstMeeting = column === Math.max(range.x0, cells.x0) && row === Math.max(range.y0, cells.y0);
          if (isFirstMeeting && meet(cells, range)) found.push(item);
        }
      }
    }
    for (const { item, cells } of this.oversized) if (meet(cells, range)) found.push(item);
    return found;
  }
}
