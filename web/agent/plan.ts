import type { TitleKind } from "../model/card";
import { findUrls } from "../model/links";
import { parseUnitLine, type UnitLine } from "../model/units-text";

export interface LinkItem {
  kind: "link";
  url: string;
}

export interface TitleItem {
  kind: "title";
  type: TitleKind;
  title: string;
  year?: number;
  /** The author of a book. */
  by?: string;
}

export interface GoalItem {
  kind: "goal";
  title: string;
  hours?: number;
  units: UnitLine[];
}

export type PlanItem = LinkItem | TitleItem | GoalItem;

export interface Plan {
  title: string;
  about: string;
  items: PlanItem[];
  /** Pairs of item indexes, from and to. */
  order: [number, number][];
}

const HEADING = /^\s*#{1,6}\s*Brindle plan:\s*(\S.*)$/i;
const FENCE = /^\s*(```|~~~)/;
const LIST_LINE = /^(\s*)(?:[-*+•]|(\d{1,9})[.)])\s+(?:\[[ xX]\]\s+)?(\S.*)$/;
/** An address at the start of a line, bare or as a Markdown link; a remark may follow it. */
const LINK_LINE = /^(?:\[[^\]]*\]\((https?:\/\/\S+)\)|<?(https?:\/\/\S+))/i;
const TITLE_LINE = /^(book|film|series):\s*(\S.*)$/i;
const TRAILING_YEAR = /^(.*\S)\s*\((\d{4})\)$/;
const BY_AUTHOR = /^(.*\S)\sby\s+(\S.*)$/;
const TAB_WIDTH = 4;

function titleItem(type: TitleKind, text: string): TitleItem {
  const [, named = text, year] = TRAILING_YEAR.exec(text) ?? [];
  const [, title = named, by] = (type === "book" && BY_AUTHOR.exec(named)) || [];
  return { kind: "title", type, title, ...(year && { year: Number(year) }), ...(by && { by }) };
}

function readItem(text: string): PlanItem {
  const [, linked, bare] = LINK_LINE.exec(text) ?? [];
  const url = linked ?? findUrls(bare ?? "")[0];
  if (url) return { kind: "link", url };
  // Chat applications like to set part of a line in bold.
  const plain = text.replaceAll("**", "").trim();
  const [, type, title] = TITLE_LINE.exec(plain) ?? [];
  if (type && title) return titleItem(type.toLowerCase() as TitleKind, title);
  return { kind: "goal", title: text, ...parseUnitLine(plain), units: [] };
}

function readBody(title: string, lines: string[]): Plan {
  const plan: Plan = { title, about: "", items: [], order: [] };
  const about: string[] = [];
  let previous: { item: PlanItem; indent: number; numbered: boolean } | undefined;
  for (const line of lines) {
    const [, spaces = "", number, text] = LIST_LINE.exec(line) ?? [];
    if (!text) {
      if (!previous) about.push(line);
      continue;
    }
    const indent = spaces.replaceAll("\t", " ".repeat(TAB_WIDTH)).length;
    if (previous?.item.kind === "goal" && indent > previous.indent) {
      previous.item.units.push(parseUnitLine(text) ?? { title: text });
      continue;
    }
    if (number && previous?.numbered) plan.order.push([plan.items.length - 1, plan.items.length]);
    previous = { item: readItem(text), indent, numbered: number !== undefined };
    plan.items.push(previous.item);
  }
  return { ...plan, about: about.join("\n").trim() };
}

/** Finds the first plan in a text, which may be a whole chat answer. Nothing when there is none, or it is empty. */
export function parsePlan(text: string): Plan | undefined {
  const lines = text.split("\n").map((line) => line.trimEnd());
  const start = lines.findIndex((line) => HEADING.test(line));
  const title = HEADING.exec(lines[start] ?? "")?.[1];
  if (!title) return undefined;
  const end = lines.findIndex((line, index) => index > start && (FENCE.test(line) || HEADING.test(line)));
  const plan = readBody(title, lines.slice(start + 1, end < 0 ? undefined : end));
  return plan.items.length > 0 || plan.about ? plan : undefined;
}
