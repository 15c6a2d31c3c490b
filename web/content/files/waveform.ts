import { loudnessBuckets } from "../../model/waveform";
import { takingTurns } from "../turns";

const SLICES = 200;
/** Loudness needs no more, and the engine holds the whole decoded recording in memory. */
const SAMPLE_RATE = 3000;
/** The samples of about an hour in stereo, for which the engine needs half a gigabyte while it decodes. */
const LARGEST = { fileBytes: 128 * 2 ** 20, samples: 24_000_000 };
const inTurn = takingTurns(1);

export interface DecodedAudio {
  waveform: number[];
  seconds: number;
}

/** Nothing for a recording that is too long to hold decoded, or that the engine cannot decode. */
export async function decodeAudio(file: Blob, seconds: number, channels = 2): Promise<DecodedAudio | undefined> {
  if (file.size > LARGEST.fileBytes || seconds * SAMPLE_RATE * channels > LARGEST.samples) return undefined;
  try {
    const audio = await inTurn(async () =>
      new OfflineAudioContext(1, 1, SAMPLE_RATE).decodeAudioData(await file.arrayBuffer()),
    );
    const samples = Array.from({ length: audio.numberOfChannels }, (_, index) => audio.getChannelData(index));
    return { waveform: loudnessBuckets(samples, SLICES), seconds: audio.duration };
  } catch {
    return undefined;
  }
}
