import type { Fetcher } from "../content/web-fetch";
import { errorText } from "../model/checks";
import type { AppLocalFile } from "../shell/app-local-file";
import { postToService } from "./service-requests";
import type { UsageMark } from "./usage-marks";
import { readUsageRecord, strippedRecord, type UsageRecord, usageRecordText } from "./usage-record";
import { type UsageContext, type UsageSummary, usageSummary } from "./usage-summary";
import {
  hasTurned,
  newWeek,
  type UsageLook,
  type UsageWeek,
  weekEnd,
  withDayUsed,
  withLook,
  withMark,
} from "./usage-week";

/** A mark is saved this long after it was made, so that a burst of them is one write. */
const SAVE_DELAY_MS = 2000;

export interface UsageTotalsOptions {
  /** `usage.json`, or browser storage outside the shell. */
  storage: AppLocalFile;
  fetcher: Fetcher;
  /** The service's address, without a final slash. */
  baseUrl: string;
  /** The `shareUsage` setting. */
  sharing: boolean;
  context: UsageContext;
  /** Nothing while no canvas is open. */
  look(): UsageLook | undefined;
  now?(): Date;
}

/**
 * The weekly usage summary. Nothing is counted, kept or sent until the user agreed; a finished week is sent once the
 * next has begun, and kept until the service took it.
 */
export class UsageTotals {
  private sharing: boolean;
  private lastCanvasId: string | undefined;
  private saveTimer: ReturnType<typeof setTimeout> | undefined;
  private sending = false;

  static async start(options: UsageTotalsOptions): Promise<UsageTotals> {
    const stored = await options.storage.read().catch((error) => {
      console.warn("the usage record could not be read", error);
      return undefined;
    });
    const now = options.now?.() ?? new Date();
    const totals = new UsageTotals(options, readUsageRecord(stored) ?? { firstRunAt: now.toISOString() });
    await totals.sharingChanged(options.sharing);
    return totals;
  }

  private constructor(
    private readonly options: UsageTotalsOptions,
    private record: UsageRecord,
  ) {
    this.sharing = options.sharing;
  }

  /** Never throws to the caller: a mark is made in the middle of the user's work. */
  readonly mark = (mark: UsageMark): void => {
    if (!this.counting) return;
    try {
      this.record = { ...this.record, week: withMark(this.currentWeek(), mark) };
      this.saveSoon();
    } catch (error) {
      console.warn("a usage mark was lost", error);
    }
  };

  /** The main window gained or lost the focus: a day of use, and a moment to save. */
  windowChanged(focused: boolean): void {
    if (!this.counting) return;
    this.currentWeek();
    if (focused) this.saveSoon();
    else void this.save();
  }

  /** Writes a save that is still waiting, as before the program ends. */
  async flush(): Promise<void> {
    if (this.saveTimer !== undefined) await this.save();
  }

  /** Counting starts when sharing is now on; otherwise everything but the two times is dropped. */
  async sharingChanged(on: boolean): Promise<void> {
    this.sharing = on;
    if (this.counting) this.currentWeek();
    else this.record = strippedRecord(this.record);
    await this.save();
    void this.sendUnsent();
  }

  get answerDue(): boolean {
    return this.record.answeredAt === undefined;
  }

  /** The answer itself comes as `sharingChanged`. */
  async answered(): Promise<void> {
    if (!this.answerDue) return;
    this.record = { ...this.record, answeredAt: this.now().toISOString() };
    await this.save();
  }

  /** This week's summary as it would be sent, whether or not sharing is on. */
  example(): UsageSummary | undefined {
    const now = this.now();
    const week = this.record.week ? this.currentWeek() : this.looked(withDayUsed(newWeek(now), now));
    return usageSummary(week, this.record.firstRunAt, this.platform, now);
  }

  /** Nothing while sharing is off. */
  preview(): UsageSummary | undefined {
    return this.counting ? this.example() : undefined;
  }

  /** A setting brought along from another installation is no answer: this one asks first. */
  private get counting(): boolean {
    return this.sharing && !this.answerDue;
  }

  private get platform() {
    return this.options.context.platform;
  }

  private now(): Date {
    return this.options.now?.() ?? new Date();
  }

  /**
   * Brings the week in progress up to now, with today and the open canvas in it, and keeps it. A week that has ended
   * is put aside to be sent.
   */
  private currentWeek(): UsageWeek {
    const now = this.now();
    let week = this.record.week ?? newWeek(now);
    if (hasTurned(week, now)) {
      const finished = this.looked(week);
      const unsent = usageSummary(finished, this.record.firstRunAt, this.platform, weekEnd(finished));
      this.record = { ...this.record, unsent };
      week = newWeek(now);
      void this.save().then(() => this.sendUnsent());
    }
    const current = this.looked(withDayUsed(week, now));
    this.record = { ...this.record, week: current };
    return current;
  }

  private looked(week: UsageWeek): UsageWeek {
    const look = this.options.look();
    if (!look) return week;
    const sameCanvas = this.lastCanvasId === undefined || this.lastCanvasId === look.canvasId;
    this.lastCanvasId = look.canvasId;
    return withLook(week, look, sameCanvas);
  }

  private async sendUnsent(): Promise<void> {
    const { unsent } = this.record;
    if (!unsent || !this.counting || this.sending) return;
    this.sending = true;
    try {
      const response = await postToService(this.options.fetcher, this.options.baseUrl, "/v1/usage", unsent);
      if (!response.ok) throw new Error(`the service answered ${response.status}`);
      if (this.record.unsent === unsent) this.record = { ...this.record, unsent: undefined };
      await this.save();
    } catch (error) {
      console.warn("the usage summary could not be sent:", errorText(error));
    } finally {
      this.sending = false;
    }
  }

  private saveSoon(): void {
    clearTimeout(this.saveTimer);
    this.saveTimer = setTimeout(() => void this.save(), SAVE_DELAY_MS);
  }

  private async save(): Promise<void> {
    clearTimeout(this.saveTimer);
    this.saveTimer = undefined;
    try {
      await this.options.storage.write(usageRecordText(this.record));
    } catch (error) {
      console.warn("the usage record could not be saved", error);
    }
  }
}
