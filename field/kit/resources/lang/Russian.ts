<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AddAbbreviationPrompt</name>
    <message>
        <source>Change text</source>
        <translation>Изменить текст</translation>
    </message>
    <message>
        <source>Click anywhere to insert</source>
        <translation>Нажмите в любом месте для вставки</translation>
    </message>
    <message>
        <source>Select a Profile or Cutout from the sketch or choose a miscellaneous text:</source>
        <translation>Выберите профиль или вырез на эскизе либо прочий текст:</translation>
    </message>
    <message>
        <source>Select a Profile or Cutout from the sketch.</source>
        <translation>Выберите профиль или вырез на эскизе.</translation>
    </message>
</context>
<context>
    <name>AddAbbreviationState</name>
    <message>
        <source>Insert abbreviation</source>
        <translation>Вставить сокращение</translation>
    </message>
    <message>
        <source>No abbreviation found for %1.</source>
        <translation>Сокращение для %1 не найдено.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AddTextState</name>
    <message>
        <source>Draw the text rectangle.</source>
        <translation>Нарисуйте рамку текста.</translation>
    </message>
    <message>
        <source>Enter text</source>
        <translation>Введите текст</translation>
    </message>
</context>
<context>
    <name>ApplyToSketchDialogClass</name>
    <message>
        <source>Apply to all sketches.</source>
        <translation>Применить ко всем эскизам.</translation>
    </message>
    <message>
        <source>Apply to current sketch.</source>
        <translation>Применить к текущему эскизу.</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ArcRadiusState</name>
    <message>
        <source>Select an arc.</source>
        <translation>Выберите дугу.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Выберите положение текста.</translation>
    </message>
</context>
<context>
    <name>FieldCore::TotalsPanel</name>
    <message>
        <source>Left</source>
        <comment>Pen compensation left</comment>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Pen compensation right</comment>
        <translation>Справа</translation>
    </message>
    <message>
        <source>None</source>
        <comment>Pen compensation none</comment>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>Kit::BrowseDlg</name>
    <message>
        <source>Supported Files</source>
        <translation>Поддерживаемые файлы</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>CalculatorClass</name>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
    <message>
        <source>M+</source>
        <translation>M+</translation>
    </message>
    <message>
        <source>M-</source>
        <translation>M-</translation>
    </message>
    <message>
        <source>MC</source>
        <translation>MC</translation>
    </message>
    <message>
        <source>MR</source>
        <translation>MR</translation>
    </message>
</context>
<context>
    <name>ColorPickerDlgClass</name>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
</context>
<context>
    <name>DeleteState</name>
    <message>
        <source>Select the element to remove.</source>
        <translation>Выберите удаляемый элемент.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>indeterminate</source>
        <translation>не определено</translation>
    </message>
</context>
<context>
    <name>DisclaimerDlgClass</name>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Отклонить</translation>
    </message>
    <message>
        <source>Do not show again.</source>
        <translation>Больше не показывать.</translation>
    </message>
    <message>
        <source>Tracelon License Agreement</source>
        <translation>Лицензионное соглашение Tracelon</translation>
    </message>
</context>
<context>
    <name>DisclaimerFrameClass</name>
    <message>
        <source>Disclaimer</source>
        <translation>Отказ от ответственности</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>Cannot remove the file.</source>
        <translation>Не удаётся удалить файл.</translation>
    </message>
    <message>
        <source>The file is write protected.</source>
        <translation>Файл защищён от записи.</translation>
    </message>
    <message>
        <source>Cannot create the project directory.</source>
        <translation>Не удаётся создать папку проекта.</translation>
    </message>
    <message>
        <source>Cannot write to the file.</source>
        <translation>Не удаётся записать в файл.</translation>
    </message>
    <message>
        <source>The project name is not valid.</source>
        <translation>Недопустимое имя проекта.</translation>
    </message>
</context>
<context>
    <name>IndexDlg</name>
    <message>
        <source>Cannot connect to the laser.</source>
        <translation>Не удаётся подключиться к лазеру.</translation>
    </message>
    <message>
        <source>Cannot connect to the laser.
Please wait for 30 seconds and retry.

If it is still not working:
 - Make sure the Bluetooth dongle is in the Tracelon.
 - The Dravik Laser is on.
 - The Dravik Laser is paired to the selected pen.</source>
        <translation>Не удаётся подключиться к лазеру.
