import { afterEach, expect, test, vi } from "vitest";
import type { FetchOptions } from "../content/web-fetch";
import type { AppLocalFile } from "../shell/app-local-file";
import { readUsageRecord } from "./usage-record";
import { UsageTotals } from "./usage-totals";

const NOW = new Date("2027-01-06T10:00:00Z");
const OLD_WEEK = {
  start: "2026-12-21",
  days: [1, 2],
  canvases: 1,
  mostCards: 4,
  done: { cardsAdded: 0, progressHours: 0 },
  open: { cardsAdded: 3, progressHours: 1.5 },
  cardTypes: ["book"],
  routes: ["paste"],
  trackers: [],
  features: ["search"],
};

function memoryFile(text?: string): AppLocalFile & { text?: string } {
  const file: AppLocalFile & { text?: string } = {
    text,
    read: async () => file.text,
    write: async (next) => {
      file.text = next;
    },
  };
  return file;
}

async function start(stored: unknown, sharing: boolean, answer = () => new Response("{}")) {
  const storage = memoryFile(typeof stored === "string" ? stored : JSON.stringify(stored));
  const fetcher = vi.fn(async (_url: string, _options?: FetchOptions) => answer());
  const totals = await UsageTotals.start({
    storage,
    fetcher,
    baseUrl: "https://service.example",
    sharing,
    context: { product: "pelmarsh", platform: "linux" },
    look: () => ({ canvasId: "Home", cards: [], events: [], canvasCount: 3 }),
    now: () => NOW,
  });
  return { totals, storage, fetcher, saved: () => readUsageRecord(storage.text) };
}

afterEach(() => vi.restoreAllMocks());

test.each([
  ["nothing", undefined],
  ["text that is not JSON", "{ damaged"],
  ["a record without its first run", { answeredAt: "2026-01-01T00:00:00Z" }],
])("%s stored counts as a first run, which counts nothing until the question is answered", async (_, stored) => {
  const { totals, fetcher, saved } = await start(stored, true);
  totals.mark({ kind: "feature", feature: "index" });
  expect(totals.answerDue).toBe(true);
  expect(saved()).toEqual({ firstRunAt: NOW.toISOString() });
  await totals.answered();
  expect([totals.answerDue, saved()?.answeredAt]).toEqual([false, NOW.toISOString()]);
  expect(fetcher).not.toHaveBeenCalled();
});

test("without sharing nothing is counted, kept or sent, and what was counted is dropped", async () => {
  const stored = { firstRunAt: "2026-12-01T00:00:00Z", answeredAt: "2026-12-01T00:00:00Z", week: OLD_WEEK };
  const { totals, fetcher, saved } = await start(stored, false);
  totals.mark({ kind: "feature", feature: "index" });
  totals.windowChanged(false);
  expect(saved()).toEqual({ firstRunAt: stored.firstRunAt, answeredAt: stored.answeredAt });
  expect(totals.preview()).toBeUndefined();
  expect(totals.example()).toMatchObject({ weekStarting: "2027-01-04", canvases: 3 });
  expect(fetcher).not.toHaveBeenCalled();
});

test("with sharing, a week that has ended is sent once, as its summary, and the new week starts", async () => {
  const stored = { firstRunAt: "2026-12-01T00:00:00Z", answeredAt: "2026-12-01T00:00:00Z", week: OLD_WEEK };
  const { totals, fetcher, saved } = await start(stored, true);
  await vi.waitFor(() => expect(saved()?.unsent).toBeUndefined());
  expect(fetcher).toHaveBeenCalledTimes(1);
  const [url, options] = fetcher.mock.calls[0] ?? [];
  expect([url, options?.method]).toEqual(["https://service.example/v1/usage", "POST"]);
  expect(JSON.parse(String(options?.body))).toEqual({
    weekStarting: "2026-12-21",
    platform: "linux",
    daysSinceInstallation: 27,
    daysUsed: 2,
    canvases: 3,
    mostCardsOnCanvas: 4,
    cardsAdded: 3,
    progressHours: 1.5,
    cardTypes: ["book"],
    routes: ["paste"],
    trackers: [],
    features: ["search"],
  });
  totals.mark({ kind: "tracker", tracker: "units" });
  totals.windowChanged(false);
  await vi.waitFor(() => expect(saved()?.week).toMatchObject({ start: "2027-01-04", days: [2], trackers: ["units"] }));
  expect(fetcher).toHaveBeenCalledTimes(1);
});

test("a summary that the service did not take is kept and sent at the next start", async () => {
  const stored = { firstRunAt: "2026-12-01T00:00:00Z", answeredAt: "2026-12-01T00:00:00Z", week: OLD_WEEK };
  vi.spyOn(console, "warn").mockImplementation(() => {});
  const first = await start(stored, true, () => new Response("", { status: 503 }));
  await vi.waitFor(() => expect(console.warn).toHaveBeenCalled());
  const { unsent } = first.saved() ?? {};
  expect(unsent?.weekStarting).toBe("2026-12-21");
  const again = await start(first.storage.text, true);
  await vi.waitFor(() => expect(again.saved()?.unsent).toBeUndefined());
  expect(JSON.parse(String(again.fetcher.mock.calls[0]?.[1]?.body))).toEqual(unsent);
});
