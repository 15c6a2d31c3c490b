import type { Card } from "../model/card";
import type { ProgressEvent } from "../model/progress-event";
import { type CanvasMeta, type Group, type Scene, sceneCards } from "../model/scene";
import type { DataStore } from "../store/data-store";

/** Everything that was ever done on one canvas, as the weekly progress view needs it. */
export interface CanvasHistory {
  id: string;
  title: string;
  cards: Card[];
  /** Newest first. */
  archived: Card[];
  groups: Group[];
  events: ProgressEvent[];
}

/** `live` is given for the open canvas, whose state in memory is the newest. */
export async function readCanvasHistory(
  store: DataStore,
  { id, title }: CanvasMeta,
  live?: { scene: Scene; events: ProgressEvent[] },
): Promise<CanvasHistory> {
  const [scene, archive, events] = await Promise.all([
    live?.scene ?? store.loadScene(id),
    store.listArchive(id),
    live?.events.slice() ?? store.readProgress(id),
  ]);
  const archived = archive.map(({ card }) => card);
  return { id, title, cards: sceneCards(scene), archived, groups: [...scene.groups.values()], events };
}
