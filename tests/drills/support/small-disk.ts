import { execFileSync } from "node:child_process";
import { closeSync, mkdtempSync, openSync, rmSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const FILLER = "filler";

/**
 * A file system of its own, small enough to fill, that can be made read-only. Only root may mount one; permissions
 * alone would not do, since root ignores them.
 */
export class SmallDisk {
  private constructor(readonly folder: string) {}

  /** The disk, or why there can be none here. */
  static mount(sizeKb: number): SmallDisk | string {
    if (process.getuid?.() !== 0) return "mounting a file system needs root";
    const folder = mkdtempSync(join(tmpdir(), "brindle-disk-"));
    try {
      execFileSync("mount", ["-t", "tmpfs", "-o", `size=${sizeKb}k,mode=0755`, "tmpfs", folder], { stdio: "pipe" });
      return new SmallDisk(folder);
    } catch (error) {
      rmSync(folder, { recursive: true, force: true });
      return `no file system can be mounted here: ${error instanceof Error ? error.message : error}`;
    }
  }

  /** Fills every byte that is left, with a file that `makeRoom` removes. */
  fill(): void {
    const file = openSync(join(this.folder, FILLER), "a");
    try {
      for (const size of [1 << 16, 1 << 10, 1]) {
        const chunk = Buffer.alloc(size, 0x2e);
        try {
          for (;;) writeSync(file, chunk);
        } catch (error) {
          if ((error as NodeJS.ErrnoException).code !== "ENOSPC") throw error;
        }
      }
    } finally {
      closeSync(file);
    }
  }

  makeRoom(): void {
    rmSync(join(this.folder, FILLER), { force: true });
  }

  readOnly(readOnly: boolean): void {
    execFileSync("mount", ["-o", `remount,${readOnly ? "ro" : "rw"}`, this.folder], { stdio: "pipe" });
  }

  isFiller(path: string): boolean {
    return path === FILLER;
  }

  unmount(): void {
    execFileSync("umount", ["--lazy", this.folder], { stdio: "pipe" });
    rmSync(this.folder, { recursive: true, force: true });
  }
}
