import { vi } from "vitest";

/** For tests: jsdom has no layout and no size observer. Answers a function that reports an element's size. */
export function fakeSizes(): (element: Element | null, width: number, height: number) => void {
  const observed = new Map<Element | null, (entries: unknown[]) => void>();
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(private readonly callback: (entries: unknown[]) => void) {}

      observe(element: Element): void {
        observed.set(element, this.callback);
      }

      disconnect(): void {
        for (const [element, callback] of observed) if (callback === this.callback) observed.delete(element);
      }
    },
  );
  return (element, width, height) => observed.get(element)?.([{ contentRect: { width, height } }]);
}
