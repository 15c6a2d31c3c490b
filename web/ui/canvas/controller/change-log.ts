/** Past this many entries the older half is forgotten; asking about that far back answers nothing. */
const CAPACITY = 8192;

/** Which cards changed at which revision, so that a cache can update only what they touch. */
export class ChangeLog {
  private ids: string[] = [];
  private revisions: number[] = [];
  /** The log holds every change after this revision. */
  private from = 0;

  note(id: string, revision: number): void {
    this.ids.push(id);
    this.revisions.push(revision);
    if (this.ids.length <= CAPACITY) return;
    const cut = this.ids.length / 2;
    this.from = this.revisions[cut - 1] ?? revision;
    this.ids = this.ids.slice(cut);
    this.revisions = this.revisions.slice(cut);
  }

  /** Forgets everything: what happened before `revision` is unknown. */
  restart(revision: number): void {
    this.ids = [];
    this.revisions = [];
    this.from = revision;
  }

  /** The cards changed after `revision`, or nothing when the log does not reach back that far. */
  since(revision: number): readonly string[] | undefined {
    if (revision < this.from) return undefined;
    let low = 0;
    let high = this.revisions.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if ((this.revisions[middle] ?? 0) > revision) high = middle;
      else low = middle + 1;
    }
    return this.ids.slice(low);
  }
}
