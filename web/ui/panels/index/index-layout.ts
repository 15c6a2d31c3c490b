import type { Card } from "../../../model/card";
import type { IndexSection } from "./index-sections";

/** In pixels. The list places everything by these, so it never has to build a row to know where it stands. */
export const indexMeasures = { head: 52, row: 39, sectionGap: 24, clearAbove: 64 } as const;

export interface PlacedSection {
  section: IndexSection;
  folded: boolean;
  top: number;
  rowsTop: number;
  bottom: number;
}

/** The rows of a section that lie in some stretch of the list; `from` is the index of the first among its cards. */
export interface SectionSlice extends PlacedSection {
  from: number;
  cards: Card[];
}

/** Where every section and row of the index stands. */
export class IndexLayout {
  private readonly placed: PlacedSection[] = [];

  constructor(sections: readonly IndexSection[] = [], foldedKeys: ReadonlySet<string> = new Set()) {
    let top = 0;
    for (const section of sections) {
      const folded = foldedKeys.has(section.key);
      const rowsTop = top + (section.title ? indexMeasures.head : 0);
      const bottom = rowsTop + (folded ? 0 : section.cards.length * indexMeasures.row);
      this.placed.push({ section, folded, top, rowsTop, bottom });
      top = bottom + indexMeasures.sectionGap;
    }
  }

  get height(): number {
    return this.placed.at(-1)?.bottom ?? 0;
  }

  /** The cards that have a row, in display order. */
  rowCards(): Card[] {
    return this.placed.flatMap(({ section, folded }) => (folded ? [] : section.cards));
  }

  rowTop(cardId: string): number | undefined {
    for (const { section, folded, rowsTop } of this.placed) {
      const index = folded ? -1 : section.cards.findIndex(({ id }) => id === cardId);
      if (index >= 0) return rowsTop + index * indexMeasures.row;
    }
    return undefined;
  }

  between(top: number, bottom: number): SectionSlice[] {
    return this.placed
      .filter((placed) => placed.bottom > top && placed.top < bottom)
      .map((placed) => {
        const rowAt = (y: number) => Math.max(0, (y - placed.rowsTop) / indexMeasures.row);
        const from = Math.floor(rowAt(top));
        return {
          ...placed,
          from,
          cards: placed.folded ? [] : placed.section.cards.slice(from, Math.ceil(rowAt(bottom))),
        };
      });
  }
}
