'use strict';
// What every browser test program shares: the built page served on a free local port, Debian's
// Chromium driven by playwright-core, and the page's draw counter to wait on.
const fs = require('fs');
const http = require('http');
const path = require('path');

const chromiumPath = process.env.ZELVANO_CHROMIUM || '/usr/bin/chromium';

/** A folder or program the tests need, or a clear failure naming what installs or builds it. */
function required(file, whatMakesIt) {
    if (!file || !fs.existsSync(file))
        throw new Error(`${file || '(not given)'} is missing: ${whatMakesIt}`);
    return file;
}

function loadPlaywright() {
    try {
        return require('playwright-core');
    } catch (error) {
        throw new Error('playwright-core is missing from tests/web/browser/node_modules: scripts/install-deps runs npm ci there');
    }
}

const mimeTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.ttf': 'font/ttf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

/**
 * Serves @p root on 127.0.0.1 at a free port (localhost is a secure context, so the service
 * worker registers). Resolves to { origin, close }.
 */
function serveFolder(root) {
    const base = path.resolve(root);
    const server = http.createServer((request, response) => {
        const pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        let file = path.resolve(base, '.' + pathname);
        if (file !== base && !file.startsWith(base + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory())
            file = path.join(file, 'index.html');
        fs.readFile(file, (error, bytes) => {
            if (error) {
                response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
                return;
            }
            const type = mimeTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
            response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(bytes);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const origin = `http://127.0.0.1:${server.address().port}`;
            resolve({ origin, close: () => new Promise((done) => server.close(done)) });
        });
    });
}

/** Debian's Chromium, headless, or a failure saying what to install. */
async function launchChromium() {
    required(chromiumPath, "scripts/install-deps installs Debian's chromium");
    const { chromium } = loadPlaywright();
    return chromium.launch({ executablePath: chromiumPath, headless: true });
}

/**
 * The site folder (ZELVANO_SITE, else build-web/site), served, with Chromium started: what one
 * test program needs. close() ends both.
 */
async function startSession() {
    const site = required(process.env.ZELVANO_SITE || path.join(__dirname, '../../../build-web/site'),
        '`make web-build` builds the page');
    required(path.join(site, 'index.html'), '`make web-build` builds the page');
    const server = await serveFolder(site);
    let browser;
    try {
        browser = await launchChromium();
    } catch (error) {
        await server.close();
        throw error;
    }
    return {
        origin: server.origin,
        browser,
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

/** The page's draw count (the page counts each chart drawn). */
function drawCount(page) {
    return page.evaluate(() => window.zelvanoDraws ?? 0);
}

/** Waits until the page has drawn more charts than @p before. */
async function waitForDrawAfter(page, before) {
    await page.waitForFunction((count) => (window.zelvanoDraws ?? 0) > count, before);
}

/** Opens index.html with @p query (an object or a search string) and waits for its first chart. */
async function openPage(page, origin, query = '') {
    const search = typeof query === 'string' ? query : new URLSearchParams(query).toString();
    await page.goto(`${origin}/index.html${search ? '?' + search : ''}`);
    await waitForDrawAfter(page, 0);
}

/**
 * Does @p action (which changes the page) and waits for the chart drawn after it.
 */
async function afterRedraw(page, action) {
    const before = await drawCount(page);
    await action();
    await waitForDrawAfter(page, before);
}

module.exports = { required, serveFolder, launchChromium, startSession, drawCount, waitForDrawAfter, openPage, afterRedraw };
