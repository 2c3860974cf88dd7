// Small generated pictures for the sprite paths: a coloured disc with a band,
// its colours derived from the path, so every image is deterministic and none
// is borrowed artwork.
import { deflateSync, crc32 } from 'node:zlib';
import { createHash } from 'node:crypto';

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, crc]);
}

function hsl(h, s, l) {
  const a = s * Math.min(l, 1 - l);
  const f = (n) => {
    const k = (n + h / 30) % 12;
    return Math.round(255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1))));
  };
  return [f(0), f(8), f(4)];
}

/** An RGBA PNG of size×size pixels seeded by a text. */
export function makePng(seed, size, { shiny = false } = {}) {
  const digest = createHash('sha256').update(seed).digest();
  const hue = ((digest.readUInt16BE(0) % 360) + (shiny ? 150 : 0)) % 360;
  const body = hsl(hue, 0.65, 0.55);
  const band = hsl((hue + 40) % 360, 0.7, 0.3);
  const raw = Buffer.alloc((size * 4 + 1) * size);
  const c = (size - 1) / 2;
  const r = size * 0.42;
  for (let y = 0; y < size; y++) {
    const row = y * (size * 4 + 1);
    raw[row] = 0;
    for (let x = 0; x < size; x++) {
      const d = Math.hypot(x - c, y - c);
      const o = row + 1 + x * 4;
      if (d > r) continue;
      const inBand = Math.abs(y - c - (digest[2] % 7) + 3) < size * 0.08;
      const [R, G, B] = inBand ? band : body;
      raw[o] = R;
      raw[o + 1] = G;
      raw[o + 2] = B;
      raw[o + 3] = 255;
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  ihdr[10] = 0;
  ihdr[11] = 0;
  ihdr[12] = 0;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
