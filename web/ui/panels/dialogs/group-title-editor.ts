import { UNTITLED_GROUP } from "../../../model/card-texts";
import { clamp } from "../../../model/geometry";
import type { CanvasController } from "../../canvas/controller/canvas-controller";
import type { GroupHandle } from "../../canvas/paint/render-state";
import { canvasFont } from "../../canvas/paint/text-fitting";
import { consume, el, withAttributes } from "../../kit/dom";
import { fonts } from "../../theme/fonts";
import { uiMetrics } from "../../theme/metrics";

const TITLE_WEIGHT = 650;

/** A text field laid exactly over a group's caption, for renaming the group. */
export class GroupTitleEditor {
  private readonly field = withAttributes(el("input", "group-rename"), {
    type: "text",
    placeholder: UNTITLED_GROUP,
    "aria-label": "Group title",
    hidden: "",
  });
  private readonly measurer: CanvasRenderingContext2D;
  private editing: { groupId: string; fontPx: number; maxWidthPx: number } | undefined;

  constructor(
    stage: HTMLElement,
    private readonly controller: Pick<CanvasController, "scene" | "viewport" | "setRenamingGroup" | "renameGroup">,
  ) {
    const measurer = el("canvas").getContext("2d");
    if (!measurer) throw new Error("Canvas2D is not available");
    this.measurer = measurer;
    this.field.addEventListener("input", () => this.fitWidth());
    this.field.addEventListener("keydown", (event) => this.keyDown(event));
    this.field.addEventListener("blur", () => this.commit());
    // The caption is about to move away from under the field.
    stage.addEventListener("wheel", () => this.commit(), { capture: true, passive: true });
    stage.append(this.field);
  }

  open(groupId: string, { title, titleFontPx }: Pick<GroupHandle, "title" | "titleFontPx">): void {
    this.commit();
    const group = this.controller.scene.groups.get(groupId);
    if (!group) return;
    const maxWidthPx = this.controller.viewport.widthPx - uiMetrics.inset - title.x;
    this.editing = { groupId, fontPx: titleFontPx, maxWidthPx };
    this.field.value = group.title;
    Object.assign(this.field.style, {
      fontSize: `${titleFontPx}px`,
      left: `${title.x}px`,
      top: `${title.y}px`,
      height: `${title.h}px`,
    });
    this.fitWidth();
    this.field.hidden = false;
    this.controller.setRenamingGroup(groupId);
    this.field.focus();
    this.field.select();
  }

  private fitWidth(): void {
    if (!this.editing) return;
    const { fontPx, maxWidthPx } = this.editing;
    this.measurer.font = canvasFont(fontPx, fonts.family, TITLE_WEIGHT);
    const wanted = this.measurer.measureText(this.field.value || this.field.placeholder).width + fontPx;
    this.field.style.width = `${clamp(wanted, Math.min(uiMetrics.groupRenameMinWidth, maxWidthPx), maxWidthPx)}px`;
  }

  private keyDown(event: KeyboardEvent): void {
    if (event.isComposing || (event.key !== "Enter" && event.key !== "Escape")) return;
    consume(event);
    if (event.key === "Enter") this.commit();
    else this.close();
  }

  private commit(): void {
    const groupId = this.editing?.groupId;
    if (groupId === undefined) return;
    this.close();
    this.controller.renameGroup(groupId, this.field.value);
  }

  private close(): void {
    this.editing = undefined;
    this.field.blur();
    this.field.hidden = true;
    this.controller.setRenamingGroup(null);
  }
}
