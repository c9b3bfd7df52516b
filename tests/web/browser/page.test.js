'use strict';
// The page used as a person would, in headless Chromium, its answers checked against
// zelvano-chart: values, steps and the live region, people and comparison, a vCard import, the
// people file both ways, the saved files, links, offline, English, accessibility rules and a phone's
// width.
// Needs ZELVANO_CHART_CLI (zelvano-chart) and ZELVANO_WRITE_HOUSEHOLD (ZelvanoWriteHousehold);
// ZELVANO_SITE is the built page.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { required, startSession, openPage, afterRedraw } = require('./harness.js');
const { decodePng } = require('./png.js');

const chartCli = () => required(process.env.ZELVANO_CHART_CLI, 'give zelvano-chart as ZELVANO_CHART_CLI (CTest does)');
const writeHousehold = () =>
    required(process.env.ZELVANO_WRITE_HOUSEHOLD, 'give ZelvanoWriteHousehold as ZELVANO_WRITE_HOUSEHOLD (CTest does)');
const fixtures = path.join(__dirname, 'fixtures');
const axePath = require.resolve('axe-core/axe.min.js');

let session;
let folder;

before(async () => {
    session = await startSession();
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvano-page-'));
});

after(async () => {
    await session?.close();
    if (folder)
        fs.rmSync(folder, { recursive: true, force: true });
});

/** zelvano-chart's standard output for @p args, with no stored settings unless @p configHome. */
function chart(args, configHome) {
    const env = { ...process.env, XDG_CONFIG_HOME: configHome ?? path.join(folder, 'no-config') };
    return execFileSync(chartCli(), configHome ? args : ['--no-settings', ...args], { encoding: 'utf8', env });
}

/** A browser's fresh profile, Russian unless @p options say otherwise. */
async function newContext(options = {}) {
    const context = await session.browser.newContext({ locale: 'ru-RU', ...options });
    // A step the page does not take fails in seconds, not at the program's timeout.
    context.setDefaultTimeout(10000);
    return context;
}

/** "+73%", "-5%", "0%" for the three cycles of @p isoDay, as the spoken reading words them. */
function spokenPercents(birth, isoDay) {
    const [header, row] = chart(['--birth', birth, '--from', isoDay, '--days', '1', '--values', '-']).trim().split('\r\n');
    const columns = header.split(',');
    const fields = row.split(',');
    return ['physical', 'emotional', 'intellectual'].map((name) => {
        const value = Number(fields[columns.indexOf(name)]);
        const percent = Math.sign(value) * Math.round(Math.abs(value) * 100);
        return percent > 0 ? `+${percent}%` : `${percent === 0 ? 0 : percent}%`;
    });
}

const percentsIn = (text) => text.match(/[+-]?\d+%/g) ?? [];
const russianDate = (iso) => iso.split('-').reverse().join('.');
const text = (page, selector) => page.locator(selector).innerText();

/** Sets an input as a person types into it and leaves it: the page applies it on change. */
async function enter(page, selector, value) {
    await afterRedraw(page, async () => {
        await page.fill(selector, value);
        await page.press(selector, 'Tab');
    });
}

/** Adds the inputs on the page as the person @p name through the name prompt. */
async function addPerson(page, name) {
    await page.click('#person-add');
    await page.waitForSelector('#name-dialog[open]');
    await page.fill('#name-input', name);
    await page.click('#name-ok');
    await page.waitForFunction(() => !document.getElementById('name-dialog').open);
}

const personNames = (page) => page.locator('#person option').allInnerTexts();

async function axeViolations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object')))
        await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
    return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('a typed birth date and steps, against zelvano-chart', async (t) => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin);
    await afterRedraw(page, () => page.click('#standard-periods'));
    await enter(page, '#days', '30');
    await enter(page, '#birth-time', '07:45');
    await enter(page, '#start-date', '2026-03-01');
    await enter(page, '#birth-date', '1985-07-20');
    const birth = '1985-07-20T07:45';

    await t.test('the start day\'s values are zelvano-chart --values\'s', async () => {
        const reading = await text(page, '#day-values');
        assert.match(reading, /01\.03\.2026/);
        assert.deepStrictEqual(percentsIn(reading), spokenPercents(birth, '2026-03-01'));
    });
    await t.test('steps move the start date, and the live region says the new date and values', async () => {
        assert.strictEqual(await page.getAttribute('#live', 'aria-live'), 'polite');
        for (const [button, day] of [['#day-forward', '2026-03-02'], ['#page-forward', '2026-04-01'],
            ['#page-back', '2026-03-02'], ['#day-back', '2026-03-01']]) {
            await afterRedraw(page, () => page.click(button));
            assert.strictEqual(await page.inputValue('#start-date'), day, `${button} moves the start date`);
            await page.waitForFunction((date) => document.getElementById('live').textContent.includes(date),
                russianDate(day));
            const live = await text(page, '#live');
            assert.deepStrictEqual(percentsIn(live), spokenPercents(birth, day), `${button}: the live region's values`);
        }
    });
    await context.close();
});

