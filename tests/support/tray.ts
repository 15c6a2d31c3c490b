import type { App } from "./app";
import { until } from "./until";

/** Gives the desktop a tray, and works the program's icon in it over the session bus. */
export async function connectTray({ desktop }: App) {
  const services = await desktop.startBusServices();
  const name = await until("the tray icon", () => services.stdout.match(/RegisterStatusNotifierItem (\S+)\n/)?.[1]);
  const call = (path: string, method: string, ...args: (string | number)[]) =>
    desktop.run("gdbus", "call", "--session", "-d", name, "-o", path, "-m", method, "--", ...args);
  return {
    properties: () =>
      call("/StatusNotifierItem", "org.freedesktop.DBus.Properties.GetAll", "org.kde.StatusNotifierItem"),
    click: () => call("/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", 0, 0),
    async choose(label: string) {
      const layout = await call("/MenuBar", "com.canonical.dbusmenu.GetLayout", 0, -1, "[]");
      const entry = layout.match(new RegExp(`\\((\\d+), \\{'label': <'${label}'>`))?.[1] ?? "";
      await call("/MenuBar", "com.canonical.dbusmenu.Event", entry, "clicked", "<0>", 0);
    },
  };
}
