// @vitest-environment jsdom
import { expect, onTestFinished, test, vi } from "vitest";
import type { DataFolderChoice, DataFolderStatus } from "../../../shell/data-folder";
import { DataFolderDialog, type DataFolderHooks } from "./data-folder-dialog";

const fine: DataFolderStatus = {
  path: "/new",
  isDefault: false,
  problem: null,
  leftBehind: null,
  removedAtStart: null,
};
const chosen = (manifest: string | null): DataFolderChoice => ({ kind: "chosen", path: "/new", manifest });

function setUp(...choices: DataFolderChoice[]) {
  const container = document.body.appendChild(document.createElement("div"));
  const steps: string[] = [];
  const step = (name: string) => async () => {
    steps.push(name);
    return fine;
  };
  const hooks: DataFolderHooks = {
    status: step("status"),
    choose: async () => choices.shift() ?? Promise.reject("No picker."),
    apply: step("apply"),
    useDefault: step("useDefault"),
    restart: async () => void steps.push("restart"),
    refusal: (manifest) => (manifest === "newer" ? "Too new." : undefined),
    suspend: async () => void steps.push("suspend"),
    resume: () => steps.push("resume"),
  };
  const dialog = new DataFolderDialog(container, hooks);
  onTestFinished(() => dialog.close());
  const button = (label: string) => container.querySelector<HTMLElement>(`[title="${label}"]`);
  const shows = (text: string) => vi.waitFor(() => expect(container.textContent).toContain(text));
  return { dialog, steps, button, shows };
}

const pressEscape = () => document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));

test("a folder that cannot be used leads back to the picker, and a switch cannot be dismissed once it runs", async () => {
  const { dialog, steps, button, shows } = setUp({ kind: "current" }, chosen("newer"), chosen("{}"));
  await dialog.change("/old");
  await shows("This is your current data folder");
  pressEscape();

  await dialog.change("/old");
  await shows("Brindle can't use this folderToo new.");
  button("Choose another folder")?.click();
  await shows("Your current canvases will stay in:/old");
  button("Switch folder")?.click();
  pressEscape();
  await vi.waitFor(() => expect(steps).toEqual(["suspend", "apply", "restart"]));
  expect(dialog.isOpen).toBe(true);
});

test("at start every dead end returns to the question, and an empty folder is taken only when confirmed", async () => {
  const refused: DataFolderChoice = { kind: "refused", reason: "Other files." };
  const { dialog, steps, button, shows } = setUp(refused, chosen("newer"), chosen(null), chosen(null));
  const settled = dialog.settle({ ...fine, problem: "missing" });
  for (const outcome of ["Other files.", "Too new.", "Start with an empty canvas?"]) {
    button("Choose folder…")?.click();
    await shows(outcome);
  }
  pressEscape();
  button("Choose folder…")?.click();
  await shows("Start with an empty canvas?");
  expect(steps).toEqual([]);

  button("Start fresh")?.click();
  button("Start fresh")?.click();
  expect(await settled).toBe(fine);
  expect([steps, dialog.isOpen]).toEqual([["apply"], false]);
});

test.each([
  [
    { partialCopy: null, temporaryFiles: 1 },
    "Brindle was closed while it was savingBrindle has removed 1 unfinished file",
  ],
  [
    { partialCopy: "/usb/Brindle", temporaryFiles: 2 },
    "Your data stayed where it wasBrindle was closed before it finished moving your data to:/usb/BrindleIt has removed " +
      "the unfinished copy there. Your canvases are still in:/oldBrindle has removed 2 unfinished files",
  ],
  [{ partialCopy: "/usb/Brindle", temporaryFiles: 0 }, "Your canvases are still in:/old"],
])("tells what the start removed after an early end: %o", async (removed, text) => {
  const { dialog, shows, button } = setUp();
  dialog.removedAtStart(removed, "/old");
  await shows(text);
  button("OK")?.click();
  expect(dialog.isOpen).toBe(false);
});
