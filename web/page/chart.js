// The chart of the core's module: its picture, its texts and what the steps ask of it. Every
// call takes the chart's inputs, as the page's state holds them.
import { dateOfSerial, dateParts, timeParts } from './dates.js';

/// The fixed date the desktop's birth-time field carries its time of day on.
export const BirthTimeDate = '2004-08-04';

/// The chart's calls of the loaded module (module.js).
export function chartCalls({ module, call }) {
    const numbers = (count) => Array(count).fill('number');
    // The chart's inputs as every call takes them after its own arguments (web/ChartInputsArgs.h).
    const inputTypes = [...numbers(17), 'string', 'string'];
    const withInputs = (name, result, ...own) => call(name, result, ...own, ...inputTypes);
    const draw = withInputs('zelvano_draw', 'number', 'number', 'number');
    const description = withInputs('zelvano_description', 'string');
    const stepReading = withInputs('zelvano_step_reading', 'string');
    const readout = withInputs('zelvano_readout', 'string', ...numbers(4));
    const valuesCsv = withInputs('zelvano_values_csv', 'string');
    const ics = withInputs('zelvano_ics', 'string', 'number');
    const compatibilityText = withInputs('zelvano_compatibility_text', 'string');
    const criticalStart = withInputs('zelvano_critical_start', 'number', 'number', 'number');
    const serialOf = call('zelvano_date_serial', 'number', ...numbers(7));

    const dateSerial = (date, time = '00:00') => serialOf(...dateParts(date), ...timeParts(time), 0, 0);
    const timeSerial = (time) => dateSerial(BirthTimeDate, time);
    const inputs = (state) => {
        const other = state.comparison;
        return [state.days, dateSerial(state.birth.date), timeSerial(state.birth.time), dateSerial(state.from),
                ...state.periods, state.language === 'en' ? 1 : 0, state.markCritical ? 1 : 0,
                state.markToday ? 1 : 0, dateSerial(state.now.date, state.now.time), other ? 1 : 0,
                other ? dateSerial(other.birth.date) : 0, other ? timeSerial(other.birth.time) : 0,
                ...(other ? other.periods : [0, 0, 0]), state.name ?? '', other?.name ?? ''];
    };

    return {
        /// The serial of a moment given in numbers, to the millisecond.
        momentSerial: serialOf,
        dateSerial,
        /// The serial the desktop's birth-time field gives a time of day as.
        timeSerial,
        /// Draws the chart into @p canvas at its backing store's size; false when it does not fit in memory.
        drawOn(canvas, state) {
            const { width, height } = canvas;
            const pointer = draw(width, height, ...inputs(state));
            if (pointer === 0)
                return false;
            const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
            canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
            return true;
        },
        /// The chart's accessible name and description: { name, description }.
        description(state) {
            const [name, ...rest] = description(...inputs(state)).split('\n');
            return { name, description: rest.join('\n') };
        },
        /// What a reader hears of the start date and its values.
        reading: (state) => stepReading(...inputs(state)),
        /// The values of the day under (x, y) of a width × height chart; '' off the chart.
        readout: (x, y, width, height, state) => readout(x, y, width, height, ...inputs(state)),
        valuesCsv: (state) => valuesCsv(...inputs(state)),
        /// The chart's critical days as an iCalendar file stamped now.
        ics: (state) => ics(Date.now() / 1000, ...inputs(state)),
        compatibility: (state) => compatibilityText(...inputs(state)),
        /// The start date of the nearest critical day before or after the start date, or null for none.
        criticalDay(backward, state) {
            const serial = criticalStart(backward ? 0 : 1, 1, ...inputs(state));
            return Number.isNaN(serial) ? null : dateOfSerial(serial);
        },
    };
}
