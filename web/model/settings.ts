import type { SpeedKey } from "./card";
import { isFiniteNumber, isPositiveNumber, isRecord } from "./checks";
import { clamp } from "./geometry";
import { isOutlineStyle, type OutlineStyle } from "./group-outline";
import { defaultRates, isRates, type Rates } from "./rates";

export type WheelMode = "zoom" | "pan";
export type ThemeMode = "light" | "dark" | "system";
export type BookView = "scroll" | "pages";

/** `light` and `dark` name a palette each. */
export interface ThemeSettings {
  mode: ThemeMode;
  light: string;
  dark: string;
}

/** Shared by every canvas of a data folder. */
export interface Settings {
  rates: Rates;
  wheel: WheelMode;
  /** The most cards in Focus, across all canvases. */
  nowLimit: number;
  theme: ThemeSettings;
  groupOutline: OutlineStyle;
  agentAccess: boolean;
  /** Whether AI applications other than the connected ones have access too. */
  agentOtherApps: boolean;
  bookView: BookView;
  shareUsage: boolean;
  systemPointers: boolean;
}

export interface Bounds {
  min: number;
  max: number;
  step: number;
}

export interface ReadingPreset {
  key: SpeedKey;
  label: string;
  wordsPerMinute: number;
  minutesPerPage: number;
}

export const defaultTheme: ThemeSettings = { mode: "light", light: "paper", dark: "night" };

export const defaultSettings: Settings = {
  rates: defaultRates,
  wheel: "zoom",
  nowLimit: 5,
  theme: defaultTheme,
  groupOutline: "contour",
  agentAccess: false,
  agentOtherApps: false,
  bookView: "scroll",
  shareUsage: false,
  systemPointers: false,
};

export const nowLimitBounds: Bounds = { min: 1, max: 20, step: 1 };

export const rateBounds: Record<keyof Rates, Bounds> = {
  wordsPerMinute: { min: 50, max: 1000, step: 10 },
  minutesPerPage: { min: 0.25, max: 20, step: 0.25 },
  playbackSpeed: { min: 0.5, max: 4, step: 0.25 },
};

export const readingPresets: readonly ReadingPreset[] = [
  { key: "slow", label: "Slow", wordsPerMinute: 150, minutesPerPage: 3.5 },
  { key: "average", label: "Normal", wordsPerMinute: 238, minutesPerPage: 2.5 },
  { key: "quick", label: "Fast", wordsPerMinute: 350, minutesPerPage: 1.5 },
];

export const playbackSpeeds: readonly number[] = [1, 1.25, 1.5, 2];

export function isWheelMode(value: unknown): value is WheelMode {
  return value === "zoom" || value === "pan";
}

export function isThemeMode(value: unknown): value is ThemeMode {
  return value === "light" || value === "dark" || value === "system";
}

export function isNowLimit(value: unknown): value is number {
  return isFiniteNumber(value) && clampNowLimit(value, Number.NaN) === value;
}

export function clampNowLimit(value: number, fallback: number): number {
  return Number.isFinite(value) ? clamp(Math.round(value), nowLimitBounds.min, nowLimitBounds.max) : fallback;
}

export function clampRate(member: keyof Rates, value: number, fallback: number): number {
  return Number.isFinite(value) ? clamp(value, rateBounds[member].min, rateBounds[member].max) : fallback;
}

/** Returns the same rates when the key names no preset. */
export function applyPreset(rates: Rates, key: string | undefined): Rates {
  const preset = readingPresets.find((candidate) => candidate.key === key);
  return preset ? { ...rates, wordsPerMinute: preset.wordsPerMinute, minutesPerPage: preset.minutesPerPage } : rates;
}

export function presetOf(rates: Rates): ReadingPreset | undefined {
  return readingPresets.find(
    (preset) => preset.wordsPerMinute === rates.wordsPerMinute && preset.minutesPerPage === rates.minutesPerPage,
  );
}

export function readTheme(value: unknown): ThemeSettings {
  const stored = isRecord(value) ? value : {};
  const palette = (name: unknown, fallback: string) => (typeof name === "string" && name ? name : fallback);
  return {
    mode: isThemeMode(stored.mode) ? stored.mode : defaultTheme.mode,
    light: palette(stored.light, defaultTheme.light),
    dark: palette(stored.dark, defaultTheme.dark),
  };
}

/** A rate of 0 would give infinite hours, and with them a card file that cannot be read back. */
function readRates(value: unknown): Rates {
  if (!isRates(value)) return defaultRates;
  const rate = (member: keyof Rates) => (isPositiveNumber(value[member]) ? value[member] : defaultRates[member]);
  return {
    ...value,
    wordsPerMinute: rate("wordsPerMinute"),
    minutesPerPage: rate("minutesPerPage"),
    playbackSpeed: rate("playbackSpeed"),
  };
}

/** Complete, valid settings from whatever is stored. */
export function readSettings(value: unknown): Settings {
  const stored = isRecord(value) ? value : {};
  const agentAccess = stored.agentAccess === true;
  return {
    rates: readRates(stored.rates),
    wheel: isWheelMode(stored.wheel) ? stored.wheel : defaultSettings.wheel,
    nowLimit: isNowLimit(stored.nowLimit) ? stored.nowLimit : defaultSettings.nowLimit,
    theme: readTheme(stored.theme),
    groupOutline: isOutlineStyle(stored.groupOutline) ? stored.groupOutline : defaultSettings.groupOutline,
    agentAccess,
    // Settings written before this member existed keep the access they had.
    agentOtherApps: typeof stored.agentOtherApps === "boolean" ? stored.agentOtherApps : agentAccess,
    bookView: stored.bookView === "pages" ? "pages" : "scroll",
    shareUsage: stored.shareUsage === true,
    systemPointers: stored.systemPointers === true,
  };
}