Подождите 30 секунд и повторите.

Если это не помогло:
 - Убедитесь, что адаптер Bluetooth вставлен в Tracelon.
 - Dravik Laser включён.
 - Dravik Laser сопряжён с выбранным пером.</translation>
    </message>
    <message>
        <source>Connecting to the laser.</source>
        <translation>Подключение к лазеру.</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Could not initialize encoders</source>
        <translation>Не удалось инициализировать энкодеры</translation>
    </message>
    <message>
        <source>Encoder error</source>
        <translation>Ошибка энкодера</translation>
    </message>
    <message>
        <source>Move the laser in the indicated direction(s)</source>
        <translation>Сдвиньте лазер в указанном направлении</translation>
    </message>
    <message>
        <source>No Laser</source>
        <translation>Нет лазера</translation>
    </message>
    <message>
        <source>Please enable or mount a BlueTooth device.</source>
        <translation>Включите или подключите устройство BlueTooth.</translation>
    </message>
    <message>
        <source>Reading inclinometer. Please wait...</source>
        <translation>Чтение инклинометра. Подождите...</translation>
    </message>
    <message>
        <source>The laser is disconnected.</source>
        <translation>Лазер отключён.</translation>
    </message>
</context>
<context>
    <name>IndexDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Do not move the device afterwards.</source>
        <translation>Не перемещайте устройство после этого.</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>Поиск индекса</translation>
    </message>
    <message>
        <source>Move the arm slowly, &lt;b&gt;without pulling the wire&lt;/b&gt;.</source>
        <translation>Двигайте руку медленно, &lt;b&gt;не натягивая провод&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>KeyboardAllDlgClass</name>
    <message>
        <source>BS</source>
        <translation>Забой</translation>
    </message>
    <message>
        <source>Caps</source>
        <translation>Заглав.</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Вых</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Шифт</translation>
    </message>
</context>
<context>
    <name>KeyboardDlgClass</name>
    <message>
        <source>BS</source>
        <translation>Забой</translation>
    </message>
    <message>
        <source>Caps</source>
        <translation>Заглав.</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Вых</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Шифт</translation>
    </message>
</context>
<context>
    <name>KeypadDlgClass</name>
    <message>
        <source>Clr</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Вых</translation>
    </message>
</context>
<context>
    <name>Kit::MsgBox</name>
    <message>
        <source>Abort</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>No to all</source>
        <translation>Нет для всех</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Yes to all</source>
        <translation>Да для всех</translation>
    </message>
</context>
<context>
    <name>MsgBoxClass</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>bt0</source>
        <translation>bt0</translation>
    </message>
    <message>
        <source>bt1</source>
        <translation>bt1</translation>
    </message>
    <message>
        <source>bt2</source>
        <translation>bt2</translation>
    </message>
    <message>
        <source>bt3</source>
        <translation>bt3</translation>
    </message>
</context>
<context>
    <name>Kit::NewAttrDefDlg</name>
    <message>
        <source>Could not add the new Info Item.</source>
        <translation>Не удалось добавить новое информационное поле.</translation>
    </message>
    <message>
        <source>Create Failed</source>
        <translation>Ошибка создания</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Неверное имя</translation>
    </message>
    <message>
        <source>The Name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>The Name is already in use.</source>
        <translation>Имя уже занято.</translation>
    </message>
</context>
<context>
    <name>NewAttrDefDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Name already in use.</source>
        <translation>Имя уже занято.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>New Info Item</source>
        <translation>Новое информационное поле</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PromptDlgClass</name>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>ReportSketchFrame</name>
    <message>
        <source>(no material)</source>
        <translation>(без материала)</translation>
    </message>
    <message>
        <source>Expl
View</source>
        <translation>Разн.
вид</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>New sketch name</source>
        <translation>Новое имя эскиза</translation>
    </message>
    <message>
        <source>No sketches selected for exploded view.</source>
        <translation>Не выбраны эскизы для разнесённого вида.</translation>
    </message>
    <message>
        <source>No sketches, you can create them in the Edit screen.</source>
        <translation>Эскизов нет, их можно создать на экране правки.</translation>
    </message>
    <message>
        <source>PDF
page</source>
        <translation>Страница
