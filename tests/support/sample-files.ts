/** Small files of the formats that Brindle reads, made on the spot so that their contents are known exactly. */

import { crc32, deflateSync } from "node:zlib";
import { zipSync } from "fflate";

export type Bytes = Uint8Array<ArrayBuffer>;

export function words(count: number, word = "salt"): string {
  return Array(count).fill(word).join(" ");
}

export function zip(files: Record<string, string | Uint8Array>): Bytes {
  const entries = Object.entries(files).map(([path, content]) => [path, Uint8Array.from(Buffer.from(content))]);
  return new Uint8Array(zipSync(Object.fromEntries(entries)));
}

/** One flat colour. */
export function png(width: number, height: number): Bytes {
  const uint32 = (value: number) => Buffer.from(value.toString(16).padStart(8, "0"), "hex");
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    return Buffer.concat([uint32(data.length), body, uint32(crc32(body))]);
  };
  const row = Buffer.from(`00${"5a8fa8".repeat(width)}`, "hex");
  return new Uint8Array(
    Buffer.concat([
      Buffer.from("89504e470d0a1a0a", "hex"),
      chunk("IHDR", Buffer.concat([uint32(width), uint32(height), Buffer.from([8, 2, 0, 0, 0])])),
      chunk("IDAT", deflateSync(Buffer.concat(Array(height).fill(row)))),
      chunk("IEND", Buffer.alloc(0)),
    ]),
  );
}

export function xhtml(body: string): string {
  return `<?xml version="1.0" encoding="utf-8"?>
    <html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops">
    <head><title>not read</title></head><body>${body}</body></html>`;
}

export interface EpubParts {
  /** By path under the package's folder, in reading order. */
  chapters: Record<string, string | Uint8Array>;
  /** The `li` elements of an EPUB 3 navigation document. */
  nav?: string;
  /** The `navPoint` elements of an EPUB 2 NCX file. */
  ncx?: string;
  direction?: "rtl";
  /** Further files, by path in the archive. */
  extra?: Record<string, string | Uint8Array>;
}

/** "Tides" by Ann Weir, with a cover that is declared the EPUB 2 way when it has an NCX file. */
export function epub({ chapters, nav, ncx, direction, extra }: EpubParts): Bytes {
  const paths = Object.keys(chapters);
  const item = (id: string, path: string, type: string, properties = "") =>
    `<item id="${id}" href="${encodeURI(path)}" media-type="${type}" properties="${properties}"/>`;
  return zip({
    mimetype: "application/epub+zip",
    "META-INF/container.xml": `<container><rootfiles><rootfile full-path="OPS/book.opf"/></rootfiles></container>`,
    "OPS/book.opf": `<package xmlns="http://www.idpf.org/2007/opf" xmlns:dc="http://purl.org/dc/elements/1.1/">
      <metadata><dc:title>Tides</dc:title><dc:creator>Ann Weir</dc:creator>
        ${ncx ? `<meta name="cover" content="front"/>` : ""}</metadata>
      <manifest>${paths.map((path, index) => item(`c${index}`, path, "application/xhtml+xml")).join("")}
        ${item("front", "front.png", "image/png", ncx ? "" : "cover-image")}
        ${nav ? item("nav", "nav.xhtml", "application/xhtml+xml", "nav") : ""}
        ${ncx ? item("ncx", "toc.ncx", "application/x-dtbncx+xml") : ""}</manifest>
      <spine page-progression-direction="${direction ?? "default"}">
        ${paths.map((_, index) => `<itemref idref="c${index}"/>`).join("")}</spine></package>`,
    "OPS/front.png": png(40, 60),
    ...(nav && { "OPS/nav.xhtml": xhtml(`<nav epub:type="toc"><ol>${nav}</ol></nav>`) }),
    ...(ncx && { "OPS/toc.ncx": `<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/"><navMap>${ncx}</navMap></ncx>` }),
    ...Object.fromEntries(Object.entries(chapters).map(([path, content]) => [`OPS/${path}`, content])),
    ...extra,
  });
}

export function docx(paragraphs: string[]): Bytes {
  const body = paragraphs.map((text) => `<w:p><w:r><w:t>${text}</w:t></w:r></w:p>`).join("");
  return zip({
    "[Content_Types].xml": `<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>`,
    "word/document.xml": `<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${body}</w:body></w:document>`,
  });
}

export interface PdfParts {
  /** The lines of each page; a page without any is a scan. */
  pages: string[][];
  title?: string;
  /** Each entry's title, and the page and line (both from 0) at which it starts. */
  outline?: [title: string, page: number, line: number][];
  /** Declares an encryption to which the empty password is not the key. */
  locked?: boolean;
}

export function pdf({ pages, title = "", outline = [], locked }: PdfParts): Bytes {
  const [top, leading, firstPage] = [760, 14, 6];
  const pageRef = (index: number) => `${firstPage + 2 * index} 0 R`;
  const entryRef = (index: number) => `${firstPage + 2 * pages.length + index} 0 R`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>",
    `<< /Type /Pages /Count ${pages.length} /Kids [${pages.map((_, index) => pageRef(index)).join(" ")}] >>`,
    outline.length > 0 ? `<< /First ${entryRef(0)} /Last ${entryRef(outline.length - 1)} >>` : "<< >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    `<< /Title (${title}) /Author (Ann Weir) >>`,
    ...pages.flatMap((lines, index) => {
      const stream = `BT /F 11 Tf ${leading} TL 60 ${top} Td ${lines.map((line) => `(${line}) Tj T*`).join(" ")} ET`;
      return [
        `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F 4 0 R >> >> /Contents ${firstPage + 2 * index + 1} 0 R >>`,
        `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
      ];
    }),
    ...outline.map(([name, page, line], index) => {
      const next = index + 1 < outline.length ? `/Next ${entryRef(index + 1)}` : "";
      return `<< /Title (${name}) /Parent 3 0 R ${next} /Dest [${pageRef(page)} /XYZ 0 ${top - line * leading + 11} 0] >>`;
    }),
  ];
  let file = "%PDF-1.4\n";
  let table = `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const [index, object] of objects.entries()) {
    table += `${String(file.length).padStart(10, "0")} 00000 n \n`;
    file += `${index + 1} 0 obj\n${object}\nendobj\n`;
  }
  const key = `<${"ab".repeat(32)}>`;
  const lock = locked ? `/ID [${key} ${key}] /Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O ${key} /U ${key} >>` : "";
  const trailer = `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R /Info 5 0 R ${lock} >>`;
  return new Uint8Array(Buffer.from(`${file}${table}${trailer}\nstartxref\n${file.length}\n%%EOF\n`, "latin1"));
}

/** A tone that is silent for its first half. */
export function wav(seconds: number): Bytes {
  const rate = 8000;
  const samples = Uint8Array.from({ length: seconds * rate }, (_, at) =>
    at < (seconds * rate) / 2 ? 128 : 128 + 100 * Math.sin((at * 2 * Math.PI * 220) / rate),
  );
  const head = Buffer.from("RIFF....WAVEfmt \x10\0\0\0\x01\0\x01\0........\x01\0\x08\0data....", "latin1");
  head.writeUInt32LE(36 + samples.length, 4);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate, 28);
  head.writeUInt32LE(samples.length, 40);
  return new Uint8Array(Buffer.concat([head, samples]));
}
