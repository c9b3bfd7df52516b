'use strict';
// The page in headless Chromium (the browser tests' harness): what it downloads, gzipped; the
// first chart after navigation, the median of 10 fresh visits; and the redraw after an input
// change with the chart at 1262 × 604 canvas pixels, the median of 100.
// node page-figures.js <site folder>
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium, serveFolder, openPage } = require('../../tests/web/browser/harness.js');

const Visits = 10;
const Redraws = 100;

function median(values) {
    const sorted = values.slice().sort((a, b) => a - b);
    const middle = sorted.length / 2;
    return sorted.length % 2 ? sorted[Math.floor(middle)] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function gzipped(files) {
    return files.reduce((sum, file) => sum + execFileSync('gzip', ['-9'], { input: fs.readFileSync(file) }).length, 0);
}

async function firstChart(browser, origin) {
    const times = [];
    for (let i = 0; i < Visits; ++i) {
        // A new context each time: nothing cached, no service worker yet.
        const context = await browser.newContext();
        const page = await context.newPage();
        await openPage(page, origin);
        times.push(await page.evaluate(() => performance.getEntriesByName('zelvano-chart-drawn')[0].startTime));
        await context.close();
    }
    return median(times);
}

async function redraw(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await openPage(page, origin);
    await page.addStyleTag({ content: 'main { max-width: none } #chart { width: 1262px; height: 604px; aspect-ratio: auto }' });
    return page.evaluate((runs) => {
        const days = document.getElementById('days');
        const times = [];
        for (let i = 0; i < runs; ++i) {
            days.value = String(30 + (i % 2));
            const start = performance.now();
            days.dispatchEvent(new Event('change'));
            times.push(performance.now() - start);
        }
        const canvas = document.getElementById('chart');
        if (canvas.width !== 1262 || canvas.height !== 604)
            throw new Error(`the chart is ${canvas.width}x${canvas.height}, not 1262x604`);
        times.sort((a, b) => a - b);
        return (times[runs / 2 - 1] + times[runs / 2]) / 2;
    }, Redraws);
}

async function main(site) {
    const inSite = (...names) => names.map((name) => path.join(site, name));
    const module = gzipped(inSite('zelvano.js', 'zelvano.wasm'));
    const own = fs.readdirSync(site).filter((name) => /\.(html|css|js|webmanifest)$/.test(name) && !name.startsWith('zelvano.'));
    const font = gzipped(inSite('LiberationSerif-Regular.ttf'));
    console.log('== web page (headless Chromium)');
    console.log(`zelvano.js + zelvano.wasm, gzip -9: ${module} bytes; the page's own files: ${gzipped(inSite(...own))} bytes;`
        + ` the font: ${font} bytes`);
    const server = await serveFolder(site);
    const browser = await launchChromium();
    try {
        console.log(`first chart after navigation, median of ${Visits}: ${(await firstChart(browser, server.origin)).toFixed(0)} ms`);
        console.log(`redraw after an input change at 1262x604, median of ${Redraws}: ${(await redraw(browser, server.origin)).toFixed(2)} ms`);
    } finally {
        await browser.close();
        await server.close();
    }
}

main(process.argv[2]).catch((error) => {
    console.error(error);
    process.exit(1);
});
