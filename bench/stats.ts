/** The value below which that share of the values lie, by the nearest rank. */
export function percentile(values: readonly number[], share: number): number {
  const sorted = values.toSorted((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(share * sorted.length) - 1))] ?? Number.NaN;
}

export const median = (values: readonly number[]) => percentile(values, 0.5);
export const p95 = (values: readonly number[]) => percentile(values, 0.95);

export interface Figure {
  row: string;
  size: string;
  /** Milliseconds, or MiB for memory. */
  values: number[];
  floor: number[];
  /** The same gesture painted the naive way, every card in every frame: for comparison, with no limit. */
  naive?: number[];
  limit: Limit;
  unit: string;
}

/** The largest ratios to the floor's median and 95th percentile that meet the goal. */
export interface Limit {
  median: number;
  p95: number;
}

const fixed = (value: number) => (Number.isFinite(value) ? value.toFixed(1) : "-");

/** One line per figure, and whether each ratio of median and 95th percentile is within its limit. */
export function report(figures: readonly Figure[]): { lines: string[]; missed: string[] } {
  const lines = [
    "| Figure | Cards | Median | p95 | Floor median | Floor p95 | Ratio median | Ratio p95 | Limit | | Naive median | Naive p95 | Ratio to naive |",
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
  ];
  const missed: string[] = [];
  for (const { row, size, values, floor, naive, limit, unit } of figures) {
    const [m, p, fm, fp] = [median(values), p95(values), median(floor), p95(floor)];
    const [rm, rp] = [m / fm, p / fp];
    const ok = rm <= limit.median && rp <= limit.p95;
    if (!ok) missed.push(`${row}, ${size}`);
    const [nm, np] = naive ? [median(naive), p95(naive)] : [Number.NaN, Number.NaN];
    const againstNaive = naive ? `${(m / nm).toFixed(2)} ×` : "-";
    lines.push(
      `| ${row} | ${size} | ${fixed(m)} ${unit} | ${fixed(p)} ${unit} | ${fixed(fm)} ${unit} | ${fixed(fp)} ${unit} ` +
        `| ${rm.toFixed(2)} × | ${rp.toFixed(2)} × | ${limit.median} / ${limit.p95} × | ${ok ? "ok" : "MISSED"} ` +
        `| ${naive ? `${fixed(nm)} ${unit}` : "-"} | ${naive ? `${fixed(np)} ${unit}` : "-"} | ${againstNaive} |`,
    );
  }
  return { lines, missed };
}
