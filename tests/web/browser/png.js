'use strict';
// Reads the PNG files zelvano-chart writes: 8 bits a channel, RGB or RGBA, not interlaced.
const zlib = require('zlib');

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/** Undoes each row's filter; @p bpp bytes a pixel, @p stride bytes a row. One loop per filter type. */
function unfilter(data, height, stride, bpp) {
    const out = Buffer.alloc(height * stride);
    const zeros = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = data[y * (stride + 1)];
        const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const line = out.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? out.subarray((y - 1) * stride, y * stride) : zeros;
        switch (filter) {
        case 0:
            row.copy(line);
            break;
        case 1:
            for (let i = 0; i < stride; ++i)
                line[i] = row[i] + (i >= bpp ? line[i - bpp] : 0);
            break;
        case 2:
            for (let i = 0; i < stride; ++i)
                line[i] = row[i] + up[i];
            break;
        case 3:
            for (let i = 0; i < stride; ++i)
                line[i] = row[i] + (((i >= bpp ? line[i - bpp] : 0) + up[i]) >> 1);
            break;
        case 4:
            for (let i = 0; i < stride; ++i) {
                const left = i >= bpp ? line[i - bpp] : 0;
                line[i] = row[i] + paeth(left, up[i], i >= bpp ? up[i - bpp] : 0);
            }
            break;
        default:
            throw new Error(`PNG: unknown filter ${filter} in row ${y}`);
        }
    }
    return out;
}

/** Decodes @p bytes to { width, height, rgba } (rgba: 4 bytes a pixel, rows top down). */
function decodePng(bytes) {
    if (!bytes.subarray(0, 8).equals(signature))
        throw new Error('PNG: not a PNG file');
    let offset = 8;
    let header = null;
    const compressed = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                interlace: body[12] };
        } else if (type === 'IDAT') {
            compressed.push(body);
        } else if (type === 'IEND') {
            break;
        }
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || ![2, 6].includes(header.colour) || header.interlace !== 0)
        throw new Error(`PNG: only 8-bit RGB or RGBA without interlace is read, not ${JSON.stringify(header)}`);
    const bpp = header.colour === 6 ? 4 : 3;
    const stride = header.width * bpp;
    const pixels = unfilter(zlib.inflateSync(Buffer.concat(compressed)), header.height, stride, bpp);
    const rgba = Buffer.alloc(header.width * header.height * 4);
    for (let i = 0, j = 0; i < pixels.length; i += bpp, j += 4) {
        rgba[j] = pixels[i];
        rgba[j + 1] = pixels[i + 1];
        rgba[j + 2] = pixels[i + 2];
        rgba[j + 3] = bpp === 4 ? pixels[i + 3] : 255;
    }
    return { width: header.width, height: header.height, rgba };
}

module.exports = { decodePng };
