import type { TitleDetails } from "../../model/card";
import type { DetailsQuery } from "../../model/source-cards";
import { withoutEmpty } from "../facts";
import type { Fetcher } from "../web-fetch";
import { lines, positive, prose } from "./answers";
import { screenCatalogue } from "./screen";
import { askService, LookupFailure } from "./service";

export interface DetailsAnswer {
  details: TitleDetails;
  year?: number;
}

async function askDetails(query: DetailsQuery, fetcher: Fetcher): Promise<DetailsAnswer> {
  if (query.kind !== "book") {
    const { details, year } = await screenCatalogue(fetcher).find(query.kind, query.id);
    return { details, year };
  }
  const about = await askService("/v1/book/about", { [query.by]: query.value }, fetcher);
  const details = withoutEmpty({ kind: query.kind, synopsis: prose(about.synopsis), genres: lines(about.genres) });
  return { details, year: positive(about.year) };
}

/**
 * A synopsis and credits. A final refusal answers empty details, so that the card stops asking; a book that is not
 * found may be described later, and is passed on like any other failure.
 */
export async function lookUpDetails(query: DetailsQuery, fetcher: Fetcher): Promise<DetailsAnswer> {
  try {
    return withoutEmpty(await askDetails(query, fetcher));
  } catch (error) {
    if (!(error instanceof LookupFailure) || error.retryable) throw error;
    if (query.kind === "book" && error.code === "not_found") throw error;
    return { details: { kind: query.kind } };
  }
}
