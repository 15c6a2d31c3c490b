import type { Board } from "./board";

/** The selected cards, and the current one that the toolbar and the keys act on. */
export class CardSelection {
  currentId: string | null = null;
  /** Replaced on every change, never changed in place. */
  ids: ReadonlySet<string> = new Set();

  constructor(
    private readonly board: Board,
    private readonly invalidate: () => void,
  ) {}

  set(ids: Iterable<string>, current?: string | null): void {
    const present = [...ids].filter((id) => this.board.has(id));
    const next = new Set(present);
    const currentId = current && next.has(current) ? current : ([...next].at(-1) ?? null);
    const sameIds = next.size === this.ids.size && present.every((id) => this.ids.has(id));
    if (sameIds && currentId === this.currentId) return;
    this.ids = next;
    this.currentId = currentId;
    this.invalidate();
  }

  toggle(id: string): void {
    const others = [...this.ids].filter((other) => other !== id);
    if (this.ids.has(id)) this.set(others, this.currentId);
    else this.set([...others, id], id);
  }

  /** Lets go of the cards that have left the canvas. */
  prune(): void {
    const ids = [...this.ids].filter((id) => this.board.has(id));
    if (ids.length < this.ids.size) this.ids = new Set(ids);
    if (this.currentId !== null && !this.board.has(this.currentId)) this.currentId = ids.at(-1) ?? null;
  }
}
