// The page's household in the core's module: the people and the six values, kept in the
// browser's storage as the text of a settings file (settings.reg), written after every change.
import { dateOfSerial, timeOfSerial } from './dates.js';

const StorageKey = 'zelvano-settings.reg';
const N = 'number';
const S = 'string';

function inputsOf([birthDate, birthTime, physical, emotional, intellectual]) {
    return {
        birth: { date: dateOfSerial(Number(birthDate)), time: timeOfSerial(Number(birthTime)) },
        periods: [physical, emotional, intellectual].map(Number),
    };
}

/// A refusal of the user's request: by the list or the name rules (code), or worded by the core (message).
export class Refused extends Error {
    constructor(refusal) {
        super(refusal.message ?? `refusal ${refusal.code}`);
        this.refusal = refusal;
    }
}

/**
 * The household's calls. One that the core refuses throws Refused; an internal failure, an Error
 * with the core's message. @p language: 'ru' or 'en', for the texts the core words.
 */
export function householdCalls({ call, withBytes }, chart, language) {
    const languageCode = language === 'en' ? 1 : 0;
    const outcome = call('zelvano_outcome', S);
    const checked = (result) => {
        const [kind, ...rest] = outcome().split('\t');
        if (kind === 'refusal')
            throw new Refused({ code: Number(rest[0]), number: Number(rest[1]), subject: rest.slice(2).join('\t') });
        if (kind === 'message')
            throw new Refused({ message: rest.join('\t') });
        if (kind === 'failure')
            throw new Error(rest.join('\t'));
        return result;
    };
    const open = call('zelvano_household_open', N, S);
    const damaged = call('zelvano_damaged_people', S, N);
    const text = call('zelvano_household_text', S);
    const storedValues = call('zelvano_stored_values', S);
    const storeValues = call('zelvano_store_values', N, N, N, N, N, N, N, N, N, N);
    const peopleText = call('zelvano_people', S);
    const add = call('zelvano_person_add', N, S, N, N, N, N, N);
    const rename = call('zelvano_person_rename', N, N, S);
    const remove = call('zelvano_person_remove', N, N);
    const move = call('zelvano_person_move', N, N, N);
    const setCurrent = call('zelvano_person_set_current', N, N);
    const setCompare = call('zelvano_person_set_compare', N, N);
    const householdRead = call('zelvano_household_read', N, N, N, N);
    const householdTake = call('zelvano_household_take', S, N, N);
    const householdFile = call('zelvano_household_file', S, N, N, N, N, N, N, N, N);
    const vcardRead = call('zelvano_vcard_read', S, N, N);
    const vcardTake = call('zelvano_vcard_take', S, S, N, N);

    const save = () => {
        try {
            localStorage.setItem(StorageKey, text());
        } catch {
            throw new Error('storage');
        }
    };
    const serials = (state) => [chart.dateSerial(state.birth.date), chart.timeSerial(state.birth.time), ...state.periods];
    const change = (result) => {
        checked(result);
        save();
        return result;
    };

    return {
        /// Reads the stored household; false when the storage held no settings file (it starts empty).
        open: () => open(localStorage.getItem(StorageKey) ?? '') === 1,
        /// The message about damaged people the reading left out; '' when none.
        damage: () => damaged(languageCode),
        /// The six values and marks stored (the first-run ones where none are).
        values() {
            const [days, birthDate, birthTime, physical, emotional, intellectual, markToday, markCritical] =
                storedValues().trim().split('\t');
            return {
                days: Number(days),
                ...inputsOf([birthDate, birthTime, physical, emotional, intellectual]),
                markToday: markToday === '1',
                markCritical: markCritical === '1',
            };
        },
        /// Stores the state's six values and marks, and its inputs as the person's @p id (0: no one's).
        storeValues: (id, state) =>
            change(storeValues(id, state.days, ...serials(state), state.markToday ? 1 : 0, state.markCritical ? 1 : 0)),
        /// { current, compare, people: [{ id, name, birth, periods }] }
        people() {
            const [head, ...lines] = peopleText().split('\n').filter((line) => line !== '');
            const [current, compare] = head.split('\t').map(Number);
            const people = lines.map((line) => {
                const [id, name, ...inputs] = line.split('\t');
                return { id: Number(id), name, ...inputsOf(inputs) };
            });
            return { current, compare, people };
        },
        add: (name, state) => change(add(name, ...serials(state))),
        rename: (id, name) => change(rename(id, name)),
        remove: (id) => change(remove(id)),
        move: (id, index) => change(move(id, index)),
        setCurrent: (id) => change(setCurrent(id)),
        setCompare: (id) => change(setCompare(id)),
        /// Reads a settings file's bytes for take(); throws Refused when they are none.
        readFile: (bytes) => checked(withBytes(bytes, (pointer, length) => householdRead(pointer, length, languageCode))),
        /// Takes the file read in (replace: the whole household; else the new people); its summary.
        takeFile: (replace) => change(householdTake(replace ? 1 : 0, languageCode)),
        /// The whole household as a settings file's text, with the state's six values and marks.
        fileText: (state) =>
            householdFile(state.days, ...serials(state), state.markToday ? 1 : 0, state.markCritical ? 1 : 0),
        /// The contacts of a vCard file's bytes: [{ name, birthDate, birthTime, offset (minutes or null) }].
        readVCard(bytes) {
            const lines = checked(withBytes(bytes, (pointer, length) => vcardRead(pointer, length)));
            return lines.split('\n').filter((line) => line !== '').map((line) => {
                const [name, birthDate, birthTime, offset] = line.split('\t');
                return { name, birthDate: Number(birthDate), birthTime: Number(birthTime),
                         offset: offset === '' ? null : Number(offset) };
            });
        },
        /// Adds the contacts read as @p people gives them (lines of the C call); the import's summary.
        takeVCard: (people, zoneConverted) => change(vcardTake(people, zoneConverted, languageCode)),
    };
}
