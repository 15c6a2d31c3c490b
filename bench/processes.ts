import { readdirSync, readFileSync } from "node:fs";

function readOr(path: string): string {
  try {
    return readFileSync(path, "utf8");
  } catch {
    return "";
  }
}

/** The process and all that descend from it: for the program, its web, network and shell processes. */
export function processTree(root: number): number[] {
  const parents = new Map<number, number[]>();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    // The command name may hold spaces and brackets; the fields after its closing bracket do not.
    const fields = readOr(`/proc/${name}/stat`).split(") ")[1]?.split(" ") ?? [];
    const parent = Number(fields[1]);
    parents.set(parent, [...(parents.get(parent) ?? []), Number(name)]);
  }
  const tree: number[] = [];
  for (const queue = [root]; queue.length > 0; ) {
    const pid = queue.shift() as number;
    tree.push(pid);
    queue.push(...(parents.get(pid) ?? []));
  }
  return tree;
}

/** Anonymous memory over the whole tree, in MiB: the part of memory that a page's work makes grow. */
export function anonymousMiB(root: number): number {
  let kiB = 0;
  for (const pid of processTree(root)) {
    kiB += Number(readOr(`/proc/${pid}/status`).match(/^RssAnon:\s+(\d+)/m)?.[1] ?? 0);
  }
  return kiB / 1024;
}
