/** The loudness bars of audio cards. */

const LOUDEST = 100;

function bucketed(length: number, wanted: number, value: (start: number, end: number) => number): number[] {
  const count = Math.min(Math.floor(wanted), length);
  return Array.from({ length: count }, (_, bucket) => {
    const start = Math.floor((bucket * length) / count);
    return value(start, Math.max(start + 1, Math.floor(((bucket + 1) * length) / count)));
  });
}

/** The root mean square of at most `count` slices over all channels, scaled so that the loudest is 100. */
export function loudnessBuckets(channels: readonly ArrayLike<number>[], count: number): number[] {
  const levels = bucketed(channels[0]?.length ?? 0, count, (start, end) => {
    let sum = 0;
    for (const channel of channels) {
      for (let index = start; index < end; index++) sum += (channel[index] ?? 0) ** 2;
    }
    return Math.sqrt(sum / ((end - start) * channels.length));
  });
  const loudest = Math.max(0, ...levels);
  return levels.map((level) => (loudest > 0 ? Math.round((level / loudest) * LOUDEST) : 0));
}

/** Thins a waveform to at most `count` bars, each the peak of those it stands for. */
export function peakBuckets(values: readonly number[], count: number): number[] {
  return bucketed(values.length, count, (start, end) => values.slice(start, end).reduce((a, b) => Math.max(a, b)));
}

export function isWaveform(value: unknown): value is number[] {
  return Array.isArray(value) && value.every((level) => Number.isInteger(level) && level >= 0 && level <= LOUDEST);
}
