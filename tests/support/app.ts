import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import type { Card } from "../../web/model/card";
import { AppWindow } from "./app-window";
import { Desktop, type DesktopOptions, writeFileWithFolders } from "./desktop";
import type { Program } from "./program";
import { until } from "./until";
import { privateAddress, WebDriver } from "./web-driver";

export const EXECUTABLE = process.env.BRINDLE_EXECUTABLE ?? resolve(import.meta.dirname, "../../build/brindle");

export interface AppOptions extends DesktopOptions {
  executable?: string;
  args?: string[];
  env?: NodeJS.ProcessEnv;
  /** Written before the first start, by their paths in the home folder. */
  files?: Record<string, string | Uint8Array>;
  /** Asks the usage question, as on the first start of an installation, where the service is configured. */
  firstRun?: boolean;
}

export const USAGE_FILE = ".local/share/app.brindle.desktop/usage.json";

/** An installation that was asked and said no, as nearly every start is. */
const ANSWERED_USAGE = JSON.stringify({
  firstRunAt: "2026-01-05T09:00:00.000Z",
  answeredAt: "2026-01-05T09:00:00.000Z",
});

/** The real executable on a desktop of its own. As an `AppWindow` it is the main window. */
export class App extends AppWindow {
  private readonly inspector = privateAddress();
  private readonly runs: Program[] = [];

  private constructor(
    desktop: Desktop,
    private readonly options: AppOptions,
  ) {
    super(desktop, {}, "main");
  }

  /** Resolves when the main page has loaded and has the focus. Call `stop` when done. */
  static async launch(options: AppOptions = {}): Promise<App> {
    const app = new App(await Desktop.start(options), options);
    try {
      const answered = options.firstRun ? {} : { [USAGE_FILE]: ANSWERED_USAGE };
      for (const [path, content] of Object.entries({ ...answered, ...options.files })) {
        writeFileWithFolders(join(app.home, path), content);
      }
      await app.start();
      return app;
    } catch (cause) {
      await app.stop();
      throw new Error(`The program did not start. It wrote:\n${app.output}`, { cause });
    }
  }

  get home(): string {
    return this.desktop.home;
  }

  /** The default one. */
  get dataFolder(): string {
    return join(this.home, "Documents/Brindle");
  }

  get appLocalFolder(): string {
    return join(this.home, ".local/share/app.brindle.desktop");
  }

  /** The process that `start` started last. */
  get process(): Program {
    const program = this.runs.at(-1);
    if (!program) throw new Error("The program was never started");
    return program;
  }

  /** Standard output and error of every run so far. The pages' consoles are in it. */
  get output(): string {
    return this.runs.map((run) => run.stdout + run.stderr).join("");
  }

  /** The warnings and errors of the pages' consoles, uncaught ones too. */
  consoleProblems(): string[] {
    return this.output.split("\n").filter((line) => /CONSOLE (\w+ )?(ERROR|WARN)/.test(line));
  }

  /** Waits for the window with that label, or the first whose label matches, to have loaded its page. */
  async window(label: string | RegExp): Promise<AppWindow> {
    const fits = (each: string) => (typeof label === "string" ? each === label : label.test(each));
    const found = await until(`the window ${label}`, async () => (await this.windowLabels()).find(fits));
    const window = new AppWindow(this.desktop, this.link, found);
    await until(`the page of ${found}`, () => window.evaluate(() => document.readyState === "complete"));
    return window;
  }

  windowLabels(): Promise<string[]> {
    return this.invoke("plugin:window|list");
  }

  /** A file of the data folder; nothing when it is not there. */
  savedText(path: string): string | undefined {
    const file = join(this.dataFolder, path);
    return existsSync(file) ? readFileSync(file, "utf8") : undefined;
  }

  /** Every path in the data folder, relative to it. */
  savedPaths(): string[] {
    return readdirSync(this.dataFolder, { recursive: true, encoding: "utf8" }).sort();
  }

  /** The cards on disk, oldest first: of one canvas, or of all. */
  savedCards(canvasId?: string): Card[] {
    const cards: Card[] = this.savedPaths()
      .filter((path) => /^canvases\/[^/]+\/\.brindle\/cards\/[^/]+\.json$/.test(path))
      .filter((path) => canvasId === undefined || path.startsWith(`canvases/${canvasId}/`))
      .flatMap((path) => JSON.parse(this.savedText(path) ?? "[]"));
    return cards.sort((a, b) => a.id.localeCompare(b.id));
  }

  /** Starts the program on the same home, once it has ended. */
  async start(): Promise<void> {
    const { executable = EXECUTABLE, args = [], env } = this.options;
    const automation = { BRINDLE_AUTOMATION: "1", WEBKIT_INSPECTOR_SERVER: this.inspector };
    this.runs.push(this.desktop.spawn(executable, args, { ...automation, ...env }));
    await this.connect();
  }

  /** Ends the program as a logout does, so that it saves first, and starts it again. `meanwhile` runs in between. */
  async restart(meanwhile?: () => void): Promise<void> {
    this.process.kill("SIGTERM");
    await until("the program to end", async () => !(await this.desktop.windowId("main")));
    await this.process.exited;
    meanwhile?.();
    await this.start();
  }

  /** Waits for the process to end, and follows the one that it has started in its place. */
  async followRestart(): Promise<void> {
    await this.process.exited;
    await this.connect();
  }

  /** Ends everything and removes the home. */
  stop(): Promise<void> {
    return this.desktop.stop();
  }

  private async connect(): Promise<void> {
    this.link.driver?.stop();
    await until("the main window", () => this.isShown());
    this.link.driver = await WebDriver.connect(this.desktop, this.inspector);
    await until("the main page", () => this.evaluate(() => document.readyState === "complete" && document.hasFocus()));
  }
}
