const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const UNSPACED_SCRIPT =
  /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}\p{sc=Thai}\p{sc=Lao}\p{sc=Khmer}\p{sc=Myanmar}\p{sc=Tibetan}]/u;
/** The segmenter's time grows faster than its input, so a long run without gaps is handed over in stretches. */
const PIECE = /\S{1,2000}/gu;

let segmenter: Intl.Segmenter | undefined;

function segmentedWords(piece: string): number {
  segmenter ??= new Intl.Segmenter(undefined, { granularity: "word" });
  let count = 0;
  for (const { segment } of segmenter.segment(piece)) if (LETTER_OR_DIGIT.test(segment)) count++;
  return count;
}

/**
 * The words a person would read. A word holds a letter or a digit, so the dots of a contents page are none; scripts
 * written without gaps are divided by dictionary.
 */
export function countWords(text: string): number {
  let count = 0;
  for (const [piece] of text.matchAll(PIECE)) {
    if (UNSPACED_SCRIPT.test(piece)) count += segmentedWords(piece);
    else if (LETTER_OR_DIGIT.test(piece)) count++;
  }
  return count;
}
