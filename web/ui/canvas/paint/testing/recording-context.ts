import { vi } from "vitest";

export interface DrawCall {
  name: string;
  args: unknown[];
  fillStyle: unknown;
  strokeStyle: unknown;
}

const characterOfFont = 0.5;

/**
 * For tests: jsdom has no canvas. Gives every canvas a context that notes its calls in the list answered, and in which
 * each character is half its font's size wide.
 */
export function recordDrawing(): DrawCall[] {
  const calls: DrawCall[] = [];
  const makeContext = () => {
    const state: Record<string | symbol, unknown> = { font: "10px sans-serif" };
    const answer = (name: string, args: unknown[]) => {
      calls.push({ name, args, fillStyle: state.fillStyle, strokeStyle: state.strokeStyle });
      if (name !== "measureText") return undefined;
      const sizePx = Number(/([\d.]+)px/.exec(String(state.font))?.[1]);
      const width = String(args[0]).length * sizePx * characterOfFont;
      return { width, fontBoundingBoxAscent: sizePx * 0.75, fontBoundingBoxDescent: sizePx * 0.25 };
    };
    return new Proxy(state, { get: (_, key) => state[key] ?? ((...args: unknown[]) => answer(String(key), args)) });
  };
  vi.stubGlobal("Path2D", class {});
  Object.defineProperty(HTMLCanvasElement.prototype, "getContext", { value: makeContext, configurable: true });
  return calls;
}
