import type { Camera } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { Ink } from "../../../model/ink";
import { Listeners } from "../../../model/listeners";
import type { ProgressEvent } from "../../../model/progress-event";
import type { Group } from "../../../model/scene";
import type { CardRemoval } from "../../../store/loaders";

export type CardFace = "content" | "notes";

/** Everything that the canvas announces. Listeners run inside the operation that fires them. */
export class CanvasEvents {
  readonly frame = new Listeners();
  /** The canvas is about to be left, or the writes to end: whatever holds a file or has text to save lets go now. */
  readonly finishPending = new Listeners();
  readonly cameraChange = new Listeners<[camera: Camera]>();

  readonly findTitle = new Listeners<[cardId: string]>();
  readonly openCard = new Listeners<[cardId: string, face: CardFace, newNote: boolean]>();
  readonly openContent = new Listeners<[cardId: string]>();
  readonly revealCard = new Listeners<[cardId: string]>();

  readonly contentChange = new Listeners<[card: Card, text: string]>();
  readonly contentFinish = new Listeners<[card: Card, text: string]>();
  readonly noteChange = new Listeners<[path: string, text: string]>();
  readonly noteFinish = new Listeners<[card: Card, path: string, text: string]>();

  readonly cardChange = new Listeners<[card: Card]>();
  readonly cardRemove = new Listeners<[card: Card, removal: CardRemoval]>();
  readonly cardRestore = new Listeners<[card: Card, from: CardRemoval["to"]]>();
  /** No undo step can bring the card back any more. */
  readonly cardPurge = new Listeners<[cardId: string]>();
  /** No undo step names these files any more. */
  readonly attachmentPurge = new Listeners<[paths: string[]]>();
  readonly progress = new Listeners<[event: ProgressEvent]>();

  /** `persist` is false when the list was only loaded. */
  readonly nowChange = new Listeners<[cardIds: string[], persist: boolean]>();
  readonly nowFull = new Listeners<[wanted: string[], room: number]>();
  readonly groupsChange = new Listeners<[changed: Group[], removedIds: string[]]>();
  readonly inkChange = new Listeners<[ink: Ink]>();
}

const hook = <Args extends unknown[]>(listeners: Listeners<Args>) => listeners.add.bind(listeners);

/** The listening side of the controller. Each hook answers the function that removes the listener again. */
export abstract class CanvasHooks {
  protected readonly events = new CanvasEvents();

  readonly onFrame = hook(this.events.frame);
  readonly onFinishPending = hook(this.events.finishPending);
  readonly onCameraChange = hook(this.events.cameraChange);
  readonly onFindTitle = hook(this.events.findTitle);
  readonly onOpenCard = hook(this.events.openCard);
  readonly onOpenContent = hook(this.events.openContent);
  readonly onRevealCard = hook(this.events.revealCard);
  readonly onContentChange = hook(this.events.contentChange);
  readonly onContentFinish = hook(this.events.contentFinish);
  readonly onNoteChange = hook(this.events.noteChange);
  readonly onNoteFinish = hook(this.events.noteFinish);
  readonly onCardChange = hook(this.events.cardChange);
  readonly onCardRemove = hook(this.events.cardRemove);
  readonly onCardRestore = hook(this.events.cardRestore);
  readonly onCardPurge = hook(this.events.cardPurge);
  readonly onAttachmentPurge = hook(this.events.attachmentPurge);
  readonly onProgress = hook(this.events.progress);
  readonly onNowChange = hook(this.events.nowChange);
  readonly onNowFull = hook(this.events.nowFull);
  readonly onGroupsChange = hook(this.events.groupsChange);
  readonly onInkChange = hook(this.events.inkChange);
}
