import { isShell } from "../shell/bridge";
import { shellFetch } from "../shell/http";

export interface FetchOptions {
  method?: string;
  headers?: Record<string, string>;
  body?: string;
}

export type Fetcher = (url: string, options?: FetchOptions) => Promise<Response>;

const TIMEOUT_MS = 20_000;

/** Many sites refuse a client that does not introduce itself as a browser does. */
function browserHeaders(): Record<string, string> {
  return {
    "User-Agent": navigator.userAgent,
    Accept: "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8",
    "Accept-Language": "en-US,en;q=0.9",
  };
}

/** The fetch for everything on the web. A request that takes 20 seconds, its body included, fails with "TimeoutError". */
export function webFetch(): Fetcher {
  return (url, options = {}) => {
    const signal = AbortSignal.timeout(TIMEOUT_MS);
    if (!isShell()) return fetch(url, { ...options, signal });
    const headers = new Headers(browserHeaders());
    for (const [name, value] of Object.entries(options.headers ?? {})) headers.set(name, value);
    return shellFetch(url, { ...options, headers, signal });
  };
}

/** The body of a successful answer; nothing for any other answer, or as soon as it grows beyond `maxBytes`. */
export async function bodyWithin(response: Response, maxBytes: number): Promise<Uint8Array<ArrayBuffer> | undefined> {
  const reader = response.body?.getReader();
  if (!reader) return undefined;
  const pieces: Uint8Array<ArrayBuffer>[] = [];
  let size = 0;
  while (response.ok && size <= maxBytes) {
    const { done, value } = await reader.read();
    if (done) return new Uint8Array(await new Blob(pieces).arrayBuffer());
    pieces.push(value);
    size += value.length;
  }
  await reader.cancel();
  return undefined;
}
