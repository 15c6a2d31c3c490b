import type { Plan } from "../agent/plan";
import { cardCountText } from "../model/card-texts";
import type { LandedPlan } from "./capture/plan-landing";

/** What an AI application is told after it has added a plan: what did land. */
export function planReport(plan: Plan, canvasTitle: string, landed: LandedPlan): string {
  const added = landed.group
    ? `Added “${landed.group}” to “${canvasTitle}” as a group of ${cardCountText(landed.cards)}.`
    : `Added “${plan.title}” to “${canvasTitle}” as ${cardCountText(landed.cards)}, not in a group.`;
  const sentences = [added, "The user can undo this in one step."];
  if (plan.order.length > 0) sentences.push("Arrows connect the numbered items in sequence.");
  if (plan.items.some((item) => item.kind !== "goal")) {
    sentences.push("Some time estimates are pending. Call read_canvas later to check them.");
  }
  return sentences.join(" ");
}
