import { panBy } from "../../../model/camera";
import type { Point } from "../../../model/geometry";
import type { CanvasController } from "../controller/canvas-controller";
import type { Gesture } from "./gesture";
import { isDrag } from "./gesture";

/** Raises the cards, and answers the function that makes them follow the pointer. */
function pickUp(controller: CanvasController, ids: Iterable<string>, start: Point): (point: Point) => void {
  const { cards } = controller.scene;
  const origins = [...ids].flatMap((id) => {
    const rect = cards.get(id)?.rect;
    return rect ? { id, x: rect.x, y: rect.y } : [];
  });
  const held = new Set(origins.map(({ id }) => id));
  controller.bringToFront(held);
  controller.beginMove(held);
  return (point) => {
    const { zoom } = controller.camera;
    const [dx, dy] = [(point.x - start.x) / zoom, (point.y - start.y) / zoom];
    controller.setCardPositions(origins.map(({ id, x, y }) => ({ id, x: x + dx, y: y + dy })));
  };
}

/** A click selects the card; a drag moves it with the rest of the selection. `toggled` is a Shift press. */
export function cardGesture(controller: CanvasController, start: Point, cardId: string, toggled: boolean): Gesture {
  let carry: ((point: Point) => void) | undefined;
  return {
    move(point) {
      if (carry) return carry(point);
      if (!isDrag(start, point)) return;
      if (!controller.selectedIds.has(cardId)) controller.select(cardId);
      carry = pickUp(controller, controller.selectedIds, start);
      controller.canvasElement.classList.add("is-dragging");
    },
    end() {
      if (!carry && !toggled) controller.select(cardId);
    },
  };
}

/** A click on a group's caption selects its cards, or runs `onPencilClick`; a drag moves the group. */
export function groupGesture(
  controller: CanvasController,
  start: Point,
  groupId: string,
  onPencilClick?: () => void,
): Gesture {
  const group = () => controller.scene.groups.get(groupId);
  let carry: ((point: Point) => void) | undefined;
  return {
    move(point) {
      const cardIds = !carry && isDrag(start, point) && group()?.cardIds;
      if (cardIds) {
        carry = pickUp(controller, cardIds, start);
        controller.setDraggingGroup(groupId);
        controller.select(null);
        controller.canvasElement.classList.add("is-grabbing");
      }
      carry?.(point);
    },
    end(_point, committed) {
      const cardIds = group()?.cardIds;
      if (carry) controller.setDraggingGroup(null);
      else if (committed && onPencilClick) onPencilClick();
      else if (committed && cardIds) controller.setSelection(cardIds);
    },
  };
}

/** A drag pans the view; a click on empty canvas clears the selection. */
export function panGesture(controller: CanvasController, start: Point): Gesture {
  const { camera } = controller;
  controller.canvasElement.classList.add("is-panning");
  return {
    move: (point) => controller.setCamera(panBy(camera, point.x - start.x, point.y - start.y)),
    end(point, committed) {
      if (committed && !isDrag(start, point) && !controller.cardAtScreen(point)) controller.select(null);
    },
  };
}
