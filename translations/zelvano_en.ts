<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>zelvano::AboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>zelvano::ChartCommands</name>
    <message>
        <source>Такого критического дня в пределах 300 лет нет</source>
        <translation>There is no such critical day within 300 years</translation>
    </message>
</context>
<context>
    <name>zelvano::ChartContextMenu</name>
    <message>
        <source>Следующий критический день</source>
        <translation>Next critical day</translation>
    </message>
    <message>
        <source>Предыдущий критический день</source>
        <translation>Previous critical day</translation>
    </message>
    <message>
        <source>Копировать значения</source>
        <translation>Copy values</translation>
    </message>
    <message>
        <source>Отмечать сегодня</source>
        <translation>Mark today</translation>
    </message>
    <message>
        <source>Отмечать критические дни</source>
        <translation>Mark critical days</translation>
    </message>
    <message>
        <source>Напоминать о критических днях</source>
        <translation>Remind me of critical days</translation>
    </message>
    <message>
        <source>одиночный</source>
        <translation>single</translation>
    </message>
    <message>
        <source>двойной</source>
        <translation>double</translation>
    </message>
    <message>
        <source>тройной</source>
        <translation>triple</translation>
    </message>
    <message>
        <source>Сегодня</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>zelvano::ContactLinks</name>
    <message>
        <source>Открыть домашнюю страницу</source>
        <translation>Open the home page</translation>
    </message>
    <message>
        <source>Написать письмо</source>
        <translation>Write an e-mail</translation>
    </message>
