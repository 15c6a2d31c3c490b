// A link that asks for another window goes to the system's handler, unless the page has dealt with the click.
const SCHEMES = ["http:", "https:", "mailto:", "tel:"];

window.addEventListener("click", (event) => {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
  const link = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
  if (!link?.href || !SCHEMES.includes(link.protocol)) return;
  if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
  event.preventDefault();
  void window.__SHELL__.invoke("plugin:opener|open_url", { url: link.href });
});
