import * as bridge from "../../../web/shell/bridge";
import * as http from "../../../web/shell/http";
import * as lifecycle from "../../../web/shell/lifecycle";
import * as opener from "../../../web/shell/opener";
import * as readFiles from "../../../web/shell/read-files";
import * as tray from "../../../web/shell/tray";
import * as windows from "../../../web/shell/windows";
import * as writeFiles from "../../../web/shell/write-files";

const modules = { ...bridge, ...http, ...lifecycle, ...opener, ...readFiles, ...tray, ...windows, ...writeFiles };

declare global {
  /** web/shell, in a page that `loadShellModules` has been called for. */
  var shell: typeof modules;
  /** Where a test's listeners in that page note what they hear. */
  var heard: unknown[];
}

globalThis.shell = modules;
globalThis.heard = [];
