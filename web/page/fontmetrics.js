// The chart's texts measured and drawn as the desktop measures them, in Liberation Serif.
// Its OS/2 table: unitsPerEm 2048, winAscent 1825 and winDescent 443 (the hhea ones alike).
const UnitsPerEm = 2048;
const Ascent = 1825;
const Descent = 443;
export const FontFamily = 'Liberation Serif';
/// The pixel size of zelvano-chart's surface default (font height 0): Qt's offscreen default,
/// 9 pt at 96 dpi.
const DefaultPixelSize = 12;

const scratch = document.createElement('canvas').getContext('2d', { willReadFrequently: true });

/// Qt's qRound for the non-negative values here.
function qRound(value) {
    return Math.floor(value + 0.5);
}

/// The face's pixel size for a cell height (ascent + descent), as the desktop sets it.
export function pixelSize(fontHeight) {
    return fontHeight > 0 ? Math.max(1, qRound(fontHeight * (UnitsPerEm / (Ascent + Descent)))) : DefaultPixelSize;
}

/// A vertical metric at this pixel size as Qt gives it: FreeType scales it to 26.6 fixed point
/// (FT_MulFix, rounded), then Qt rounds that to whole pixels, halves up.
function scaledMetric(units, size) {
    const fixed = Math.floor((units * size * 64) / UnitsPerEm + 0.5);
    return (fixed + 32) >> 6;
}

function ascentOf(size) {
    return scaledMetric(Ascent, size);
}

function useFont(size) {
    scratch.font = `${size}px "${FontFamily}"`;
    scratch.fontKerning = 'normal';
}

/// Advances and kerning in font units: measured once at one pixel per unit.
const advanceUnits = new Map();
const kerningUnits = new Map();

function unitsOf(text) {
    scratch.font = `${UnitsPerEm}px "${FontFamily}"`;
    scratch.fontKerning = 'normal';
    return scratch.measureText(text).width;
}

function advanceOf(glyph) {
    let units = advanceUnits.get(glyph);
    if (units === undefined) {
        units = unitsOf(glyph);
        advanceUnits.set(glyph, units);
    }
    return units;
}

function kerningOf(left, right) {
    const pair = left + right;
    let units = kerningUnits.get(pair);
    if (units === undefined) {
        units = unitsOf(pair) - advanceOf(left) - advanceOf(right);
        kerningUnits.set(pair, units);
    }
    return units;
}

/**
 * Where each glyph of @p text starts and where the text ends, in 26.6 fixed point, as Qt lays
 * it out: FreeType's advance truncated to 1/64 px, plus the pair's kerning rounded to 1/64 px
 * (measured against Qt 6.4 for every position of a table of texts at 8..24 px, and every width
 * at 1..300 px).
 */
function layout(text, size) {
    const glyphs = [...text];
    const starts = [];
    let fixed = 0;
    glyphs.forEach((glyph, i) => {
        starts.push(fixed);
        fixed += Math.floor((advanceOf(glyph) * size) / 32);
        if (i + 1 < glyphs.length)
            fixed += Math.round((kerningOf(glyph, glyphs[i + 1]) * size) / 32);
    });
    return { glyphs, starts, end: fixed };
}

/// Qt's horizontalAdvance: the laid-out width rounded once, halves up.
export function textWidth(text, fontHeight) {
    return (layout(text, pixelSize(fontHeight)).end + 32) >> 6;
}

/// Ascent plus descent, each rounded from the face's scaled metrics.
export function textHeight(text, fontHeight) {
    const size = pixelSize(fontHeight);
    return ascentOf(size) + scaledMetric(Descent, size);
}

/**
 * Blends the text into the RGBA picture @p pixels (width × height) with its top-left corner at
 * (x, y): each glyph is drawn on whole pixels at its kerned place, as coverage over what is
 * already there, so lines drawn later stay over it.
 */
export function drawText(x, y, text, fontHeight, rgb, pixels, width, height) {
    const size = pixelSize(fontHeight);
    const boxWidth = textWidth(text, fontHeight) + size;
    const boxHeight = textHeight(text, fontHeight) + size;
    const left = Math.max(0, x - size);
    const top = Math.max(0, y - size);
    const right = Math.min(width, x + boxWidth);
    const bottom = Math.min(height, y + boxHeight);
    if (right <= left || bottom <= top)
        return;
    const surface = scratch.canvas;
    if (surface.width < right - left || surface.height < bottom - top) {
        surface.width = Math.max(surface.width, right - left);
        surface.height = Math.max(surface.height, bottom - top);
    }
    scratch.clearRect(0, 0, right - left, bottom - top);
    scratch.fillStyle = '#000';
    scratch.textBaseline = 'alphabetic';
    const baseline = y - top + ascentOf(size);
    const { glyphs, starts } = layout(text, size);
    useFont(size);
    glyphs.forEach((glyph, i) => scratch.fillText(glyph, x - left + Math.round(starts[i] / 64), baseline));
    const coverage = scratch.getImageData(0, 0, right - left, bottom - top).data;
    const [r, g, b] = [(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255];
    for (let row = 0; row < bottom - top; ++row) {
        for (let column = 0; column < right - left; ++column) {
            const alpha = coverage[(row * (right - left) + column) * 4 + 3];
            if (alpha === 0)
                continue;
            const at = ((top + row) * width + left + column) * 4;
            pixels[at] = Math.round((pixels[at] * (255 - alpha) + r * alpha) / 255);
            pixels[at + 1] = Math.round((pixels[at + 1] * (255 - alpha) + g * alpha) / 255);
            pixels[at + 2] = Math.round((pixels[at + 2] * (255 - alpha) + b * alpha) / 255);
        }
    }
}
