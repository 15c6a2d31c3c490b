// Runs in a capture window, in a world of its own: waits until the page has written its text, then sends it to the shell.
(async () => {
  const POLL_MS = 100;
  const QUIET_MS = 600;
  /** A page with hardly any text is probably still to write it. */
  const SPARSE = { characters: 300, quietMs: 3000 };
  /** Beyond this much text, the shown text is not worth a layout of its own: the page is no notice still to be written. */
  const LONG_TEXT = 100_000;
  /** Tickers and long polls never come to rest. */
  const LONGEST_WAIT_MS = 8000;
  /**
   * The page goes as request bodies, since the engine takes seconds over addresses of many megabytes; and in one piece
   * when it can, as the engine lays the emptied page out afresh before a second could leave.
   */
  const PIECE_BYTES = 32 * 1024 * 1024;

  const pause = () => new Promise((resume) => setTimeout(resume, POLL_MS));
  const request = (message, body) =>
    fetch(`brindle-capture://${message}`, { mode: "no-cors", ...(body && { method: "POST", body }) });

  function shownLength() {
    const all = document.body?.textContent.length ?? 0;
    // biome-ignore lint/performance/useDomNodeTextContent: only shown text counts, not that of inline scripts
    return all > LONG_TEXT ? all : (document.body?.innerText.length ?? 0);
  }

  async function settled() {
    // Polled, because a page that stops or rewrites itself never fires its load events.
    while (document.readyState === "loading") await pause();
    // Laying out a long page for its text takes long, so its text is measured only after it changed.
    let changed = true;
    new MutationObserver(() => {
      changed = true;
    }).observe(document, { subtree: true, childList: true, characterData: true });
    const deadline = performance.now() + LONGEST_WAIT_MS;
    let changedAt;
    let length;
    for (; performance.now() < deadline; await pause()) {
      const idle = await request("idle").catch(() => undefined);
      const current = changed ? shownLength() : length;
      changed = false;
      if (current !== length || !idle) changedAt = performance.now();
      length = current;
      if (performance.now() - changedAt >= (length < SPARSE.characters ? SPARSE.quietMs : QUIET_MS)) return;
    }
  }

  await settled();
  const unread = document.querySelectorAll("script:not([type='application/ld+json']), style, svg, template");
  for (const element of unread) element.remove();
  const html = document.documentElement.outerHTML;
  const payload = new TextEncoder().encode(JSON.stringify({ html: html.isWellFormed() ? html : html.toWellFormed() }));
  const count = Math.max(1, Math.ceil(payload.length / PIECE_BYTES));
  for (let index = 0; index < count; index++) {
    await request(`chunk/${index}/${count}/`, payload.subarray(index * PIECE_BYTES, (index + 1) * PIECE_BYTES));
  }
})();