PDF</translation>
    </message>
    <message>
        <source>Rename failed</source>
        <translation>Ошибка переименования</translation>
    </message>
    <message>
        <source>Rename sketch</source>
        <translation>Переименовать эскиз</translation>
    </message>
    <message>
        <source>Selected sketch: %1</source>
        <translation>Выбранный эскиз: %1</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Эскиз</translation>
    </message>
    <message>
        <source>The name is already used.</source>
        <translation>Имя уже используется.</translation>
    </message>
</context>
<context>
    <name>ReportSketchFrameClass</name>
    <message>
        <source>Change selection...</source>
        <translation>Изменить выбор...</translation>
    </message>
    <message>
        <source>Exploded view</source>
        <translation>Разнесённый вид</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Material...</source>
        <translation>Материал...</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <source>Sketches</source>
        <translation>Эскизы</translation>
    </message>
</context>
<context>
    <name>Kit::ScreenCalib</name>
    <message>
        <source>Press the indicated cross before the timer runs out</source>
        <translation>Нажмите на указанный крестик, пока не истекло время</translation>
    </message>
    <message>
        <source>The calibration will be cancelled if the timer reaches zero</source>
        <translation>Калибровка отменится, когда таймер дойдёт до нуля</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SeamPromptPanel</name>
    <message>
        <source>Direction:</source>
        <translation>Направление:</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Specify the offset.</source>
        <translation>Задайте смещение.</translation>
    </message>
</context>
<context>
    <name>SelectLibraryItemDialog</name>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Больше не показывать это.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Неверный выбор</translation>
    </message>
    <message>
        <source>No Cutout</source>
        <translation>Нет вырезов</translation>
    </message>
    <message>
        <source>No Materials</source>
        <translation>Нет материалов</translation>
    </message>
    <message>
        <source>No Profile</source>
        <translation>Нет профилей</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please contact Dravik for more information.</source>
        <translation>За подробностями обратитесь в Dravik.</translation>
    </message>
    <message>
        <source>Please select an item.</source>
        <translation>Выберите элемент.</translation>
    </message>
    <message>
        <source>Sample library</source>
        <translation>Образец библиотеки</translation>
    </message>
    <message>
        <source>Select Cutout</source>
        <translation>Выбор выреза</translation>
    </message>
    <message>
        <source>Select Material</source>
        <translation>Выбор материала</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Выбор профиля</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Контуры</translation>
    </message>
    <message>
        <source>The current library has no cutouts.
Please check your settings.</source>
        <translation>В текущей библиотеке нет вырезов.
Проверьте настройки.</translation>
    </message>
    <message>
        <source>The current library has no materials.
Please check your settings.</source>
        <translation>В текущей библиотеке нет материалов.
Проверьте настройки.</translation>
    </message>
    <message>
        <source>The current library has no profiles.
Please check your settings.</source>
        <translation>В текущей библиотеке нет профилей.
Проверьте настройки.</translation>
    </message>
    <message>
        <source>You are using a sample CT library.</source>
        <translation>Вы используете образец библиотеки CT.</translation>
    </message>
    <message>
        <source>You can make your own CT library using the Dravik Corvane software on your PC.</source>
        <translation>Собственную библиотеку CT можно создать в программе Dravik Corvane на ПК.</translation>
    </message>
</context>
<context>
    <name>SelectLibraryItemDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Select Item</source>
        <translation>Выбор элемента</translation>
    </message>
    <message>
        <source>Select wether to display images or shapes.</source>
        <translation>Выберите показ изображений или контуров.</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SelectSeamTypeDialog</name>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Arc radius must be at least 0.</source>
        <translation>Радиус дуги должен быть не меньше 0.</translation>
    </message>
    <message>
        <source>Arc radius:</source>
        <translation>Радиус дуги:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Euro/French miter</source>
        <translation>Европейский/французский ус</translation>
    </message>
    <message>
        <source>Extend line</source>
        <translation>Продлить линию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Perpendicular from line</source>
        <translation>Перпендикуляр от линии</translation>
    </message>
    <message>
        <source>Point to point</source>
        <translation>От точки к точке</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Профиль:</translation>
    </message>
    <message>
        <source>Seam Type</source>
        <translation>Тип шва</translation>
    </message>
    <message>
        <source>Specify line length and/or arc radius.</source>
        <translation>Задайте длину линии и/или радиус дуги.</translation>
    </message>
    <message>
        <source>Starting line length must be at least 0.</source>
        <translation>Начальная длина линии должна быть не меньше 0.</translation>
    </message>
    <message>
        <source>Starting line length:</source>
        <translation>Начальная длина линии:</translation>
    </message>
