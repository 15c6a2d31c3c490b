import type { CapturedArticle, Picture } from "../../model/resolution";
import { webAddress } from "../addresses";
import { asPicture } from "../pictures";
import { takingTurns } from "../turns";
import { bodyWithin, type Fetcher } from "../web-fetch";

const LIMITS = { pictures: 100, pictureBytes: 10 * 2 ** 20, pageBytes: 60 * 2 ** 20, atOnce: 6, startWithinMs: 20_000 };
const ACCEPTED = "image/webp,image/png,image/jpeg,image/*;q=0.8";

/** A picture in a data address is decoded on the spot; anything but that and the web is out of a page's reach. */
function pictureSource(image: Element): string | undefined {
  if (["width", "height"].some((side) => /^[01]$/.test(image.getAttribute(side) ?? ""))) return undefined;
  const source = image.getAttribute("src") ?? "";
  if (source.startsWith("data:image/")) return source;
  return webAddress(source) ?? webAddress(image.getAttribute("srcset")?.trim().split(/,?\s/)[0]);
}

async function loadPicture(source: string, fetcher: Fetcher): Promise<Picture | undefined> {
  const response = await (source.startsWith("data:")
    ? fetch(source)
    : fetcher(source, { headers: { Accept: ACCEPTED } }));
  return asPicture(await bodyWithin(response, LIMITS.pictureBytes));
}

/**
 * Fetches the article's pictures and points each `img` at its copy, under a name of ours. One that cannot be had is
 * removed, so that reading the stored page never touches the network.
 */
export async function storePictures(content: Element, fetcher: Fetcher): Promise<CapturedArticle["images"]> {
  const images = [...content.querySelectorAll("img")].map((image) => ({ image, source: pictureSource(image) }));
  const sources = [...new Set(images.flatMap(({ source }) => source ?? []))].slice(0, LIMITS.pictures);
  const inTurn = takingTurns(LIMITS.atOnce);
  const deadline = Date.now() + LIMITS.startWithinMs;
  let room = LIMITS.pageBytes;

  async function load(source: string): Promise<Picture | undefined> {
    if (room <= 0 || Date.now() > deadline) return undefined;
    const picture = await loadPicture(source, fetcher).catch(() => undefined);
    room -= picture?.bytes.length ?? 0;
    return picture;
  }

  const pictures = await Promise.all(sources.map((source) => inTurn(() => load(source))));
  const stored = new Map<string | undefined, CapturedArticle["images"][number]>();
  for (const [index, picture] of pictures.entries()) {
    if (picture)
      stored.set(sources[index], { name: `picture-${stored.size + 1}.${picture.extension}`, bytes: picture.bytes });
  }
  for (const { image, source } of images) {
    const name = stored.get(source)?.name;
    if (name) image.setAttribute("src", name);
    else image.remove();
  }
  return [...stored.values()];
}
