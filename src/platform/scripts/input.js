// Makes drops, pastes and the middle button behave as they do in a browser.
const MIDDLE_BUTTON = 1;
const { listen } = window.__SHELL__;

async function fetchFile({ name, url }) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${name} could not be read`);
  const content = await response.blob();
  return new File([content], name, { type: content.type });
}

/** A file that cannot be read is reported and left out. */
async function transferOf(files) {
  const transfer = new DataTransfer();
  for (const outcome of await Promise.allSettled(files.map(fetchFile))) {
    if (outcome.status === "fulfilled") transfer.items.add(outcome.value);
    else reportError(outcome.reason);
  }
  return transfer;
}

const bubbling = { bubbles: true, cancelable: true, composed: true };

listen("shell:files-dropped", async ({ payload: { x, y, files } }) => {
  const dataTransfer = await transferOf(files);
  const drop = new DragEvent("drop", { ...bubbling, clientX: x, clientY: y, dataTransfer });
  document.elementFromPoint(x, y)?.dispatchEvent(drop);
});

listen("shell:files-pasted", async ({ payload: { files } }) => {
  const clipboardData = await transferOf(files);
  return !document.activeElement.dispatchEvent(new ClipboardEvent("paste", { ...bubbling, clipboardData }));
});

// Releasing the middle button pastes, so that every pan would end in a paste. In a text field that is what is meant.
window.addEventListener(
  "pointerup",
  (event) => {
    if (event.button === MIDDLE_BUTTON && !event.target.matches?.(":read-write")) event.preventDefault();
  },
  { capture: true },
);