</context>
<context>
    <name>SetDateTimeDlg</name>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>The clock could not be set.</source>
        <translation>Не удалось установить часы.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>Set to correct ISO country code</comment>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>SetDateTimeDlgClass</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Часы</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Секунды</translation>
    </message>
    <message>
        <source>dd-mm-yyyy</source>
        <translation>дд-мм-гггг</translation>
    </message>
    <message>
        <source>mm/dd/yyyy</source>
        <translation>мм/дд/гггг</translation>
    </message>
</context>
<context>
    <name>SketchInfoDialog</name>
    <message>
        <source>Area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>Bounding box area:</source>
        <translation>Площадь габарита:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Вырезы</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Shape area:</source>
        <translation>Площадь контура:</translation>
    </message>
    <message>
        <source>Sketch Info</source>
        <translation>Сведения об эскизе</translation>
    </message>
</context>
<context>
    <name>SketchOverviewSelectionDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Change selection</source>
        <translation>Изменить выбор</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SketchSelectionDialog</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Выбор</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SketchWidget</name>
    <message>
        <source>Edit text</source>
        <translation>Правка текста</translation>
    </message>
</context>
<context>
    <name>SketchWidget::DrawState</name>
    <message>
        <source>Freehand drawing</source>
        <translation>Рисование от руки</translation>
    </message>
</context>
<context>
    <name>SketchWidget::PanState</name>
    <message>
        <source>Drag to pan the view.</source>
        <translation>Тяните, чтобы сдвинуть вид.</translation>
    </message>
</context>
<context>
    <name>SketchWidget::ZoomState</name>
    <message>
        <source>Drag down to zoom in; drag up to zoom out.</source>
        <translation>Тяните вниз для увеличения, вверх для уменьшения.</translation>
    </message>
</context>
<context>
    <name>Kit::SmartPenConnDlg</name>
    <message>
        <source>BlueTooth Connection</source>
        <translation>Соединение BlueTooth</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot Connect</source>
        <translation>Нет соединения</translation>
    </message>
    <message>
        <source>Cannot connect to %1.</source>
        <translation>Не удаётся подключиться к %1.</translation>
    </message>
    <message>
        <source>Cannot initiate a BlueTooth connection.</source>
        <translation>Не удаётся установить соединение BlueTooth.</translation>
    </message>
    <message>
        <source>Connecting  . . .</source>
        <translation>Подключение  . . .</translation>
    </message>
    <message>
        <source>Connecting to %1 . . .</source>
        <translation>Подключение к %1 . . .</translation>
    </message>
    <message>
        <source>Device Unmounted</source>
        <translation>Устройство отключено</translation>
    </message>
    <message>
        <source>No BlueTooth</source>
        <translation>Нет BlueTooth</translation>
    </message>
    <message>
        <source>Please insert a BlueTooth device.</source>
        <translation>Вставьте устройство BlueTooth.</translation>
    </message>
    <message>
        <source>The BlueTooth device has been unmounted.</source>
        <translation>Устройство BlueTooth отключено.</translation>
    </message>
</context>
<context>
    <name>TextEditModal</name>
    <message>
        <source>Edit text</source>
        <translation>Правка текста</translation>
    </message>
</context>
<context>
    <name>Tracelon8_3D</name>
    <message>
        <source>Provide a name for the list.</source>
        <translation>Укажите имя списка.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Cannot write to the file.</source>
        <translation>Не удаётся записать в файл.</translation>
    </message>
</context>
<context>
    <name>TracelonApp</name>
    <message>
        <source>Tracelon Error</source>
        <translation>Ошибка Tracelon</translation>
    </message>
</context>
<context>
    <name>Kit::TracelonApplication::MainWindow</name>
    <message>
        <source>Cannot flip the screen while Vnc support is active.</source>
        <translation>Нельзя перевернуть экран, пока включена поддержка Vnc.</translation>
    </message>
    <message>
        <source>Flip Screen</source>
        <translation>Перевернуть экран</translation>
    </message>