test('two people added, switched and compared; the compatibility is zelvano-chart\'s; a link leaves them alone',
    async () => {
        const context = await newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
        const page = await context.newPage();
        await openPage(page, session.origin);
        await enter(page, '#start-date', '2026-03-01');
        await enter(page, '#birth-date', '1985-07-20');
        await addPerson(page, 'Анна');
        // The fields show the current person, now Борис: an edit changes him alone.
        await addPerson(page, 'Борис');
        await enter(page, '#birth-time', '07:45');
        await enter(page, '#birth-date', '1990-03-15');

        // The desktop's name rules: a name already in the list is refused, and said so.
        await page.click('#person-add');
        await page.fill('#name-input', 'Анна');
        await page.click('#name-ok');
        assert.notStrictEqual((await text(page, '#name-error')).trim(), '', 'a second "Анна" is refused');
        assert.deepStrictEqual(await axeViolations(page), [], 'axe-core on the name prompt');
        await page.click('#name-cancel');
        await page.waitForFunction(() => !document.getElementById('name-dialog').open);

        const names = await personNames(page);
        assert.ok(names.includes('Анна') && names.includes('Борис'), `people: ${names}`);
        await afterRedraw(page, () => page.selectOption('#person', { label: 'Анна' }));
        assert.strictEqual(await page.inputValue('#birth-date'), '1985-07-20', 'switching gives Анна\'s birth date');
        // The copied link draws the same chart in a new tab (before comparing: a compared chart
        // names its people); links leave the stored people and inputs as they were.
        await page.click('#copy-link');
        await page.waitForFunction(() => document.getElementById('link').textContent.includes('birth='));
        const link = (await text(page, '#link')).trim();
        const original = await page.evaluate(() => document.getElementById('chart').toDataURL());
        const linked = await context.newPage();
        await linked.goto(link);
        await linked.waitForFunction(() => (window.zelvanoDraws ?? 0) > 0);
        assert.strictEqual(await linked.evaluate(() => document.getElementById('chart').toDataURL()), original,
            'the link draws the same chart');
        await openPage(linked, session.origin, 'birth=2001-02-03T04:05&from=2026-01-01&days=7');
        assert.strictEqual(await linked.inputValue('#birth-date'), '2001-02-03', 'a link shows its own inputs');
        await openPage(linked, session.origin, 'birth=2001-02-03&compare-birth=1999-09-09');
        assert.strictEqual(await linked.inputValue('#compare'), 'link', 'the link\'s second person is shown as compared');
        await linked.close();
        await afterRedraw(page, () => page.selectOption('#compare', { label: 'Борис' }));
        // zelvano-chart words its lines in English only: the Russian page's numbers are its.
        const expected = chart(['--birth', '1985-07-20T00:00', '--compare-birth', '1990-03-15T07:45', '--from',
            '2026-03-01', '--compat']);
        assert.deepStrictEqual(percentsIn(await text(page, '#compatibility')), percentsIn(expected),
            'physical, emotional, intellectual and overall compatibility');

        await page.reload();
        await page.waitForFunction(() => (window.zelvanoDraws ?? 0) > 0);
        assert.deepStrictEqual(await personNames(page), names, 'the stored people after links');
        assert.strictEqual(await page.inputValue('#birth-date'), '1985-07-20', 'the stored inputs after a link');
        await context.close();
    });

test('a vCard in windows-1251 is imported with the desktop\'s summary', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin);
    await page.setInputFiles('#import-vcard', path.join(fixtures, 'household-1251.vcf'));
    await page.waitForFunction(() => document.getElementById('import-summary').textContent.trim() !== '');
    const names = await personNames(page);
    assert.ok(names.includes('Иван Сидоров') && names.includes('Мария Петрова'), `people: ${names}`);
    assert.strictEqual((await text(page, '#import-summary')).trim(),
        'Добавлено людей: 2. Пропущено карточек: 1 (без года рождения: 1).');
    await afterRedraw(page, () => page.selectOption('#person', { label: 'Мария Петрова' }));
    assert.strictEqual(await page.inputValue('#birth-date'), '1979-05-04');
    await context.close();
});

