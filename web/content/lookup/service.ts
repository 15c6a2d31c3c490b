import { parseJson } from "../../model/checks";
import { serviceBase } from "../../shell/service-settings";
import { oneLine } from "../facts";
import type { Fetcher } from "../web-fetch";
import { type Answer, record } from "./answers";

const REASONS = {
  not_found: "Nothing was found for this",
  bad_request: "This can't be looked up",
  unsized: "Its length isn't known yet",
  rate_limited: "Too many lookups right now. Try again later",
  unavailable: "The lookup service isn't available right now",
  not_configured: "Lookups aren't set up in this copy of Brindle",
};

export type LookupCode = keyof typeof REASONS;

const FINAL_CODES: readonly LookupCode[] = ["not_found", "bad_request", "unsized"];

export class LookupFailure extends Error {
  override name = "LookupFailure";
  /** False when the answer is about the item itself, so that asking again would give the same. */
  readonly retryable: boolean;

  /** `status` is the HTTP status, or 0 when no answer came. */
  constructor(
    readonly code: LookupCode,
    readonly status = 0,
    message = REASONS[code],
  ) {
    super(message);
    this.retryable = !FINAL_CODES.includes(code);
  }
}

export function failedWith(error: unknown, code: LookupCode): error is LookupFailure {
  return error instanceof LookupFailure && error.code === code;
}

/** The status and JSON body of a GET. A host that cannot be reached is a retryable failure; a time-out stays one. */
export async function getJson(
  url: string,
  fetcher: Fetcher,
  headers: Record<string, string> = {},
): Promise<{ ok: boolean; status: number; body: unknown }> {
  try {
    const response = await fetcher(url, { headers: { Accept: "application/json", ...headers } });
    return { ok: response.ok, status: response.status, body: parseJson(await response.text()) };
  } catch (error) {
    if (error instanceof DOMException && error.name === "TimeoutError") throw error;
    throw new LookupFailure("unavailable", 0, "The lookup service couldn't be reached");
  }
}

/**
 * Asks the lookup service (docs/service.md). Only a code in the body makes a failure final: a bare 404 may come from a
 * proxy, and must not mark a video as gone.
 */
export async function askService(path: string, query: Record<string, string>, fetcher: Fetcher): Promise<Answer> {
  const address = serviceBase();
  if (!address) throw new LookupFailure("not_configured");
  const search = new URLSearchParams(query).toString();
  const { ok, status, body } = await getJson(`${address}${path}${search && `?${search}`}`, fetcher);
  if (ok && body !== undefined) return record(body);
  const { code, message } = record(record(body).error);
  const known = typeof code === "string" && Object.hasOwn(REASONS, code) ? (code as LookupCode) : "unavailable";
  throw new LookupFailure(known, status, oneLine(message));
}
