// What goes in and out of the page as files: people from a vCard, the household as a settings
// file, the chart as a picture, its link and its print.
import { addressOf } from './address.js';
import { BirthTimeDate } from './chart.js';
import { clockNow, dateOfSerial, dateParts } from './dates.js';

const $ = (id) => document.getElementById(id);
/// Printed at four times the chart's size on the screen, as the desktop saves its picture.
const ExportScale = 4;
/// The desktop's saved picture: four times its chart box, as `zelvano-chart` draws by default.
const ExportSize = { width: 2524, height: 1208 };
const EarliestBirthYear = 1753;
const LatestBirthYear = 9999;

function download(name, type, contents) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([contents], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

async function fileBytes(input) {
    const file = input.files[0];
    input.value = '';
    return file ? new Uint8Array(await file.arrayBuffer()) : null;
}

/**
 * A contact's birth moment as the page keeps it, "birthDate\tbirthTime" serials: a card's zone
 * moved into the local one, as the window does; null when that day is one the fields cannot show.
 */
function localBirth(chart, contact) {
    const onBirthTimeDate = (fraction) => chart.dateSerial(BirthTimeDate) + fraction;
    if (contact.offset === null)
        return `${contact.birthDate}\t${onBirthTimeDate(contact.birthTime)}`;
    const [year, month, day] = dateParts(dateOfSerial(contact.birthDate));
    const written = Date.UTC(year, month - 1, day) + Math.round(contact.birthTime * 86400000);
    const local = new Date(written - contact.offset * 60000);
    if (local.getFullYear() < EarliestBirthYear || local.getFullYear() > LatestBirthYear)
        return null;
    const date = chart.momentSerial(local.getFullYear(), local.getMonth() + 1, local.getDate(), 0, 0, 0, 0);
    const time = chart.momentSerial(1899, 12, 30, local.getHours(), local.getMinutes(), local.getSeconds(),
                                    local.getMilliseconds());
    return `${date}\t${onBirthTimeDate(time)}`;
}

function connectImports(page) {
    const { household, chart } = page;
    const summary = $('import-summary');
    $('import-vcard').addEventListener('change', async (event) => {
        try {
            const bytes = await fileBytes(event.target);
            if (!bytes)
                return;
            const contacts = household.readVCard(bytes);
            const lines = contacts.map((contact) => {
                const birth = localBirth(chart, contact);
                // One spelling for one name, as the window's: the normal form NFC.
                return birth === null ? '' : `${contact.name.normalize('NFC')}\t${birth}`;
            });
            const converted = contacts.filter((contact) => contact.offset !== null).length;
            summary.textContent = household.takeVCard(lines.join('\n') + '\n', converted);
        } catch (error) {
            page.fail(error);
        }
        page.refreshPeople();
    });
    const merge = $('merge-dialog');
    $('load-file').addEventListener('change', async (event) => {
        try {
            const bytes = await fileBytes(event.target);
            if (!bytes)
                return;
            household.readFile(bytes);
            merge.showModal();
        } catch (error) {
            page.fail(error);
        }
    });
    for (const [id, replace] of [['merge-replace', true], ['merge-add', false]]) {
        $(id).addEventListener('click', () => {
            merge.close();
            try {
                summary.textContent = household.takeFile(replace);
                if (replace)
                    page.reload();
            } catch (error) {
                page.fail(error);
            }
            page.refreshPeople();
            page.showInputs();
            page.draw();
        });
    }
}

function connectExports(page) {
    const { household, chart } = page;
    $('save-file').addEventListener('click', () =>
        download('settings.reg', 'text/plain;charset=utf-8', household.fileText(page.state)));
    $('save-png').addEventListener('click', () => {
        const picture = document.createElement('canvas');
        Object.assign(picture, ExportSize);
        if (!chart.drawOn(picture, page.state)) {
            page.fail(page.texts.tooLarge);
            return;
        }
        picture.toBlob((blob) => download('zelvano.png', 'image/png', blob), 'image/png');
    });
    $('save-csv').addEventListener('click', () =>
        download('zelvano.csv', 'text/csv;charset=utf-8', chart.valuesCsv(page.state)));
    // The critical days of the next 366 days from today, for a phone's calendar to remind of.
    $('save-ics').addEventListener('click', () => {
        const today = clockNow().date;
        download('zelvano.ics', 'text/calendar;charset=utf-8', chart.ics({ ...page.state, from: today, days: 366 }));
    });
    $('copy-link').addEventListener('click', async () => {
        const link = addressOf(location.origin + location.pathname, page.state);
        $('link').textContent = link;
        try {
            await navigator.clipboard.writeText(link);
        } catch {
            // Where the clipboard is refused the link stays on the page, to copy by hand.
        }
    });
    // The chart alone on a landscape page (the print style), drawn at the printer's finer pixels.
    $('print').addEventListener('click', () => window.print());
    window.addEventListener('beforeprint', () => {
        const canvas = $('chart');
        const shown = canvas.getBoundingClientRect();
        canvas.width = Math.round(shown.width * ExportScale);
        canvas.height = Math.round(shown.height * ExportScale);
        chart.drawOn(canvas, page.state);
    });
    window.addEventListener('afterprint', () => page.draw());
}

export function connectFiles(page) {
    connectImports(page);
    connectExports(page);
}
