import { randomInt } from "node:crypto";
import type { Desktop } from "./desktop";
import type { Program } from "./program";
import { until } from "./until";

const SCRIPT_LIMIT_MS = 60_000;

/**
 * Every address of 127/8 is this machine, so tests that run side by side need not agree on ports. The ports start
 * above 10080, the one port of this range that `fetch` refuses to call.
 */
export function privateAddress(): string {
  return `127.${randomInt(1, 255)}.${randomInt(1, 255)}.${randomInt(1, 255)}:${randomInt(10_081, 30_000)}`;
}

/** One WebKitWebDriver session with a running program. It runs scripts; all input is real X input. */
export class WebDriver {
  private readonly handles = new Map<string, string>();
  private current: string | undefined;
  private queue: Promise<unknown> = Promise.resolve();

  private constructor(
    private readonly server: Program,
    private readonly url: string,
  ) {}

  static async connect(desktop: Desktop, target: string): Promise<WebDriver> {
    const address = privateAddress();
    const [host, port] = address.split(":");
    const server = desktop.spawn("WebKitWebDriver", [`--host=${host}`, `--port=${port}`, `--target=${target}`]);
    const capabilities = { alwaysMatch: { pageLoadStrategy: "none", timeouts: { script: SCRIPT_LIMIT_MS } } };
    await until("WebDriver", () => request(`http://${address}/status`));
    const { sessionId } = await request<{ sessionId: string }>(`http://${address}/session`, { capabilities });
    return new WebDriver(server, `http://${address}/session/${sessionId}`);
  }

  /** Runs `script` in the window with that label. It ends by calling its last argument with the result. */
  execute<T>(label: string, script: string, args: unknown[]): Promise<T> {
    const result = this.queue.then(async () => {
      await this.switchTo(label);
      return request<T>(`${this.url}/execute/async`, { script, args });
    });
    // After a failure the label may belong to a new window.
    this.queue = result.catch(() => this.handles.delete(label));
    return result;
  }

  stop(): void {
    this.server.kill();
  }

  private async switchTo(label: string): Promise<void> {
    const open = label === "main" && this.handles.has(label) ? undefined : await this.openHandles();
    if (!open || open.includes(this.handles.get(label) ?? "")) return this.select(this.handles.get(label));
    for (const handle of open) {
      await this.select(handle);
      const script = "return window.__SHELL__?.label";
      if ((await request(`${this.url}/execute/sync`, { script, args: [] })) !== label) continue;
      this.handles.set(label, handle);
      return;
    }
    throw new Error(`No window is labelled ${label}`);
  }

  private openHandles(): Promise<string[]> {
    return request(`${this.url}/window/handles`);
  }

  private async select(handle: string | undefined): Promise<void> {
    if (handle !== this.current) await request(`${this.url}/window`, { handle });
    this.current = handle;
  }
}

async function request<T>(url: string, body?: object): Promise<T> {
  const response = await fetch(url, body && { method: "POST", body: JSON.stringify(body) });
  const { value } = (await response.json()) as { value: T & { error?: string; message?: string } };
  if (!response.ok) throw new Error(`WebDriver: ${value.error}: ${value.message}`);
  return value;
}
