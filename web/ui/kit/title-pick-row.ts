import type { TitleItem } from "../../content/lookup/title-search";
import { authorLine } from "../../model/authors";
import type { TitleKind } from "../../model/card";
import { counted, dotted } from "../../model/phrases";
import { hoursFromBasis, type Rates } from "../../model/rates";
import { shortTime } from "../../model/time";
import { el, withAttributes } from "./dom";
import { makeIcon } from "./icons";

const KIND_LABELS: Record<TitleKind, string | undefined> = { book: undefined, film: "Film", series: "Series" };

function detailText({ kind, creator, year, basis, episodeCount }: TitleItem): string {
  const extent =
    basis?.measure === "pages"
      ? counted(basis.count, "page")
      : episodeCount
        ? counted(episodeCount, "episode")
        : undefined;
  return dotted([KIND_LABELS[kind], creator && authorLine(creator), year?.toString(), extent]);
}

/** The kind's glyph shows until the picture has loaded, and stays when it does not. */
function makeCover({ kind, coverUrl }: TitleItem): HTMLElement {
  const cover = el("span", "pick-cover", makeIcon(kind === "book" ? "book" : "film"));
  if (coverUrl) {
    const picture = withAttributes(el("img"), { alt: "", referrerpolicy: "no-referrer", src: coverUrl });
    picture.addEventListener("load", () => cover.replaceChildren(picture));
  }
  return cover;
}

/** One match of the title search, with the time that it would take at the user's rates. */
export function makePickRow(item: TitleItem, rates: Rates): HTMLElement {
  return el(
    "div",
    "pick-row",
    makeCover(item),
    el("span", "pick-text", el("span", "pick-title", item.title), el("span", "pick-detail", detailText(item))),
    item.basis && el("span", "pick-time", shortTime(hoursFromBasis(item.basis, rates))),
  );
}
