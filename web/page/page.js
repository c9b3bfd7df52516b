// The page: the window's inputs, steps, chart and people over the desktop's core.
import { readAddress } from './address.js';
import { chartCalls } from './chart.js';
import { addDays, clockNow, dateParts, timeParts } from './dates.js';
import { connectFiles } from './files.js';
import { FontFamily } from './fontmetrics.js';
import { householdCalls, Refused } from './household.js';
import { loadModule } from './module.js';
import { connectPeople } from './people.js';
import { parsePeriod, periodText, StandardPeriods } from './periods.js';
import { languageOf, Texts } from './texts.js';

const $ = (id) => document.getElementById(id);
const PeriodFields = ['period-physical', 'period-emotional', 'period-intellectual'];
/// The parameters by which an address carries a chart of its own rather than the stored one.
const ChartParameters = ['birth', 'from', 'days', 'periods', 'compare-birth', 'compare-periods', 'mark-critical',
                         'mark-today'];

window.zelvanoDraws = 0;

const address = readAddress(location.search);
const given = address.values;
const language = given.language ?? languageOf(navigator.languages);
const texts = Texts[language];
const embedSize = given.size ?? null;

/// The page's state: the chart's inputs, whose they are, and how to show them.
const page = {
    texts,
    language,
    state: {
        birth: { date: '2004-08-04', time: '00:00' },
        from: '',
        days: 31,
        periods: StandardPeriods.slice(),
        markCritical: false,
        markToday: false,
        now: given.now ?? clockNow(),
        followsClock: given.now === undefined,
        language,
        name: '',
        comparison: null,
    },
    /// The person whose inputs the fields show; 0 for no one.
    currentId: 0,
    /// The chart follows a link and nothing is stored until the user changes something.
    fromLink: ChartParameters.some((name) => name in given),
    chart: null,
    household: null,
    errors: address.bad.map(([name, value]) => texts.badParameter(name, value)),
};

function showErrors() {
    $('errors').textContent = page.errors.join('\n');
}

/// Shows what went wrong: a refusal worded for the reader, an internal failure with its message.
page.fail = (error) => {
    page.errors.push(error instanceof Refused ? texts.refusal(error.refusal) : String(error.message ?? error));
    showErrors();
};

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

page.showInputs = () => {
    const { state } = page;
    $('birth-date').value = state.birth.date;
    $('birth-time').value = state.birth.time;
    $('start-date').value = state.from;
    $('days').value = String(state.days);
    PeriodFields.forEach((id, i) => ($(id).value = periodText(state.periods[i])));
    $('mark-today').checked = state.markToday;
    $('mark-critical').checked = state.markCritical;
};

/// The chart's pixels: its box's size in device pixels, as the desktop draws (or the embed form's size).
function chartSize(canvas) {
    if (embedSize)
        return embedSize;
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return { width: Math.max(1, Math.round(box.width * ratio)), height: Math.max(1, Math.round(box.height * ratio)) };
}

function sizeCanvas() {
    const canvas = $('chart');
    if (embedSize) {
        canvas.style.width = `${embedSize.width}px`;
        canvas.style.height = `${embedSize.height}px`;
    }
    Object.assign(canvas, chartSize(canvas));
}

/// The texts that go with the chart: its accessible name and description, the start day's values, the compatibility.
function showChartTexts() {
    const { state, chart } = page;
    const { name, description } = chart.description(state);
    $('chart').setAttribute('aria-label', name);
    $('chart-description').textContent = description;
    $('day-values').textContent = chart.reading(state);
    const compatibility = chart.compatibility(state);
    $('compatibility').textContent = compatibility;
    $('compatibility-heading').hidden = compatibility === '';
}

page.draw = () => {
    const { state, chart } = page;
    if (state.followsClock)
        state.now = clockNow();
    sizeCanvas();
    if (!chart.drawOn($('chart'), state))
        page.fail(texts.tooLarge);
    showChartTexts();
    // A user-timing mark for the browser's tools and the page's benchmark.
    performance.mark('zelvano-chart-drawn');
    ++window.zelvanoDraws;
};

/// Keeps the six values and marks, as the current person's inputs too; a link's chart from now on is the stored one.
page.store = () => {
    page.fromLink = false;
    try {
        page.household.storeValues(page.currentId, page.state);
    } catch (error) {
        page.fail(error.message === 'storage' ? texts.storageFailed : error);
    }
};

/// A change of the inputs the user made: stored, and the chart follows it.
function edited() {
    page.store();
    page.showInputs();
    page.draw();
}

function moveStart(days) {
    page.state.from = addDays(page.state.from, days);
    page.showInputs();
    page.draw();
    $('live').textContent = $('day-values').textContent;
}

