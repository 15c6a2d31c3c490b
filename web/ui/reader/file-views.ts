/** The views of files. Each fetches its code, and the library behind it, when it is first used. */

import type { FileType } from "../../model/card";
import { isShell } from "../../shell/bridge";
import type { ServedFile } from "../../store/loaders";
import { makeKey } from "../kit/keys";
import { openActions } from "../kit/open-actions";
import { fetchServed, LoadingView } from "./loading-view";
import type { Recording } from "./media/player";
import type { Bookmark } from "./position/bookmark";
import type { ReaderHooks, ReaderView } from "./reader-view";

export type ViewedType = Exclude<FileType, "document" | "text">;

export interface ViewedFile extends Recording {
  type: ViewedType;
  serving: Promise<ServedFile | undefined>;
  /** Absent for an attachment, which is no part of the card's progress. */
  bookmark?: Bookmark;
  openElsewhere(): void;
}

export function isViewedType(type: FileType | undefined): type is ViewedType {
  return type !== undefined && type !== "document" && type !== "text";
}

export function openElsewhereKey(open: () => void): HTMLElement | false {
  const { title, icon } = openActions.system;
  return isShell() && makeKey({ label: title, icon, onClick: open });
}

export function fileView(file: ViewedFile, hooks: ReaderHooks): ReaderView {
  return new LoadingView(load(file, hooks), openElsewhereKey(file.openElsewhere));
}

async function load(file: ViewedFile, hooks: ReaderHooks): Promise<ReaderView> {
  switch (file.type) {
    case "pdf": {
      const [{ openPdfView }, bytes] = await Promise.all([import("./pdf/pdf-view"), fetchServed(file.serving)]);
      return openPdfView(bytes, file.bookmark);
    }
    case "epub": {
      const [{ openBookView }, bytes] = await Promise.all([import("./book/book-view"), fetchServed(file.serving)]);
      return openBookView(bytes, hooks, file.bookmark);
    }
    default: {
      const [{ openPlayer }, served] = await Promise.all([import("./media/player"), file.serving]);
      return openPlayer(served, { ...file, kind: file.type, speed: hooks.rates().playbackSpeed });
    }
  }
}
