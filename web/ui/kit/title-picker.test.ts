// @vitest-environment jsdom
import { afterEach, expect, test, vi } from "vitest";
import { defaultRates } from "../../model/rates";
import { TitlePicker } from "./title-picker";

afterEach(() => vi.useRealTimers());

function setUp(serviceUrl = "https://service.example") {
  vi.useFakeTimers();
  vi.stubGlobal("__SHELL__", { settings: { serviceUrl, traktKey: "" } });
  Element.prototype.scrollIntoView = () => {};
  const searches: ((titles: string[] | Error) => void)[] = [];
  const picked: string[] = [];
  const fetcher = async () => {
    const titles = await new Promise<string[] | Error>((answer) => searches.push(answer));
    if (titles instanceof Error) throw titles;
    const results = titles.map((title) => ({ work: title, title }));
    return { ok: true, text: async () => JSON.stringify({ results }) } as Response;
  };
  const picker = new TitlePicker(
    () => fetcher,
    () => defaultRates,
    (pick) => picked.push(pick.item.title),
  );
  picker.setKinds(["book"], "Book title");
  picker.setNoMatches("Nothing.");
  return {
    searches,
    picked,
    async type(text: string, pause = 350) {
      picker.input.value = text;
      picker.input.dispatchEvent(new Event("input"));
      await vi.advanceTimersByTimeAsync(pause);
    },
    async answer(index: number, titles: string[] | Error) {
      searches[index]?.(titles);
      await vi.advanceTimersByTimeAsync(0);
    },
    press: (key: string) => picker.input.dispatchEvent(new KeyboardEvent("keydown", { key, cancelable: true })),
    shown: () => picker.element.textContent,
  };
}

test("searches once typing pauses, drops a late answer, and remembers the ones it showed", async () => {
  const { type, answer, searches, shown } = setUp();
  await type(" s ");
  await type("sa", 349);
  expect(searches).toHaveLength(0);
  await type("sal");
  await type("salt");
  expect(shown()).toBe("Searching…");
  await answer(1, ["Salt"]);
  await answer(0, ["Salad"]);
  expect(shown()).toBe("Salt");
  await type("salty");
  await answer(2, new Error("refused"));
  expect(shown()).toBe("Nothing.");
  await type("salt", 0);
  expect([shown(), searches.length]).toEqual(["Salt", 3]);
  await type("salty");
  expect(searches).toHaveLength(4);
});

test("the arrow keys wrap around, Enter picks, and Escape is left alone", async () => {
  const { type, answer, press, picked } = setUp();
  await type("salt");
  await answer(0, ["A", "B", "C"]);
  for (const key of ["ArrowUp", "Enter", "ArrowDown", "Enter"]) press(key);
  expect(picked).toEqual(["C", "A"]);
  expect(press("Escape")).toBe(true);
});

test("says so when no search can work", async () => {
  const { type, shown } = setUp("");
  await type("salt");
  expect(shown()).toBe("Lookups aren't set up in this copy of Brindle.");
});
