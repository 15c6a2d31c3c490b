import { execFile } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { promisify } from "node:util";
import { Program } from "./program";
import { until } from "./until";

const SCREEN = { width: 1600, height: 1000 };
const HANDLED_TYPES = [
  ...["http", "https", "mailto", "tel"].map((scheme) => `x-scheme-handler/${scheme}`),
  ...["inode/directory", "text/plain", "text/markdown", "application/pdf", "application/octet-stream"],
];

/** Openbox, or Xfce's window manager, which places, stacks and focuses windows by rules of its own. */
export type WindowManager = "openbox" | "xfwm4";

export interface DesktopOptions {
  /** The display's scale factor. Tests still give and get logical pixels. */
  scale?: number;
  /** Without one, no window is transparent. */
  compositor?: boolean;
  windowManager?: WindowManager;
  /** In logical pixels. */
  screen?: { width: number; height: number };
}

export function writeFileWithFolders(path: string, content: string | Uint8Array): void {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
}

/** A user's session for one test: a temporary home, an X server, a window manager and a session bus. */
export class Desktop {
  private readonly root = mkdtempSync(join(tmpdir(), "brindle-"));
  private readonly programs: Program[] = [];
  readonly home = join(this.root, "home");
  readonly env: NodeJS.ProcessEnv;

  private constructor(readonly scale: number) {
    const runtime = join(this.root, "run");
    mkdirSync(runtime, { mode: 0o700 });
    mkdirSync(join(this.home, "Documents"), { recursive: true });
    this.env = {
      PATH: process.env.PATH,
      LANG: "C.UTF-8",
      HOME: this.home,
      XDG_RUNTIME_DIR: runtime,
      DBUS_SESSION_BUS_ADDRESS: `unix:path=${runtime}/bus`,
      GDK_SCALE: `${scale}`,
      GSETTINGS_BACKEND: "memory",
      LIBGL_ALWAYS_SOFTWARE: "1",
      NO_AT_BRIDGE: "1",
    };
    this.recordOpenings();
  }

  static async start({
    scale = 1,
    compositor = false,
    windowManager = "openbox",
    screen = SCREEN,
  }: DesktopOptions = {}): Promise<Desktop> {
    const desktop = new Desktop(scale);
    const { env } = desktop;
    const address = `--address=${env.DBUS_SESSION_BUS_ADDRESS}`;
    const bus = desktop.spawn("dbus-daemon", [`--config-file=${asset("bus.conf")}`, address, "--print-address"]);
    const size = `${screen.width * scale}x${screen.height * scale}x24`;
    const server = desktop.spawn("Xvfb", ["-displayfd", "1", "-noreset", "-screen", "0", size]);
    env.DISPLAY = `:${await until("the X server", () => server.stdout.match(/(\d+)\n/)?.[1])}`;
    await desktop.startWindowManager(windowManager, compositor);
    await until("the bus", () => bus.stdout);
    if (compositor && windowManager === "openbox") desktop.spawn("xcompmgr", []);
    return desktop;
  }

  /** Starts a program that ends with the desktop at the latest. */
  spawn(command: string, args: string[], env: NodeJS.ProcessEnv = {}): Program {
    const program = new Program(command, args, { ...this.env, ...env });
    this.programs.push(program);
    return program;
  }

  /** Runs a program to its end and answers its output. */
  async run(command: string, ...args: (string | number)[]): Promise<string> {
    return (await promisify(execFile)(command, args.map(String), { env: this.env })).stdout;
  }

  /** The X id of the shown window with that role, which for the program's windows is the label. */
  async windowId(role: string): Promise<string | undefined> {
    return (await this.windowIds(role))[0];
  }

  /** The X ids of every shown window with that role. */
  async windowIds(role: string): Promise<string[]> {
    const found: string[] = [];
    for (const id of await this.rootWindows("_NET_CLIENT_LIST")) {
      if ((await this.run("xprop", "-id", id, "WM_WINDOW_ROLE").catch(() => "")).includes(`"${role}"`)) found.push(id);
    }
    return found;
  }

  /** The X ids of the shown windows as the window manager stacks them, the one in front last. */
  stacking(): Promise<string[]> {
    return this.rootWindows("_NET_CLIENT_LIST_STACKING");
  }

  /** The X id of the window that the window manager holds active, if any. */
  async activeWindow(): Promise<string | undefined> {
    return (await this.rootWindows("_NET_ACTIVE_WINDOW")).find((id) => id !== "0x0");
  }

  /** Puts content on the clipboard as another program. */
  async copy(content: string | Uint8Array, type = "UTF8_STRING", selection = "clipboard"): Promise<void> {
    const owner = this.spawn("xclip", ["-selection", selection, "-target", type, "-quiet"]);
    owner.child.stdin?.end(content);
    await until("the clipboard's new owner", () => owner.stderr.includes("Waiting"));
  }

  clipboardText(): Promise<string> {
    return this.run("xclip", "-selection", "clipboard", "-out");
  }

  /** The addresses and paths that were handed to a default application. */
  opened(): string[] {
    const log = join(this.root, "opened");
    return existsSync(log) ? readFileSync(log, "utf8").trimEnd().split("\n") : [];
  }

  /** Gives the desktop a tray and a file manager. The program's output has a line for each call that they get. */
  async startBusServices(): Promise<Program> {
    const services = this.python("bus-services.py");
    await until("the bus services", () => services.stdout.startsWith("ready"));
    return services;
  }

  python(script: string, ...args: string[]): Program {
    return this.spawn("/usr/bin/python3", [asset(script), ...args]);
  }

  async screenshot(path: string, windowId = "root"): Promise<void> {
    mkdirSync(dirname(path), { recursive: true });
    await this.run("import", "-silent", "-screen", "-window", windowId, path);
  }

  async stop(): Promise<void> {
    for (const program of this.programs.toReversed()) {
      // Only a server that ends in good order removes its socket.
      program.kill(program.child.spawnfile === "Xvfb" ? "SIGTERM" : "SIGKILL");
      await program.exited;
    }
    rmSync(this.root, { recursive: true, force: true, maxRetries: 5 });
  }

  private async startWindowManager(name: WindowManager, compositor: boolean): Promise<void> {
    if (name === "openbox") {
      const manager = this.spawn("openbox", ["--config-file", asset("openbox.xml"), "--startup", "echo ready"]);
      await until("the window manager", () => manager.stdout);
      return;
    }
    // Its own compositor, when asked for, in place of another one.
    this.spawn("xfwm4", [`--compositor=${compositor ? "on" : "off"}`]);
    await until("the window manager", async () => (await this.rootWindows("_NET_SUPPORTING_WM_CHECK")).length > 0);
  }

  private async rootWindows(property: string): Promise<string[]> {
    return (await this.run("xprop", "-root", property)).match(/0x[0-9a-f]+/g) ?? [];
  }

  private recordOpenings(): void {
    const script = join(this.root, "record");
    writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> ${this.root}/opened\n`, { mode: 0o755 });
    const entry = `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${script} %u\n`;
    writeFileWithFolders(join(this.home, ".local/share/applications/recorder.desktop"), entry);
    const defaults = HANDLED_TYPES.map((type) => `${type}=recorder.desktop\n`).join("");
    const list = `[Default Applications]\n${defaults}[Added Associations]\n${defaults}`;
    writeFileWithFolders(join(this.home, ".config/mimeapps.list"), list);
  }
}

function asset(name: string): string {
  return resolve(import.meta.dirname, "desktop", name);
}