</context>
<context>
    <name>Kit::TracelonApplication::TracelonApp</name>
    <message>
        <source>Details: </source>
        <translation>Подробности: </translation>
    </message>
    <message>
        <source>Exception: </source>
        <translation>Исключение: </translation>
    </message>
    <message>
        <source>If the problem persists please contact your dealer and supply the information above.</source>
        <translation>Если проблема повторяется, обратитесь к дилеру и сообщите сведения выше.</translation>
    </message>
    <message>
        <source>Tracelon has experienced an unexpected error.</source>
        <translation>В Tracelon произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>We are sorry for any inconvenience.</source>
        <translation>Приносим извинения за неудобства.</translation>
    </message>
</context>
<context>
    <name>UsbMountDlg</name>
    <message>
        <source>Mount Failed</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Mounting USB disk.</source>
        <translation>Подключение USB-диска.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The USB disk is not accessible.</source>
        <translation>USB-диск недоступен.</translation>
    </message>
</context>
<context>
    <name>UsbMountDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Mount USB Disk</source>
        <translation>Подключить USB-диск</translation>
    </message>
    <message>
        <source>Please insert a USB disk.</source>
        <translation>Вставьте USB-диск.</translation>
    </message>
</context>
<context>
    <name>Kit::UserFieldsDlg</name>
    <message>
        <source>A template name cannot contain &quot;/&quot;, &quot;\&quot;, &quot;..&quot; or control characters.</source>
        <translation>Имя шаблона не может содержать &quot;/&quot;, &quot;\&quot;, &quot;..&quot; или управляющие символы.</translation>
    </message>
    <message>
        <source>A template with the name
&quot;%1&quot; already exists.
Replace it?</source>
        <translation>Шаблон с именем
&quot;%1&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit Fields</source>
        <translation>Правка полей</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Неверное имя</translation>
    </message>
    <message>
        <source>Invalid Template</source>
        <translation>Неверный шаблон</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Save Template As</source>
        <translation>Сохранить шаблон как</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; is not accessible or corrupt.</source>
        <translation>Шаблон &quot;%1&quot; недоступен или повреждён.</translation>
    </message>
    <message>
        <source>Template Exists</source>
        <translation>Шаблон существует</translation>
    </message>
    <message>
        <source>Template Locked</source>
        <translation>Шаблон заблокирован</translation>
    </message>
    <message>
        <source>The template cannot be replaced.
It is write protected.</source>
        <translation>Шаблон нельзя заменить.
Он защищён от записи.</translation>
    </message>
    <message>
        <source>This template is write protected.
Save with different name?</source>
        <translation>Шаблон защищён от записи.
Сохранить под другим именем?</translation>
    </message>
    <message>
        <source>Unable to save the template.</source>
        <translation>Не удалось сохранить шаблон.</translation>
    </message>
</context>
<context>
    <name>Kit::UserFieldsFrame</name>
    <message>
        <source>A maximum of %1 Info Items can be created.</source>
        <translation>Можно создать не более %1 информационных полей.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>All fields must have a name.</source>
        <translation>У всех полей должно быть имя.</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Ошибка удаления</translation>
    </message>
    <message>
        <source>Delete Info Item</source>
        <translation>Удалить информационное поле</translation>
    </message>
    <message>
        <source>Field %1 must contain a number.</source>
        <translation>Поле %1 должно содержать число.</translation>
    </message>
    <message>
        <source>Field %1 must contain a value &lt;= %2.</source>
        <translation>Поле %1 должно содержать значение &lt;= %2.</translation>
    </message>
    <message>
        <source>Field %1 must contain a value &gt;= %2.</source>
        <translation>Поле %1 должно содержать значение &gt;= %2.</translation>
    </message>
    <message>
        <source>Field %1 must contain an integer value.</source>
        <translation>Поле %1 должно содержать целое число.</translation>
    </message>
    <message>
        <source>Field %1 must not be empty.</source>
        <translation>Поле %1 не должно быть пустым.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Internal error while reading field %1.</source>
        <translation>Внутренняя ошибка при чтении поля %1.</translation>
    </message>
    <message>
        <source>Invalid Field</source>
        <translation>Неверное поле</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Неверное имя</translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>Неверное значение</translation>
    </message>
    <message>
        <source>Maximum Reached</source>
        <translation>Достигнут максимум</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select a valid value for &quot;%1&quot;.</source>
        <translation>Выберите допустимое значение для &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The following item will be deleted:
 %1</source>
        <translation>Следующий элемент будет удалён:
 %1</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>Не удалось удалить элемент.</translation>
    </message>
