// Makes drops, pastes and pinches behave as they do in a browser.
const PIECE_BYTES = 8 * 1024 * 1024;
const PARTIAL_CONTENT = 206;
const BEYOND_THE_END = 416;
/** At the rate at which the canvas zooms by the wheel, so that it follows the fingers. */
const WHEEL_PIXELS_PER_E_FOLD = 400;
const { listen } = window.__SHELL__;

/** In pieces, because the engine holds several copies of a response while it makes a blob of it. */
async function fetchFile({ name, url }) {
  const pieces = [];
  for (let offset = 0; ; offset += PIECE_BYTES) {
    const response = await fetch(url, { headers: { Range: `bytes=${offset}-${offset + PIECE_BYTES - 1}` } });
    if (response.status === BEYOND_THE_END) break;
    if (!response.ok) throw new Error(`${name} could not be read`);
    pieces.push(await response.blob());
    if (response.status !== PARTIAL_CONTENT || pieces.at(-1).size < PIECE_BYTES) break;
  }
  return new File(pieces, name, { type: pieces[0]?.type });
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

listen("shell:pinched", ({ payload: { x, y, factor } }) => {
  const deltaY = -WHEEL_PIXELS_PER_E_FOLD * Math.log(factor);
  const wheel = new WheelEvent("wheel", { ...bubbling, clientX: x, clientY: y, deltaY, ctrlKey: true });
  document.elementFromPoint(x, y)?.dispatchEvent(wheel);
});
