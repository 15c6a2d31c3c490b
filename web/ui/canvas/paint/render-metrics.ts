/**
 * The painter's measures, in CSS pixels on screen. A name ending in "Of" and a quantity is a fraction of that
 * quantity; names with "Min" or "Max" are clamps.
 */
export const RenderMetrics = {
  // Group outline
  groupOutlineWidth: 1,
  groupOutlineWidthActive: 1.5,
  groupDash: [6, 5],

  // Group caption title
  groupTitleMinFont: 15,
  groupTitleMaxFont: 24,
  groupTitleFontOfWidth: 0.06,
  groupTitleLines: 2,
  groupTitleMinWrap: 140,
  /** A caption squeezed narrower than this by a neighbouring one is left out. */
  groupTitleMinRoom: 48,
  /** Between a caption and the next one to its right. */
  groupCaptionSpacing: 12,
  groupTitleLineHeight: 1.2,

  // Group caption summary
  groupMetaFont: 12,
  groupMetaLineHeight: 16,
  groupMetaGap: 3,
  groupCaptionGap: 6,
  groupCaptionHitInset: 5,
  minGroupWidthForLabel: 70,

  // Group grip, meter and pencil
  groupGripDotRadius: 1.3,
  groupGripDotSpacing: 4.5,
  groupGripGap: 8,
  groupMeterWidth: 24,
  groupMeterHeight: 4,
  groupMeterGap: 5,
  groupPencil: 14,
  groupPencilGap: 6,
  groupPencilHitInset: 5,

  // Card body
  cardBorderWidth: 1,
  cardEdge: 2,
  cardShadowBlur: 18,
  cardShadowOffsetY: 6,
  minCardCornerRadius: 1.5,
  maxCardCornerRadius: 24,
  minFarWidthForBorder: 6,
  selectionWidth: 2,
  dropTargetWidth: 2.5,

  // Progress fill edge
  doneEdgeWidth: 2,
  doneEdgeHairlineUnder: 60,
  doneEdgeMinCardHeight: 12,

  // Done mark
  doneMarkOfSide: 0.18,
  doneMarkMinSize: 12,
  doneMarkMaxSize: 30,
  doneMarkMinCardOfSize: 4,
  doneMarkRing: 2.5,
  doneMarkTick: 4.5,
  doneMarkMinRingPx: 1,
  doneMarkMinTickPx: 1.5,

  // Spinner
  spinnerOfSide: 0.16,
  spinnerMaxRadius: 20,
  spinnerMinRadius: 3,
  spinnerWidthOfRadius: 0.22,
  spinnerMinWidth: 1.5,
  spinnerArcOfTurn: 0.3,

  // Card text
  cardTitleMinFont: 12,
  cardTitleMaxFont: 18,
  cardBadgeMinFont: 11,
  cardBadgeMaxFont: 14,
  cardBadgeOfTitle: 0.85,
  cardTextPadOfWidth: 0.07,
  cardTextPadMin: 6,
  cardTextPadMax: 12,
  titleFaceMinWidth: 84,
  cardBadgeGlyphOfFont: 1.15,

  // Mark
  markOfWidth: 0.5,
  markOfHeight: 0.55,
  markMaxSize: 36,
  markMinSize: 8,
  markGlyphOfSize: 0.9,

  // Chip
  chipGlyphOfWidth: 0.4,
  chipGlyphOfHeight: 0.36,
  chipGlyphMinSize: 11,
  chipGlyphMaxSize: 22,
  chipHoursOfHeight: 0.26,
  chipGapOfGlyph: 0.15,
  chipMinWidth: 36,
  chipEdge: 3,

  // Cover tag
  coverTagHeightOfFont: 1.5,
  coverTagPadOfFont: 0.45,
  coverTagGlyphOfFont: 1.1,
  coverTagGapOfFont: 0.3,
  coverTagRadiusOfHeight: 0.3,
  coverTagInsetOfSide: 0.06,
  coverTagMinInset: 3,
  coverTagMinCardOfHeight: 2.4,

  // Waveform
  waveformMarkOfWidth: 0.7,
  waveformMarkOfHeight: 0.45,
  waveformMarkMinWidth: 38,
  waveformBarPitch: 8,
  waveformMarkBars: { min: 5, max: 8 },
  waveformTitleBars: { min: 8, max: 24 },

  // Marks on mid cards
  marksMinWidth: 56,
  clipHeight: 18,
  clipFont: 11,
  clipIcon: 11,
  clipPaddingX: 5,
  clipGap: 3,
  clipRadius: 5,
  clipInset: 6,
  clipEdge: 2,
  nowMarkSize: 13,
  nowMarkInset: 11,

  // Lift
  liftEdgeWidth: 3,
  liftEdgeInside: 1,
  liftHaloWidth: 8,
  liftShadows: [
    { offsetY: 18, blur: 30, spread: -8 },
    { offsetY: 5, blur: 7, spread: -3 },
  ],
  liftRimWidth: 1,
  liftSharedStrength: 0.55,
  liftShadowLimit: 32,
} as const;

export const cardRatios = { cardCornerOfSide: 0.05, titleFontOfWidth: 0.085 } as const;

export const summarySeparator = " · ";

/** The font weight of hours and counts. */
export const badgeWeight = 600;

/** Text centred on its em box looks this much too high. */
export const opticalDrop = 0.5;
