import { resolve } from "node:path";
import { test } from "vitest";
import { storeCases } from "../../web/store/testing/store-cases";
import type { App } from "../support/app";
import { loadIntoPage } from "../support/page-bundle";
import { shareApp } from "../support/use-app";

let app: App;

shareApp((launched) => {
  app = launched;
  return loadIntoPage(app, resolve(import.meta.dirname, "store-in-page.ts"));
});

test.each(Object.keys(storeCases))("on the real data folder, the store %s", (name) =>
  app.evaluate((caseName, folder) => runStoreCase(caseName, folder), name, app.dataFolder),
);
