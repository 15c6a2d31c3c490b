/** The interface's fixed measures, in pixels. */
export const uiMetrics = {
  textBase: 16,
  textLg: 19,
  textXl: 23,
  textSm: 14,
  textXs: 12,
  textReader: 17,
  radiusSm: 6,
  radiusMd: 8,
  radiusLg: 12,
  inset: 16,
  groupRenameMinWidth: 120,
  keyHeight: 46,
  keyDepth: 5,
  keyTravel: 3,
  smallKeyHeight: 28,
  smallKeyDepth: 3,
  dockHeight: 68,
  titleBarHeight: 40,
  nowPageWidth: 312,
  nowRowHeight: 64,
  indexWidth: 320,
  space: [4, 8, 12, 16, 24, 32],
} as const;

/** The measures of a card's list of units, in em. */
export const unitMetrics = { row: 2.1, column: 3.6, gap: 0.25 } as const;
