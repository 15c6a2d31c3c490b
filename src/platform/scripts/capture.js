// Runs in a capture window, in a world of its own: waits until the page has written its text, then sends it to the shell.
(() => {
  const POLL_MS = 100;
  const QUIET_MS = 600;
  /** A page with hardly any text is probably still to write it. */
  const SPARSE = { characters: 300, quietMs: 3000 };
  /** Tickers and long polls never come to rest. */
  const LONGEST_WAIT_MS = 8000;
  const PIECE_CHARACTERS = 512 * 1024;

  async function settled() {
    const start = performance.now();
    let changedAt = start;
    let length = -1;
    while (performance.now() - start < LONGEST_WAIT_MS) {
      const now = performance.now();
      // biome-ignore lint/performance/useDomNodeTextContent: only shown text counts, not that of inline scripts
      const current = document.body?.innerText.length ?? 0;
      if (current !== length || globalThis.loading) changedAt = now;
      length = current;
      if (now - changedAt >= (length < SPARSE.characters ? SPARSE.quietMs : QUIET_MS)) return;
      await new Promise((resume) => setTimeout(resume, POLL_MS));
    }
  }

  function serialised() {
    const unread = document.querySelectorAll("script:not([type='application/ld+json']), style, svg, template");
    for (const element of unread) element.remove();
    return document.documentElement.outerHTML.toWellFormed();
  }

  async function send() {
    await settled();
    const payload = encodeURIComponent(JSON.stringify({ html: serialised() }));
    const count = Math.ceil(payload.length / PIECE_CHARACTERS);
    for (let index = 0; index < count; index++) {
      const piece = payload.slice(index * PIECE_CHARACTERS, (index + 1) * PIECE_CHARACTERS);
      await fetch(`brindle-capture://chunk/${index}/${count}/${piece}`, { mode: "no-cors" });
    }
  }

  // Polled, because a page that stops or rewrites itself never fires its load events.
  const parsing = setInterval(() => {
    if (document.readyState === "loading") return;
    clearInterval(parsing);
    send();
  }, POLL_MS);
})();
