import { once } from "node:events";
import { createServer, type IncomingHttpHeaders, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { text } from "node:stream/consumers";

export interface SeenRequest {
  method: string;
  url: URL;
  headers: IncomingHttpHeaders;
  body: string;
}

export interface Reply {
  status?: number;
  type?: string;
  headers?: Record<string, string>;
  body?: string | Uint8Array;
}

/** Answers a reply, or nothing when it writes to `response` itself. */
export type Route = (request: SeenRequest, response: ServerResponse) => Reply | undefined;

/** By path. A path that ends in "*" serves everything that begins like it and has no route of its own. */
export type Routes = Record<string, Route>;

export interface LoopbackServer {
  /** Without a final slash. */
  url: string;
  /** May be changed while the server runs. */
  routes: Routes;
  requests: SeenRequest[];
  close(): Promise<void>;
}

export const json = (value: unknown, status = 200): Reply => ({
  status,
  type: "application/json",
  body: JSON.stringify(value),
});

export const html = (body: string): Reply => ({ type: "text/html; charset=utf-8", body });

function routeFor(routes: Routes, path: string): Route {
  const wildcard = Object.keys(routes).find((key) => key.endsWith("*") && path.startsWith(key.slice(0, -1)));
  return routes[path] ?? routes[wildcard ?? ""] ?? (() => ({ status: 404, type: "text/plain", body: "no route" }));
}

export async function startLoopbackServer(routes: Routes): Promise<LoopbackServer> {
  const requests: SeenRequest[] = [];
  const server = createServer(async (incoming, response) => {
    const { method = "GET", headers } = incoming;
    const url = new URL(incoming.url ?? "/", `http://${headers.host}`);
    const request = { method, url, headers, body: await text(incoming) };
    requests.push(request);
    const reply = routeFor(routes, url.pathname)(request, response);
    if (!reply) return;
    response.writeHead(reply.status ?? 200, { ...(reply.type && { "Content-Type": reply.type }), ...reply.headers });
    response.end(reply.body);
  });
  await once(server.listen(0, "127.0.0.1"), "listening");
  return {
    url: `http://127.0.0.1:${(server.address() as AddressInfo).port}`,
    routes,
    requests,
    async close() {
      server.close().closeAllConnections();
      await once(server, "close");
    },
  };
}
