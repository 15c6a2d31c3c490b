import { shellSettings } from "./bridge";

/** The address of the maker's service without a final slash; nothing outside the shell or in a build without one. */
export function serviceBase(): string | undefined {
  return shellSettings()?.serviceUrl.replace(/\/+$/, "") || undefined;
}

export interface LegalPageUrls {
  terms: string;
  licenseAgreement: string;
  privacy: string;
}

/** The maker's legal pages; nothing unless every one of them is set. */
export function legalPageUrls(): LegalPageUrls | undefined {
  const pages = shellSettings()?.legalPages;
  return pages?.terms && pages.licenseAgreement && pages.privacy ? { ...pages } : undefined;
}

/** Each of the maker's legal pages whose address is set. */
export function setLegalPages(): Partial<LegalPageUrls> {
  const pages = shellSettings()?.legalPages;
  return {
    ...(pages?.terms && { terms: pages.terms }),
    ...(pages?.licenseAgreement && { licenseAgreement: pages.licenseAgreement }),
    ...(pages?.privacy && { privacy: pages.privacy }),
  };
}