</context>
<context>
    <name>getCustomItemPropertyName</name>
    <message>
        <source>Automatically add</source>
        <translation>Добавлять автоматически</translation>
    </message>
    <message>
        <source>Tax exempt</source>
        <translation>Без налога</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Цена за единицу</translation>
    </message>
</context>
<context>
    <name>getCutoutPropertyName</name>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Drawing of the shape of a cutout</comment>
        <translation>Контур</translation>
    </message>
</context>
<context>
    <name>getMaterialPropertyName</name>
    <message>
        <source>Area price</source>
        <translation>Цена за площадь</translation>
    </message>
    <message>
        <source>Image</source>
        <comment>Small picture</comment>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Цена за единицу</translation>
    </message>
</context>
<context>
    <name>getProfilePropertyName</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Операция резки</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Length price</source>
        <translation>Цена за длину</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Outline of cross-section of a profile</comment>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Цена за единицу</translation>
    </message>
</context>
<context>
    <name>getPropertyName</name>
    <message>
        <source>Abbreviation</source>
        <translation>Сокращение</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Контур</translation>
    </message>
</context>
<context>
    <name>AboutFrameClass</name>
    <message>
        <source>%1 Version: %2</source>
        <translation>%1 Версия: %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>IP Address = %1</source>
        <translation>IP-адрес = %1</translation>
    </message>
    <message>
        <source>Ip Address: %1</source>
        <translation>IP-адрес: %1</translation>
    </message>
    <message>
        <source>No Host</source>
        <translation>Нет хоста</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Serial Nr: %1</source>
        <translation>Серийный номер: %1</translation>
    </message>
    <message>
        <source>SerialNr: %1</source>
        <translation>Сер. номер: %1</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>Tracelon %1</source>
        <translation>Tracelon %1</translation>
    </message>
</context>
<context>
    <name>FieldShell::Tracelon8_3D</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Отказ от ответственности</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Edit:</source>
        <translation>Правка:</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Переход</translation>
    </message>
    <message>
        <source>Leap:</source>
        <translation>Переход:</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Measure:</source>
        <translation>Измерение:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новое</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Report:</source>
        <translation>Отчёт:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Эскиз</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Лестница</translation>
    </message>
    <message>
        <source>Survey QC</source>
        <translation>Контроль съёмки</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>Tracelon:</source>
        <translation>Tracelon:</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Tube Check</source>
        <translation>Проверка трубы</translation>
    </message>
    <message>
        <source>View Mode</source>
        <translation>Режим просмотра</translation>
    </message>
    <message>
        <source>No Suitable Pointer</source>
        <translation>Нет подходящего щупа</translation>
    </message>
    <message>
        <source>There is no current pointer defined.</source>
        <translation>Текущий щуп не задан.</translation>
    </message>
    <message>
        <source>No Raw Data</source>
        <translation>Нет исходных данных</translation>
    </message>
    <message>
        <source>%1.
Measurement has no raw data.</source>
        <translation>%1.
В измерении нет исходных данных.</translation>
    </message>
    <message>
        <source>Activate all</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Activate all</source>
        <comment>Activate all layers</comment>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Deactivate all</source>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Cannot disable sampling mode while sampling.</source>
        <translation>Нельзя выключить режим выборки во время выборки.</translation>
    </message>
    <message>
        <source>Cannot enable sampling mode for this pen.</source>
        <translation>Для этого щупа режим выборки недоступен.</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Связь потеряна</translation>
    </message>
    <message>
        <source>Continue measuring will destroy all modifications.
Continue Anyway?</source>
        <translation>Продолжение измерения уничтожит все изменения.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Data Was Modified</source>
        <translation>Данные изменены</translation>
    </message>
    <message>
        <source>IPT Pen</source>
        <translation>Щуп IPT</translation>
    </message>
    <message>
        <source>IPT influences the overall measuring precision.
Use it properly and carefully to minimize loss of accuracy.</source>
        <translation>IPT влияет на общую точность измерения.
Используйте его правильно и аккуратно, чтобы свести потерю точности к минимуму.</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Sampling Mode</source>
        <translation>Режим выборки</translation>
    </message>
    <message>
        <source>The connection to %1 has been lost.
Save measurement before closing?</source>
        <translation>Связь с %1 потеряна.
Сохранить измерение перед закрытием?</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестный</translation>
    </message>
