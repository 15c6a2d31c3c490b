import type { Card, CardType } from "../../web/model/card";
import { sizeForHours } from "../../web/model/card-size";
import type { ProgressEvent } from "../../web/model/progress-event";
import type { Group } from "../../web/model/scene";
import { SeededRandom } from "../../web/model/seeded-random";
import { LOG_FOLDER } from "../../web/store/layout";
import { taskAt } from "../../web/store/testing/store-fixture";
import { png } from "./sample-files";
import { storedCanvas } from "./stored-canvas";

const DAY_MS = 86_400_000;
/** Of the second card, a book; its picture is of one blue. */
export const COVER = ".brindle/covers/middlemarch.png";

export const ODD_TITLES = ["<img src=x onerror=alert(1)><b>bold</b>", "الكتاب (الأول) שלום!", "W".repeat(500)];

const KINDS: [CardType, string, number][] = [
  ["book", "The Left Hand of Darkness", 11],
  ["book", "Middlemarch", 30],
  ["course", "Linear algebra, MIT 18.06", 40],
  ["film", "Stalker", 2.7],
  ["series", "The Wire, season one", 13],
  ["article", "How to take smart notes", 0.6],
  ["podcast", "In Our Time: the Silk Road", 0.9],
  ["video", "Building a wooden boat", 1.5],
  ["document", "Tax return notes", 2],
  ["task", "Repaint the hallway", 6],
  ["book", ODD_TITLES[0] ?? "", 8],
  ["book", ODD_TITLES[1] ?? "", 9],
  ["article", ODD_TITLES[2] ?? "", 4],
  ["playlist", "Jazz piano lessons", 12],
  ["audio", "A walk through Kyoto", 1.2],
  ["book", "A Pattern Language", 25],
];

export interface ProgressHome {
  /** The files of a launch whose data folder holds the two canvases. */
  files: Record<string, string | Uint8Array>;
  cards: Card[];
}

function card(id: string, type: CardType, title: string, hours: number, createdAt: Date, n: number): Card {
  const { w, h } = sizeForHours(hours);
  return taskAt(id, (n % 5) * 8, Math.floor(n / 5) * 8, {
    title,
    type,
    hours,
    rect: { x: (n % 5) * 8, y: Math.floor(n / 5) * 8, w, h },
    createdAt: createdAt.toISOString(),
  });
}

function logFiles(events: ProgressEvent[]): Record<string, string> {
  const files: Record<string, string> = {};
  for (const event of events) {
    const path = `${LOG_FOLDER}/${event.at.slice(0, 7)}.jsonl`;
    files[path] = `${files[path] ?? ""}${JSON.stringify(event)}\n`;
  }
  return files;
}

/**
 * Half a year of steady progress on two canvases, up to `now`: books, films, courses and tasks, some finished, one
 * deleted along the way, some added during the half year, and titles that are markup, right-to-left or very long.
 */
export function progressHome(now: Date): ProgressHome {
  const random = new SeededRandom(7);
  const start = new Date(now.getTime() - 182 * DAY_MS);
  const cards = KINDS.map(([type, title, hours], n) => {
    const made = n % 4 === 3 ? new Date(start.getTime() + n * 9 * DAY_MS) : new Date(start.getTime() - 20 * DAY_MS);
    return card(`card-${String(n).padStart(2, "0")}`, type, title, hours, made, n);
  });
  const fills = new Map<string, number>();
  const events: ProgressEvent[] = [];
  const deleted = { id: "gone-card", title: "A book given away", type: "book" as const, hours: 7 };
  for (let day = 0; day < 182; day += 1 + Math.floor(random.between(0, 3))) {
    const at = new Date(start.getTime() + day * DAY_MS + random.between(8, 22) * 3_600_000);
    const pick = cards[Math.floor(random.between(0, cards.length))];
    const target = day < 60 && random.draw() < 0.2 ? { ...deleted, createdAt: "" } : pick;
    if (!target || at.getTime() < Date.parse(pick?.createdAt ?? "") + DAY_MS) continue;
    const before = fills.get(target.id) ?? 0;
    if (before >= 1) continue;
    const fill = Math.min(1, before + random.between(0.04, 0.3));
    fills.set(target.id, fill);
    events.push({
      at: at.toISOString(),
      cardId: target.id,
      fill,
      doneHours: fill * target.hours,
      title: target.title,
      type: target.type,
    });
  }
  const current = cards.map((each) => ({ ...each, progress: fills.get(each.id) ?? 0 }));
  current[1] = { ...(current[1] as Card), cover: COVER };
  const [home, other] = [current.slice(0, 11), current.slice(11)];
  const groups: Group[] = [
    { id: "group-reading", title: "  Reading  ", cardIds: home.slice(0, 3).map(({ id }) => id) },
  ];
  const homeIds = new Set(home.map(({ id }) => id).concat(deleted.id));
  return {
    files: {
      ...storedCanvas("Home", {
        cards: home,
        groups,
        files: { ...logFiles(events.filter(({ cardId }) => homeIds.has(cardId))), [COVER]: png(60, 90) },
      }),
      ...storedCanvas("Studio", { cards: other, files: logFiles(events.filter(({ cardId }) => !homeIds.has(cardId))) }),
    },
    cards: current,
  };
}
