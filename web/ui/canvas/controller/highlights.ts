import type { OutlineStyle } from "../../../model/group-outline";
import type { InkView } from "../paint/render-state";

export interface HighlightState {
  hoverId: string | null;
  hoverGroupId: string | null;
  draggingGroupId: string | null;
  renamingGroupId: string | null;
  dropTargetId: string | null;
  resizingId: string | null;
  inkView: InkView;
  outIds: ReadonlySet<string>;
  resolvingIds: ReadonlySet<string>;
  groupOutlineStyle: OutlineStyle;
}

const nothingPointedAt = {
  hoverId: null,
  hoverGroupId: null,
  draggingGroupId: null,
  renamingGroupId: null,
  dropTargetId: null,
  inkView: {},
} satisfies Partial<HighlightState>;

/** What a frame shows beyond the scene itself. None of it is saved or undone. */
export class Highlights {
  private readonly resolving = new Set<string>();
  private readonly values: HighlightState = {
    ...nothingPointedAt,
    resizingId: null,
    outIds: new Set(),
    resolvingIds: this.resolving,
    groupOutlineStyle: "contour",
  };

  constructor(private readonly invalidate: () => void) {}

  get state(): Readonly<HighlightState> {
    return this.values;
  }

  set<Key extends keyof HighlightState>(key: Key, value: HighlightState[Key]): void {
    if (this.values[key] === value) return;
    this.values[key] = value;
    this.invalidate();
  }

  setResolving(id: string, on: boolean): void {
    if (on) this.resolving.add(id);
    else this.resolving.delete(id);
    this.invalidate();
  }

  forgetCard(id: string): void {
    if (this.values.hoverId === id) this.set("hoverId", null);
    if (this.values.dropTargetId === id) this.set("dropTargetId", null);
  }

  clear(): void {
    Object.assign(this.values, nothingPointedAt);
  }
}
