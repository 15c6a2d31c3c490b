import { type ChildProcess, spawn } from "node:child_process";

const running = new Set<Program>();
process.on("exit", () => {
  for (const program of running) program.kill();
});

/** A program in a process group of its own, so that whatever it starts ends with it. */
export class Program {
  stdout = "";
  stderr = "";
  /** The exit code, or the name of the signal that ended it. */
  readonly exited: Promise<number | string>;
  readonly child: ChildProcess;

  constructor(command: string, args: string[], env: NodeJS.ProcessEnv) {
    this.child = spawn(command, args, { env, detached: true });
    this.child.stdout?.setEncoding("utf8").on("data", (text) => {
      this.stdout += text;
    });
    this.child.stderr?.setEncoding("utf8").on("data", (text) => {
      this.stderr += text;
    });
    this.exited = new Promise((resolve) => {
      this.child.on("exit", (code, signal) => resolve(code ?? String(signal)));
      this.child.on("error", (error) => resolve(error.message));
    });
    running.add(this);
  }

  /** Signals the whole group, as a terminal does. */
  kill(signal: NodeJS.Signals = "SIGKILL"): void {
    if (!this.child.pid || !running.has(this)) return;
    if (signal === "SIGKILL") running.delete(this);
    try {
      process.kill(-this.child.pid, signal);
    } catch {
      // The group has ended by itself.
    }
  }
}
