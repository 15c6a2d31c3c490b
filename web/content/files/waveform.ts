const SLICES = 200;
/** Loudness needs no more, and the engine holds the whole decoded recording in memory. */
const SAMPLE_RATE = 3000;
const LARGEST = { fileBytes: 128 * 2 ** 20, samples: 32_000_000 };

export interface DecodedAudio {
  waveform: number[];
  seconds: number;
}

/** The loudness of each slice over all channels, from 0 to 100 with the loudest at 100. */
function slicesOf(audio: AudioBuffer): number[] {
  const channels = Array.from({ length: audio.numberOfChannels }, (_, index) => audio.getChannelData(index));
  const levels = Array.from({ length: SLICES }, (_, slice) => {
    const from = Math.floor((slice * audio.length) / SLICES);
    const to = Math.floor(((slice + 1) * audio.length) / SLICES);
    let energy = 0;
    for (const samples of channels) for (let at = from; at < to; at++) energy += (samples[at] ?? 0) ** 2;
    return Math.sqrt(energy / Math.max(1, to - from));
  });
  const loudest = Math.max(...levels) || 1;
  return levels.map((level) => Math.round((level / loudest) * 100));
}

/** Nothing for a recording that is too long to hold decoded, or that the engine cannot decode. */
export async function decodeAudio(file: Blob, seconds: number, channels = 2): Promise<DecodedAudio | undefined> {
  if (file.size > LARGEST.fileBytes || seconds * SAMPLE_RATE * channels > LARGEST.samples) return undefined;
  try {
    const audio = await new OfflineAudioContext(1, 1, SAMPLE_RATE).decodeAudioData(await file.arrayBuffer());
    return { waveform: slicesOf(audio), seconds: audio.duration };
  } catch {
    return undefined;
  }
}
