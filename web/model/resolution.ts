import type { CardType, EstimateBasis, TitleDetails, TitleIds } from "./card";

export interface Picture {
  bytes: Uint8Array;
  /** Without the dot. */
  extension: string;
}

export interface ResultUnit {
  title: string;
  basis: EstimateBasis;
  section?: string;
}

export interface CapturedArticle {
  markdown: string;
  images: { name: string; bytes: Uint8Array }[];
}

/** What a resolver learnt about an item, with or without a measure. Members that are absent or empty are left out. */
export interface Facts {
  type?: CardType;
  title?: string;
  author?: string;
  year?: number;
  coverUrl?: string;
  coverBytes?: Picture;
  units?: ResultUnit[];
  waveform?: number[];
  ids?: TitleIds;
  details?: TitleDetails;
  lookedUpAt?: string;
  text?: string;
  page?: CapturedArticle;
  /** Set by card creation once `page` is stored. */
  pagePath?: string;
}

export interface ResolutionResult extends Facts {
  basis: EstimateBasis;
}

/** The item was found, but nothing says how long it takes. */
export class UnsizedError extends Error {
  override name = "UnsizedError";

  constructor(
    message: string,
    readonly facts: Facts = {},
  ) {
    super(message);
  }
}

export class PageWithoutTextError extends UnsizedError {
  override name = "PageWithoutTextError";

  constructor(facts: Facts = {}) {
    super("No readable text on the page", facts);
  }
}
