import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import type { Card } from "../../web/model/card";
import { CARDS_FOLDER } from "../../web/store/layout";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { launchApp } from "../support/use-app";
import { chance, IS_LONG, rounds } from "./support/chance";
import { CANVAS, FULL_FOLDER } from "./support/full-folder";
import { Outline } from "./support/outline";
import { settled } from "./support/settle";
import { outlineItems } from "./support/what-shows";

const random = chance("type at once");
const ROUNDS = rounds(12, 150);
/** The longest pause of a hand, in seconds, between the keys of one round and between rounds. */
const LONGEST_PAUSE = IS_LONG ? 0.6 : 0.3;
/** Letters that are the canvas's shortcuts too, so that a key which goes astray shows. */
const WORDS = ["tea", "at", "dawn", "lantern", "ink", "sand", "delta", "fennel", "nettle", "atlas", "tide", "hand"];

/** A text of a few words, sometimes of two lines, made unique by its round. */
function textFor(round: number): string {
  const words = Array.from({ length: random.between(1, 4) }, () => random.pick(WORDS));
  const title = `${words.join(" ")} ${round + 1}`;
  return random.next() < 0.25 ? `${title}\n${random.pick(WORDS)} ${random.pick(WORDS)}` : title;
}

const pause = () => ["sleep", (random.next() * LONGEST_PAUSE).toFixed(3)];

/**
 * N, the text and Escape in one go, as a quick hand gives them: no wait for the card, its writer or the editor.
 * Sometimes there is no pause at all between the three.
 */
function inOneGo(text: string): (string | number)[] {
  const quick = random.next() < 0.3;
  const delay = random.pick([0, 4, 12, 30]);
  // xdotool's `type` takes every word after it as text, `key` stops at the next command.
  const keys = [...text].map((char) => ({ " ": "space", "\n": "Return" })[char] ?? char);
  return [
    "key",
    "n",
    ...(quick ? [] : pause()),
    "key",
    "--delay",
    delay,
    ...keys,
    ...(quick ? [] : pause()),
    "key",
    "Escape",
  ];
}

const canvasFolder = (app: App) => join(app.dataFolder, "canvases", CANVAS);

/** The saved cards of the canvas, with the text of each one's file. */
async function savedCards(app: App): Promise<{ card: Card; text: string | undefined }[]> {
  const files = await settled(canvasFolder(app));
  return [...files]
    .filter(([path]) => path.startsWith(`${CARDS_FOLDER}/`))
    .map(([, json]) => JSON.parse(json) as Card)
    .map((card) => ({ card, text: card.source.kind === "markdown" ? files.get(card.source.path) : undefined }));
}

/** What of the texts typed the saved folder lacks, or holds in a card that shows something else. */
function lost(typed: readonly string[], saved: readonly { card: Card; text: string | undefined }[]): string[] {
  return typed.flatMap((text) => {
    const title = text.split("\n")[0] ?? "";
    const found = saved.filter(({ card }) => card.title === title);
    if (found.length !== 1) return [`${JSON.stringify(text)}: ${found.length} cards titled so`];
    return found[0]?.text?.trimEnd() === text ? [] : [`${JSON.stringify(text)}: its file holds ${found[0]?.text}`];
  });
}

test("what is typed at once into a new card, then Escape, is on disk and on the canvas", async () => {
  const app = await launchApp({ files: FULL_FOLDER });
  const outline = await Outline.connect(app);
  onTestFinished(() => outline.close());
  await canvasShown(app);
  const before = await savedCards(app);
  const startItems = outlineItems(await outline.read());

  const stage = await app.find(".world-layer");
  const typed: string[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    // Now and then from further out, where the new card is too small for its writer until the view comes to it.
    if (random.next() < 0.3) {
      const at = { x: stage.x + stage.width * (0.3 + random.next() * 0.4), y: stage.y + stage.height * 0.5 };
      await app.wheel(at, random.pick([-2, -1, 2, 4, 6]));
    }
    const text = textFor(round);
    typed.push(text);
    await app.desktop.run("xdotool", ...inOneGo(text), ...pause());
  }
  console.log(`typed: ${typed.map((text) => JSON.stringify(text)).join(", ")}`);

  const saved = await savedCards(app);
  expect(lost(typed, saved), "typed and not saved").toEqual([]);
  // Nothing else was made: no blank card stays behind, and no key acted on the canvas.
  expect(saved.length).toBe(before.length + typed.length);
  const titles = typed.map((text) => `card ${text.split("\n")[0]}`);
  const shown = outlineItems(await outline.read()).filter((item) => !startItems.includes(item));
  expect(shown.filter((item) => item.startsWith("card ")).sort()).toEqual(titles.toSorted());

  await app.restart();
  await canvasShown(app);
  const again = outlineItems(await outline.read()).filter((item) => item.startsWith("card "));
  expect(
    titles.filter((title) => !again.includes(title)),
    "gone after a restart",
  ).toEqual([]);
  expect(app.consoleProblems().filter((line) => /ERROR/.test(line))).toEqual([]);
});
