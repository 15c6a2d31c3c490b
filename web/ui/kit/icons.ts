import {
  Archive,
  ArchiveRestore,
  ArrowLeftRight,
  ArrowUpRight,
  AudioLines,
  BookOpen,
  Bot,
  Calendar,
  Check,
  ChevronDown,
  ChevronLeft,
  ChevronRight,
  CircleQuestionMark,
  Clapperboard,
  Clock,
  Dice4,
  Ellipsis,
  ExternalLink,
  File,
  FileText,
  Folder,
  GitCommitHorizontal,
  Hourglass,
  type IconNode,
  Info,
  Keyboard,
  KeyRound,
  LayoutGrid,
  List,
  Maximize,
  Maximize2,
  Megaphone,
  Mic,
  Minus,
  Mouse,
  Palette,
  PanelLeft,
  Paperclip,
  Pause,
  Pencil,
  PictureInPicture2,
  Pin,
  Play,
  Plus,
  Redo2,
  RotateCcw,
  Search,
  Settings,
  SlidersHorizontal,
  SquareDashed,
  Star,
  Trash2,
  Type,
  Undo2,
  X,
  ZoomIn,
} from "lucide";

const DRAWINGS = {
  book: BookOpen,
  film: Clapperboard,
  link: ExternalLink,
  file: File,
  note: FileText,
  play: Play,
  pause: Pause,
  mic: Mic,
  audio: AudioLines,
  list: List,
  draw: SquareDashed,

  zoom: ZoomIn,
  scroll: Mouse,
  plus: Plus,
  minus: Minus,
  search: Search,
  undo: Undo2,
  redo: Redo2,
  fit: Maximize,
  chevron: ChevronDown,
  left: ChevronLeft,
  right: ChevronRight,
  grid: LayoutGrid,
  close: X,
  contents: List,
  pages: BookOpen,
  canvas: Dice4,
  check: Check,
  label: Type,
  arrow: ArrowUpRight,
  flip: ArrowLeftRight,
  more: Ellipsis,
  text: FileText,
  slider: GitCommitHorizontal,
  folder: Folder,
  trash: Trash2,
  calendar: Calendar,
  clock: Clock,
  rotate: RotateCcw,
  archive: Archive,
  restore: ArchiveRestore,
  index: PanelLeft,
  paperclip: Paperclip,
  star: Star,
  pin: Pin,
  popOut: PictureInPicture2,
  gear: Settings,
  help: CircleQuestionMark,
  megaphone: Megaphone,
  size: Maximize2,
  edit: Pencil,
  controls: SlidersHorizontal,
  hourglass: Hourglass,
  palette: Palette,
  bot: Bot,
  keyboard: Keyboard,
  key: KeyRound,
  info: Info,
  external: ExternalLink,
} satisfies Record<string, IconNode>;

export type IconName = keyof typeof DRAWINGS;

const SVG = "http://www.w3.org/2000/svg";

function roundedRectPath(x: number, y: number, w: number, h: number, r: number): string {
  const corner = (dx: number, dy: number) => `a${r} ${r} 0 0 1 ${dx} ${dy}`;
  const [across, down] = [w - 2 * r, h - 2 * r];
  return `M${x + r} ${y}h${across}${corner(r, r)}v${down}${corner(-r, r)}h${-across}${corner(-r, -r)}v${-down}${corner(r, -r)}z`;
}

function shapePath([tag, attributes]: IconNode[number]): string {
  const at = (name: string) => Number(attributes[name] ?? 0);
  switch (tag) {
    case "path":
      return String(attributes.d);
    case "line":
      return `M${at("x1")} ${at("y1")}L${at("x2")} ${at("y2")}`;
    case "rect":
      return roundedRectPath(at("x"), at("y"), at("width"), at("height"), at("rx"));
    case "circle":
      return roundedRectPath(at("cx") - at("r"), at("cy") - at("r"), 2 * at("r"), 2 * at("r"), at("r"));
    default:
      throw new Error(`an icon holds a shape that has no path form: ${tag}`);
  }
}

/** Each icon as SVG path texts in a 24 × 24 box, to be stroked with round caps and joins. */
export const IconPaths = Object.fromEntries(
  Object.entries(DRAWINGS).map(([name, shapes]) => [name, shapes.map(shapePath)]),
) as Record<IconName, string[]>;

/** The whole icon as one path text, for a `Path2D`. A part may begin with a relative move, so each starts at the origin. */
export function iconPathText(name: IconName): string {
  return IconPaths[name].map((path) => (path.startsWith("m") ? `M0 0${path}` : path)).join("");
}

export function makeIcon(name: IconName, className?: string): SVGSVGElement {
  const icon = document.createElementNS(SVG, "svg");
  icon.setAttribute("viewBox", "0 0 24 24");
  icon.setAttribute("aria-hidden", "true");
  icon.setAttribute("class", className ? `icon ${className}` : "icon");
  for (const text of IconPaths[name]) {
    const path = document.createElementNS(SVG, "path");
    path.setAttribute("d", text);
    icon.append(path);
  }
  return icon;
}
