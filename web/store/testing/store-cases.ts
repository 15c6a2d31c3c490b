/** What the store promises on any file access. Free of the test runner, so that the real page can run it too. */
import { expect } from "chai";
import type { Card } from "../../model/card";
import { cardPaths } from "../../model/card-paths";
import { emptyInk } from "../../model/ink";
import { defaultSettings } from "../../model/settings";
import { DataStore } from "../data-store";
import type { FileAccess } from "../files/file-access";
import { guardedFiles } from "../files/guarded-files";
import { DAY_MS } from "../pace";
import { attached, CANVAS, failingAt, filesIn, NOW, noteCard, pageCard, storeWith } from "./store-fixture";

type StoreCase = (emptyFolder: () => FileAccess) => Promise<void>;

const CENTRE = { x: 5, y: 5 };
const failureOf = (work: Promise<unknown>) =>
  work.then(
    () => "",
    (error: Error) => error.message,
  );
const visible = (files: Record<string, string>) =>
  Object.fromEntries(Object.entries(files).filter(([path]) => !path.startsWith(".")));

const RICH_CARD = pageCard("c1", "Pages/Rome/page.md", {
  cover: ".brindle/covers/c1.jpg",
  ...attached("Attachments/Idea/a.pdf", ".brindle/drafts/c1-n.md"),
});
const RICH_FILES = {
  "Pages/Rome/page.md": "page",
  "Pages/Rome/img/deep.png": "picture",
  ".brindle/covers/c1.jpg": "cover",
  ".brindle/text/c1.txt": "extracted",
  ".brindle/drafts/c1-n.md": "draft",
  "Attachments/Idea/a.pdf": "attachment",
};

async function richStore(fs: FileAccess): Promise<DataStore> {
  const store = await storeWith(fs, RICH_FILES);
  await store.saveCard(CANVAS, RICH_CARD);
  return store;
}

/** What the card's own paths hold, sorted. */
function contentsAmong(files: Record<string, string>, card: Card): string[] {
  const isOwn = (path: string) => cardPaths(card).some((own) => `${path}/`.startsWith(`${own}/`));
  return Object.entries(files)
    .flatMap(([path, text]) => (isOwn(path) ? text : []))
    .sort();
}

const contentsOf = async (fs: FileAccess, card: Card) => contentsAmong(await filesIn(fs), card);

const RICH_CONTENTS = ["attachment", "cover", "draft", "page", "picture"];

interface Move {
  prepare?(store: DataStore): Promise<unknown>;
  run(store: DataStore): Promise<unknown>;
  /** What the user does next; answers the card, which must then have all its files. */
  recover(store: DataStore): Promise<Card | undefined>;
}

const deleteRich = (store: DataStore) => store.deleteCard(CANVAS, RICH_CARD, NOW);
const restoreRich = (store: DataStore) => store.restoreCard(CANVAS, RICH_CARD);
const archiveRich = (store: DataStore) => store.archiveCard(CANVAS, RICH_CARD, "Rome", NOW);
const readRich = (store: DataStore) => store.readCard(CANVAS, "c1");

async function findAfterRestart(store: DataStore): Promise<Card | undefined> {
  const [archived] = await store.listArchive(CANVAS);
  return (await readRich(store)) ?? (archived && store.unarchiveCard(CANVAS, archived.card));
}

const MOVES: Record<string, Move> = {
  delete: { run: deleteRich, recover: restoreRich },
  restore: {
    prepare: deleteRich,
    run: restoreRich,
    async recover(store) {
      // The card is back on the canvas whatever became of its files, and much later the trash is emptied.
      await store.saveCard(CANVAS, RICH_CARD);
      await store.emptyOldTrash(CANVAS, 0);
      return RICH_CARD;
    },
  },
  archive: { run: archiveRich, recover: findAfterRestart },
  unarchive: {
    prepare: archiveRich,
    run: (store) => store.unarchiveCard(CANVAS, RICH_CARD),
    recover: findAfterRestart,
  },
  rename: {
    run: (store) => store.moveContent(CANVAS, ".brindle/drafts/c1-n.md", "Attachments/Idea/Note.md", "c1"),
    recover: readRich,
  },
  copy: { run: (store) => store.copyCard(RICH_CARD, CANVAS, CANVAS, CENTRE), recover: readRich },
};

function losesNothing({ prepare, run, recover }: Move): StoreCase {
  /** Answers how many file operations the move asked for. */
  async function attempt(fs: FileAccess, failing: number): Promise<number> {
    const store = await richStore(fs);
    await prepare?.(store);
    const { files, calls } = failingAt(fs, failing);
    await failureOf(run(new DataStore(files)));
    const card = await recover(new DataStore(fs));
    const stored = await filesIn(fs);
    expect(card && contentsAmong(stored, card), `failing operation ${failing}`).to.eql(RICH_CONTENTS);
    expect(Object.values(stored)).to.include("extracted");
    return calls();
  }
  return async (emptyFolder) => {
    const length = await attempt(emptyFolder(), -1);
    await Promise.all(Array.from({ length }, (_, failing) => attempt(emptyFolder(), failing)));
  };
}

