import { errorText } from "../../../model/checks";
import type { FeedbackCategory, FeedbackDiagnostics, FeedbackMessage } from "../../../update/feedback-client";
import { consume, el, setHidden, withAttributes } from "../../kit/dom";
import { makeCloseButton, makeKey } from "../../kit/keys";
import { SegmentedSwitch } from "../../kit/segmented-switch";

export interface FeedbackHooks {
  /** Rejects with a `FeedbackFailure`, whose text is shown as it stands. */
  send(message: FeedbackMessage): Promise<void>;
  diagnostics(): FeedbackDiagnostics;
}

const CATEGORIES: { value: FeedbackCategory; label: string }[] = [
  { value: "problem", label: "Problem" },
  { value: "idea", label: "Idea" },
  { value: "other", label: "Other" },
];

const PLACEHOLDERS: Record<FeedbackCategory, string> = {
  problem: "What happened, and what did you expect?",
  idea: "What would make Brindle better for you?",
  other: "What's on your mind?",
};

type Sending = { kind: "idle" } | { kind: "sending" } | { kind: "sent" } | { kind: "failed"; message: string };

/**
 * The feedback form under the title bar. It shows what is sent besides the message, and keeps the message until the
 * service has taken it.
 */
export class FeedbackForm {
  readonly element: HTMLElement;
  private readonly categories: SegmentedSwitch<FeedbackCategory>;
  private readonly text = withAttributes(el("textarea", "feedback-text"), { "aria-label": "Your feedback", rows: "6" });
  private readonly details = el("dl", "feedback-details");
  private readonly status = withAttributes(el("p", "feedback-status"), { role: "status" });
  private readonly sendKey = makeKey({ label: "Send", size: "card", onClick: () => void this.send() });
  private category: FeedbackCategory = "problem";
  private sending: Sending = { kind: "idle" };

  constructor(
    stage: HTMLElement,
    private readonly hooks: FeedbackHooks,
  ) {
    this.categories = new SegmentedSwitch<FeedbackCategory>({
      name: "Feedback category",
      size: "panel",
      choices: CATEGORIES,
      value: this.category,
      onChoose: (category) => {
        this.category = category;
        this.categories.set(category);
        this.showState();
      },
    });
    this.categories.element.classList.add("feedback-categories");
    const head = el(
      "div",
      "feedback-head",
      el("h2", "feedback-title", "Send feedback"),
      makeCloseButton("Close", () => this.close()),
    );
    this.element = withAttributes(
      el(
        "div",
        "feedback panel",
        head,
        this.categories.element,
        this.text,
        el("div", "feedback-sent", el("span", "feedback-sent-title", "Sent with your message"), this.details),
        el("div", "feedback-actions", this.status, this.sendKey),
      ),
      { role: "dialog", "aria-label": "Send feedback" },
    );
    this.element.hidden = true;
    this.text.addEventListener("input", () => this.showState());
    this.element.addEventListener("keydown", (event) => this.onKey(event));
    // With the focus nowhere, as after a press on the canvas, Escape still closes the form.
    window.addEventListener("keydown", (event) => {
      if (this.isOpen && event.key === "Escape" && event.target === document.body) this.onKey(event);
    });
    stage.append(this.element);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  toggle(): void {
    if (this.isOpen) this.close();
    else this.open();
  }

  open(): void {
    if (this.sending.kind === "sent") this.sending = { kind: "idle" };
    this.details.replaceChildren(...diagnosticRows(this.hooks.diagnostics()));
    this.element.hidden = false;
    this.showState();
    this.text.focus({ preventScroll: true });
  }

  close(): void {
    this.element.hidden = true;
    this.text.blur();
  }

  private onKey(event: KeyboardEvent): void {
    if (event.isComposing) return;
    if (event.key === "Escape") {
      consume(event);
      this.close();
    } else if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
      consume(event);
      void this.send();
    }
  }

  private async send(): Promise<void> {
    const text = this.text.value.trim();
    if (!text || this.sending.kind === "sending") return;
    this.sending = { kind: "sending" };
    this.showState();
    const message = { category: this.category, text, diagnostics: this.hooks.diagnostics() };
    try {
      await this.hooks.send(message);
      this.sending = { kind: "sent" };
      this.text.value = "";
    } catch (error) {
      this.sending = { kind: "failed", message: errorText(error) };
    }
    this.showState();
  }

  private showState(): void {
    this.text.placeholder = PLACEHOLDERS[this.category];
    const { kind } = this.sending;
    // Read-only rather than disabled, which would take the focus away.
    this.text.readOnly = kind === "sending";
    this.sendKey.disabled = kind === "sending" || this.text.value.trim() === "";
    this.status.classList.toggle("is-error", kind === "failed");
    this.status.textContent =
      kind === "sending"
        ? "Sending…"
        : kind === "sent"
          ? "Thank you. Your feedback was sent."
          : kind === "failed"
            ? this.sending.message
            : "";
    setHidden(this.status, this.status.textContent === "");
  }
}

function diagnosticRows({ version, platform, theme }: FeedbackDiagnostics): HTMLElement[] {
  const rows: [string, string][] = [
    ["Version", version],
    ["Platform", platform],
    ["Theme", theme || "None"],
  ];
  return rows.flatMap(([term, value]) => [el("dt", "", term), el("dd", "", value)]);
}
