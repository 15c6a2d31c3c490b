import { Listeners } from "../model/listeners";
import { invoke, isShell, listen } from "../shell/bridge";
import { readUpdateState, type UpdateState } from "./update-state";

/** The shell's updates as the page follows them. */
export interface UpdateClient {
  state(): UpdateState;
  /** Asks the update service now, and downloads what it offers. Resolves with the state that the check ends in. */
  check(): Promise<UpdateState>;
  /** Puts the ready update in place; the program then restarts, and the promise never resolves. */
  install(): Promise<void>;
  /** Answers the function that unsubscribes. */
  onChange(callback: (state: UpdateState) => void): () => void;
}

const OFF: UpdateState = { kind: "off" };

/** What the page has outside the shell, and when the shell's updates cannot be read. */
export const updatesOff: UpdateClient = {
  state: () => OFF,
  check: async () => OFF,
  install: () => Promise.reject("no update is ready"),
  onChange: () => () => {},
};

/** Outside the shell, `updatesOff`. Rejects when the shell does not answer with its state. */
export async function startUpdateClient(): Promise<UpdateClient> {
  if (!isShell()) return updatesOff;
  const changes = new Listeners<[state: UpdateState]>();
  let current: UpdateState = OFF;
  const take = (value: unknown) => {
    const state = readUpdateState(value);
    if (!state) return;
    current = state;
    changes.emit(state);
  };
  // Events come before any later reply, so one that arrives before the status is older than it.
  const unlisten = await listen("update-changed", ({ payload }) => take(payload));
  try {
    const status = readUpdateState(await invoke("update_status"));
    if (!status) throw new Error("the shell's update state is not one");
    current = status;
  } catch (error) {
    unlisten();
    throw error;
  }
  return {
    state: () => current,
    check: async () => readUpdateState(await invoke("update_check")) ?? current,
    install: () => invoke("update_install"),
    onChange: (callback) => changes.add(callback),
  };
}