export const storeCases: Record<string, StoreCase> = {
  async "writes every kind of file byte for byte as promised"(emptyFolder) {
    const fs = emptyFolder();
    const store = await storeWith(fs);
    const at = NOW.toISOString();
    await store.setFocusOrder([{ canvasId: CANVAS, cardId: "c1" }]);
    await store.setLastOpenedCanvas(CANVAS);
    await store.saveNow(CANVAS, ["c1"]);
    await store.saveGroup(CANVAS, { id: "g", title: "é “x”", cardIds: [] });
    await store.appendProgress(CANVAS, { at: "2026-01-31T23:30:00.000Z", cardId: "c1", fill: 0.5, doneHours: 1 });
    await store.deleteCard(CANVAS, noteCard("gone"), NOW);
    await store.archiveCard(CANVAS, noteCard("old"), "Rome", NOW);
    expect(await filesIn(fs)).to.eql({
      ".brindle/canvas.json": `{\n  "id": "Trip",\n  "title": "Trip",\n  "createdAt": "${at}"\n}\n`,
      ".brindle/now.json": '{\n  "cardIds": [\n    "c1"\n  ]\n}\n',
      ".brindle/groups/g.json": '{\n  "id": "g",\n  "title": "é “x”",\n  "cardIds": []\n}\n',
      ".brindle/log/2026-01.jsonl": '{"at":"2026-01-31T23:30:00.000Z","cardId":"c1","fill":0.5,"doneHours":1}\n',
      ".brindle/trash/gone/deleted.json": `{"deletedAt":"${at}"}`,
      ".brindle/archive/old/archived.json": `{"archivedAt":"${at}","group":"Rome"}`,
    });
    const manifest = {
      formatVersion: 2,
      createdAt: at,
      lastOpenedCanvasId: CANVAS,
      settings: defaultSettings,
      focusOrder: [{ canvasId: CANVAS, cardId: "c1" }],
    };
    expect(await fs.readText("brindle.json")).to.equal(`${JSON.stringify(manifest, null, 2)}\n`);
    await store.saveNow(CANVAS, []);
    expect(await filesIn(fs)).not.to.have.property(".brindle/now.json");
  },

  async "refuses a folder of another format and leaves it untouched"(emptyFolder) {
    for (const [name, text, refusal] of [
      ["pelmarsh.json", "{}", /older data format/],
      ["brindle.json", '{"formatVersion":3,"createdAt":""}', /newer version.*Data format: 3\.$/],
    ] as const) {
      const fs = emptyFolder();
      await fs.writeText(name, text);
      expect(await failureOf(new DataStore(fs).open())).to.match(refusal);
      expect([await fs.list(""), await fs.readText(name)]).to.eql([[name], text]);
    }
  },

  async "hands out names that are free whatever their case, also before they are written"(emptyFolder) {
    const store = await storeWith(emptyFolder(), { "Notes/idea.md": "" });
    const paths = await Promise.all([1, 2].map(() => store.freePath(CANVAS, "Notes", "Idea", ".md")));
    expect(paths.sort()).to.eql(["Notes/Idea 2.md", "Notes/Idea 3.md"]);
    expect([(await store.createCanvas("trip")).id, (await store.createCanvas("?*")).id]).to.eql(["trip 2", "Canvas"]);
    const longest = await store.freeFilePath(CANVAS, "Files", `${"😀".repeat(80)}.${"x".repeat(90)}`);
    await store.writeNote(CANVAS, longest, "fits");
  },

  async "loads what is sound around every kind of bad record"(emptyFolder) {
    const fs = emptyFolder();
    const event = { at: NOW.toISOString(), cardId: "good", fill: 1, doneHours: 1 };
    const store = await storeWith(fs, {
      ".brindle/canvas.json": '{"id":"x","title":"T","createdAt":"","camera":{"x":0,"y":0,"zoom":0}}',
      ".brindle/cards/good.json": JSON.stringify(noteCard("good")),
      ".brindle/cards/good (conflict).json": JSON.stringify(noteCard("good", { title: "stale" })),
      ".brindle/cards/empty.json": "",
      ".brindle/cards/escape.json": JSON.stringify(noteCard("../../escape")),
      ".brindle/cards/folder.json/inner": "",
      ".brindle/groups/g.json": '{"id":"g","title":"","cardIds":["good",7]}',
      ".brindle/now.json/inner": "",
      ".brindle/ink.json": "[",
      ".brindle/log/2026-03.jsonl": `null\n{"at":"x"}\n{"at":"2026-03-0${JSON.stringify(event)}\n`,
    });
    await fs.writeText("canvases/stray.txt", "");
    expect((await store.listCanvases()).map(({ id, camera }) => [id, camera])).to.eql([[CANVAS, undefined]]);
    const scene = await store.loadScene(CANVAS);
    expect([[...scene.cards.values()], scene.groups.get("g")?.cardIds, scene.now]).to.eql([
      [noteCard("good")],
      ["good"],
      [],
    ]);
    expect(await store.readProgress(CANVAS)).to.eql([event]);
  },

  async "keeps a stored file that it could not read beside itself before it replaces it"(emptyFolder) {
    const label = { id: "l", text: "read first", x: 0, y: 0, sizeWorld: 1, colour: "clay" } as const;
    const cases = [
      ["brindle.json", '{"formatVersion": 2, "createdAt": "2026', (store: DataStore) => store.open(NOW)],
      ["brindle.json", '{"formatVersion": "2"}', (store: DataStore) => store.setSettings(defaultSettings)],
      [".brindle/now.json", '{"cardIds": ["a", 7]}', (store: DataStore) => store.saveNow(CANVAS, [])],
      [".brindle/now.json", "", (store: DataStore) => store.saveNow(CANVAS, ["b"])],
      [".brindle/ink.json", '{"labels": [{"id": "l"', (store: DataStore) => store.saveInk(CANVAS, emptyInk())],
      [
        ".brindle/ink.json",
        JSON.stringify({ labels: [label, { ...label, id: "m", x: "0" }] }),
        (store: DataStore) => store.saveInk(CANVAS, { labels: [label], arrows: [] }),
      ],
    ] as const;
    for (const [name, damaged, replace] of cases) {
      const fs = emptyFolder();
      const path = name === "brindle.json" ? name : `canvases/${CANVAS}/${name}`;
      await fs.writeText(
        `canvases/${CANVAS}/.brindle/canvas.json`,
        JSON.stringify({ id: CANVAS, title: "", createdAt: "" }),
      );
      await fs.writeText(path, damaged);
      await fs.writeText(`${path}.damaged`, "an earlier copy");
      const store = new DataStore(fs);
      await store.open(NOW);
      await store.loadScene(CANVAS);
      await replace(store);
      await replace(store);
      const kept = [await fs.readText(`${path}.damaged`), await fs.readText(`${path}.damaged-2`)];
      expect(kept, `${name} holding ${damaged}`).to.eql(["an earlier copy", damaged]);
      expect(await fs.exists(`${path}.damaged-3`)).to.equal(false);
    }
    const fs = emptyFolder();
    await storeWith(fs, { ".brindle/now.json": '{"cardIds": ["a"]}', ".brindle/ink.json": "[" });
    let full = true;
    const store = new DataStore(
      guardedFiles(fs, (write, path) =>
        full && path.endsWith(".damaged") ? Promise.reject(new Error("No space left on device")) : write(),
      ),
    );
    await store.open(NOW);
    await store.loadScene(CANVAS);
    await store.saveNow(CANVAS, ["b"]);
    expect(await failureOf(store.saveInk(CANVAS, emptyInk()))).to.match(/No space/);
    full = false;
    await store.saveInk(CANVAS, { labels: [label], arrows: [] });
    const stored = await filesIn(fs);
    expect(Object.keys(stored).filter((path) => path.includes("damaged"))).to.eql([".brindle/ink.json.damaged"]);
    expect(stored[".brindle/ink.json.damaged"]).to.equal("[");
  },

  async "takes all of a card's files to the trash, and back under free names"(emptyFolder) {
    const fs = emptyFolder();
    const store = await richStore(fs);
    await deleteRich(store);
    const trashed = Object.keys(await filesIn(fs, `canvases/${CANVAS}/.brindle/trash/c1`));
    expect(trashed).to.have.members([...Object.keys(RICH_FILES), ".brindle/cards/c1.json", "deleted.json"]);
    expect([visible(await filesIn(fs)), await fs.exists(`canvases/${CANVAS}/Attachments/Idea`)]).to.eql([{}, false]);

    await store.writeNote(CANVAS, "Pages/Rome/page.md", "another page");
    await store.writeNote(CANVAS, "Attachments/Idea/a.pdf", "another file");
    const restored = await restoreRich(store);
    expect(cardPaths(restored)).to.include.members(["Pages/Rome 2", "Attachments/Idea/a 2.pdf"]);
    expect([await contentsOf(fs, restored), await readRich(store)]).to.eql([RICH_CONTENTS, restored]);
    expect(await fs.list(`canvases/${CANVAS}/.brindle/trash`)).to.eql([]);
  },

  async "does not restore a file under the name of the card's next one"(emptyFolder) {
    const fs = emptyFolder();
    const card = noteCard("c1", attached("Attachments/A/x.pdf", "Attachments/A/x 2.pdf"));
    const store = await storeWith(fs, { "Attachments/A/x.pdf": "first", "Attachments/A/x 2.pdf": "second" });
    await store.deleteCard(CANVAS, card);
    await store.writeNote(CANVAS, "Attachments/A/x.pdf", "newer");
    expect(await contentsOf(fs, await store.restoreCard(CANVAS, card))).to.eql(["first", "second"]);
  },

  async "empties the trash of entries that are old enough, and lists the archive newest first"(emptyFolder) {
    const fs = emptyFolder();
    const store = await storeWith(fs, { ".brindle/trash/unmarked/x": "" });
    for (const [id, days] of [
      ["old", 7],
      ["recent", 6.9],
    ] as const) {
      const then = new Date(NOW.getTime() - days * DAY_MS);
      await store.deleteCard(CANVAS, noteCard(id), then);
      await store.saveCard(CANVAS, noteCard(id));
      await store.archiveCard(CANVAS, noteCard(id), "", then);
    }
    await store.emptyOldTrash(CANVAS, 7 * DAY_MS, NOW);
    expect(await fs.list(`canvases/${CANVAS}/.brindle/trash`)).to.eql(["recent"]);
    expect((await store.listArchive(CANVAS)).map(({ card, group }) => [card.id, group])).to.eql([
      ["recent", undefined],
      ["old", undefined],
    ]);
  },

  async "gives a copied card files of its own"(emptyFolder) {
    const fs = emptyFolder();
    const store = await richStore(fs);
    const copy = await store.copyCard(RICH_CARD, CANVAS, CANVAS, CENTRE);
    expect(cardPaths(copy)).to.eql([
      "Pages/Rome 2",
      `.brindle/covers/${copy.id}.jpg`,
      "Attachments/Idea 2/a.pdf",
      `.brindle/drafts/${copy.id}-n.md`,
    ]);
    await deleteRich(store);
    expect(await contentsOf(fs, copy)).to.eql(RICH_CONTENTS);
  },

  async "follows no path of a card that names something else than a file of its own"(emptyFolder) {
    const fs = emptyFolder();
    const store = await storeWith(fs, { "Notes/x.md": "note", "Pages/A/page.md": "page" });
    const before = await filesIn(fs, "canvases");
    const strangePaths = [
      "",
      "Notes",
      "/Notes/x.md",
      "Notes/./x.md",
      "../Trip/Notes/x.md",
      ".brindle",
      ".brindle/canvas.json",
    ];
    for (const card of [
      ...["page.md", "Notes/x.md", "Pages/page.md", "Pages/../page.md"].map((path) => pageCard("c1", path)),
      ...strangePaths.map((path) =>
        noteCard("c1", { source: { kind: "markdown", path }, cover: path, ...attached(path) }),
      ),
    ]) {
      await store.copyCard(card, CANVAS, CANVAS, CENTRE);
      await store.deleteCard(CANVAS, card);
      await store.purgeTrash(CANVAS, card.id);
    }
    for (const path of strangePaths) await store.removeAsset(CANVAS, path);
    for (const id of ["", ".", "..", "../.."])
      expect(await failureOf(store.purgeArchive(CANVAS, id))).to.match(/not an id/);
    expect(await filesIn(fs, "canvases")).to.eql(before);
  },

  async "finds the pictures beside a text and none elsewhere"(emptyFolder) {
    const store = await storeWith(emptyFolder());
    const bytes = new Uint8Array([0, 255]);
    const card = pageCard(
      "c1",
      await store.writePage(CANVAS, "Trip", { markdown: "text", images: [{ name: "a b.png", bytes }] }),
    );
    expect([await store.readContent(CANVAS, card), await store.readAsset(CANVAS, "Pages/Trip/a b.png")]).to.eql([
      "text",
      bytes,
    ]);
    expect(await store.contentFile(CANVAS, card, "a%20b.png")).to.be.an("object");
    for (const reference of ["../Trip/a b.png", "%2e%2e/x", "/etc/x", "a//b", "data:x", "%"]) {
      expect(await store.contentFile(CANVAS, card, reference), reference).to.equal(undefined);
    }
  },

  async "applies changes to a stored card one after the other"(emptyFolder) {
    const store = await richStore(emptyFolder());
    await Promise.all(
      [1, 2, 3].map(() => store.changeCard(CANVAS, "c1", (card) => ({ ...card, hours: card.hours + 1 }))),
    );
    expect([(await readRich(store))?.hours, await store.changeCard(CANVAS, "gone", (card) => ({ ...card }))]).to.eql([
      4,
      undefined,
    ]);
  },

  ...Object.fromEntries(
    Object.entries(MOVES).map(([name, move]) => [`loses nothing wherever "${name}" fails`, losesNothing(move)]),
  ),
};
