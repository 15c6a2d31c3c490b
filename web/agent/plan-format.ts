/** The plan format as it is taught to an AI model. `parsePlan` reads it. */

export const PLAN_EXAMPLE = `# Brindle plan: Start bird watching
Enough to name the birds of a garden by spring.

1. https://example.com/choosing-binoculars
2. Book: The Genius of Birds by Jennifer Ackerman (2016)
3. Learn the common songs
   - Finches (45m)
   - Thrushes (1h)
- Film: Winged Migration (2001)
- Series: The Life of Birds (1998)
- A morning at the lake (3h)`;

export const PLAN_FORMAT = `Start with the heading "# Brindle plan: <name>". Text between the heading and the list becomes a note about the plan. Then write one list line for each card. Number the lines that should be done in order, and Brindle joins them with arrows; use bullets for the others. A line is one of:
- A web address, bare or as a Markdown link. Brindle measures what it points to. Use only addresses that you know to exist.
- "Book: <title> by <author> (<year>)", "Film: <title> (<year>)" or "Series: <title> (<year>)". Author and year are optional. Brindle looks up the length.
- Anything else is a goal, with an optional time at the end in one unit, such as (45m) or (1.5h). List lines indented under a goal are its steps, each with an optional time.

Example:

${PLAN_EXAMPLE}`;

/** For a chat that has no tools: the user pastes its answer onto the canvas. */
export const CHAT_PLAN_PROMPT = `Help me plan what to read, watch or learn. Ask me about my goal, what I know already and how much time I have. When I'm happy with the plan, write it in a single code block, in the format below, so that I can paste it into Brindle, my planning app.

${PLAN_FORMAT}
`;
