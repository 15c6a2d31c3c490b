import { afterAll, beforeAll, onTestFinished } from "vitest";
import { App, type AppOptions } from "./app";

/** A launch that ends with the test. When the test fails, what the program wrote is shown. */
export async function launchApp(options?: AppOptions): Promise<App> {
  const app = await App.launch(options);
  onTestFinished(async ({ task }) => {
    if (task.result?.state === "fail") console.error(app.output);
    await app.stop();
  });
  return app;
}

/** One launch for all the tests of a file or a `describe`. `receive` gets it before the first of them. */
export function shareApp(receive: (app: App) => unknown, options?: AppOptions): void {
  let app: App | undefined;
  beforeAll(async () => {
    app = await App.launch(options);
    await receive(app);
  });
  afterAll(() => app?.stop());
}
