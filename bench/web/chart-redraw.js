'use strict';
// The page's chart module under Node: its size as served compressed (gzip -9 of zelvano.js and
// zelvano.wasm), and the time of one redraw of a 1262 × 604 chart of 31 days with a comparison
// and both marks (the calls' text, texts measured by a fixed rule), the median of 100.
// node chart-redraw.js <site/zelvano.js>
const { execFileSync } = require('child_process');
const fs = require('fs');
const { performance } = require('perf_hooks');
const { loadChartCalls } = require('../../tests/web/chart-module.js');

const Runs = 100;

async function main(modulePath) {
    const wasmPath = modulePath.replace(/\.js$/, '.wasm');
    const gzipped = (file) => execFileSync('gzip', ['-9'], { input: fs.readFileSync(file) }).length;
    const chartCalls = await loadChartCalls(modulePath, {
        textWidth: (text, height) => Math.floor(([...text].length * (height > 0 ? height : 10)) / 2),
        textHeight: (text, height) => (height > 0 ? height : 10),
    });
    // 1990-05-17 08:30 and 1992-11-02 21:15, the chart from 2024-03-01, now 2024-03-12 12:00.
    const args = [1262, 604, 31, 33010, 0.3541666666666667, 45352, 236884, 284261, 331638, 0, 1, 1, 45363.5,
        1, 33910, 0.8854166666666666, 236884, 284261, 331638, 'Анна', 'Борис'];
    const times = [];
    for (let i = 0; i < Runs; ++i) {
        const start = performance.now();
        chartCalls(...args);
        times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    console.log('== web chart module');
    console.log(`zelvano.js + zelvano.wasm, gzip -9: ${gzipped(modulePath) + gzipped(wasmPath)} bytes`
        + ` (${gzipped(modulePath)} + ${gzipped(wasmPath)})`);
    console.log(`redraw 1262x604, median of ${Runs}: ${((times[Runs / 2 - 1] + times[Runs / 2]) / 2).toFixed(2)} ms`);
}

main(process.argv[2]).catch((error) => {
    console.error(error);
    process.exit(1);
});
