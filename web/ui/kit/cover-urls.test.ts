import { expect, test, vi } from "vitest";
import { CoverUrls } from "./cover-urls";

const card = { id: "a", cover: "a.png" };
const settle = () => new Promise((done) => setTimeout(done));

test("a cover is read once, tried again after a failure, and released with its row", async () => {
  const revoke = vi.spyOn(URL, "revokeObjectURL");
  const load = vi.fn().mockRejectedValueOnce(new Error("unreadable")).mockResolvedValue(new Uint8Array(1));
  const covers = new CoverUrls(() => {});
  for (const attempts of [1, 2]) {
    expect([covers.urlOf(card, load), covers.urlOf(card, load)]).toEqual([undefined, undefined]);
    await settle();
    expect(load).toHaveBeenCalledTimes(attempts);
  }
  const url = covers.urlOf(card, load);
  covers.keepOnly([{ ...card, cover: "other.png" }]);
  expect(revoke.mock.calls).toEqual([[url]]);
});

test("a cover that arrives after its row has gone is dropped", async () => {
  const onLoaded = vi.fn();
  const covers = new CoverUrls(onLoaded);
  covers.urlOf(card, async () => new Uint8Array(1));
  covers.keepOnly([]);
  await settle();
  expect(onLoaded).not.toHaveBeenCalled();
});
