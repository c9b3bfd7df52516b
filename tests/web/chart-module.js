'use strict';
// The page's module under Node, as a function with zelvano_chart_calls's arguments that returns
// the calls' text ("" for inputs the chart does not take).
const fs = require('fs');
const path = require('path');

/**
 * Loads site/zelvano.js with the given textWidth and textHeight. This emscripten's loader
 * fetches the .wasm first, which Node's fetch() cannot do for a file path, so it gets the bytes.
 */
async function loadChartCalls(modulePath, metrics) {
    const createZelvano = require(path.resolve(modulePath));
    const module = await createZelvano({ wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')), ...metrics });
    return module.cwrap('zelvano_chart_calls', 'string', [...Array(19).fill('number'), 'string', 'string']);
}

module.exports = { loadChartCalls };