</context>
<context>
    <name>Tracelon8_3DClass</name>
    <message>
        <source>2006-09-18 11:47</source>
        <translation>2006-09-18 11:47</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Двойная</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>Fitting line</source>
        <translation>Линия подгонки</translation>
    </message>
    <message>
        <source>Identify</source>
        <translation>Распознать</translation>
    </message>
    <message>
        <source>Inspect</source>
        <translation>Осмотр</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Переход</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Measuring disabled!</source>
        <translation>Измерение отключено!</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Привязка</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Set order</source>
        <translation>Порядок</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Одинарная</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Лестница</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандарт</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Survey QC</source>
        <translation>Контроль съёмки</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Цель</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Труба</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSelect</name>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Drag on screen to select elements</source>
        <translation>Проведите по экрану, чтобы выбрать элементы</translation>
    </message>
    <message>
        <source>Select contours</source>
        <translation>Выберите контуры</translation>
    </message>
    <message>
        <source>Select elements</source>
        <translation>Выберите элементы</translation>
    </message>
    <message>
        <source>Select layers</source>
        <translation>Выберите слои</translation>
    </message>
</context>
<context>
    <name>CalcPopupMenuClass</name>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Начало координат</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Допуск</translation>
    </message>
</context>
<context>
    <name>ConnectMsrPopupMenuClass</name>
    <message>
        <source>Leap</source>
        <translation>Переход</translation>
    </message>
    <message>
        <source>Ref. Points</source>
        <translation>Опорн. точки</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::NewMsrFrame</name>
    <message>
        <source>** Unknown Pen **</source>
        <translation>** Неизвестный щуп **</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>В режиме горизонтальной или вертикальной проекции итоговая точность зависит от точности инклинометра.</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Выберите способ задания плоскости.</translation>
    </message>
    <message>
        <source>Select a valid pen.</source>
        <translation>Выберите допустимый щуп.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::NewFileFrame</name>
    <message>
        <source>A file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Имя файла не должно содержать символы \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>A file with this name already exists</source>
        <translation>Файл с таким именем уже существует</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Please enter a valid filename first</source>
        <translation>Сначала введите допустимое имя файла</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>Сначала выберите проект</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Unable to create the project directory.</source>
        <translation>Не удаётся создать папку проекта.</translation>
    </message>
    <message>
        <source>Unable to save the file.</source>
        <translation>Не удаётся сохранить файл.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::NewProjectDlg</name>
    <message>
        <source>A project name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Имя проекта не должно содержать символы \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>Cannot create the specified project directory:
%1</source>
        <translation>Не удаётся создать указанную папку проекта:
%1</translation>
    </message>
    <message>
        <source>Please enter a name for the new project.</source>
        <translation>Введите имя нового проекта.</translation>
    </message>
    <message>
        <source>The specified project name already exists.</source>
        <translation>Проект с таким именем уже существует.</translation>
    </message>
</context>
<context>
    <name>NewFileFrame</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Multiple planes: 3D</source>
        <translation>Несколько плоскостей: 3D</translation>
    </message>
    <message>
        <source>Multiple planes: Average of all points</source>
        <translation>Несколько плоскостей: среднее по всем точкам</translation>
    </message>
    <message>
        <source>Multiple planes: First contour</source>
        <translation>Несколько плоскостей: первый контур</translation>
    </message>
    <message>
        <source>Multiple planes: First contour and height</source>
        <translation>Несколько плоскостей: первый контур и высота</translation>
    </message>
    <message>
        <source>Multiple planes: Horizontal</source>
        <translation>Несколько плоскостей: горизонтально</translation>
    </message>
    <message>
        <source>Multiple planes: Vertical</source>
        <translation>Несколько плоскостей: вертикально</translation>
    </message>
    <message>
        <source>Single plane: Average of all points</source>
        <translation>Одна плоскость: среднее по всем точкам</translation>
    </message>
    <message>
        <source>Single plane: First contour</source>
        <translation>Одна плоскость: первый контур</translation>
    </message>
    <message>
        <source>Single plane: First contour and height</source>
        <translation>Одна плоскость: первый контур и высота</translation>
    </message>
    <message>
        <source>Single plane: Horizontal</source>
        <translation>Одна плоскость: горизонтально</translation>
    </message>
    <message>
        <source>Single plane: Vertical</source>
        <translation>Одна плоскость: вертикально</translation>
    </message>
