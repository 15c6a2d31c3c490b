import { fileExtension } from "../../../model/file-types";
import type { ContentFile } from "../../../store/loaders";

/** Addresses for the pictures that a Markdown text refers to. Each is loaded once. */
export class ContentUrls {
  private readonly urls = new Map<string, Promise<string | undefined>>();
  private readonly objectUrls: string[] = [];

  constructor(private readonly load: (path: string) => Promise<ContentFile | undefined>) {}

  source(path: string): Promise<string | undefined> {
    const known = this.urls.get(path);
    if (known) return known;
    const url: Promise<string | undefined> = this.load(path).then((file) => {
      const released = this.urls.get(path) !== url;
      if (file && !released) return this.urlOf(path, file);
      // A picture that is missing now may be there when the text is shown again.
      if (!released) this.urls.delete(path);
      return undefined;
    });
    this.urls.set(path, url);
    return url;
  }

  release(): void {
    this.urls.clear();
    for (const url of this.objectUrls.splice(0)) URL.revokeObjectURL(url);
  }

  private urlOf(path: string, file: ContentFile): string {
    if ("url" in file) return file.url;
    // Engines recognise every other picture format by its bytes.
    const type = fileExtension(path) === "svg" ? "image/svg+xml" : "";
    const url = URL.createObjectURL(new Blob([file.bytes as BlobPart], { type }));
    this.objectUrls.push(url);
    return url;
  }
}
