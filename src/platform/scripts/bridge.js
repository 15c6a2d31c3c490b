// Puts `__SHELL__` on the window. The shell wraps each script of this folder in a function of `parameters`.
const { key, facts } = parameters;
const channel = window.webkit.messageHandlers.shell;
const listeners = new Map();

/** A text cut through an emoji holds a lone surrogate, which is not JSON to the shell. */
const wellFormed = (_name, value) => (typeof value === "string" ? value.toWellFormed() : value);

function settle(reply) {
  if ("error" in reply) throw reply.error;
  return reply.value;
}

/** Script messages cannot carry bytes, in either direction. */
async function callByRequest(message, bytes) {
  const headers = { call: encodeURIComponent(message) };
  const response = await fetch(bytes ? "/__call/bytes" : "/__call", { method: "POST", headers, body: bytes });
  const isJson = response.headers.get("content-type") === "application/json";
  return isJson ? settle(await response.json()) : response.arrayBuffer();
}

async function invoke(command, args, options) {
  try {
    const bytes = args instanceof ArrayBuffer || ArrayBuffer.isView(args) ? args : undefined;
    const headers = Object.fromEntries(Object.entries(options?.headers ?? {}).map(([n, v]) => [n.toLowerCase(), v]));
    const message = JSON.stringify({ key, command, args: bytes ? undefined : args, headers }, wellFormed);
    if (bytes || options?.rawReply) return await callByRequest(message, bytes);
    return settle(JSON.parse(await channel.postMessage(message)));
  } catch (error) {
    throw error instanceof Error ? error.message : error;
  }
}

function listen(event, handler) {
  const subscription = { handler };
  if (!listeners.has(event)) listeners.set(event, new Set());
  listeners.get(event).add(subscription);
  return () => void listeners.get(event).delete(subscription);
}

/** Called by the shell. Resolves when every handler is done, to whether one of them answered true. */
async function deliver(event, payload) {
  const answers = [...(listeners.get(event) ?? [])].map(async ({ handler }) => {
    try {
      return await handler({ payload });
    } catch (error) {
      reportError(error);
    }
  });
  return (await Promise.all(answers)).includes(true);
}

Object.defineProperty(window, "__SHELL__", { value: Object.freeze({ ...facts, invoke, listen, deliver }) });
