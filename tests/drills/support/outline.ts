import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { type App, EXECUTABLE } from "../../support/app";

/**
 * The open canvas as the program holds it in memory, read as an AI application reads it: cards, groups, Focus,
 * arrows and labels. The data folder's manifest must let agents in (`agentSettings`).
 */
export class Outline {
  private constructor(private readonly client: Client) {}

  static async connect(app: App): Promise<Outline> {
    const client = new Client({ name: "drill", version: "1" });
    const env = { HOME: app.home, PATH: process.env.PATH ?? "" };
    await client.connect(new StdioClientTransport({ command: EXECUTABLE, args: ["--mcp"], env }));
    return new Outline(client);
  }

  async read(): Promise<string> {
    const { content, isError } = await this.client.callTool({ name: "read_canvas", arguments: {} });
    const text = (content as { text: string }[])[0]?.text ?? "";
    if (isError) throw new Error(text);
    return text;
  }

  close(): Promise<void> {
    return this.client.close();
  }
}