test('the people file goes to zelvano-chart and a desktop-written one comes back', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin);
    await enter(page, '#birth-time', '06:30');
    await enter(page, '#birth-date', '1977-12-31');
    await addPerson(page, 'Ёжик «Первый»');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-file')]);
    const pageHome = path.join(folder, 'from-page');
    fs.mkdirSync(path.join(pageHome, 'Zelvano'), { recursive: true });
    await download.saveAs(path.join(pageHome, 'Zelvano', 'settings.reg'));
    assert.match(chart(['--list-people'], pageHome), /Ёжик «Первый»/);
    const values = (args) => chart([...args, '--from', '2026-03-01', '--days', '3', '--values', '-'], pageHome);
    assert.strictEqual(values(['--person', 'Ёжик «Первый»']),
        chart(['--birth', '1977-12-31T06:30', '--from', '2026-03-01', '--days', '3', '--values', '-']));

    // The way back: a file the desktop's store wrote, loaded in place of the page's list.
    const desktopHome = path.join(folder, 'from-desktop');
    execFileSync(writeHousehold(), ['Ольга', '1964-02-29', 'Пётр', '1960-10-10'],
        { env: { ...process.env, XDG_CONFIG_HOME: desktopHome } });
    await page.setInputFiles('#load-file', path.join(desktopHome, 'Zelvano', 'settings.reg'));
    await page.waitForSelector('#merge-dialog[open]');
    assert.deepStrictEqual(await axeViolations(page), [], 'axe-core on the merge question');
    await page.click('#merge-replace');
    await page.waitForFunction(() => !document.getElementById('merge-dialog').open);
    await page.waitForFunction(() => document.querySelectorAll('#person option').length >= 2);
    const names = await personNames(page);
    assert.ok(names.includes('Ольга') && names.includes('Пётр') && !names.includes('Ёжик «Первый»'),
        `people after replacing: ${names}`);
    await afterRedraw(page, () => page.selectOption('#person', { label: 'Ольга' }));
    assert.strictEqual(await page.inputValue('#birth-date'), '1964-02-29');
    await context.close();
});

test('the saved picture, values and critical days are zelvano-chart\'s', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin, 'birth=1990-03-15T07:45&from=2026-01-01&days=31&periods=23,28.5,33');
    const saved = async (button) => {
        const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
        return fs.readFileSync(await download.path());
    };
    const picture = decodePng(await saved('#save-png'));
    assert.deepStrictEqual([picture.width, picture.height], [2524, 1208], 'the desktop\'s export size');
    const inputs = ['--language', 'ru', '--birth', '1990-03-15T07:45', '--periods', '23,28.5,33'];
    assert.strictEqual((await saved('#save-csv')).toString('utf8'),
        chart([...inputs, '--from', '2026-01-01', '--days', '31', '--values', '-']));
    // The coming year from today, whatever the start date shown; DTSTAMP is the moment of writing.
    const now = new Date();
    const today = [now.getFullYear(), now.getMonth() + 1, now.getDate()].map((n) => String(n).padStart(2, '0')).join('-');
    const events = (ics) => ics.replace(/\r\n[ \t]/g, '').split('\r\n').filter((line) => /^(UID|DTSTART|DTEND|SUMMARY)[:;]/.test(line));
    const pageEvents = events((await saved('#save-ics')).toString('utf8'));
    assert.ok(pageEvents.length > 0, 'critical days in the coming year');
    assert.deepStrictEqual(pageEvents, events(chart([...inputs, '--from', today, '--days', '366', '--ics', '-'])));
    await context.close();
});

test('after one visit the page reloads and draws offline', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin, 'birth=1990-03-15&from=2026-01-01&now=2026-01-10T12:00');
    const online = await page.evaluate(() => document.getElementById('chart').toDataURL());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => (window.zelvanoDraws ?? 0) > 0);
    assert.strictEqual(await page.evaluate(() => document.getElementById('chart').toDataURL()), online,
        'the same chart offline');
    await context.close();
});

test('language=en gives English month names', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin, 'birth=1990-03-15&from=2026-01-01&language=en');
    assert.match(await text(page, '#day-values'), /January/);
    const description = await page.evaluate(() =>
        document.getElementById(document.getElementById('chart').getAttribute('aria-describedby')).textContent);
    assert.match(description, /January/);
    assert.doesNotMatch(description, /[а-яё]/i);
    await context.close();
});

test('a bad address parameter is named on the page and the rest still applies', async () => {
    const context = await newContext();
    const page = await context.newPage();
    await openPage(page, session.origin, 'birth=1990-03-15T07:45&days=999&from=2026-01-01');
    assert.match(await text(page, '#errors'), /days/);
    assert.strictEqual(await page.inputValue('#birth-date'), '1990-03-15');
    assert.strictEqual(await page.inputValue('#start-date'), '2026-01-01');
    await context.close();
});

test('axe-core finds no violation and a phone needs no sideways scrolling, in both languages', async () => {
    const phone = await newContext({ viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true,
        deviceScaleFactor: 2 });
    const desktop = await newContext({ viewport: { width: 1280, height: 800 } });
    // Every size and language is looked at before the verdict, so that one run names all the faults.
    const faults = [];
    for (const language of ['ru', 'en']) {
        for (const [name, context] of [['1280×800', desktop], ['360×640', phone]]) {
            const page = await context.newPage();
            await openPage(page, session.origin, `language=${language}`);
            const [scrollWidth, width] =
                await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
            if (scrollWidth > width)
                faults.push(`${language} at ${name}: scroll width ${scrollWidth} beyond the width ${width}`);
            faults.push(...(await axeViolations(page)).map((violation) => `${language} at ${name}: ${violation}`));
            await page.close();
        }
    }
    assert.deepStrictEqual(faults, []);
    await phone.close();
    await desktop.close();
});
