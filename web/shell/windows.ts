/** The program's windows. Sizes and positions are logical pixels; config/capabilities says who may do what. */
import { bridge, invoke, listen, type Unlisten } from "./bridge";

/** Every window that a page makes is undecorated, has no shadow and cannot be resized by the user. */
export interface WindowOptions {
  /** An address of the embedded page, such as "/?pad=focus". */
  url: string;
  title: string;
  width: number;
  height: number;
  /** Both or neither. A position off every screen is brought back onto one. */
  x?: number;
  y?: number;
  /** True when left out. */
  visible?: boolean;
  transparent?: boolean;
  alwaysOnTop?: boolean;
  skipTaskbar?: boolean;
}

export class ShellWindow {
  constructor(readonly label: string) {}

  show(): Promise<void> {
    return this.call("show");
  }

  hide(): Promise<void> {
    return this.call("hide");
  }

  unminimize(): Promise<void> {
    return this.call("unminimize");
  }

  setFocus(): Promise<void> {
    return this.call("set_focus");
  }

  isVisible(): Promise<boolean> {
    return invoke("plugin:window|is_visible", { label: this.label });
  }

  setAlwaysOnTop(value: boolean): Promise<void> {
    return this.call("set_always_on_top", { value });
  }

  setSize(width: number, height: number): Promise<void> {
    return this.call("set_size", { width, height });
  }

  /** Null follows the system. */
  setTheme(theme: "light" | "dark" | null): Promise<void> {
    return this.call("set_theme", { theme: theme ?? "system" });
  }

  /** Hands a press of the main button that is still held over to the window manager. */
  startDragging(): Promise<void> {
    return this.call("start_dragging");
  }

  /** Without a close request. A window that is already gone is no failure. */
  destroy(): Promise<void> {
    return this.call("destroy");
  }

  /** Calls the handler once. */
  async onDestroyed(handler: () => void): Promise<Unlisten> {
    const stop = await listen<string>("shell:window-destroyed", ({ payload }) => {
      if (payload !== this.label) return;
      stop();
      handler();
    });
    return stop;
  }

  private async call(command: string, args?: object): Promise<void> {
    await invoke(`plugin:window|${command}`, { label: this.label, ...args });
  }
}

/** The window of this page, which alone hears of its moves and close requests. */
export class CurrentWindow extends ShellWindow {
  onMoved(handler: (position: { x: number; y: number }) => void): Promise<Unlisten> {
    return listen<{ x: number; y: number }>("shell:window-moved", ({ payload }) => handler(payload));
  }

  /** The window closes once the handler is done, unless it has called `preventDefault`. */
  async onCloseRequested(handler: (request: { preventDefault(): void }) => Promise<void> | void): Promise<Unlisten> {
    return bridge().listen("shell:close-requested", async () => {
      const request = new Event("close", { cancelable: true });
      await handler(request);
      return request.defaultPrevented;
    });
  }
}

export function currentWindow(): CurrentWindow {
  return new CurrentWindow(bridge().label);
}

export async function windowByLabel(label: string): Promise<ShellWindow | undefined> {
  return (await invoke<string[]>("plugin:window|list")).includes(label) ? new ShellWindow(label) : undefined;
}

/** Rejects with the shell's report when the window could not be made. */
export async function createWindow(label: string, options: WindowOptions): Promise<ShellWindow> {
  await invoke("plugin:window|create", { label, ...options });
  return new ShellWindow(label);
}
