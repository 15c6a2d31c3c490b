import type { Plan } from "../agent/plan";
import { cardCountText } from "../model/card-texts";

/** What an AI application is told after it has added a plan. */
export function planReport(plan: Plan, canvasTitle: string, cardCount: number): string {
  const sentences = [
    `Added “${plan.title}” to “${canvasTitle}” as a group of ${cardCountText(cardCount)}.`,
    "The user can undo this in one step.",
  ];
  if (plan.order.length > 0) sentences.push("Arrows connect the numbered items in sequence.");
  if (plan.items.some((item) => item.kind !== "goal")) {
    sentences.push("Some time estimates are pending. Call read_canvas later to check them.");
  }
  return sentences.join(" ");
}
