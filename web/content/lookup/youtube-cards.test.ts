import { expect, test } from "vitest";
import { applyResolution, markFailed, setHoursByHand } from "../../model/estimates";
import { toggleUnitDone } from "../../model/progress";
import { defaultRates } from "../../model/rates";
import type { ResolutionResult } from "../../model/resolution";
import { linkCard } from "../../model/source-cards";
import { applyYouTubeAnswer, markLookedUp, youTubeRecheck } from "./youtube-cards";

const day = (number: number) => new Date(Date.UTC(2025, 0, number));

/** A playlist of one-hour videos. */
function answer(title: string, videos: string[], at: Date): ResolutionResult {
  const hours = (count: number) => ({ measure: "duration" as const, seconds: count * 3600 });
  const units = videos.map((video) => ({ title: video, basis: hours(1) }));
  return { title, units, basis: hours(videos.length), lookedUpAt: at.toISOString() };
}

const pending = linkCard("https://www.youtube.com/playlist?list=PL1", { x: 0, y: 0 }, day(1));
const card = applyResolution(pending, answer("Knots", ["a", "b"], day(1)), defaultRates, day(1));
const grown = answer("Knots, revised", ["new", "a", "b"], day(30));

test("a card is due after 21 days, or when it was never looked up", () => {
  const due = { kind: "playlist", id: "PL1" };
  expect(youTubeRecheck(card, new Date(day(22).getTime() - 1))).toBeUndefined();
  expect(youTubeRecheck(card, day(22))).toEqual(due);
  expect(youTubeRecheck(pending, day(22))).toBeUndefined();
  const failed = markFailed(pending, "Timed out", day(1));
  expect(youTubeRecheck(failed, day(1))).toEqual(due);
  expect(youTubeRecheck(markLookedUp(failed, day(1)), day(2))).toBeUndefined();
});

test("a playlist that grew keeps its ticks on the same videos", () => {
  const next = applyYouTubeAnswer(toggleUnitDone(card, card.units?.[1]?.id ?? ""), grown, defaultRates, day(30));
  expect(next).toMatchObject({ title: "Knots, revised", hours: 3, progress: 1 / 3, updatedAt: day(30).toISOString() });
  expect(next.units?.map((unit) => unit.done)).toEqual([false, false, true]);
});

test("the user's own title and hours stay, and the card does not count as changed", () => {
  const own = { ...setHoursByHand(card, 9, day(2)), title: "Mine" };
  const lookedUp = { at: day(30).toISOString(), title: "Knots, revised" };
  expect(applyYouTubeAnswer(own, grown, defaultRates, day(30))).toEqual({
    ...own,
    source: { ...own.source, lookedUp },
  });
});
