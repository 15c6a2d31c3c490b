// Runs in a capture window, in a world of its own: waits until the page has written its text, then sends it to the shell.
(async () => {
  const POLL_MS = 100;
  const QUIET_MS = 600;
  /** A page with hardly any text is probably still to write it. */
  const SPARSE = { characters: 300, quietMs: 3000 };
  /** Tickers and long polls never come to rest. */
  const LONGEST_WAIT_MS = 8000;
  const PIECE_CHARACTERS = 512 * 1024;

  const pause = () => new Promise((resume) => setTimeout(resume, POLL_MS));
  const request = (message) => fetch(`brindle-capture://${message}`, { mode: "no-cors" });

  async function settled() {
    // Polled, because a page that stops or rewrites itself never fires its load events.
    while (document.readyState === "loading") await pause();
    const deadline = performance.now() + LONGEST_WAIT_MS;
    let changedAt;
    let length;
    for (; performance.now() < deadline; await pause()) {
      const idle = await request("idle").catch(() => undefined);
      // biome-ignore lint/performance/useDomNodeTextContent: only shown text counts, not that of inline scripts
      const current = document.body?.innerText.length ?? 0;
      if (current !== length || !idle) changedAt = performance.now();
      length = current;
      if (performance.now() - changedAt >= (length < SPARSE.characters ? SPARSE.quietMs : QUIET_MS)) return;
    }
  }

  await settled();
  const unread = document.querySelectorAll("script:not([type='application/ld+json']), style, svg, template");
  for (const element of unread) element.remove();
  const payload = encodeURIComponent(JSON.stringify({ html: document.documentElement.outerHTML.toWellFormed() }));
  const count = Math.ceil(payload.length / PIECE_CHARACTERS);
  for (let index = 0; index < count; index++) {
    await request(`chunk/${index}/${count}/${payload.slice(index * PIECE_CHARACTERS, (index + 1) * PIECE_CHARACTERS)}`);
  }
})();
