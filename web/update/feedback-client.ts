import type { Fetcher } from "../content/web-fetch";
import { parseJson } from "../model/checks";
import { postToService } from "./service-requests";

export type FeedbackCategory = "problem" | "idea" | "other";

/** What the form says about this copy of Brindle, and sends with every message. */
export interface FeedbackDiagnostics {
  version: string;
  platform: string;
  theme: string;
}

/** The body of `POST /v1/feedback`. */
export interface FeedbackMessage {
  category: FeedbackCategory;
  text: string;
  diagnostics: FeedbackDiagnostics;
}

const FAILURE_TEXTS = {
  unavailable: "Feedback is disabled in development builds.",
  unreachable: "Brindle couldn't reach the feedback service. Check your connection and try again.",
  refused: "The feedback service didn't take your message. Try again later.",
} as const;

export type FeedbackFailureKind = keyof typeof FAILURE_TEXTS;

/** Why a message was not sent; its text is shown as it stands. */
export class FeedbackFailure extends Error {
  constructor(
    readonly kind: FeedbackFailureKind,
    message: string = FAILURE_TEXTS[kind],
  ) {
    super(message);
  }
}

/** Without a service base every message fails as `unavailable`. */
export function feedbackSender(
  fetcher: Fetcher,
  base: string | undefined,
): (message: FeedbackMessage) => Promise<void> {
  return async (message) => {
    if (!base) throw new FeedbackFailure("unavailable");
    let response: Response;
    try {
      response = await postToService(fetcher, base, "/v1/feedback", message);
    } catch {
      throw new FeedbackFailure("unreachable");
    }
    if (response.ok) return;
    throw new FeedbackFailure("refused", serviceMessage(await response.text().catch(() => "")));
  };
}

/** The service's own words, as docs/service.md allows them for a failure. */
function serviceMessage(body: string): string | undefined {
  const answer = parseJson(body);
  const error = typeof answer === "object" && answer !== null ? Reflect.get(answer, "error") : undefined;
  const message = typeof error === "object" && error !== null ? Reflect.get(error, "message") : undefined;
  return typeof message === "string" && message.trim() ? message.trim() : undefined;
}
