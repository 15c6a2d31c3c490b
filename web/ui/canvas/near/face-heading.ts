import { attachmentCount } from "../../../model/attachments";
import type { Card } from "../../../model/card";
import { bylineText, hoursText, joinNames } from "../../../model/card-texts";
import { atFloor } from "../../../model/estimates";
import { kindGlyph, kindLabel } from "../../../model/kinds";
import { counted } from "../../../model/phrases";
import { el, setHidden, setText, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";

const FLOOR_NOTE = "The smallest card size is 5 minutes. Anything shorter is shown and counted as 5 minutes.";
const ATTACHMENT_KINDS = ["note", "image", "file", "link"] as const;

/** The top of a face: the kind row, the title, the byline, and why the time is unknown when it is. */
export class FaceHeading {
  private readonly kindIcon = el("span", "near-kind-icon");
  private readonly kindLabel = el("span", "near-kind-label");
  readonly nowTag = withAttributes(el("span", "near-now", makeIcon("star")), { title: "In Focus", hidden: "" });
  readonly outTag = withAttributes(el("span", "near-out", makeIcon("popOut")), {
    title: "Open on the desktop",
    hidden: "",
  });
  private readonly hours = el("span", "near-hours");
  private readonly floorMark = withAttributes(el("span", "near-floor", "!"), { title: FLOOR_NOTE });
  private readonly clipCount = el("span", "near-clip-count");
  private readonly clip = el("span", "near-clip", makeIcon("paperclip"), this.clipCount);
  private readonly title = el("div", "near-title");
  private readonly byline = el("div", "near-byline");
  private readonly reason = el("div", "near-byline near-reason");
  readonly elements = [
    el(
      "div",
      "near-kind",
      this.kindIcon,
      this.kindLabel,
      this.nowTag,
      this.outTag,
      this.hours,
      this.floorMark,
      this.clip,
    ),
    this.title,
    this.byline,
    this.reason,
  ];

  setCard(card: Card): void {
    if (this.kindLabel.textContent !== kindLabel(card)) {
      this.kindLabel.textContent = kindLabel(card);
      this.kindIcon.replaceChildren(makeIcon(kindGlyph(card)));
    }
    setText(this.hours, hoursText(card));
    setHidden(this.floorMark, !atFloor(card));

    const attached = attachmentCount(card);
    setHidden(this.clip, attached === 0);
    setText(this.clipCount, String(attached));
    this.clip.setAttribute("aria-label", `Attached: ${attachmentList(card)}`);

    const byline = bylineText(card);
    setText(this.title, card.title);
    setText(this.byline, byline);
    setHidden(this.byline, byline === "");

    const reason = card.estimate.kind === "failed" ? card.estimate.reason : "";
    setText(this.reason, reason);
    setHidden(this.reason, reason === "");
  }
}

/** As in "1 note, 2 images and 1 file". */
function attachmentList({ attachments = [] }: Card): string {
  return joinNames(
    ATTACHMENT_KINDS.flatMap((kind) => {
      const count = attachments.filter((attachment) => attachment.kind === kind).length;
      return count === 0 ? [] : counted(count, kind);
    }),
  );
}
