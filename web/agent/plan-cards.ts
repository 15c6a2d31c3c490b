import type { Card } from "../model/card";
import { typeForSource } from "../model/card";
import { aspectFor, sizeForHours } from "../model/card-size";
import { MIN_HOURS } from "../model/constants";
import { drawnCard } from "../model/estimates";
import type { Size } from "../model/geometry";
import { classifyLink } from "../model/links";
import { typicalHours } from "../model/rates";
import { pendingCard } from "../model/source-cards";
import { unitsFromText } from "../model/units-text";
import type { GoalItem, Plan, PlanItem, TitleItem } from "./plan";

const ORIGIN = { x: 0, y: 0 };

export function planAboutText(plan: Plan): string {
  return `# ${plan.title}\n\n${plan.about}\n`;
}

export function planTitleQuery(item: TitleItem): string {
  return item.by ? `${item.title} ${item.by}` : item.title;
}

export function pickPlanTitle<Pick extends { item: { year?: number } }>(
  picks: Pick[],
  item: TitleItem,
): Pick | undefined {
  return picks.find((pick) => item.year !== undefined && pick.item.year === item.year) ?? picks[0];
}

/** The size that an item is likely to have once it is measured; nothing for a goal, whose size is known. */
export function planItemSize(item: PlanItem): Size | undefined {
  if (item.kind === "goal") return undefined;
  if (item.kind === "title") return sizeForHours(typicalHours[item.type], aspectFor(item.type));
  const { type, domain } = classifyLink(item.url);
  return sizeForHours(typicalHours[type], aspectFor(typeForSource({ kind: "link", url: item.url, type, domain })));
}

export function titleItemCard({ title, type }: TitleItem): Card {
  return {
    ...pendingCard(title, { kind: "manual" }, ORIGIN),
    type,
    rect: { ...ORIGIN, ...sizeForHours(1, aspectFor(type)) },
  };
}

export function goalCard(item: GoalItem, contentPath: (cardId: string) => string): Card {
  const sized = (hours: number) => ({
    rect: { ...ORIGIN, ...sizeForHours(hours, aspectFor("document")) },
    hours: Math.max(MIN_HOURS, hours),
  });
  const planned = sized(item.hours ?? 1);
  const card = { ...drawnCard(planned.rect, { contentPath }), title: item.title, hours: planned.hours };
  if (item.units.length === 0) return card;
  const { units, hours } = unitsFromText(card, item.units);
  return { ...card, ...sized(hours), units };
}