</context>
<context>
    <name>NewFileFrameClass</name>
    <message>
        <source>#d = Date</source>
        <translation>#d = дата</translation>
    </message>
    <message>
        <source>#t = Time</source>
        <translation>#t = время</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Close Contours</source>
        <translation>Замыкать контуры</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новый</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Проекция</translation>
    </message>
</context>
<context>
    <name>NewMsrFrameClass</name>
    <message>
        <source>2nd contour for level</source>
        <translation>2-й контур для уровня</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>3D (no plane)</source>
        <translation>3D (без плоскости)</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Average (in layer)</source>
        <translation>Среднее (в слое)</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Замкнутый</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Don't offset plane</source>
        <translation>Не смещать плоскость</translation>
    </message>
    <message>
        <source>First contour</source>
        <translation>Первый контур</translation>
    </message>
    <message>
        <source>First contour (in layer)</source>
        <translation>Первый контур (в слое)</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Горизонтально</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Offset plane</source>
        <translation>Смещать плоскость</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Разомкнутый</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Plane definition:</source>
        <translation>Задание плоскости:</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикально</translation>
    </message>
</context>
<context>
    <name>NewProjectDlgClass</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Новый проект</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::DefaultMeasurementState</name>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>Auto-trim</source>
        <translation>Автообрезка</translation>
    </message>
    <message>
        <source>Clear contour</source>
        <translation>Очистить контур</translation>
    </message>
    <message>
        <source>End continuous mode</source>
        <translation>Завершить непрерывный режим</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Новый контур</translation>
    </message>
    <message>
        <source>New layer</source>
        <translation>Новый слой</translation>
    </message>
    <message>
        <source>Start continuous mode</source>
        <translation>Начать непрерывный режим</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::InvertedPenMeasurementState</name>
    <message>
        <source>Add construction point</source>
        <translation>Добавить вспомогательную точку</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MotionDetectionDialog</name>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Hit detected</source>
        <translation>Обнаружен удар</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Обнаружение движения</translation>
    </message>
    <message>
        <source>Sensitivity can be changed in the measurement settings.</source>
        <translation>Чувствительность можно изменить в настройках измерения.</translation>
    </message>
    <message>
        <source>Tracelon inclination changed</source>
        <translation>Наклон Tracelon изменился</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::PenSettingsBarWidget</name>
    <message>
        <source>Normal mode</source>
        <translation>Обычный режим</translation>
    </message>
    <message>
        <source>Sampling mode</source>
        <translation>Режим выборки</translation>
    </message>
    <message>
        <source>Tolerance exceeded for last measured point.</source>
        <translation>Допуск превышен для последней измеренной точки.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::PlanesMirroredWarningWidget</name>
    <message>
        <source>Info...</source>
        <translation>Сведения...</translation>
    </message>
    <message>
        <source>Mirrored Planes</source>
        <translation>Зеркальные плоскости</translation>
    </message>
    <message>
        <source>Plane mirroring occurs when the projection plane is measured entirely above the Tracelon head.
Please consider checking your compensation.
For more information, you can refer to the manual or to Dravik Help Desk.</source>
        <translation>Зеркальное отражение плоскости возникает, когда плоскость проекции измерена целиком над головкой Tracelon.
Проверьте компенсацию.
Подробнее см. руководство или службу поддержки Dravik.</translation>
    </message>
    <message>
        <source>Some planes are mirrored.</source>
        <translation>Некоторые плоскости зеркальны.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::WarningDialog</name>
    <message>
        <source>Don't show this warning again</source>
        <translation>Больше не показывать это предупреждение</translation>
    </message>
    <message>
        <source>Proceed anyway</source>
        <translation>Всё равно продолжить</translation>
    </message>
    <message>
        <source>Projection Plane</source>
        <translation>Плоскость проекции</translation>
    </message>
    <message>
        <source>Stay in same contour</source>
        <translation>Остаться в том же контуре</translation>
    </message>
    <message>
        <source>The points are quite close together.
The projection may be inaccurate.</source>
        <translation>Точки расположены слишком близко.
Проекция может быть неточной.</translation>
    </message>
    <message>
        <source>You can re-enable this warning in the measurement settings.</source>
        <translation>Это предупреждение можно снова включить в настройках измерения.</translation>
    </message>
</context>
<context>
    <name>FieldShell::RemoteCtrlDlg</name>
    <message>
        <source>Remote Control</source>
        <translation>Пульт управления</translation>
    </message>
</context>
</TS>
