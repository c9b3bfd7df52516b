// Dates as the inputs hold them: 'YYYY-MM-DD' and 'HH:MM', within the desktop's date fields.
const First = '1753-01-01';
const Last = '9999-12-31';

/// The date's [year, month, day] when it is a real calendar date the fields take, else null.
export function dateParts(text) {
    const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
    if (!m || text < First || text > Last)
        return null;
    const [year, month, day] = [Number(m[1]), Number(m[2]), Number(m[3])];
    const check = new Date(Date.UTC(2000, month - 1, day));
    check.setUTCFullYear(year);
    return check.getUTCMonth() === month - 1 && check.getUTCDate() === day ? [year, month, day] : null;
}

/// The time's [hours, minutes], or null.
export function timeParts(text) {
    const m = /^(\d{2}):(\d{2})$/.exec(text);
    return m && Number(m[1]) < 24 && Number(m[2]) < 60 ? [Number(m[1]), Number(m[2])] : null;
}

/// The date @p days after @p text.
export function addDays(text, days) {
    const [year, month, day] = dateParts(text);
    const moved = new Date(Date.UTC(2000, month - 1, day));
    moved.setUTCFullYear(year);
    moved.setUTCDate(moved.getUTCDate() + days);
    return isoDate(moved.getUTCFullYear(), moved.getUTCMonth() + 1, moved.getUTCDate());
}

export function isoDate(year, month, day) {
    return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

export function isoTime(hours, minutes) {
    return `${String(hours).padStart(2, '0')}:${String(minutes).padStart(2, '0')}`;
}

/// The local clock's date and time of day, to the minute.
export function clockNow() {
    const now = new Date();
    return {
        date: isoDate(now.getFullYear(), now.getMonth() + 1, now.getDate()),
        time: isoTime(now.getHours(), now.getMinutes()),
    };
}

const MsPerDay = 86400000;
const Epoch = Date.UTC(1899, 11, 30);

/// The calendar date of a date serial (days since 1899-12-30, the day truncated toward zero).
export function dateOfSerial(serial) {
    const day = new Date(Epoch + Math.trunc(serial) * MsPerDay);
    return isoDate(day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate());
}

/// The time of day of a date serial, to the minute (the fraction's absolute value, rounded to the millisecond).
export function timeOfSerial(serial) {
    const ms = Math.round(Math.abs(serial - Math.trunc(serial)) * MsPerDay);
    const minutes = Math.floor(Math.min(ms, MsPerDay - 1) / 60000);
    return isoTime(Math.floor(minutes / 60), minutes % 60);
}
