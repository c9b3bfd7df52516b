'use strict';
// The page's embed form (?size=WxH&…) against zelvano-chart's PNG for the same options, in
// headless Chromium at devicePixelRatio 2: the backing store stays W×H; outside the chart's
// texts (their TextOut boxes, widened by 2 px) not one pixel differs; the texts' anti-aliasing
// stays within bounds. Needs ZELVANO_CHART_CLI (zelvano-chart) and ZELVANO_TEXT_BOXES
// (ZelvanoTextBoxes); ZELVANO_SITE is the built page.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFile } = require('child_process');
const { promisify } = require('util');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { required, startSession, openPage } = require('./harness.js');
const { decodePng } = require('./png.js');

const chartCli = () => required(process.env.ZELVANO_CHART_CLI, 'give zelvano-chart as ZELVANO_CHART_CLI (CTest does)');
const textBoxes = () => required(process.env.ZELVANO_TEXT_BOXES, 'give ZelvanoTextBoxes as ZELVANO_TEXT_BOXES (CTest does)');

// Each case's options as the page's address parameters; the command line is made from them.
// `now` and `from` fixed, so the clock of neither side counts.
const common = { birth: '1990-03-15T07:45', from: '2026-01-01', now: '2026-01-10T12:00', language: 'ru' };
const cases = [
    { name: 'standard periods, 31 days', options: { days: '31' } },
    { name: 'odd periods, 7 days', options: { days: '7', periods: '23.5,28.2500,33.0001' } },
    { name: '1 day', options: { days: '1' } },
    { name: '366 days', options: { days: '366', from: '2025-02-11' } },
    { name: 'comparison', options: { days: '31', 'compare-birth': '1988-11-02T23:10', 'compare-periods': '22,29,34.5' } },
    { name: 'both marks', options: { days: '31', 'mark-critical': true, 'mark-today': true } },
    { name: 'English, both marks', options: { days: '31', language: 'en', 'mark-critical': true, 'mark-today': true } },
];
const sizes = [
    { width: 631, height: 302, maxPercent: 2.5, maxChannel: 64 },
    { width: 2524, height: 1208, maxPercent: 2.5, maxChannel: 255 },
];

function queryOf(options) {
    return Object.entries(options)
        .map(([name, value]) => (value === true ? name : `${name}=${encodeURIComponent(value)}`))
        .join('&');
}

function argumentsOf(options) {
    return Object.entries(options).flatMap(([name, value]) => (value === true ? [`--${name}`] : [`--${name}`, value]));
}

const run = promisify(execFile);

/** zelvano-chart's PNG for these arguments, decoded. */
async function cliPicture(args, png) {
    await run(chartCli(), [...args, '--out', png]);
    return decodePng(fs.readFileSync(png));
}

/** The TextOut boxes zelvano-chart's surface measures for these arguments, as [x, y, w, h]. */
async function textBoxesOf(args) {
    const { stdout } = await run(textBoxes(), [...args, '--format', 'png', '--out', '-']);
    return stdout
        .trim()
        .split('\n')
        .filter((line) => line)
        .map((line) => line.split(' ').map(Number));
}

/** The page's embed canvas for these address parameters: its sizes and its pixels, decoded. */
async function pagePicture(query) {
    await openPage(page, session.origin, query);
    const shown = await page.evaluate(() => {
        const canvas = document.getElementById('chart');
        const box = canvas.getBoundingClientRect();
        // Everything shown besides the chart and what holds it.
        const others = [...document.body.querySelectorAll('*')]
            .filter((element) => !element.contains(canvas) && element.checkVisibility())
            .map((element) => element.id || element.tagName);
        return { sizes: [canvas.width, canvas.height, box.width, box.height], others,
            picture: canvas.toDataURL('image/png') };
    });
    return { sizes: shown.sizes, others: shown.others, ...decodePng(Buffer.from(shown.picture.replace(/^data:image\/png;base64,/, ''), 'base64')) };
}

/**
 * Compares two W×H RGBA pictures: the share of pixels that differ, the largest channel
 * difference, and the differing pixels outside @p boxes (each widened by 2 px), with the first.
 */
function comparePictures(expected, actual, width, height, boxes) {
    const inText = new Uint8Array(width * height);
    for (const [x, y, w, h] of boxes) {
        for (let row = Math.max(0, y - 2); row < Math.min(height, y + h + 2); ++row)
            inText.fill(1, row * width + Math.max(0, x - 2), row * width + Math.min(width, x + w + 2));
    }
    let differing = 0;
    let maxChannel = 0;
    let outside = 0;
    let firstOutside = null;
    for (let p = 0; p < width * height; ++p) {
        const i = p * 4;
        const channel = Math.max(Math.abs(expected[i] - actual[i]), Math.abs(expected[i + 1] - actual[i + 1]),
            Math.abs(expected[i + 2] - actual[i + 2]));
        if (channel === 0)
            continue;
        ++differing;
        maxChannel = Math.max(maxChannel, channel);
        if (!inText[p]) {
            if (++outside === 1) {
                firstOutside = `(${p % width}, ${Math.floor(p / width)}): zelvano-chart ` +
                    `${[...expected.subarray(i, i + 3)]}, page ${[...actual.subarray(i, i + 3)]}`;
            }
        }
    }
    return { percent: (100 * differing) / (width * height), maxChannel, outside, firstOutside };
}

let session;
let page;
let folder;

before(async () => {
    session = await startSession();
    // A high-density screen: the embed form's backing store is still exactly W×H.
    page = await (await session.browser.newContext({ deviceScaleFactor: 2 })).newPage();
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvano-pixels-'));
});

after(async () => {
    await session?.close();
    if (folder)
        fs.rmSync(folder, { recursive: true, force: true });
});

for (const size of sizes) {
    for (const chart of cases) {
        test(`${chart.name} at ${size.width}×${size.height}`, async () => {
            const options = { ...common, ...chart.options, size: `${size.width}x${size.height}` };
            const args = ['--no-settings', ...argumentsOf(options)];
            const [expected, boxes, shown] = await Promise.all([cliPicture(args, path.join(folder, 'chart.png')),
                textBoxesOf(args), pagePicture(queryOf(options))]);
            assert.ok(boxes.length > 0, 'the chart has texts');
            assert.deepStrictEqual(shown.sizes, [size.width, size.height, size.width, size.height],
                'the backing store and the CSS size are W×H');
            assert.deepStrictEqual(shown.others, [], 'the chart alone is shown');
            const found = comparePictures(expected.rgba, shown.rgba, size.width, size.height, boxes);
            console.log(`# ${chart.name} at ${size.width}×${size.height}: ${found.percent.toFixed(3)} % differing, ` +
                `largest channel difference ${found.maxChannel}, ${found.outside} outside texts`);
            assert.strictEqual(found.outside, 0, `differing pixels outside the texts, first ${found.firstOutside}`);
            assert.ok(found.percent <= size.maxPercent, `${found.percent.toFixed(3)} % of pixels differ`);
            assert.ok(found.maxChannel <= size.maxChannel, `a channel differs by ${found.maxChannel}`);
        });
    }
}
