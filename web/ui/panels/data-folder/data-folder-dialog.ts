import { errorText } from "../../../model/checks";
import type { DataFolderChoice, DataFolderStatus, RemovedAtStart } from "../../../shell/data-folder";
import { el } from "../../kit/dom";
import { DialogFrame, type DialogView, plainButton, primaryButton, secondaryButton } from "./dialog-frame";

export interface DataFolderHooks {
  status(): Promise<DataFolderStatus>;
  choose(): Promise<DataFolderChoice>;
  apply(onProgress: (fraction: number) => void): Promise<DataFolderStatus>;
  useDefault(): Promise<DataFolderStatus>;
  restart(): Promise<void>;
  /** Why the folder with this manifest cannot be opened, if it cannot. */
  refusal(manifest: string): string | undefined;
  /** Resolves once nothing is being written, and nothing will be until `resume`. */
  suspend(): Promise<void>;
  resume(): void;
}

type Settled = (status: DataFolderStatus) => void;

/** Moves or switches the data folder, and settles a missing one before the workspace opens. */
export class DataFolderDialog extends DialogFrame {
  private readonly closeDialog = () => this.close();

  constructor(
    container: HTMLElement,
    private readonly hooks: DataFolderHooks,
  ) {
    super(container);
  }

  /** `current` is the folder in force. A change that goes through ends in a restart. */
  async change(current: string): Promise<void> {
    if (this.isOpen) return;
    const choice = await this.hooks.choose().catch((): DataFolderChoice => ({ kind: "cancelled" }));
    const refusal = this.refusalOf(choice);
    if (refusal) {
      const chooseAgain = () => {
        this.close();
        void this.change(current);
      };
      this.ask("Brindle can't use this folder", [refusal], primaryButton("Choose another folder", chooseAgain));
    } else if (choice.kind === "current") {
      this.tell("This is your current data folder", [
        "Brindle already stores your canvases in this folder:",
        { path: current },
      ]);
    } else if (choice.kind === "chosen" && choice.manifest === null) {
      this.ask(
        "Move your data to this folder?",
        [{ path: choice.path }, "Brindle will move your canvases and their files here, then restart."],
        primaryButton("Move data", () => this.run(true, current)),
      );
    } else if (choice.kind === "chosen") {
      this.ask(
        "Switch to this data folder?",
        [
          { path: choice.path },
          "Brindle will restart and open the canvases in this folder. Your current canvases will stay in:",
          { path: current },
        ],
        primaryButton("Switch folder", () => this.run(false, current)),
      );
    }
  }

  /** Resolves only with a status that has no problem. */
  settle(status: DataFolderStatus): Promise<DataFolderStatus> {
    return new Promise((resolve) =>
      this.askAtStart(status, (settled) => {
        this.close();
        resolve(settled);
      }),
    );
  }

  leftBehind(path: string): void {
    this.tell("Your data has moved", [
      "Brindle couldn't remove the old folder:",
      { path },
      "A file in that folder may be open in another app.",
    ]);
  }

  /** `current` is the folder in force. */
  removedAtStart({ partialCopy, temporaryFiles }: RemovedAtStart, current: string): void {
    const files =
      temporaryFiles === 1
        ? "Brindle has removed 1 unfinished file that it was writing."
        : `Brindle has removed ${temporaryFiles} unfinished files that it was writing.`;
    const addAgain = "If you were adding a file to a canvas, add it again.";
    if (partialCopy === null) {
      this.tell("Brindle was closed while it was saving", [files, addAgain]);
      return;
    }
    this.tell("Your data stayed where it was", [
      "Brindle was closed before it finished moving your data to:",
      { path: partialCopy },
      "It has removed the unfinished copy there. Your canvases are still in:",
      { path: current },
      ...(temporaryFiles > 0 ? [files, addAgain] : []),
    ]);
  }

  private tell(title: string, lines: DialogView["lines"], note?: string): void {
    this.show({ title, lines, note, actions: [primaryButton("OK", this.closeDialog)], dismiss: this.closeDialog });
  }

  private ask(title: string, lines: DialogView["lines"], confirm: HTMLElement): void {
    this.show({ title, lines, actions: [plainButton("Cancel", this.closeDialog), confirm], dismiss: this.closeDialog });
  }

  private refusalOf(choice: DataFolderChoice): string | undefined {
    if (choice.kind === "refused") return choice.reason;
    return choice.kind === "chosen" && choice.manifest !== null ? this.hooks.refusal(choice.manifest) : undefined;
  }

  private async run(move: boolean, current: string): Promise<void> {
    const progress = el("p", "data-folder-progress");
    this.show({
      title: move ? "Moving your data…" : "Opening the data folder…",
      lines: move ? ["Keep Brindle open until the move is complete."] : [],
      actions: [progress],
    });
    try {
      await this.hooks.suspend();
      await this.hooks.apply((fraction) => progress.replaceChildren(`${Math.round(fraction * 100)}% copied`));
      await this.hooks.restart();
    } catch (error) {
      this.hooks.resume();
      const title = move ? "Brindle couldn't move your data" : "Brindle couldn't open this folder";
      this.tell(title, ["Your data is still in:", { path: current }], errorText(error));
    }
  }

  private askAtStart(status: DataFolderStatus, done: Settled, note?: string): void {
    const again = (next?: string) => this.askAtStart(status, done, next);
    const attempt = (hook: () => Promise<DataFolderStatus>, noteOnProblem: string) => () =>
      hook().then(
        (outcome) => (outcome.problem ? again(noteOnProblem) : done(outcome)),
        (error) => again(errorText(error)),
      );
    const choose = () => this.chooseAtStart(done, again).catch((error) => again(errorText(error)));
    const useDocuments = plainButton(
      "Use the folder in Documents",
      attempt(this.hooks.useDefault, "Brindle couldn't open the folder in Documents."),
    );

    if (status.problem === "missing") {
      const tryAgain = primaryButton("Try again", attempt(this.hooks.status, "Brindle still can't find the folder."));
      this.show({
        title: "Brindle can't find your data folder",
        lines: [
          "Brindle last used this folder:",
          { path: status.path },
          "If the folder is on a disconnected drive, reconnect it and choose Try again.",
        ],
        note,
        actions: [useDocuments, secondaryButton("Choose folder…", choose), tryAgain],
      });
    } else {
      this.show({
        title: "Brindle can't read the saved folder location",
        lines: ["Choose the folder that contains your canvases, or use the folder in Documents."],
        note,
        actions: [useDocuments, primaryButton("Choose folder…", choose)],
      });
    }
  }

  private async chooseAtStart(done: Settled, again: (note?: string) => void): Promise<void> {
    const choice = await this.hooks.choose();
    const refusal = this.refusalOf(choice);
    if (refusal) return again(refusal);
    if (choice.kind !== "chosen") return;
    const apply = () => this.hooks.apply(() => {}).then(done, (error) => again(errorText(error)));
    if (choice.manifest !== null) return apply();

    // The second click of a double click would find the choice used up, and bring the dialog back over the canvas.
    let applying: Promise<void> | undefined;
    const back = () => applying ?? again();
    this.show({
      title: "Start with an empty canvas?",
      lines: [
        "Brindle found no canvas data in this folder:",
        { path: choice.path },
        "Choose Start fresh to use this folder, or Back to look for your existing canvases.",
      ],
      actions: [plainButton("Back", back), primaryButton("Start fresh", () => (applying ??= apply()))],
      dismiss: back,
    });
  }
}
