import type { Plan } from "../agent/plan";
import { cardCountText } from "../model/card-texts";

/** One card forms no group. The note about a plan and a goal's card carry its title; any other takes what it finds. */
function landed(plan: Plan, canvasTitle: string, cardCount: number): string {
  const added = `Added “${plan.title}” to “${canvasTitle}”`;
  if (cardCount > 1) return `${added} as a group of ${cardCountText(cardCount)}.`;
  const only = plan.items[0];
  if (!only || only.kind === "goal") return `${added} as one card.`;
  return `${added} as one card, which forms no group, so the plan's title isn't shown on the canvas.`;
}

/** What an AI application is told after it has added a plan. */
export function planReport(plan: Plan, canvasTitle: string, cardCount: number): string {
  const sentences = [landed(plan, canvasTitle, cardCount), "The user can undo this in one step."];
  if (plan.order.length > 0) sentences.push("Arrows connect the numbered items in sequence.");
  if (plan.items.some((item) => item.kind !== "goal")) {
    sentences.push("Some time estimates are pending. Call read_canvas later to check them.");
  }
  return sentences.join(" ");
}
