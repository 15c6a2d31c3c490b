import { type IAudioMetadata, type IFormat, parseFromTokenizer, selectCover } from "music-metadata";
import { fromBlob, ReadAheadTokenizer } from "strtok3";
import type { Facts, ResolutionResult } from "../../model/resolution";
import { durationBasis, measured, oneLine } from "../facts";
import { UnreadableError } from "../failure";
import { asPicture } from "../pictures";
import { containerIsCutOff } from "./media-container";
import { decodeAudio } from "./waveform";

const READ_AHEAD_BYTES = 2 ** 18;
/** The engine holds a blob that it plays in memory. */
const ENGINE_PROBE = { largestBytes: 256 * 2 ** 20, timeoutMs: 10_000 };
/** A recording that decodes to less than this share of its stated duration has lost its end. */
const COMPLETE_SHARE = 0.9;

const cutOff = () => new UnreadableError("The file is incomplete: its end is missing");

/** Goes by the content, not by the type that the file's name suggests. */
async function readTags(file: Blob): Promise<IAudioMetadata | undefined> {
  const tokenizer = new ReadAheadTokenizer(fromBlob(file.slice()), { windowSize: READ_AHEAD_BYTES });
  return parseFromTokenizer(tokenizer, { duration: true }).catch(() => undefined);
}

/** For the containers whose duration the tag reader does not find, such as fragmented MP4. */
async function engineDuration(file: Blob): Promise<number | undefined> {
  if (file.size > ENGINE_PROBE.largestBytes) return undefined;
  const media = document.createElement("video");
  const address = URL.createObjectURL(file);
  await new Promise((settled) => {
    setTimeout(settled, ENGINE_PROBE.timeoutMs);
    Object.assign(media, { onloadedmetadata: settled, onerror: settled, preload: "metadata", src: address });
  });
  const seconds = media.duration;
  media.removeAttribute("src");
  media.load();
  URL.revokeObjectURL(address);
  return Number.isFinite(seconds) ? seconds : undefined;
}

/** An MP3 without a length header gets its duration from its size and first frames, which may be far off. */
function isGuessed({ codecProfile, duration, numberOfSamples = 0, sampleRate = 1 }: IFormat): boolean {
  return codecProfile === "CBR" && duration === numberOfSamples / sampleRate;
}

export async function measureMedia(file: Blob, type: "audio" | "video"): Promise<ResolutionResult> {
  if (await containerIsCutOff(file)) throw cutOff();
  const tags = await readTags(file);
  let seconds = tags?.format.duration || (await engineDuration(file));
  if (!seconds && !tags?.format.container) throw new Error("no known media format");

  const facts: Facts = {
    title: oneLine(tags?.common.title),
    author: oneLine(tags?.common.artist),
    coverBytes: asPicture(selectCover(tags?.common.picture)?.data),
  };
  if (seconds && type === "audio") {
    const decoded = await decodeAudio(file, seconds, tags?.format.numberOfChannels);
    if (decoded && (!tags || isGuessed(tags.format))) seconds = decoded.seconds;
    if (decoded && decoded.seconds + 1 < seconds * COMPLETE_SHARE) throw cutOff();
    facts.waveform = decoded?.waveform;
  }
  return measured(facts, durationBasis(seconds), "The file doesn't say how long it is");
}
