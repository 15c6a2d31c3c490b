import { withAttributes } from "../../kit/dom";
import { type DoneMarkMotion, doneMarkPlacement, doneMarkShape } from "../paint/done-mark";
import type { FaceMeasures } from "./face-frame";

const RESTING_SIZE_EM = 1.5;

function svg<Tag extends keyof SVGElementTagNameMap>(tag: Tag, attributes: Record<string, string>) {
  return withAttributes(document.createElementNS("http://www.w3.org/2000/svg", tag), attributes);
}

/** The round mark on the face of a card that is done. */
export class FaceDoneMark {
  readonly element: SVGSVGElement;
  private shown: { motion: DoneMarkMotion; measures: FaceMeasures } | undefined;

  constructor() {
    const { size, radius, tickPath } = doneMarkShape;
    this.element = svg("svg", { class: "near-done", viewBox: `0 0 ${size} ${size}`, "aria-hidden": "true" });
    this.element.append(
      svg("circle", { cx: `${size / 2}`, cy: `${size / 2}`, r: `${radius}` }),
      svg("path", { d: tickPath, pathLength: "1" }),
    );
  }

  show(motion: DoneMarkMotion, measures: FaceMeasures): void {
    if (motion === this.shown?.motion && measures === this.shown.measures) return;
    this.shown = { motion, measures };
    const resting = { sizePx: RESTING_SIZE_EM * measures.fontPx, insetPx: measures.padPx };
    const { x, y, sizePx } = doneMarkPlacement(resting, measures.widthPx, measures.heightPx, motion);
    const { style } = this.element;
    style.width = style.height = `${sizePx}px`;
    style.transform = `translate(${x - sizePx / 2}px, ${y - sizePx / 2}px)`;
    style.opacity = String(motion.shown);
    style.setProperty("--tick-left", String(1 - motion.tick));
  }
}
