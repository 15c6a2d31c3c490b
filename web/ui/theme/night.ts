import type { Palette } from "./paper";

/** The dark palette. */
export const nightPalette: Palette = {
  // Ground and surfaces
  ground: "#202320",
  surface: "#474c41",
  field: "#262a24",
  fieldInset: "#262a24",
  panel: "rgba(43,48,41,0.92)",
  scrim: "rgba(16,19,15,0.55)",
  sheet: "#30342e",
  keyFaceSoft: "#383b32",

  // Reader pages and books
  pagePaper: "#35372d",
  pageRule: "#46483c",
  bookBinding: "#6c7d5e",
  bookEdge: "#555c4b",
  bookGutter: "#161b14",
  bookGutterSoft: "#232a20",
  bookGutterFade: "#2c3129",
  bookPaper: "#30342e",

  // Shelf
  shelfTop: "#646a5a",
  shelfFace: "#4d5246",
  shelfSide: "#23261f",
  shelfCast: "rgba(0,0,0,0.5)",

  // Progress-view pieces
  piecePages: "#b9b29c",
  piecePagesLine: "#8f8975",
  pieceInk: "#f3ecda",
  pieceKraft: "#bfae88",
  pieceKraftInk: "#24231f",
  pieceKraftRule: "rgba(60,46,20,0.16)",
  pieceCase: "#4a4843",
  pieceLabel: "#d8d1bd",
  pieceLabelInk: "#24231f",
  pieceSheen: "rgba(255,255,255,0.14)",
  pieceShade: "rgba(0,0,0,0.2)",

  // Cloths
  clothOchre: "#9a6f36",
  clothBrick: "#9a5334",
  clothPlum: "#70516f",
  clothTeal: "#3a6b6d",
  clothSlate: "#4f5f7e",
  clothMoss: "#62703f",
  clothDyeLightness: "36%",

  // Read books
  tomeRead: "#7fa37c",
  tomeReadLine: "#5f8560",

  // Cards
  cardFace: "#30342e",
  cardEdge: "#151813",
  cardShadow: "rgba(0,0,0,0.32)",
  videoGround: "#000000",
  manualFill: "#2b2f29",
  manualLine: "#6a705d",

  // Grid
  gridDot: "#353930",
  gridDotMajor: "#464b3d",

  // Text and tints
  ink: "#eee8da",
  inkSoft: "#cfcbbd",
  inkMuted: "#aaa799",
  tintSoft: "rgba(238,232,218,0.06)",
  tint: "rgba(238,232,218,0.09)",
  tintStrong: "rgba(238,232,218,0.14)",

  // Lines and groups
  line: "#4b5044",
  lineStrong: "#646a5a",
  groupFill: "rgba(176,190,150,0.04)",
  groupFillHover: "rgba(176,190,150,0.075)",
  groupLineHover: "#8f957e",

  // Progress
  progress: "#3f5545",
  progressDone: "#4a6650",
  progressOverCover: "rgba(36,52,40,0.62)",
  progressDoneOverCover: "rgba(44,66,50,0.72)",
  progressSoft: "#3d4f3e",
  progressLine: "#93bb98",
  progressStrong: "#a8cba3",
  railTrack: "#474c41",
  railShade: "rgba(0,0,0,0.28)",
  gripRidge: "#2b2f27",

  // Attention
  attention: "#e9bd6c",
  attentionSoft: "#8c6d3a",
  attentionTint: "#3e3729",
  attentionInk: "#f0cc8a",

  // Clip tab
  clipFace: "#3d3a2b",
  clipLine: "#8d7c52",
  clipEdge: "#1c1d15",
  clipInk: "#e6cf98",

  // Selection and lift
  selection: "#a0b6e4",
  selectionSoft: "#7f97c9",
  selectionTint: "rgba(160,182,228,0.16)",
  selectionTintSoft: "rgba(160,182,228,0.09)",
  liftEdge: "#bdc5f0",
  liftEdgeSoft: "#8a92bf",
  liftHalo: "rgba(167,185,229,0.17)",
  liftShadow: "rgba(0,0,0,0.6)",
  liftRim: "rgba(255,255,255,0.31)",

  // Pens
  penClay: "#e3955a",
  penPlum: "#c48bb8",
  penTeal: "#5fb3ba",
  penGraphite: "#b3ae9f",

  // Keys
  keyFace: "#3e4338",
  keyFaceMid: "#393e33",
  keyFaceLow: "#33372e",
  keySide: "#262a22",
  keyBase: "#111410",
  keyCast: "rgba(0,0,0,0.32)",
  keyPressedFace: "#2f332b",
  keyPressShade: "rgba(0,0,0,0.28)",
  keyBorder: "#555b4b",
  keyEdge: "#141712",
  keyHighlight: "rgba(222,232,200,0.11)",

  // Primary keys
  keyPrimaryFace: "#3c4e40",
  keyPrimaryFaceMid: "#36473a",
  keyPrimaryFaceLow: "#304034",
  keyPrimarySide: "#1f2b20",
  keyPrimaryBase: "#111a0f",
  keyPrimaryInk: "#d4e8d2",
  keyPrimaryBorder: "#5d7254",
  keyPrimaryEdge: "#172014",

  // Dock
  dockFace: "#2d312b",
  dockFaceLow: "#292d27",
  dockLine: "#3f443a",
  dockSide: "#1b1e19",
  tray: "#1c1f1b",
  dockWell: "#1c1f1b",
  dockWellShade: "rgba(0,0,0,0.4)",

  // Danger
  danger: "#e0806c",
  dangerInk: "#f2a091",
  dangerTint: "#46302a",

  // Box shadows
  shadowSoft: "0 1px 3px rgba(0, 0, 0, 0.3)",
  shadowHover: "0 4px 14px rgba(0, 0, 0, 0.38)",
  shadowRaised: "0 6px 24px rgba(0, 0, 0, 0.4)",
  shadowSideLeft: "6px 0 24px rgba(0, 0, 0, 0.32)",
  shadowPage:
    "0 2px 0 #4a4c40, 0 3px 0 #1b1d17, 0 5px 0 #44463a, 0 7px 0 #574b37, 2px 13px 21px -9px rgba(0, 0, 0, 0.62)",
  shadowDeep: "0 10px 40px rgba(0, 0, 0, 0.5)",
  shadowMenu: "0 2px 0 #151813, 0 10px 40px rgba(0, 0, 0, 0.5)",
  shadowBook:
    "-2px 0 0 #2d3825, 0 2px 0 #4b5243, 0 3px 0 #1a2116, 0 5px 0 #454e3d, 0 7px 0 #4d5a44, 0 20px 42px -12px rgba(0, 0, 0, 0.6)",
};
