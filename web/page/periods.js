// Periods in the core's units, ten-thousandths of a day, read and shown as the desktop does.
export const MinPeriod = 5000;
export const MaxPeriod = 999999;
export const StandardPeriods = [236884, 284261, 331638];

/// Days with up to four decimals ("23", "23.6884"), or null outside MinPeriod..MaxPeriod.
export function parsePeriod(text) {
    const m = /^(\d{1,2})(?:\.(\d{1,4}))?$/.exec(text.trim());
    if (!m)
        return null;
    const units = Number(m[1]) * 10000 + Number((m[2] || '').padEnd(4, '0'));
    return units >= MinPeriod && units <= MaxPeriod ? units : null;
}

/// "23.6884", two digits before the point.
export function periodText(units) {
    return `${String(Math.floor(units / 10000)).padStart(2, '0')}.${String(units % 10000).padStart(4, '0')}`;
}

/// "P,E,I" as the command line takes it, or null.
export function parsePeriods(text) {
    const items = text.split(',');
    if (items.length !== 3)
        return null;
    const periods = items.map((item) => (/^\d{1,2}(\.\d{1,4})?$/.test(item) ? parsePeriod(item) : null));
    return periods.includes(null) ? null : periods;
}

export function periodsText(periods) {
    return periods.map((units) => String(units / 10000)).join(',');
}
