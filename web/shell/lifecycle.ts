import { bridge, invoke, isShell, type Unlisten } from "./bridge";

/**
 * Before the main window closes and before the program quits, restarts or ends on a signal, the shell calls every
 * handler of the main page and waits for them, five seconds at most. Outside the shell no handler is ever called.
 */
export function onFinishRequest(handler: () => Promise<void> | void): Unlisten {
  return isShell() ? bridge().listen("shell:finish-requested", () => handler()) : () => {};
}

export async function quit(): Promise<void> {
  await invoke("quit");
}

/** Never settles: the process is replaced. */
export async function restartApp(): Promise<void> {
  await invoke("restart");
}
