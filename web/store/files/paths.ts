/** A root that begins with "/" keeps that separator: there a backslash is an ordinary character of a name. */
export function joinPath(root: string, relative: string): string {
  if (!relative) return root;
  const separator = root.includes("\\") && !root.startsWith("/") ? "\\" : "/";
  return root + (root.endsWith(separator) ? "" : separator) + relative.replaceAll("/", separator);
}

export function parentPath(path: string): string {
  return path.slice(0, Math.max(0, path.lastIndexOf("/")));
}

export function baseName(path: string): string {
  return path.slice(path.lastIndexOf("/") + 1);
}

/** `name` inside `folder`, which may be the empty path. */
export function childPath(folder: string, name: string): string {
  return folder ? `${folder}/${name}` : name;
}

/** Whether a text from outside names one entry of a folder, and nothing above or below it. */
export function isPlainName(name: unknown): name is string {
  return typeof name === "string" && name !== "" && name !== "." && name !== ".." && !/[/\0]/.test(name);
}

/** Whether a path from outside stays strictly inside the folder that it is relative to. */
export function isInnerPath(path: unknown): path is string {
  return typeof path === "string" && path.split("/").every(isPlainName);
}
