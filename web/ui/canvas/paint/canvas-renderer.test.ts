// @vitest-environment jsdom
import { expect, test } from "vitest";
import type { Card } from "../../../model/card";
import { detailLevelFor } from "../../../model/detail-levels";
import { cardArrow } from "../../../model/ink";
import { buildScene, type Group } from "../../../model/scene";
import { noteCard } from "../../../store/testing/store-fixture";
import { palette } from "../../theme/theme";
import { CanvasRenderer } from "./canvas-renderer";
import type { RenderState } from "./render-state";
import { recordDrawing } from "./testing/recording-context";
import { restingState } from "./testing/render-states";

const calls = recordDrawing();
const named = (name: string) => calls.filter((call) => call.name === name);
const texts = () => named("fillText").map(({ args }) => args[0]);
const zoom = 20;

/** A card by its place on screen. */
const cardAt = (id: string, x: number, w: number, h: number, changes: Partial<Card> = {}) =>
  noteCard(id, { title: id, rect: { x: x / zoom, y: 100 / zoom, w: w / zoom, h: h / zoom }, ...changes });

function stateOf(cards: Card[], groups: Group[] = [], changes: Partial<RenderState> = {}): RenderState {
  return restingState(buildScene(cards, groups), {
    camera: { x: 500 / zoom, y: 300 / zoom, zoom },
    visible: cards,
    detailLevels: new Map(cards.map(({ id, rect }) => [id, detailLevelFor(rect, zoom, undefined)])),
    ...changes,
  });
}

function painter() {
  const renderer = new CanvasRenderer(document.createElement("canvas"), { transparent: true });
  const afresh =
    <T>(paint: (state: RenderState) => T) =>
    (state: RenderState) => {
      calls.length = 0;
      return paint(state);
    };
  return {
    render: afresh((state) => renderer.render(state)),
    renderLifted: afresh((state) => renderer.renderLifted(state)),
  };
}

const attachments = ["1", "2", "3"].map((id) => ({ id, kind: "note" as const, path: id, addedAt: "" }));

test.each([
  ["a title face", cardAt("Birds", 0, 120, 80), {}, ["Birds", "1h"]],
  ["a chip with a counted clip tab", cardAt("a", 0, 60, 70, { attachments }), {}, ["1h", "3"]],
  ["a narrow chip with the clip alone", cardAt("a", 0, 40, 70, { attachments }), {}, ["1h"]],
  ["nothing under a DOM face", cardAt("a", 0, 200, 200), {}, []],
  ["nothing while it is resized", cardAt("a", 0, 120, 80), { resizingId: "a" }, []],
])("a card shows %s", (_, card, changes, shown) => {
  painter().render(stateOf([card], [], changes));
  expect(texts()).toEqual(shown);
});

test("under a DOM face a book keeps its cover, a text does not, and neither gets a progress fill", () => {
  const cover = { cover: "c.png", progress: 0.5 };
  const cards = [
    cardAt("book", 0, 200, 200, { ...cover, source: { kind: "book", pages: 9 } }),
    cardAt("note", 300, 200, 200, cover),
  ];
  const picture = Object.assign(document.createElement("canvas"), { width: 40, height: 20 });
  painter().render(stateOf(cards, [], { covers: new Map(cards.map(({ id }) => [id, picture])) }));
  expect(named("drawImage").map(({ args }) => args.slice(1))).toEqual([[10, 0, 20, 20, 0, 100, 200, 200]]);
  expect(named("fillRect")).toEqual([]);
});

test("a far card takes no path and no clip, and a repeated frame measures no text", () => {
  const { render } = painter();
  render(stateOf([cardAt("a", 0, 10, 10, { progress: 1 })]));
  expect(calls.map(({ name }) => name).slice(2)).toEqual(["fillRect", "fillRect", "strokeRect"]);
  expect(named("fillRect")[1]?.fillStyle).toBe(palette.progressDone);

  const state = stateOf(
    [cardAt("A title of several lines", 0, 120, 80), cardAt("b", 130, 60, 60)],
    [{ id: "g", title: "G", cardIds: ["A title of several lines", "b"] }],
  );
  render(state);
  render(state);
  expect(named("measureText")).toEqual([]);
});

