import { openUrl } from "../../shell/opener";
import { openableAddress } from "../kit/markdown/render-markdown";

/** Makes an element act as a link. It gets no address, so the engine has nothing to follow, drag or open by itself. */
export function actAsLink(element: HTMLElement, follow: () => void): void {
  element.setAttribute("role", "link");
  element.tabIndex = 0;
  element.addEventListener("click", follow);
  element.addEventListener("keydown", ({ key }) => key === "Enter" && follow());
}

/** For web, mail and telephone addresses only. The tooltip says where the link really leads. */
export function linkOutward(element: HTMLElement, address: string): boolean {
  const url = openableAddress(address);
  if (!url) return false;
  element.title = url;
  actAsLink(element, () => void openUrl(url).catch((error) => console.warn("The link could not be opened", error)));
  return true;
}
