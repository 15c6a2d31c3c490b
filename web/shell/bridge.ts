/** Commands to the shell and events from it. The bridge object itself is put on `window` by the shell. */

export interface InvokeOptions {
  /** The request headers of a call that sends raw bytes. */
  headers?: Record<string, string>;
  /** Set for a command that answers with bytes (an `ArrayBuffer`) instead of JSON. */
  rawReply?: boolean;
}

export type InvokeArgs = Record<string, unknown> | Uint8Array;
export type Unlisten = () => void;

interface Bridge {
  readonly label: string;
  readonly assetBase: string;
  readonly settings: ShellSettings;
  invoke(command: string, args?: InvokeArgs, options?: InvokeOptions): Promise<unknown>;
  listen(event: string, handler: (event: { payload: unknown }) => unknown): Unlisten;
}

/** The service settings of config/, each empty when it is not set. */
export interface ShellSettings {
  readonly serviceUrl: string;
  readonly traktKey: string;
  readonly legalPages?: { readonly terms: string; readonly licenseAgreement: string; readonly privacy: string };
}

declare global {
  var __SHELL__: Bridge | undefined;
}

export function isShell(): boolean {
  return globalThis.__SHELL__ !== undefined;
}

export function isMac(): boolean {
  return navigator.userAgent.includes("Mac");
}

/** For this folder only. Throws outside the shell. */
export function bridge(): Bridge {
  if (!globalThis.__SHELL__) throw new Error("This needs the desktop application.");
  return globalThis.__SHELL__;
}

/** Nothing outside the shell. */
export function shellSettings(): ShellSettings | undefined {
  return globalThis.__SHELL__?.settings;
}

/** Rejects with the shell's error text: a string, not an `Error`. */
export async function invoke<T = null>(command: string, args?: InvokeArgs, options?: InvokeOptions): Promise<T> {
  return (await bridge().invoke(command, args, options)) as T;
}

/** Hears what is sent to every window and what is sent to this one. */
export async function listen<T = unknown>(event: string, handler: (event: { payload: T }) => void): Promise<Unlisten> {
  return bridge().listen(event, ({ payload }) => void handler({ payload: payload as T }));
}

/** Sends to every window, this one included. */
export async function emit(event: string, payload: unknown = null): Promise<void> {
  await invoke("plugin:event|emit", { event, payload });
}

/** Sends to the window with that label; nothing happens when there is none. */
export async function emitTo(label: string, event: string, payload: unknown = null): Promise<void> {
  await invoke("plugin:event|emit_to", { label, event, payload });
}
