/** What a card says when it could not be measured. */
export function failureReason(error: unknown): string {
  if (!(error instanceof Error || error instanceof DOMException)) return String(error);
  return error.name === "TimeoutError" ? "Timed out" : error.message;
}

/** A failure whose message is written for the user, as opposed to a library's complaint about bytes it dislikes. */
export class UnreadableError extends Error {
  override name = "UnreadableError";
}