function goToCritical(backward) {
    const day = page.chart.criticalDay(backward, page.state);
    if (day === null)
        page.fail(texts.noCritical);
    else
        moveStart(dayDifference(day, page.state.from));
}

/// The desktop's readout for the point under the pointer or finger, in the chart's pixels.
function connectReadout() {
    const canvas = $('chart');
    const show = (event) => {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
        const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
        const values = page.chart.readout(x, y, canvas.width, canvas.height, page.state);
        if (values)
            $('readout').textContent = values;
    };
    canvas.addEventListener('pointermove', show);
    canvas.addEventListener('pointerdown', show);
}

function connectInputs() {
    const { state } = page;
    // A field applies on change, and also while it is typed in whenever what it holds is valid;
    // only a change names a value it refuses.
    const onChange = (id, apply) => {
        const field = $(id);
        const applied = () => {
            if (id === 'start-date')
                moveStart(0);
            else
                edited();
        };
        field.addEventListener('change', () => {
            if (apply(field.value) === false) {
                page.fail(texts.badInput(document.querySelector(`label[for="${id}"]`).textContent, field.value));
                page.showInputs();
                return;
            }
            applied();
        });
        if (field.type === 'text' || field.type === 'number') {
            // The field keeps what is being typed; the change shows it as the desktop does.
            field.addEventListener('input', () => {
                if (apply(field.value) !== false) {
                    page.store();
                    page.draw();
                }
            });
        }
    };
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
        edited();
    });
    for (const [id, option] of [['mark-today', 'markToday'], ['mark-critical', 'markCritical']]) {
        $(id).addEventListener('change', () => {
            state[option] = $(id).checked;
            edited();
        });
    }
}

function dayDifference(later, earlier) {
    const day = (text) => {
        const [year, month, date] = dateParts(text);
        return Date.UTC(year, month - 1, date);
    };
    return Math.round((day(later) - day(earlier)) / 86400000);
}

function connectSteps() {
    const steps = {
        'day-back': () => moveStart(-1),
        'day-forward': () => moveStart(1),
        'page-back': () => moveStart(-page.state.days),
        'page-forward': () => moveStart(page.state.days),
        today: () => moveStart(dayDifference(clockNow().date, page.state.from)),
        'prev-critical': () => goToCritical(true),
        'next-critical': () => goToCritical(false),
    };
    for (const [id, step] of Object.entries(steps))
        $(id).addEventListener('click', step);
    // Plain keys while the chart has focus: none of them is a browser's.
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

/// The stored six values, marks and current person; the compared one follows the list (people.js).
page.reload = () => {
    const { state, household } = page;
    const stored = household.values();
    Object.assign(state, {
        days: stored.days,
        birth: stored.birth,
        periods: stored.periods,
        markToday: stored.markToday,
        markCritical: stored.markCritical,
    });
    page.currentId = page.fromLink ? 0 : household.people().current;
};

/// The stored state, then the link's over it.
function takeStartingState() {
    const { state } = page;
    page.reload();
    state.from = state.now.date;
    if (given.birth)
        state.birth = given.birth;
    if (given.from)
        state.from = given.from;
    if (given.days)
        state.days = given.days;
    if (given.periods)
        state.periods = given.periods;
    if (page.fromLink) {
        state.markCritical = Boolean(given['mark-critical']);
        state.markToday = Boolean(given['mark-today']);
    }
    if (given['compare-birth'])
        state.comparison = { birth: given['compare-birth'], periods: given['compare-periods'] ?? StandardPeriods, name: '' };
}

async function start() {
    // Every file of the page kept for use offline, once it has been visited.
    navigator.serviceWorker?.register('service-worker.js').catch(() => {});
    applyTexts();
    showErrors();
    if (embedSize)
        document.body.classList.add('embed');
    const [module] = await Promise.all([loadModule(), document.fonts.load(`16px "${FontFamily}"`)]);
    page.chart = chartCalls(module);
    page.household = householdCalls(module, page.chart, language);
    if (!page.household.open())
        page.fail(texts.storageDamaged);
    const damage = page.household.damage();
    if (damage)
        page.fail(damage);
    takeStartingState();
    if (!embedSize) {
        connectInputs();
        connectSteps();
        connectPeople(page);
        connectFiles(page);
        connectReadout();
    }
    page.showInputs();
    page.draw();
    if (embedSize)
        return;
    // Drawn again when the chart's box changes size (the first report is of the size drawn).
    const box = $('chart');
    new ResizeObserver(() => {
        const size = chartSize(box);
        if (size.width !== box.width || size.height !== box.height)
            page.draw();
    }).observe(box);
    // The today line follows the clock, as the window's does, once a minute.
    setInterval(() => {
        if (page.state.markToday && page.state.followsClock)
            page.draw();
    }, 60000);
}

start().catch((error) => page.fail(error));
