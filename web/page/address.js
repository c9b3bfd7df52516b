// The page's state in its address, with the command line's option names and value formats.
import { dateParts, timeParts } from './dates.js';
import { parsePeriods, periodsText } from './periods.js';

/// 'YYYY-MM-DD' or 'YYYY-MM-DDTHH:MM' as { date, time }, or null.
function parseMoment(text) {
    const [date, time, extra] = text.split('T');
    if (extra !== undefined || !dateParts(date) || (time !== undefined && !timeParts(time)))
        return null;
    return { date, time: time ?? '00:00' };
}

function parseSize(text) {
    const m = /^(\d{1,5})[xX](\d{1,5})$/.exec(text);
    const [width, height] = m ? [Number(m[1]), Number(m[2])] : [0, 0];
    return width >= 1 && height >= 1 && width <= 65535 && height <= 65535 ? { width, height } : null;
}

const Readers = {
    birth: parseMoment,
    from: (text) => (dateParts(text) ? text : null),
    days: (text) => (/^\d{1,3}$/.test(text) && Number(text) >= 1 && Number(text) <= 366 ? Number(text) : null),
    periods: parsePeriods,
    'compare-birth': parseMoment,
    'compare-periods': parsePeriods,
    now: parseMoment,
    language: (text) => (text === 'ru' || text === 'en' ? text : null),
    size: parseSize,
};
const Flags = ['mark-critical', 'mark-today'];

/**
 * The parameters given in @p search, read: { values: {name: value}, bad: [[name, text]] }.
 * A flag is on when present with no value (or "1"); an unknown name counts as bad.
 */
export function readAddress(search) {
    const values = {};
    const bad = [];
    for (const [name, text] of new URLSearchParams(search)) {
        if (Flags.includes(name)) {
            if (text === '' || text === '1')
                values[name] = true;
            else
                bad.push([name, text]);
        } else if (name in Readers) {
            const value = Readers[name](text);
            if (value === null)
                bad.push([name, text]);
            else
                values[name] = value;
        } else {
            bad.push([name, text]);
        }
    }
    return { values, bad };
}

function momentText({ date, time }) {
    return time === '00:00' ? date : `${date}T${time}`;
}

/// The address of a chart of @p state, as readAddress reads it back (its values need no escapes).
export function addressOf(base, state) {
    const parts = [
        ['birth', momentText(state.birth)],
        ['from', state.from],
        ['days', String(state.days)],
        ['periods', periodsText(state.periods)],
    ];
    if (state.comparison) {
        parts.push(['compare-birth', momentText(state.comparison.birth)]);
        parts.push(['compare-periods', periodsText(state.comparison.periods)]);
    }
    const flags = [];
    if (state.markCritical)
        flags.push('mark-critical');
    if (state.markToday)
        flags.push('mark-today');
    if (!state.followsClock)
        parts.push(['now', momentText(state.now)]);
    parts.push(['language', state.language]);
    const query = parts.map(([name, value]) => `${name}=${value}`).concat(flags).join('&');
    return `${base}?${query}`;
}
