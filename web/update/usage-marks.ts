export type UsageMark =
  { kind: "feature"; feature: string } | { kind: "route"; route: string } | { kind: "tracker"; tracker: string };

let sink: (mark: UsageMark) => void = () => {};

/** Marks go nowhere until the usage totals run and install themselves here. */
export function setUsageSink(next: (mark: UsageMark) => void): void {
  sink = next;
}

/** Notes that a feature of the canvas was used. */
export function markFeature(feature: string): void {
  sink({ kind: "feature", feature });
}

/** The same mark, as the panels and the main view make it for search, the index, the progress page and the archive. */
export function markUsageFeature(feature: string): void {
  markFeature(feature);
}

/** Notes the way by which a card was added. */
export function markRoute(route: string): void {
  sink({ kind: "route", route });
}

/** Notes the control with which progress was logged. */
export function markTracker(tracker: string): void {
  sink({ kind: "tracker", tracker });
}
