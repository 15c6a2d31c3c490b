import { invoke } from "./bridge";

const BODY_READERS = ["arrayBuffer", "blob", "bytes", "json", "text"] as const;
const TOKEN = /^[\w!#$%&'*+.^`|~-]+$/;

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
}

export interface ShellRequest {
  method?: string;
  headers?: HeadersInit;
  body?: string;
  signal?: AbortSignal;
}

/**
 * `fetch` by the shell, for the main window only: no cross-origin rules, any header, redirects followed and cookies
 * kept. The body is read as it is consumed. Aborting rejects with the signal's reason, other failures with an `Error`.
 */
export async function shellFetch(url: string, request: ShellRequest = {}): Promise<Response> {
  const { signal } = request;
  signal?.throwIfAborted();
  const id = crypto.randomUUID();
  const cancel = async () => void (await invoke("plugin:http|cancel", { id }));
  signal?.addEventListener("abort", cancel, { once: true });

  let failure: unknown;
  async function call<T>(command: string, args: object, rawReply = false): Promise<T> {
    try {
      return await invoke<T>(command, { id, ...args }, { rawReply });
    } catch (error) {
      failure = signal?.aborted ? signal.reason : new Error(String(error));
      throw failure;
    }
  }

  const head = await call<ResponseHead>("plugin:http|send", {
    url,
    method: request.method ?? "GET",
    headers: Object.fromEntries(new Headers(request.headers)),
    body: request.body ?? "",
  });
  const body = new ReadableStream<Uint8Array>({
    async pull(stream) {
      const chunk = await call<ArrayBuffer>("plugin:http|read_body", {}, true);
      if (chunk.byteLength > 0) stream.enqueue(new Uint8Array(chunk));
      else stream.close();
    },
    cancel,
  });
  const response = new Response(body, { headers: head.headers.filter(([name]) => TOKEN.test(name)) });
  // The engine's own readers put a bare TypeError in the place of the stream's failure.
  for (const reader of BODY_READERS) {
    const read: () => Promise<unknown> = response[reader].bind(response);
    Reflect.set(response, reader, () => read().catch((error) => Promise.reject(failure ?? error)));
  }
  // The constructor takes no address, and refuses some statuses that servers do send.
  return Object.defineProperties(response, {
    status: { value: head.status },
    statusText: { value: head.statusText },
    ok: { value: head.status >= 200 && head.status < 300 },
    url: { value: head.url },
  });
}
