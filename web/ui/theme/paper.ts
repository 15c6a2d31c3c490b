/** The light palette. Its keys are the keys of every palette. */
export const paperPalette = {
  // Ground and surfaces
  ground: "#f6f4ee",
  surface: "#ffffff",
  field: "#ffffff",
  fieldInset: "#f8f4e9",
  panel: "rgba(255,254,250,0.92)",
  scrim: "rgba(246,244,238,0.55)",
  sheet: "#fffdf8",
  keyFaceSoft: "#fbf6ea",

  // Reader pages and books
  pagePaper: "#fbf6e9",
  pageRule: "#ebe3d1",
  bookBinding: "#798273",
  bookEdge: "#bcb39f",
  bookGutter: "#c8bea7",
  bookGutterSoft: "#e5decd",
  bookGutterFade: "#f4eedf",
  bookPaper: "#fffcf4",

  // Shelf
  shelfTop: "#f4efe2",
  shelfFace: "#e4dcc8",
  shelfSide: "#b9ae96",
  shelfCast: "rgba(99,81,50,0.28)",

  // Progress-view pieces
  piecePages: "#f1ebda",
  piecePagesLine: "#cfc7b1",
  pieceInk: "#f7f0de",
  pieceKraft: "#d3c19a",
  pieceKraftInk: "#2b2a27",
  pieceKraftRule: "rgba(90,70,30,0.13)",
  pieceCase: "#3a3835",
  pieceLabel: "#ece5d2",
  pieceLabelInk: "#2b2a27",
  pieceSheen: "rgba(255,255,255,0.18)",
  pieceShade: "rgba(0,0,0,0.17)",

  // Cloths
  clothOchre: "#a9793a",
  clothBrick: "#a85a38",
  clothPlum: "#7a587a",
  clothTeal: "#3f7577",
  clothSlate: "#56688a",
  clothMoss: "#6b7a48",
  clothDyeLightness: "40%",

  // Read books
  tomeRead: "#9cc3a2",
  tomeReadLine: "#7fae88",

  // Cards
  cardFace: "#fffdf8",
  cardEdge: "#d8d0bd",
  cardShadow: "rgba(73,67,49,0.12)",
  videoGround: "#000000",
  manualFill: "#faf8f2",
  manualLine: "#a9a391",

  // Grid
  gridDot: "#d6d2c6",
  gridDotMajor: "#c3beae",

  // Text and tints
  ink: "#2b2a27",
  inkSoft: "#56534b",
  inkMuted: "#7a766c",
  tintSoft: "rgba(43,42,39,0.05)",
  tint: "rgba(43,42,39,0.07)",
  tintStrong: "rgba(43,42,39,0.12)",

  // Lines and groups
  line: "#c8c3b5",
  lineStrong: "#b5af9e",
  groupFill: "rgba(43,42,39,0.03)",
  groupFillHover: "rgba(43,42,39,0.065)",
  groupLineHover: "#8c8778",

  // Progress
  progress: "#cfe3d3",
  progressDone: "#b9d8c0",
  progressOverCover: "rgba(207,227,211,0.6)",
  progressDoneOverCover: "rgba(185,216,192,0.7)",
  progressSoft: "#e4f1e7",
  progressLine: "#9ec9aa",
  progressStrong: "#4f8a63",
  railTrack: "#e6e3d8",
  railShade: "rgba(81,74,52,0.13)",
  gripRidge: "#c6bda9",

  // Attention
  attention: "#e0953f",
  attentionSoft: "#f0cd90",
  attentionTint: "#faeedb",
  attentionInk: "#7a4a10",

  // Clip tab
  clipFace: "#f5e7c1",
  clipLine: "#cdbb8d",
  clipEdge: "#c8b580",
  clipInk: "#60502d",

  // Selection and lift
  selection: "#4b74c4",
  selectionSoft: "#8ea7d8",
  selectionTint: "rgba(75,116,196,0.12)",
  selectionTintSoft: "rgba(75,116,196,0.07)",
  liftEdge: "#777fae",
  liftEdgeSoft: "#a2a8cc",
  liftHalo: "rgba(147,156,196,0.17)",
  liftShadow: "rgba(48,47,37,0.19)",
  liftRim: "rgba(255,255,255,0.31)",

  // Pens
  penClay: "#c4682c",
  penPlum: "#8a4f7d",
  penTeal: "#2f7f86",
  penGraphite: "#5b5750",

  // Keys
  keyFace: "#fdfbf6",
  keyFaceMid: "#f6f2e8",
  keyFaceLow: "#ece6d8",
  keySide: "#e4dbc7",
  keyBase: "#b9ae96",
  keyCast: "rgba(99,81,50,0.09)",
  keyPressedFace: "#ede8db",
  keyPressShade: "rgba(118,102,74,0.08)",
  keyBorder: "#cdc6b4",
  keyEdge: "#cdc6b4",
  keyHighlight: "rgba(255,255,255,0.95)",

  // Primary keys
  keyPrimaryFace: "#f1f8f2",
  keyPrimaryFaceMid: "#e3efe4",
  keyPrimaryFaceLow: "#d5e6d8",
  keyPrimarySide: "#cfe0d2",
  keyPrimaryBase: "#8fb59a",
  keyPrimaryInk: "#36553f",
  keyPrimaryBorder: "#a9cdb2",
  keyPrimaryEdge: "#a9cdb2",

  // Dock
  dockFace: "#f3efe5",
  dockFaceLow: "#eee9dd",
  dockLine: "#dcd4c4",
  dockSide: "#e2d9c6",
  tray: "#efebe1",
  dockWell: "#e4ddcd",
  dockWellShade: "rgba(99,81,50,0.2)",

  // Danger
  danger: "#c25a4a",
  dangerInk: "#a8392a",
  dangerTint: "#f6e3df",

  // Box shadows
  shadowSoft: "0 1px 3px rgba(40, 36, 28, 0.06)",
  shadowHover: "0 4px 14px rgba(40, 36, 28, 0.12)",
  shadowRaised: "0 6px 24px rgba(40, 36, 28, 0.12)",
  shadowSideLeft: "6px 0 24px rgba(40, 36, 28, 0.08)",
  shadowPage:
    "0 2px 0 #e1dac9, 0 3px 0 #c9bfac, 0 5px 0 #e4dac4, 0 7px 0 #897c62, 2px 13px 21px -9px rgba(100, 85, 55, 0.38)",
  shadowDeep: "0 10px 40px rgba(40, 36, 28, 0.2)",
  shadowMenu: "0 2px 0 #ddd5c3, 0 10px 40px rgba(40, 36, 28, 0.2)",
  shadowBook:
    "-2px 0 0 #58634f, 0 2px 0 #e1dbc9, 0 3px 0 #bcb49f, 0 5px 0 #ece6d4, 0 7px 0 #818975, 0 15px 28px -11px rgba(78, 75, 53, 0.46)",
};

export type Palette = Readonly<typeof paperPalette>;
