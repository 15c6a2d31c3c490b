import { expect, test } from "vitest";
import { FeedbackFailure, type FeedbackMessage, feedbackSender } from "./feedback-client";

const message: FeedbackMessage = {
  category: "problem",
  text: "It froze",
  diagnostics: { version: "0.4.3", platform: "Linux", theme: "paper" },
};

test.each([
  ["no service", undefined, () => new Response("{}"), "unavailable", "Feedback is disabled in development builds."],
  ["no connection", "https://s.example", () => Promise.reject(new TypeError("Load failed")), "unreachable", "reach"],
  ["a refusal", "https://s.example", () => new Response("<html>", { status: 502 }), "refused", "didn't take"],
  [
    "a refusal in the service's words",
    "https://s.example",
    () => new Response(JSON.stringify({ error: { code: "rate_limited", message: "Slow down" } }), { status: 429 }),
    "refused",
    "Slow down",
  ],
])("%s fails the sending as %s", async (_, base, answer, kind, says) => {
  const failure = await feedbackSender(async () => answer(), base)(message).catch((error) => error);
  expect(failure).toBeInstanceOf(FeedbackFailure);
  expect([failure.kind, failure.message]).toEqual([kind, expect.stringContaining(says)]);
});
