import type { Fetcher } from "../content/web-fetch";

/** Posts a JSON body to a path of the service. Rejects on a failure to connect; the caller reads the status. */
export function postToService(fetcher: Fetcher, base: string, path: string, body: unknown): Promise<Response> {
  return fetcher(`${base}${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}
