// The frameless window's drag strip and its three buttons. The page's own styles win over the ones here.
const { height, buttonWidth } = parameters;
const { invoke, listen, label } = window.__SHELL__;
const SVG = "http://www.w3.org/2000/svg";
const GLYPHS = {
  Minimize: "M0 5.5h10",
  Maximize: "M.5.5h9v9h-9z",
  Restore: "M.5 2.5h7v7h-7zM2.5 2.5v-2h7v7h-2",
  Close: "M.5.5l9 9M9.5.5l-9 9",
};

const sheet = new CSSStyleSheet();
sheet.replaceSync(`
  :root { --window-buttons-width: ${3 * buttonWidth}px; }
  :where(.window-bar) { position: fixed; inset: 0 0 auto; z-index: 100; display: flex; height: ${height}px; }
  :where(.window-drag) { flex: 1; }
  :where(.window-button) {
    display: grid; place-items: center; width: ${buttonWidth}px; padding: 0; border: 0;
    background: none; color: inherit;
  }
  :where(.window-button svg) { width: 10px; height: 10px; fill: none; stroke: currentColor; }
  :where(.window-button:hover) { background: light-dark(rgba(0,0,0,0.1), rgba(255,255,255,0.1)); }
  :where(.window-button.is-close:hover) { background: rgba(196,43,28,1); color: #fff; }
`);
document.adoptedStyleSheets = [sheet];

const command = (name) => invoke(`plugin:window|${name}`, { label });

function element(tag, className) {
  return Object.assign(document.createElement(tag), { className });
}

function dress(button, name) {
  const glyph = document.createElementNS(SVG, "svg");
  glyph.appendChild(document.createElementNS(SVG, "path")).setAttribute("d", GLYPHS[name]);
  button.ariaLabel = name;
  button.replaceChildren(glyph);
}

function makeButton(name, action, className = "window-button") {
  const button = element("button", className);
  button.tabIndex = -1;
  dress(button, name);
  button.addEventListener("click", () => command(action));
  return button;
}

const strip = element("div", "window-drag");
strip.addEventListener("mousedown", (event) => {
  if (event.button === 0) void command(event.detail === 2 ? "toggle_maximize" : "start_dragging");
});

const maximize = makeButton("Maximize", "toggle_maximize");
const showMaximized = (maximized) => dress(maximize, maximized ? "Restore" : "Maximize");
listen("shell:window-maximized", ({ payload }) => showMaximized(payload));
void command("is_maximized").then(showMaximized);

const bar = element("div", "window-bar");
bar.append(strip, makeButton("Minimize", "minimize"), maximize, makeButton("Close", "close", "window-button is-close"));
// Moving the window leaves the keyboard focus where it is.
bar.addEventListener("mousedown", (event) => event.preventDefault());
document.addEventListener("DOMContentLoaded", () => document.body.append(bar));
