import type { CardType } from "../../model/card";
import { aspectFor } from "../../model/card-size";
import { el, withAttributes } from "./dom";
import { type IconName, makeIcon } from "./icons";

/** A list row's small picture in the shape of its card: the cover, or else the glyph. `family` prefixes the classes. */
export function makeThumbnail(family: string, type: CardType, glyph: IconName, coverUrl?: string): HTMLElement {
  const picture =
    coverUrl && withAttributes(el("img", `${family}-thumb-image`), { src: coverUrl, alt: "", draggable: "false" });
  const thumb = el("span", `${family}-thumb`, picture);
  const showGlyph = () => {
    thumb.classList.add("is-blank");
    thumb.replaceChildren(makeIcon(glyph));
  };
  if (picture) picture.addEventListener("error", showGlyph);
  else showGlyph();
  thumb.style.aspectRatio = String(aspectFor(type));
  thumb.classList.toggle("is-wide", aspectFor(type) > 1);
  return thumb;
}