test("a group's caption follows its cards, their progress and its title", () => {
  const { render } = painter();
  const group = { id: "g", title: " ", cardIds: ["a", "b", "gone"] };
  const state = stateOf([cardAt("a", 100, 150, 20), cardAt("b", 255, 150, 20)], [group], { visible: [] });
  const change = (apply: () => void) => {
    apply();
    state.sceneRevision++;
    return render(state);
  };
  expect(render(state).handles[0]?.title.x).toBe(100);
  expect(texts()).toEqual(["Untitled group", "2 cards · 2h"]);

  change(() => state.scene.groups.set("g", { ...group, title: "Birds" }));
  const moved = change(() => state.scene.cards.set("a", cardAt("a", 105, 150, 20, { progress: 1 })));
  expect(moved.handles[0]?.title.x).toBe(105);
  expect(texts()).toEqual(["Birds", "2 cards · 2h · ", "50% complete"]);

  expect(render({ ...state, camera: { ...state.camera, zoom: 4 } })).toMatchObject({ groupsDrawn: 1, handles: [] });
  expect(render({ ...state, camera: { ...state.camera, x: 900 } }).groupsDrawn).toBe(0);
  expect(change(() => state.scene.cards.delete("b")).groupsDrawn).toBe(0);
});

test("a caption makes way for the caption of a group beside it", () => {
  const long = "A title long enough to reach well past its own narrow group";
  const groups = [
    { id: "left", title: long, cardIds: ["a", "b"] },
    { id: "right", title: long, cardIds: ["c", "d"] },
  ];
  const cards = [100, 145, 240, 285].map((x, n) => cardAt("abcd"[n] ?? "", x, 35, 60));
  const [left, right] = painter()
    .render(stateOf(cards, groups, { visible: [] }))
    .handles.map(({ rect }) => rect);
  expect(left && right && left.x + left.w).toBeLessThanOrEqual(right?.x ?? 0);
});

test("a long arrow is two named stubs, raised with their card and cleared away once", () => {
  const { render, renderLifted } = painter();
  const ink = { labels: [], arrows: [cardArrow("arrow", "a", "b", 0.1)] };
  const state = stateOf([cardAt("a", 0, 80, 80), cardAt("b", 700, 80, 80, { title: "" })], [], { ink, visible: [] });
  expect(render(state).ink.stubs).toMatchObject([
    { atCardId: "a", cardId: "b", raised: false },
    { atCardId: "b", cardId: "a", raised: false },
  ]);
  expect(texts()).toEqual(["Untitled", "a"]);

  expect(renderLifted({ ...state, raisedCardIds: new Set(["b"]) })).toMatchObject([{ atCardId: "b", raised: true }]);
  renderLifted(state);
  expect(named("clearRect")).toHaveLength(1);
  renderLifted(state);
  expect(calls).toEqual([]);
});

test("labels are hit where they are drawn; tiny ones and those out of view are left out", () => {
  const label = (id: string, x: number, sizeWorld: number) => ({
    id,
    text: id,
    x,
    y: 1,
    sizeWorld,
    colour: "teal" as const,
  });
  const ink = {
    labels: [label("cut", -1, 1), label("edited", 5, 1), label("tiny", 5, 0.15), label("out", -2, 1)],
    arrows: [],
  };
  const { labels } = painter().render(stateOf([], [], { ink, inkView: { editingLabelId: "edited" } })).ink;
  expect(labels).toEqual([
    { id: "cut", rect: { x: -20, y: 20, w: 30, h: 20 } },
    { id: "edited", rect: { x: 100, y: 20, w: 60, h: 20 } },
  ]);
  expect(named("fillText")).toMatchObject([{ args: ["cut", -20, 35], fillStyle: palette.penTeal }]);
});