</context>
<context>
    <name>zelvano::FileDialogPrompt</name>
    <message>
        <source>Точечный рисунок (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
</context>
<context>
    <name>zelvano::HouseholdExchange</name>
    <message>
        <source>Заменить список людей людьми из файла или добавить из файла только тех, кого в списке нет?</source>
        <translation>Replace the list of people with the people in the file, or add from the file only those who are not in the list?</translation>
    </message>
    <message>
        <source>Заменить список</source>
        <translation>Replace the list</translation>
    </message>
    <message>
        <source>Добавить новых</source>
        <translation>Add the new ones</translation>
    </message>
</context>
<context>
    <name>zelvano::KeysWindow</name>
    <message>
        <source>Клавиши и возможности</source>
        <translation>Keys and features</translation>
    </message>
</context>
<context>
    <name>zelvano::NamePrompt</name>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>zelvano::PeopleDialog</name>
    <message>
        <source>Люди</source>
        <translation>People</translation>
    </message>
    <message>
        <source>Контакты vCard (*.vcf *.vcard);;Все файлы (*)</source>
        <translation>vCard contacts (*.vcf *.vcard);;All files (*)</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Переименовать…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Удалить…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Из контактов…</source>
        <translation>From contacts…</translation>
    </message>
    <message>
        <source>Из контактов</source>
        <translation>From contacts</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Из файла…</source>
        <translation>From a file…</translation>
    </message>
    <message>
        <source>Из файла</source>
        <translation>From a file</translation>
    </message>
    <message>
        <source>В файл…</source>
        <translation>To a file…</translation>
    </message>
    <message>
        <source>В файл</source>
        <translation>To a file</translation>
    </message>
    <message>
        <source>Файлы настроек (*.reg);;Все файлы (*)</source>
        <translation>Settings files (*.reg);;All files (*)</translation>
    </message>
</context>
<context>
    <name>zelvano::PeopleMenu</name>
    <message>
        <source>Люди</source>
        <translation>People</translation>
    </message>
    <message>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Переименовать…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Удалить…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>Сравнить с</source>
        <translation>Compare with</translation>
    </message>
    <message>
        <source>ни с кем</source>
        <translation>no one</translation>
    </message>
    <message>
        <source>Все люди…</source>
        <translation>All people…</translation>
    </message>
</context>
<context>
    <name>zelvano::PeopleTable</name>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Дата рождения</source>
        <translation>Birth date</translation>
    </message>
</context>
<context>
    <name>zelvano::PersonSwitch</name>
    <message>
        <source>Данные на экране не принадлежат никому из списка людей. Добавить их в список?</source>
        <translation>The inputs on screen belong to no one in the list of people. Add them to the list?</translation>
    </message>
    <message>
        <source>Удалить «%1» из списка людей?</source>
        <translation>Delete “%1” from the list of people?</translation>
    </message>
    <message>
        <source>Добавить человека</source>
        <translation>Add a person</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Не удалось сохранить список людей.</source>
        <translation>Could not save the list of people.</translation>
    </message>
    <message>
        <source>Не удалось сохранить изменения.</source>
        <translation>Could not save the changes.</translation>
    </message>
    <message>
        <source>Чтение контактов…</source>
        <translation>Reading the contacts…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zelvano::RefusalText</name>
    <message>
        <source>Имя содержит знаки в неверной кодировке.</source>
        <translation>The name has characters in a wrong encoding.</translation>
    </message>
    <message>
        <source>Имя не может быть пустым.</source>
        <translation>The name cannot be empty.</translation>
    </message>
    <message>
        <source>Имя длиннее %1 знаков.</source>
        <translation>The name is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Имя содержит управляющий знак.</source>
        <translation>The name has a control character.</translation>
    </message>
    <message>
        <source>Человек с именем «%1» уже есть в списке.</source>
        <translation>A person named “%1” is already in the list.</translation>
    </message>
    <message>
        <source>Человек с номером %1 уже есть в списке.</source>
        <translation>A person numbered %1 is already in the list.</translation>
    </message>
    <message>
        <source>Этого человека уже нет в списке.</source>
        <translation>This person is no longer in the list.</translation>
    </message>
    <message>
        <source>В списке нет места для нового человека.</source>
        <translation>The list has no room for another person.</translation>
    </message>
    <message>
        <source>В файле нет карточек vCard.</source>
        <translation>The file holds no vCard.</translation>
    </message>
    <message>
        <source>Файл «%1» больше %2 МБ: такие файлы не читаются.</source>
        <translation>The file “%1” is larger than %2 MB: such files are not read.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>Could not read the file “%1”.</translation>
    </message>
</context>
<context>
    <name>zelvano::ReminderTimer</name>
    <message>
        <source>Напоминания включены: они придут ежедневно в 08:00 и при входе в систему (таймер systemd запущен).</source>
        <translation>Reminders are on: they will come daily at 08:00 and when you log in (the systemd timer is started).</translation>
    </message>
    <message>
        <source>Напоминания включены: они придут при входе в систему.</source>
        <translation>Reminders are on: they will come when you log in.</translation>
    </message>
    <message>
        <source>Напоминания выключены: таймер systemd остановлен.</source>
        <translation>Reminders are off: the systemd timer is stopped.</translation>
    </message>
</context>
<context>
    <name>zelvano::THelpForm</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>zelvano::TMainForm</name>
    <message>
        <source>Дата рождения:</source>
        <translation>Birth date:</translation>
    </message>
    <message>
        <source>Время рождения:</source>
        <translation>Birth time:</translation>
    </message>
    <message>
        <source>Расчетная дата:</source>
        <translation>Start date:</translation>
    </message>
    <message>
        <source>Время рождения указывается по времени места проживания, т.е. с учетом разницы часовых поясов места рождения и места текущего проживания</source>
        <translation>Give the birth time in the time of the place where you live now, that is, allowing for the difference between the time zones of the place of birth and the place of residence</translation>
    </message>
    <message>
        <source>День назад</source>
        <translation>Day back</translation>
    </message>
    <message>
        <source>День вперёд</source>
        <translation>Day forward</translation>
    </message>
    <message>
        <source>На страницу назад</source>
        <translation>Page back</translation>
    </message>
    <message>
        <source>На страницу вперёд</source>
        <translation>Page forward</translation>
    </message>
    <message>
        <source>Интервал в днях</source>
        <translation>Interval in days</translation>
    </message>
    <message>
        <source>дней</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Справка         </source>
        <translation>Help            </translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Значения периодов</source>
        <translation>Cycle periods</translation>
    </message>
    <message>
        <source>Вывести на принтер</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>стандартные значения</source>
        <translation>standard values</translation>
    </message>
    <message>
        <source>Время рождения 
указывается 
по времени места 
проживания, т.е. с учетом 
разницы часовых поясов 
места рождения и места 
текущего проживания.
Изменять стандартные 
значения периодов циклов 
следует только в том 
случае если есть 
сомнения в их 
достоверности. 
В подавляющем 
большинстве случаев 
стандартные значения 
периодов циклов являются 
достоверными и их 
корректировка не нужна.</source>
        <translation>The birth time is given 
in the time of the place 
where you live now, that 
is, allowing for the 
difference between the 
time zones of the place 
of birth and of residence.
Change the standard 
cycle periods only if 
you have doubts about 
their accuracy. In the 
vast majority of cases 
the standard cycle 
periods are accurate 
and need no correction.</translation>
    </message>
    <message>
        <source>Интервал</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Изменить интервал</source>
        <translation>Change the interval</translation>
    </message>
    <message>
        <source>Изменить период: %1</source>
        <translation>Change the period: %1</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
</context>
</TS>
