// The page: the window's inputs, steps and chart over the desktop's core.
import { addressOf, readAddress } from './address.js';
import { loadChart } from './chart.js';
import { addDays, clockNow, dateParts, timeParts } from './dates.js';
import { FontFamily } from './fontmetrics.js';
import { parsePeriod, periodText, StandardPeriods } from './periods.js';
import { languageOf, Texts } from './texts.js';

const $ = (id) => document.getElementById(id);
const PeriodFields = ['period-physical', 'period-emotional', 'period-intellectual'];
const PeriodLabels = ['physical', 'emotional', 'intellectual'];

window.zelvanoDraws = 0;

const address = readAddress(location.search);
const given = address.values;
const language = given.language ?? languageOf(navigator.languages);
const texts = Texts[language];
const embedSize = given.size ?? null;

/// The first-run inputs, then the link's over them.
function initialState() {
    const clock = clockNow();
    const now = given.now ?? clock;
    const state = {
        birth: { date: '2004-08-04', time: '00:00' },
        from: now.date,
        days: 31,
        periods: StandardPeriods.slice(),
        markCritical: false,
        markToday: false,
        now,
        followsClock: given.now === undefined,
        language,
        name: '',
        comparison: null,
    };
    if (given.birth)
        state.birth = given.birth;
    if (given.from)
        state.from = given.from;
    if (given.days)
        state.days = given.days;
    if (given.periods)
        state.periods = given.periods;
    state.markCritical = Boolean(given['mark-critical']);
    state.markToday = Boolean(given['mark-today']);
    if (given['compare-birth'])
        state.comparison = { birth: given['compare-birth'], periods: given['compare-periods'] ?? StandardPeriods, name: '' };
    return state;
}

const state = initialState();
let chart = null;
const errors = address.bad.map(([name, value]) => texts.badParameter(name, value));

function showErrors() {
    $('errors').textContent = errors.join('\n');
}

function fail(message) {
    errors.push(message);
    showErrors();
}

function applyTexts() {
    document.documentElement.lang = language;
    document.title = texts.title;
    for (const element of document.querySelectorAll('[data-text]'))
        element.textContent = texts[element.dataset.text];
    const keys = $('keys');
    keys.replaceChildren();
    for (const [key, what] of texts.keys) {
        const term = document.createElement('dt');
        term.textContent = key;
        const description = document.createElement('dd');
        description.textContent = what;
        keys.append(term, description);
    }
}

function showInputs() {
    $('birth-date').value = state.birth.date;
    $('birth-time').value = state.birth.time;
    $('start-date').value = state.from;
    $('days').value = String(state.days);
    PeriodFields.forEach((id, i) => ($(id).value = periodText(state.periods[i])));
    $('mark-today').checked = state.markToday;
    $('mark-critical').checked = state.markCritical;
}

function sizeCanvas() {
    const canvas = $('chart');
    if (embedSize) {
        canvas.width = embedSize.width;
        canvas.height = embedSize.height;
        canvas.style.width = `${embedSize.width}px`;
        canvas.style.height = `${embedSize.height}px`;
        return;
    }
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
}

function showCompatibility() {
    if (!state.comparison) {
        $('compatibility').textContent = '';
        return;
    }
    const values = chart.compatibility();
    $('compatibility').textContent = texts.compatibilityLines(values);
}

function draw() {
    if (state.followsClock)
        state.now = clockNow();
    if (!chart.setState(state))
        return;
    sizeCanvas();
    if (!chart.drawOn($('chart')))
        fail(texts.tooLarge);
    showCompatibility();
    ++window.zelvanoDraws;
}

/// A change the user made: the chart follows it.
function changed() {
    showInputs();
    draw();
}

function moveStart(days) {
    state.from = addDays(state.from, days);
    changed();
    $('live').textContent = $('day-values').textContent || state.from;
}

function goToCritical(backward) {
    const day = chart.criticalDay(backward);
    if (day === 0) {
        fail(texts.noCritical);
        return;
    }
    moveStart(day);
}

function connectInputs() {
    const onChange = (id, apply) =>
        $(id).addEventListener('change', () => {
            const field = $(id);
            if (apply(field.value) === false) {
                fail(texts.badInput(document.querySelector(`label[for="${id}"]`).textContent, field.value));
                showInputs();
                return;
            }
            changed();
        });
    onChange('birth-date', (value) => (dateParts(value) ? void (state.birth.date = value) : false));
    onChange('birth-time', (value) => (timeParts(value) ? void (state.birth.time = value) : false));
    onChange('start-date', (value) => (dateParts(value) ? void (state.from = value) : false));
    onChange('days', (value) => {
        const days = Number(value);
        if (!/^\d{1,3}$/.test(value) || days < 1 || days > 366)
            return false;
        state.days = days;
    });
    PeriodFields.forEach((id, i) =>
        onChange(id, (value) => {
            const units = parsePeriod(value);
            if (units === null)
                return false;
            state.periods[i] = units;
        }));
    $('standard-periods').addEventListener('click', () => {
        state.periods = StandardPeriods.slice();
        changed();
    });
    for (const [id, option] of [['mark-today', 'markToday'], ['mark-critical', 'markCritical']]) {
        $(id).addEventListener('change', () => {
            state[option] = $(id).checked;
            changed();
        });
    }
}

function connectSteps() {
    const steps = {
        'day-back': () => moveStart(-1),
        'day-forward': () => moveStart(1),
        'page-back': () => moveStart(-state.days),
        'page-forward': () => moveStart(state.days),
        today: () => moveStart(dayDifference(clockNow().date, state.from)),
        'prev-critical': () => goToCritical(true),
        'next-critical': () => goToCritical(false),
    };
    for (const [id, step] of Object.entries(steps))
        $(id).addEventListener('click', step);
    const keys = {
        ArrowLeft: 'day-back',
        ArrowRight: 'day-forward',
        PageUp: 'page-back',
        PageDown: 'page-forward',
        Home: 'today',
        '[': 'prev-critical',
        ']': 'next-critical',
    };
    $('chart').addEventListener('keydown', (event) => {
        const step = keys[event.key];
        if (!step || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        steps[step]();
    });
}

function dayDifference(later, earlier) {
    const day = (text) => Date.UTC(...dateParts(text).map((part, i) => (i === 1 ? part - 1 : part)));
    return Math.round((day(later) - day(earlier)) / 86400000);
}

function connectLink() {
    $('copy-link').addEventListener('click', async () => {
        const link = addressOf(location.origin + location.pathname, state);
        $('link').textContent = link;
        try {
            await navigator.clipboard.writeText(link);
        } catch {
            // The link stays on the page to copy by hand where the clipboard is refused.
        }
    });
}

async function start() {
    // Every file of the page kept for use offline, once it has been visited.
    navigator.serviceWorker?.register('service-worker.js').catch(() => {});
    applyTexts();
    showErrors();
    if (embedSize)
        document.body.classList.add('embed');
    showInputs();
    await document.fonts.load(`16px "${FontFamily}"`);
    chart = await loadChart();
    draw();
    if (embedSize)
        return;
    connectInputs();
    connectSteps();
    connectLink();
    new ResizeObserver(() => draw()).observe($('chart'));
    // The today line follows the clock, as the window's does, once a minute.
    setInterval(() => {
        if (state.markToday && state.followsClock)
            draw();
    }, 60000);
}

start().catch((error) => fail(String(error.message ?? error)));
