import { invoke } from "./bridge";

/** A web page as a hidden window saw it after its scripts ran; `url` is where its redirects ended. */
export interface CapturedPage {
  url: string;
  html: string;
}

export function capturePage(url: string): Promise<CapturedPage> {
  return invoke<CapturedPage>("capture_page", { url });
}
