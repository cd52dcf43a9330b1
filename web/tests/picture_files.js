// Test pictures made in the tests themselves: PNG files by pngjs and BMP files
// written byte by byte, with colours that vary in every row and column so that any
// source pixel taken wrongly by a stretch shows.
import { PNG } from 'pngjs';

// A PNG of `width` x `height` whose pixel (x, y) is colour(x, y) = [r, g, b, a];
// `colorType` 2 writes RGB, 6 RGBA, 0 grey.
export function MakePng(width, height, colour, { colorType = 2, bitDepth = 8 } = {}) {
  const png = new PNG({ width, height, colorType, inputColorType: 6, bitDepth, inputHasAlpha: true });
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const [r, g, b, a = 255] = colour(x, y);
      png.data.set([r, g, b, a], (y * width + x) * 4);
    }
  return PNG.sync.write(png, { colorType, inputColorType: 6, bitDepth, inputHasAlpha: true });
}

// An uncompressed BMP (40-byte information header, rows bottom-up, each padded to 4
// bytes): 24 bits a pixel, colour(x, y) = [r, g, b]; or 8 bits a pixel with
// `palette` ([r, g, b] entries) and colour(x, y) the index.
export function MakeBmp(width, height, colour, palette = null) {
  const bits = palette ? 8 : 24;
  const rowBytes = Math.ceil((width * bits) / 32) * 4;
  const paletteBytes = palette ? palette.length * 4 : 0;
  const offset = 14 + 40 + paletteBytes;
  const file = Buffer.alloc(offset + rowBytes * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(offset, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(bits, 28);
  file.writeUInt32LE(0, 30);  // no compression
  file.writeUInt32LE(rowBytes * height, 34);
  file.writeInt32LE(2835, 38);
  file.writeInt32LE(2835, 42);
  file.writeUInt32LE(palette ? palette.length : 0, 46);
  palette?.forEach(([r, g, b], i) => file.set([b, g, r, 0], 54 + i * 4));
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; ++x) {
      if (palette) file[row + x] = colour(x, y);
      else {
        const [r, g, b] = colour(x, y);
        file.set([b, g, r], row + x * 3);
      }
    }
  }
  return file;
}

// Noise from a fixed seed, so that a picture is the same at every run.
export function Noise(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return state >>> 24;
  };
}
