'use strict';
// The page's WebAssembly module draws every case of the native program (ChartWebCases) with the
// same calls: node same-chart.js <ChartWebCases> <site/zelvano.js>. Texts are measured on both
// sides by the test canvas's rule: code points × height / 2 wide, height high (10 for height 0).
const { spawn } = require('child_process');
const fs = require('fs');
const readline = require('readline');
const { loadChartCalls } = require('./chart-module.js');

const [casesProgram, modulePath] = process.argv.slice(2);
// The table of sizes (36 cases) and the random charts.
const expectedCases = 536;

function firstDifference(native, web) {
    const a = native.split('\n');
    const b = web.split('\n');
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
        if (a[i] !== b[i])
            return `call ${i}: native "${a[i] ?? '(none)'}", module "${b[i] ?? '(none)'}"`;
    }
    return 'none';
}

async function main() {
    if (!fs.existsSync(modulePath)) {
        console.error(`${modulePath} is missing: \`make web-build\` builds it with emscripten (scripts/install-deps)`);
        return 1;
    }
    const chartCalls = await loadChartCalls(modulePath, {
        textWidth: (text, height) => Math.floor(([...text].length * (height > 0 ? height : 10)) / 2),
        textHeight: (text, height) => (height > 0 ? height : 10),
    });
    // Inputs the chart does not take give no calls: days 0 and 367, a period and a compared
    // person's period beyond MaxPeriod.
    const valid = [300, 150, 31, 29000, 0.25, 29500, 236884, 284261, 331638, 0, 1, 1, 29510.5, 1, 30000, 0.5,
        236884, 284261, 331638, 'first', 'second'];
    for (const [index, value] of [[2, 0], [2, 367], [7, 1000000], [17, 1000000]]) {
        const args = valid.slice();
        args[index] = value;
        if (chartCalls(...args) !== '') {
            console.error(`argument ${index} = ${value} gave calls`);
            return 1;
        }
    }
    if (chartCalls(...valid) === '') {
        console.error('a valid chart gave no calls');
        return 1;
    }
    const child = spawn(casesProgram, [], { stdio: ['ignore', 'pipe', 'inherit'] });
    const exited = new Promise((resolve) => child.on('close', resolve));
    let cases = 0;
    let differing = 0;
    let args = null;
    let lines = [];
    const compare = () => {
        if (args === null)
            return;
        ++cases;
        const native = lines.join('\n') + (lines.length ? '\n' : '');
        const web = chartCalls(...args);
        if (web !== native) {
            if (++differing <= 5)
                console.error(`differs: ${JSON.stringify(args)}\n  ${firstDifference(native, web ?? '')}`);
        }
    };
    for await (const line of readline.createInterface({ input: child.stdout, crlfDelay: Infinity })) {
        if (line.startsWith('case ')) {
            compare();
            args = JSON.parse(line.slice(5));
            lines = [];
        } else {
            lines.push(line);
        }
    }
    compare();
    const status = await exited;
    if (status !== 0) {
        console.error(`${casesProgram} exited with ${status}`);
        return 1;
    }
    if (cases !== expectedCases) {
        console.error(`${cases} cases came, ${expectedCases} expected`);
        return 1;
    }
    console.log(`${cases} charts, ${differing} differing`);
    return differing === 0 ? 0 : 1;
}

main().then((status) => process.exit(status), (error) => {
    console.error(error);
    process.exit(1);
});
