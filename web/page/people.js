// The people kept in the page: choosing whose inputs the fields show, comparing, and the list's changes.
import { Refused } from './household.js';

const $ = (id) => document.getElementById(id);

/**
 * Asks for a name in the name dialog, starting from @p name; @p use(name) takes it and throws
 * Refused to keep the dialog open with the reason said.
 */
function askName(page, name, use) {
    const dialog = $('name-dialog');
    const input = $('name-input');
    input.value = name;
    $('name-error').textContent = '';
    $('name-ok').onclick = () => {
        try {
            // One spelling for one name, as the window's: the normal form NFC.
            use(input.value.normalize('NFC'));
            dialog.close();
        } catch (error) {
            if (error instanceof Refused) {
                $('name-error').textContent = page.texts.refusal(error.refusal);
                return;
            }
            dialog.close();
            page.fail(error);
        }
    };
    input.onkeydown = (event) => {
        if (event.key === 'Enter') {
            event.preventDefault();
            $('name-ok').click();
        }
    };
    $('name-cancel').onclick = () => dialog.close();
    dialog.showModal();
    input.focus();
}

function option(value, text) {
    const element = document.createElement('option');
    element.value = value;
    element.textContent = text;
    return element;
}

export function connectPeople(page) {
    const { household, state, texts } = page;
    let list = household.people();

    /// The lists and the person's inputs as the household holds them now.
    const refresh = () => {
        list = household.people();
        const named = (id) => list.people.find((person) => person.id === id);
        if (!named(page.currentId))
            page.currentId = 0;
        const compared = named(list.compare);
        const choices = (select, none, chosen) => {
            select.replaceChildren(option('', none), ...list.people.map((person) => option(String(person.id), person.name)));
            select.value = chosen ? String(chosen) : '';
        };
        choices($('person'), texts.noOne, page.currentId);
        choices($('compare'), texts.noComparison, page.fromLink ? 0 : list.compare);
        if (page.fromLink && state.comparison) {
            // The link's own second person, who is none of the stored people.
            $('compare').add(option('link', texts.comparisonFromLink));
            $('compare').value = 'link';
        }
        state.name = named(page.currentId)?.name ?? '';
        if (!page.fromLink)
            state.comparison = compared ? { birth: compared.birth, periods: compared.periods, name: compared.name } : null;
        for (const id of ['person-rename', 'person-delete', 'person-up', 'person-down'])
            $(id).disabled = page.currentId === 0;
    };
    /// Runs a change of the list, then shows the list and the chart as they are after it.
    const change = (action) => {
        try {
            action();
        } catch (error) {
            page.fail(error);
        }
        refresh();
        page.showInputs();
        page.draw();
    };
    const choose = (id) => {
        household.setCurrent(id);
        page.currentId = id;
        const person = list.people.find((listed) => listed.id === id);
        if (person) {
            state.birth = { ...person.birth };
            state.periods = person.periods.slice();
        }
        page.store();
    };

    $('person').addEventListener('change', () => change(() => choose(Number($('person').value))));
    $('compare').addEventListener('change', () => change(() => {
        page.fromLink = false;
        household.setCompare(Number($('compare').value));
    }));
    $('person-add').addEventListener('click', () =>
        askName(page, '', (name) => {
            const id = household.add(name, state);
            change(() => {
                household.setCurrent(id);
                page.currentId = id;
                page.store();
            });
        }));
    $('person-rename').addEventListener('click', () => {
        const person = list.people.find((listed) => listed.id === page.currentId);
        if (person)
            askName(page, person.name, (name) => {
                household.rename(person.id, name);
                change(() => {});
            });
    });
    $('person-delete').addEventListener('click', () => change(() => household.remove(page.currentId)));
    for (const [id, by] of [['person-up', -1], ['person-down', 1]]) {
        $(id).addEventListener('click', () => change(() => {
            const index = list.people.findIndex((person) => person.id === page.currentId);
            if (index + by >= 0 && index + by < list.people.length)
                household.move(page.currentId, index + by);
        }));
    }
    page.refreshPeople = refresh;
    refresh();
}
