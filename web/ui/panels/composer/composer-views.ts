import type { TitleKind } from "../../../model/card";
import type { SwitchChoice } from "../../kit/segmented-switch";

export type SearchView = "book" | "film";
export type ComposerView = "write" | SearchView;

export const composerViews: readonly SwitchChoice<ComposerView>[] = [
  { value: "write", label: "Write", icon: "edit", title: "Write text or paste a link" },
  { value: "book", label: "Book", icon: "book", title: "Search for a book by title" },
  { value: "film", label: "Film or TV", icon: "film", title: "Search for a film or TV series by title" },
];

export const searchViews: Record<SearchView, { kinds: readonly TitleKind[]; placeholder: string }> = {
  book: { kinds: ["book"], placeholder: "Book title" },
  film: { kinds: ["film", "series"], placeholder: "Film or TV series title" },
};
