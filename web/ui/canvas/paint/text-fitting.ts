/** Measures in its current font; a canvas context is one. */
export interface TextMeasurer {
  measureText(text: string): { width: number };
}

const ellipsis = "…";

export function canvasFont(sizePx: number, family: string, weight = 500): string {
  return `${weight} ${sizePx.toFixed(2)}px ${family}`;
}

/** The text, or its longest prefix that fits with an ellipsis after it, or the empty text. */
export function fitText(context: TextMeasurer, text: string, maxWidth: number): string {
  if (context.measureText(text).width <= maxWidth) return text;
  const shortened = (prefix: string) => prefix.trimEnd() + ellipsis;
  const prefix = longestPrefix(text, 0, (candidate) => context.measureText(shortened(candidate)).width <= maxWidth);
  return prefix && shortened(prefix);
}

/** The longest prefix of the word that fits; one character even when that does not fit. */
export function fitPrefix(context: TextMeasurer, word: string, maxWidth: number): string {
  return longestPrefix(word, 1, (candidate) => context.measureText(candidate).width <= maxWidth);
}

/** At most `maxLines` lines, the last one shortened when the text goes on. An empty text gives one empty line. */
export function wrapText(context: TextMeasurer, text: string, maxWidth: number, maxLines: number): string[] {
  const words = text.split(" ");
  const lines: string[] = [];
  let line = "";
  let next = 0;
  for (let word = words[0]; word !== undefined; word = words[next]) {
    const longer = line ? `${line} ${word}` : word;
    if (context.measureText(longer).width <= maxWidth) {
      line = longer;
      next++;
    } else if (lines.length >= maxLines - 1) {
      line = fitText(context, [longer, ...words.slice(next + 1)].join(" "), maxWidth);
      break;
    } else if (line) {
      lines.push(line);
      line = "";
    } else {
      const head = fitPrefix(context, word, maxWidth);
      lines.push(head);
      words[next] = word.slice(head.length);
    }
  }
  if (line || lines.length === 0) lines.push(line);
  return lines;
}

/** Counts whole code points, so that no cut runs through an emoji's surrogate pair. */
function longestPrefix(text: string, least: number, fits: (prefix: string) => boolean): string {
  const characters = Array.from(text);
  const prefix = (count: number) => characters.slice(0, count).join("");
  let low = least;
  let high = characters.length;
  while (low < high) {
    const middle = Math.ceil((low + high) / 2);
    if (fits(prefix(middle))) low = middle;
    else high = middle - 1;
  }
  return prefix(low);
}
