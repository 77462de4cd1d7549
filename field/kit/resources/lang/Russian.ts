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
    <name>AddAngleState</name>
    <message>
        <source>Select the first line.</source>
        <translation>Выберите первую линию.</translation>
    </message>
    <message>
        <source>Select the second line.</source>
        <translation>Выберите вторую линию.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Выберите положение текста.</translation>
    </message>
</context>
<context>
    <name>AddDimensionState</name>
    <message>
        <source>Select the first point.</source>
        <translation>Выберите первую точку.</translation>
    </message>
    <message>
        <source>Select the second point.</source>
        <translation>Выберите вторую точку.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Выберите положение текста.</translation>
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
    <name>AppTableFrameClass</name>
    <message>
        <source>Applications</source>
        <translation>Приложения</translation>
    </message>
</context>
<context>
    <name>AppTableModel</name>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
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
    <name>BlueToothCfgFrameClass</name>
    <message>
        <source>BlueTooth</source>
        <translation>BlueTooth</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Link to Pen</source>
        <translation>Привязать к щупу</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Сопряжение</translation>
    </message>
    <message>
        <source>Paired With:</source>
        <translation>Сопряжено с:</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Отменить сопряжение</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
</context>
<context>
    <name>CalibFileDlg</name>
    <message>
        <source>A file with this name already exists
on the usb device. Overwrite file?</source>
        <translation>Файл с таким именем уже есть
на USB-устройстве. Перезаписать?</translation>
    </message>
    <message>
        <source>Cannot Mount Disk</source>
        <translation>Невозможно подключить диск</translation>
    </message>
    <message>
        <source>Could not open the file:
%1</source>
        <translation>Не удалось открыть файл:
%1</translation>
    </message>
    <message>
        <source>Could not read the file:
%1
Not a valid calibration file</source>
        <translation>Не удалось прочитать файл:
%1
Это не файл калибровки</translation>
    </message>
    <message>
        <source>Could not write to the file:
%1</source>
        <translation>Не удалось записать файл:
%1</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Ошибка чтения файла</translation>
    </message>
    <message>
        <source>Error writing file</source>
        <translation>Ошибка записи файла</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>The USB disk is not accessible</source>
        <translation>USB-диск недоступен</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used for a file.</source>
        <translation>Имя &quot;%1&quot; нельзя использовать для файла.</translation>
    </message>
</context>
<context>
    <name>CalibFileDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Load Calibration File</source>
        <translation>Загрузить файл калибровки</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save Calibration File</source>
        <translation>Сохранить файл калибровки</translation>
    </message>
</context>
<context>
    <name>CalibGravOrientClass</name>
    <message>
        <source>Cannot activate the gravity sensors.</source>
        <translation>Не удаётся включить датчики наклона.</translation>
    </message>
    <message>
        <source>Gravity Sensors</source>
        <translation>Датчики наклона</translation>
    </message>
    <message>
        <source>Inconsistent Data</source>
        <translation>Несогласованные данные</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <source>Orientation (%1/6)</source>
        <translation>Ориентация (%1/6)</translation>
    </message>
    <message>
        <source>Place the Tracelon in the displayed position.</source>
        <translation>Установите Tracelon в показанное положение.</translation>
    </message>
    <message>
        <source>Press Ok to store the calibration.</source>
        <translation>Нажмите Ok, чтобы сохранить калибровку.</translation>
    </message>
    <message>
        <source>The registered data is inconsistent.
Please perform this calibration again</source>
        <translation>Записанные данные несогласованны.
Выполните эту калибровку ещё раз</translation>
    </message>
    <message>
        <source>Then press Remote Button 1 or Capture.</source>
        <translation>Затем нажмите кнопку 1 пульта или «Захват».</translation>
    </message>
</context>
<context>
    <name>CalibGravPlaneClass</name>
    <message>
        <source>Calibration Failed</source>
        <translation>Калибровка не удалась</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot read the encoder position.</source>
        <translation>Не удаётся прочитать положение энкодеров.</translation>
    </message>
    <message>
        <source>Cannot read the gravity sensors.</source>
        <translation>Не удаётся прочитать датчики наклона.</translation>
    </message>
    <message>
        <source>Encoder Error</source>
        <translation>Ошибка энкодера</translation>
    </message>
    <message>
        <source>Hardware Error</source>
        <translation>Аппаратная ошибка</translation>
    </message>
    <message>
        <source>Inaccurate Plane</source>
        <translation>Неточная плоскость</translation>
    </message>
    <message>
        <source>Invalid Plane</source>
        <translation>Недопустимая плоскость</translation>
    </message>
    <message>
        <source>Measure plane point %1/12.</source>
        <translation>Измерьте точку плоскости %1/12.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Plane Definition</source>
        <translation>Задание плоскости</translation>
    </message>
    <message>
        <source>Press Ok to store the calibration data.</source>
        <translation>Нажмите Ok, чтобы сохранить данные калибровки.</translation>
    </message>
    <message>
        <source>The direction of sensor channel %1 cannot be computed.
Nothing was stored.</source>
        <translation>Не удаётся вычислить направление канала датчика %1.
Ничего не сохранено.</translation>
    </message>
    <message>
        <source>The last 4 points deviate &gt; 1 mm from a plane.
The maximum devation is: %1
Continue anyway?</source>
        <translation>Последние 4 точки отклоняются от плоскости &gt; 1 мм.
Максимальное отклонение: %1
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>The last 4 points do not define a plane.</source>
        <translation>Последние 4 точки не задают плоскость.</translation>
    </message>
</context>
<context>
    <name>CalibInclinoCheckClass</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Захват</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Отклонение</translation>
    </message>
    <message>
        <source>Inclinometer check</source>
        <translation>Проверка инклинометра</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Максимум:</translation>
    </message>
    <message>
        <source>Measure plane point %1/12.</source>
        <translation>Измерьте точку плоскости %1/12.</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Std. dev:</source>
        <comment>Standard deviation</comment>
        <translation>Ст. откл.:</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Значения</translation>
    </message>
    <message>
        <source>Values given  in %1</source>
        <translation>Значения в  %1</translation>
    </message>
</context>
<context>
    <name>CalibrateUserPenDlgClass</name>
    <message>
        <source>A new minimum radius cannot be calculated.
Please try again.</source>
        <translation>Не удаётся вычислить новый минимальный радиус.
Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Calibrate Pen</source>
        <translation>Калибровка щупа</translation>
    </message>
    <message>
        <source>Calibration Modified</source>
        <translation>Калибровка изменена</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot restore the factory calibration.</source>
        <translation>Невозможно восстановить заводскую калибровку.</translation>
    </message>
    <message>
        <source>Factory Calibration</source>
        <translation>Заводская калибровка</translation>
    </message>
    <message>
        <source>Factory Settings</source>
        <translation>Заводские настройки</translation>
    </message>
    <message>
        <source>Measure Point: %1/%2</source>
        <translation>Измерьте точку: %1/%2</translation>
    </message>
    <message>
        <source>Missing Nominal Distance</source>
        <translation>Нет номинального расстояния</translation>
    </message>
    <message>
        <source>Nominal Distance 1-2</source>
        <translation>Номинальное расстояние 1-2</translation>
    </message>
    <message>
        <source>Please fill out the nominal distance first.</source>
        <translation>Сначала введите номинальное расстояние.</translation>
    </message>
    <message>
        <source>Poor Point Locations</source>
        <translation>Неудачное расположение точек</translation>
    </message>
    <message>
        <source>Press Save to store the
new calibration value.</source>
        <translation>Нажмите «Сохранить», чтобы сохранить
новое значение калибровки.</translation>
    </message>
    <message>
        <source>Press start to begin.</source>
        <translation>Нажмите «Старт», чтобы начать.</translation>
    </message>
    <message>
        <source>Recalibration Failed</source>
        <translation>Повторная калибровка не удалась</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Заново</translation>
    </message>
    <message>
        <source>Restore the factory calibration?</source>
        <translation>Восстановить заводскую калибровку?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>The calibration has not been saved.
Cancel anyway?</source>
        <translation>Калибровка не сохранена.
Всё равно отменить?</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be roughly
halfway between the two points.</source>
        <translation>Головка Tracelon должна быть примерно
посередине между двумя точками.</translation>
    </message>
</context>
<context>
    <name>CalibrateUserPenLengthDlgClass</name>
    <message>
        <source>Calibrate Pen Length</source>
        <translation>Калибровка длины щупа</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Measure the point with the back of the pen.</source>
        <translation>Измерьте точку задним концом щупа.</translation>
    </message>
    <message>
        <source>Measure the point with the front of the pen.</source>
        <translation>Измерьте точку передним концом щупа.</translation>
    </message>
    <message>
        <source>Press Save to store the calibration.</source>
        <translation>Нажмите «Сохранить», чтобы сохранить калибровку.</translation>
    </message>
    <message>
        <source>Press start to begin.</source>
        <translation>Нажмите «Старт», чтобы начать.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
</context>
<context>
    <name>CalibrationDlg</name>
    <message>
        <source>Bitmap Image</source>
        <translation>Изображение BMP</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Копирование не удалось</translation>
    </message>
    <message>
        <source>Copying files...</source>
        <translation>Копирование файлов...</translation>
    </message>
    <message>
        <source>Could not copy the logo to the Tracelon.</source>
        <translation>Не удалось скопировать логотип в Tracelon.</translation>
    </message>
    <message>
        <source>Could not delete the old logo.</source>
        <translation>Не удалось удалить старый логотип.</translation>
    </message>
    <message>
        <source>Could not locate the logo folder.</source>
        <translation>Папка логотипов не найдена.</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Удаление не удалось</translation>
    </message>
    <message>
        <source>Filename &quot;custom.logo&quot; is not allowed.</source>
        <translation>Имя файла &quot;custom.logo&quot; недопустимо.</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Размер значка</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Invalid Icon Format</source>
        <translation>Недопустимый формат значка</translation>
    </message>
    <message>
        <source>JPEG Image</source>
        <translation>Изображение JPEG</translation>
    </message>
    <message>
        <source>JPG Image</source>
        <translation>Изображение JPG</translation>
    </message>
    <message>
        <source>Log already has been reset.</source>
        <translation>Журнал уже сброшен.</translation>
    </message>
    <message>
        <source>Log already saved.</source>
        <translation>Журнал уже сохранён.</translation>
    </message>
    <message>
        <source>Log doesn't exist.</source>
        <translation>Журнал не существует.</translation>
    </message>
    <message>
        <source>Log reset success.</source>
        <translation>Журнал сброшен.</translation>
    </message>
    <message>
        <source>Log successfully saved.</source>
        <translation>Журнал сохранён.</translation>
    </message>
    <message>
        <source>Logo Exists</source>
        <translation>Логотип существует</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>Изображение PNG</translation>
    </message>
    <message>
        <source>Please insert USB-stick.</source>
        <translation>Вставьте USB-накопитель.</translation>
    </message>
    <message>
        <source>Previous log cannot be saved.</source>
        <translation>Предыдущий журнал нельзя сохранить.</translation>
    </message>
    <message>
        <source>Reset log</source>
        <translation>Сбросить журнал</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Сохранить журнал</translation>
    </message>
    <message>
        <source>Select custom logo</source>
        <translation>Выбор логотипа клиента</translation>
    </message>
    <message>
        <source>The icon size is %1 x %2 pixels.
Ideally it should not exceed 600 x 400 pixels.
Import it anyway?</source>
        <translation>Размер значка %1 x %2 пикселей.
Желательно не больше 600 x 400 пикселей.
Всё равно импортировать?</translation>
    </message>
    <message>
        <source>The logo is corrupt or has an unknown format.</source>
        <translation>Логотип повреждён или имеет неизвестный формат.</translation>
    </message>
    <message>
        <source>The serial number cannot name a folder.</source>
        <translation>Серийный номер не может быть именем папки.</translation>
    </message>
    <message>
        <source>There is already a logo with the name %1
Do you want to replace it?</source>
        <translation>Логотип с именем %1 уже существует
Заменить его?</translation>
    </message>
    <message>
        <source>Tracelon Logo</source>
        <translation>Логотип Tracelon</translation>
    </message>
</context>
<context>
    <name>CalibrationDlgClass</name>
    <message>
        <source>%1 is not a number.</source>
        <translation>%1 не является числом.</translation>
    </message>
    <message>
        <source>%1 must be greater than 0.</source>
        <translation>%1 должно быть больше 0.</translation>
    </message>
    <message>
        <source>%1 must not be 0.</source>
        <translation>%1 не должно быть равно 0.</translation>
    </message>
    <message>
        <source>A/D Units</source>
        <translation>Единицы АЦП</translation>
    </message>
    <message>
        <source>ADC Units</source>
        <translation>Единицы АЦП</translation>
    </message>
    <message>
        <source>All values will be set to their default.
Really reset all calibration values?</source>
        <translation>Все значения будут сброшены к значениям по умолчанию.
Действительно сбросить все калибровочные значения?</translation>
    </message>
    <message>
        <source>Attn: Pens &quot;Pointer&quot; and &quot;Scanner&quot;</source>
        <translation>Внимание: щупы &quot;Pointer&quot; и &quot;Scanner&quot;</translation>
    </message>
    <message>
        <source>Battery Full level must be greater than Battery Warn level</source>
        <translation>Уровень полной батареи должен быть выше уровня предупреждения</translation>
    </message>
    <message>
        <source>Battery Shutdown level must be greater than zero</source>
        <translation>Уровень отключения должен быть больше нуля</translation>
    </message>
    <message>
        <source>Battery Warn level must be greater than Battery Shutdown level</source>
        <translation>Уровень предупреждения должен быть выше уровня отключения</translation>
    </message>
    <message>
        <source>Calibration Data</source>
        <translation>Данные калибровки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot save the calibration data!</source>
        <translation>Не удаётся сохранить данные калибровки!</translation>
    </message>
    <message>
        <source>Cannot save the custom logo.
Contact your dealer for support.</source>
        <translation>Не удаётся сохранить логотип.
Обратитесь к вашему дилеру.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Custom Logo</source>
        <translation>Логотип клиента</translation>
    </message>
    <message>
        <source>Delete Pen</source>
        <translation>Удалить щуп</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>Dravik</source>
        <translation>Dravik</translation>
    </message>
    <message>
        <source>Drum Circumference</source>
        <translation>Длина окружности барабана</translation>
    </message>
    <message>
        <source>Enable Alarm</source>
        <translation>Включить сигнал</translation>
    </message>
    <message>
        <source>Enable Max. Alarm</source>
        <translation>Включить макс. сигнал</translation>
    </message>
    <message>
        <source>Enable Min. Alarm</source>
        <translation>Включить мин. сигнал</translation>
    </message>
    <message>
        <source>Fill in a valid nominal value</source>
        <translation>Введите допустимое номинальное значение</translation>
    </message>
    <message>
        <source>Inclinometer hardware not present.</source>
        <translation>Инклинометр отсутствует.</translation>
    </message>
    <message>
        <source>Inclinometer not calibrated</source>
        <translation>Инклинометр не откалиброван</translation>
    </message>
    <message>
        <source>Invalid Battery Levels</source>
        <translation>Недопустимые уровни батареи</translation>
    </message>
    <message>
        <source>Ip Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Measure Point %1/%2</source>
        <translation>Измерьте точку %1/%2</translation>
    </message>
    <message>
        <source>Measure Point %1/%2 (%3 of %4)</source>
        <translation>Измерьте точку %1/%2 (%3 из %4)</translation>
    </message>
    <message>
        <source>Measure the first point</source>
        <translation>Измерьте первую точку</translation>
    </message>
    <message>
        <source>Measure the next point</source>
        <translation>Измерьте следующую точку</translation>
    </message>
    <message>
        <source>Missing Custom Logo</source>
        <translation>Нет логотипа клиента</translation>
    </message>
    <message>
        <source>No Host</source>
        <translation>Нет хоста</translation>
    </message>
    <message>
        <source>No Solution</source>
        <translation>Нет решения</translation>
    </message>
    <message>
        <source>One Time User Login</source>
        <translation>Разовый вход пользователя</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Points Too Close</source>
        <translation>Точки слишком близко</translation>
    </message>
    <message>
        <source>Program Exit</source>
        <translation>Выход из программы</translation>
    </message>
    <message>
        <source>Program Logos</source>
        <translation>Логотипы программы</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Сырое</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>Реальное</translation>
    </message>
    <message>
        <source>Really exit the program?</source>
        <translation>Действительно выйти из программы?</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Сбросить всё</translation>
    </message>
    <message>
        <source>Save as factory calibration too</source>
        <translation>Сохранить также как заводскую калибровку</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Обслуживание</translation>
    </message>
    <message>
        <source>Set Elevation Zero</source>
        <translation>Задать ноль по высоте</translation>
    </message>
    <message>
        <source>Set Zero Pos to %1?</source>
        <translation>Установить нулевое положение на %1?</translation>
    </message>
    <message>
        <source>Signals below will only update while the arm is being moved!</source>
        <translation>Сигналы ниже обновляются только при движении руки!</translation>
    </message>
    <message>
        <source>Stonewright</source>
        <translation>Stonewright</translation>
    </message>
    <message>
        <source>The calculation of the drum diameter has failed.</source>
        <translation>Не удалось вычислить диаметр барабана.</translation>
    </message>
    <message>
        <source>The calculation of the horizontal
position has failed.</source>
        <translation>Не удалось вычислить горизонтальное
положение.</translation>
    </message>
    <message>
        <source>The calculation of the pen offset has failed.</source>
        <translation>Не удалось вычислить смещение щупа.</translation>
    </message>
    <message>
        <source>The calibration data has been changed!
Save the data before closing?</source>
        <translation>Данные калибровки изменены!
Сохранить перед закрытием?</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be
about halfway between the two points!</source>
        <translation>Головка Tracelon должна быть
примерно посередине между точками!</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be
on the line connecting the two points!
See the image above</source>
        <translation>Головка Tracelon должна быть
на линии, соединяющей две точки!
См. рисунок выше</translation>
    </message>
    <message>
        <source>The program logos have been changed.
Apply the change?</source>
        <translation>Логотипы программы изменены.
Применить изменение?</translation>
    </message>
    <message>
        <source>The two points are too close to each other.</source>
        <translation>Две точки слишком близко друг к другу.</translation>
    </message>
    <message>
        <source>This will delete pen:
%1
Are you sure?</source>
        <translation>Будет удалён щуп:
%1
Вы уверены?</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>Вольт</translation>
    </message>
    <message>
        <source>Wrong Number</source>
        <translation>Неверное число</translation>
    </message>
    <message>
        <source>Wrong Tracelon Position</source>
        <translation>Неверное положение Tracelon</translation>
    </message>
    <message>
        <source>You have forgotten to load the custom logo.
Continue anyway?</source>
        <translation>Вы забыли загрузить логотип клиента.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>always have identical Min. Radius.</source>
        <translation>всегда имеют одинаковый мин. радиус.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
</context>
<context>
    <name>ChangeCompDlgClass</name>
    <message>
        <source>All Layers</source>
        <translation>Все слои</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Apply To:</source>
        <translation>Применить к:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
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
        <source>Pen Compensation</source>
        <translation>Коррекция на инструмент</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
</context>
<context>
    <name>ChangeLayerDlgClass</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Change color too</source>
        <translation>Изменить и цвет</translation>
    </message>
    <message>
        <source>Layer Name</source>
        <translation>Имя слоя</translation>
    </message>
</context>
<context>
    <name>ChangeTolDlgClass</name>
    <message>
        <source>All Layers</source>
        <translation>Все слои</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Apply To:</source>
        <translation>Применить к:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Допуск</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDlgClass</name>
    <message>
        <source>%1 MB used by %2 libraries</source>
        <translation>%1 МБ занято %2 библиотеками</translation>
    </message>
    <message>
        <source>%1 MB used by %2 measurements</source>
        <translation>%1 МБ занято %2 измерениями</translation>
    </message>
    <message>
        <source>A timeout occurred during programming of remote control.
Remote control programming was NOT successful</source>
        <translation>Истекло время при программировании пульта.
Программирование пульта НЕ выполнено</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Сигналы тревоги</translation>
    </message>
    <message>
        <source>Battery Alarm</source>
        <translation>Сигнал батареи</translation>
    </message>
    <message>
        <source>Beeps</source>
        <translation>Звуковые сигналы</translation>
    </message>
    <message>
        <source>Button %1</source>
        <translation>Кнопка %1</translation>
    </message>
    <message>
        <source>Button press received.</source>
        <translation>Нажатие кнопки получено.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Вычисление...</translation>
    </message>
    <message>
        <source>Calibrate the sensors to level.</source>
        <translation>Откалибруйте датчики по горизонту.</translation>
    </message>
    <message>
        <source>Check inclinometer</source>
        <translation>Проверка инклинометра</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Could not initialize encoders</source>
        <translation>Не удалось инициализировать энкодеры</translation>
    </message>
    <message>
        <source>Could not initialize the pair.
Is this a RiZu ZigBee coordinator?</source>
        <translation>Не удалось начать сопряжение.
Это координатор RiZu ZigBee?</translation>
    </message>
    <message>
        <source>Could not store the calibration.
All changes have been lost</source>
        <translation>Не удалось сохранить калибровку.
Все изменения потеряны</translation>
    </message>
    <message>
        <source>Determine the orientation of the sensors.</source>
        <translation>Определите ориентацию датчиков.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Напрямую</translation>
    </message>
    <message>
        <source>Encoder Position</source>
        <translation>Положение энкодеров</translation>
    </message>
    <message>
        <source>Encoder error</source>
        <translation>Ошибка энкодера</translation>
    </message>
    <message>
        <source>Encoders</source>
        <translation>Энкодеры</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Finalizing</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Свободное место</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Горизонталь</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>Поиск индекса</translation>
    </message>
    <message>
        <source>Leveling</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Сопряжение</translation>
    </message>
    <message>
        <source>Pair Failed</source>
        <translation>Сопряжение не удалось</translation>
    </message>
    <message>
        <source>Paired with remote: %1</source>
        <translation>Сопряжено с пультом: %1</translation>
    </message>
    <message>
        <source>Performing reset of remote receiver... Please wait.</source>
        <translation>Сброс приёмника пульта... Подождите.</translation>
    </message>
    <message>
        <source>Phase 1: Locate sensors</source>
        <translation>Этап 1: Определение датчиков</translation>
    </message>
    <message>
        <source>Phase 2: Calibrate sensors</source>
        <translation>Этап 2: Калибровка датчиков</translation>
    </message>
    <message>
        <source>Please mount the USB Zigbee device.</source>
        <translation>Подключите USB-устройство Zigbee.</translation>
    </message>
    <message>
        <source>Please press button %1 on the remote</source>
        <translation>Нажмите кнопку %1 на пульте</translation>
    </message>
    <message>
        <source>Prepare a perfectly levelled horizontal surface and press Start.</source>
        <translation>Подготовьте идеально горизонтальную поверхность и нажмите «Старт».</translation>
    </message>
    <message>
        <source>Press and hold button 1 and 4 on the remote until the beep (can take up to 30 seconds).</source>
        <translation>Удерживайте кнопки 1 и 4 на пульте до звукового сигнала (до 30 секунд).</translation>
    </message>
    <message>
        <source>Pressed Long</source>
        <translation>Долгое нажатие</translation>
    </message>
    <message>
        <source>Program Remote</source>
        <translation>Программировать пульт</translation>
    </message>
    <message>
        <source>Programming Complete</source>
        <translation>Программирование завершено</translation>
    </message>
    <message>
        <source>Programming of remote control timed out</source>
        <translation>Истекло время программирования пульта</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Радиально</translation>
    </message>
    <message>
        <source>Regular Alarm</source>
        <translation>Обычный сигнал</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Remote Control Setup Failed</source>
        <translation>Настройка пульта не удалась</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Сохранение не удалось</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Start reprogramming</source>
        <translation>Начало перепрограммирования</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Stream Mode</source>
        <translation>Потоковый режим</translation>
    </message>
    <message>
        <source>The USB ZigBee device is not mounted.</source>
        <translation>USB-устройство ZigBee не подключено.</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Переключить</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>USB ZigBee device is mounted.</source>
        <translation>USB-устройство ZigBee подключено.</translation>
    </message>
    <message>
        <source>Used space</source>
        <translation>Занятое место</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикаль</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>ZigBee Remote</source>
        <translation>Пульт ZigBee</translation>
    </message>
    <message>
        <source>mm/degrees</source>
        <translation>мм/градусы</translation>
    </message>
    <message>
        <source>ticks</source>
        <translation>отсчёты</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
</context>
<context>
    <name>DoorSettingsWidgetClass</name>
    <message>
        <source>American</source>
        <translation>Американская</translation>
    </message>
    <message>
        <source>European</source>
        <translation>Европейская</translation>
    </message>
    <message>
        <source>Example: Left Handing</source>
        <translation>Пример: левое открывание</translation>
    </message>
    <message>
        <source>Handing Definition</source>
        <translation>Определение открывания</translation>
    </message>
    <message>
        <source>In corner</source>
        <translation>В углу</translation>
    </message>
    <message>
        <source>Out of corner</source>
        <translation>Вне угла</translation>
    </message>
    <message>
        <source>Type of Measurement</source>
        <translation>Тип измерения</translation>
    </message>
</context>
<context>
    <name>DrawingInfoFrameClass</name>
    <message>
        <source>Created on:</source>
        <translation>Создано:</translation>
    </message>
    <message>
        <source>Cutouts:</source>
        <translation>Вырезы:</translation>
    </message>
    <message>
        <source>Materials:</source>
        <translation>Материалы:</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Измерение:</translation>
    </message>
    <message>
        <source>Modified on:</source>
        <translation>Изменено:</translation>
    </message>
    <message>
        <source>Profiles:</source>
        <translation>Профили:</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Проект:</translation>
    </message>
</context>
<context>
    <name>DrawingInfoRowWdg</name>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
</context>
<context>
    <name>EditLayerPropertiesDlg</name>
    <message>
        <source>%1 is already in use.</source>
        <translation>%1 уже используется.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete Entire List</source>
        <translation>Удаление всего списка</translation>
    </message>
    <message>
        <source>Invalid List Name</source>
        <translation>Недопустимое имя списка</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>New Layer Property</source>
        <translation>Новое свойство слоя</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove Layer Property</source>
        <translation>Удаление свойства слоя</translation>
    </message>
    <message>
        <source>The entire layer list will be deleted.</source>
        <translation>Весь список слоёв будет удалён.</translation>
    </message>
    <message>
        <source>The following item will be deleted:
%1</source>
        <translation>Следующий элемент будет удалён:
%1</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>The name for the layer list cannot be empty.</source>
        <translation>Имя списка слоёв не может быть пустым.</translation>
    </message>
    <message>
        <source>The name for the layer list is already in use.</source>
        <translation>Имя списка слоёв уже используется.</translation>
    </message>
</context>
<context>
    <name>EditLayerPropertiesDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit Layer List</source>
        <translation>Изменить список слоёв</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>EditProfileCifsDlg</name>
    <message>
        <source>A connection with that name already exists.</source>
        <translation>Подключение с таким именем уже существует.</translation>
    </message>
    <message>
        <source>A field cannot contain control characters.</source>
        <translation>Поле не может содержать управляющие символы.</translation>
    </message>
    <message>
        <source>A login name cannot contain a comma.</source>
        <translation>Имя пользователя не может содержать запятую.</translation>
    </message>
    <message>
        <source>A password cannot contain a comma.</source>
        <translation>Пароль не может содержать запятую.</translation>
    </message>
    <message>
        <source>Connection Name</source>
        <translation>Имя подключения</translation>
    </message>
    <message>
        <source>Existing Connection</source>
        <translation>Существующее подключение</translation>
    </message>
    <message>
        <source>Invalid Character</source>
        <translation>Недопустимый символ</translation>
    </message>
    <message>
        <source>Invalid Connection</source>
        <translation>Недопустимое подключение</translation>
    </message>
    <message>
        <source>Invalid Directory</source>
        <translation>Недопустимый каталог</translation>
    </message>
    <message>
        <source>Invalid Login Name</source>
        <translation>Недопустимое имя пользователя</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Недопустимый пароль</translation>
    </message>
    <message>
        <source>Invalid Server</source>
        <translation>Недопустимый сервер</translation>
    </message>
    <message>
        <source>Invalid Share</source>
        <translation>Недопустимый общий ресурс</translation>
    </message>
    <message>
        <source>Login Missing</source>
        <translation>Нет имени пользователя</translation>
    </message>
    <message>
        <source>Password Missing</source>
        <translation>Нет пароля</translation>
    </message>
    <message>
        <source>Please specify a login name.</source>
        <translation>Укажите имя пользователя.</translation>
    </message>
    <message>
        <source>Please specify a password.</source>
        <translation>Укажите пароль.</translation>
    </message>
    <message>
        <source>Please specify the name of a share.</source>
        <translation>Укажите имя общего ресурса.</translation>
    </message>
    <message>
        <source>Server Missing</source>
        <translation>Нет сервера</translation>
    </message>
    <message>
        <source>Share Missing</source>
        <translation>Нет общего ресурса</translation>
    </message>
    <message>
        <source>The connection cannot be used as it is.</source>
        <translation>Подключение нельзя использовать в таком виде.</translation>
    </message>
    <message>
        <source>The connection must have a name.</source>
        <translation>Подключение должно иметь имя.</translation>
    </message>
    <message>
        <source>The directory specified is invalid.</source>
        <translation>Указанный каталог недопустим.</translation>
    </message>
    <message>
        <source>The server field cannot be empty.</source>
        <translation>Поле сервера не может быть пустым.</translation>
    </message>
    <message>
        <source>This is not a valid name of a share.</source>
        <translation>Это недопустимое имя общего ресурса.</translation>
    </message>
    <message>
        <source>This is not a valid server name.
Specify a computer name, a full domain name
or an IP address.</source>
        <translation>Это недопустимое имя сервера.
Укажите имя компьютера, полное доменное имя
или IP-адрес.</translation>
    </message>
</context>
<context>
    <name>EditProfileCifsDlgClass</name>
    <message>
        <source>(Computer or DNS Name, or IP address)</source>
        <translation>(Имя компьютера или DNS, или IP-адрес)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cifs Connection</source>
        <translation>Подключение Cifs</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>New Cifs Connection</source>
        <translation>Новое подключение Cifs</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Проверка</translation>
    </message>
</context>
<context>
    <name>EditUserPenDlgClass</name>
    <message>
        <source>IPT Max. Error</source>
        <translation>Макс. ошибка IPT</translation>
    </message>
    <message>
        <source>IPT Min. Spread</source>
        <translation>Мин. разброс IPT</translation>
    </message>
    <message>
        <source>IPT Min. Spread 2</source>
        <translation>Мин. разброс IPT 2</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Min. Radius</source>
        <translation>Мин. радиус</translation>
    </message>
    <message>
        <source>A Laser Pen cannot be calibrated.</source>
        <translation>Лазерный щуп нельзя откалибровать.</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>На основе</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калибровать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot Calibrate Pen</source>
        <translation>Невозможно откалибровать щуп</translation>
    </message>
    <message>
        <source>Cannot Remove Pen</source>
        <translation>Невозможно удалить щуп</translation>
    </message>
    <message>
        <source>Create pen</source>
        <translation>Создать щуп</translation>
    </message>
    <message>
        <source>Edit Pen</source>
        <translation>Изменить щуп</translation>
    </message>
    <message>
        <source>Edit pen</source>
        <translation>Изменить щуп</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>IPT Max. Error must be &gt; 0.</source>
        <translation>Макс. ошибка IPT должна быть &gt; 0.</translation>
    </message>
    <message>
        <source>Invalid IPT Max. Error</source>
        <translation>Недопустимая макс. ошибка IPT</translation>
    </message>
    <message>
        <source>Invalid Length</source>
        <translation>Недопустимая длина</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Invalid Type</source>
        <translation>Недопустимый тип</translation>
    </message>
    <message>
        <source>Length has to be &gt; 1.</source>
        <translation>Длина должна быть &gt; 1.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Name already in use.</source>
        <translation>Имя уже используется.</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Only IPT Pens can be calibrated.</source>
        <translation>Калибровать можно только щупы IPT.</translation>
    </message>
    <message>
        <source>Remove Pen</source>
        <translation>Удалить щуп</translation>
    </message>
    <message>
        <source>Standard Pens cannot be removed.</source>
        <translation>Стандартные щупы нельзя удалить.</translation>
    </message>
    <message>
        <source>The following pen will be removed:
  %1</source>
        <translation>Будет удалён следующий щуп:
  %1</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Type cannot be empty.</source>
        <translation>Тип не может быть пустым.</translation>
    </message>
</context>
<context>
    <name>Field::GeneralSettingsWidget</name>
    <message>
        <source>Invalid Realtime Position</source>
        <translation>Недопустимое значение текущего положения</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The elevation alarms could not be stored in the device calibration.</source>
        <translation>Сигналы высоты не удалось сохранить в калибровке устройства.</translation>
    </message>
</context>
<context>
    <name>Field::SetupFrame</name>
    <message>
        <source>Save changes before closing?</source>
        <translation>Сохранить изменения перед закрытием?</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Settings modified</source>
        <translation>Настройки изменены</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeCompDlg</name>
    <message>
        <source>No Offset</source>
        <translation>Нет коррекции</translation>
    </message>
    <message>
        <source>Select the pen compensation.</source>
        <translation>Выберите коррекцию на инструмент.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeLayerDlg</name>
    <message>
        <source>A layer with that name already exists.
Continue anyway?</source>
        <translation>Слой с таким именем уже существует.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Name Exists</source>
        <translation>Имя существует</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeTolDlg</name>
    <message>
        <source>Invalid Number</source>
        <translation>Неверное число</translation>
    </message>
    <message>
        <source>The specified tolerance is invalid</source>
        <translation>Указанный допуск недопустим</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandAdjRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Недопустимый элемент</translation>
    </message>
    <message>
        <source>Select arc or circle for radius change</source>
        <translation>Выберите дугу или окружность для изменения радиуса</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Выбранный элемент не является ни окружностью, ни дугой</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandApproxCircle</name>
    <message>
        <source>Failed to approximate a circle
through the selected points</source>
        <translation>Не удалось аппроксимировать окружность
по выбранным точкам</translation>
    </message>
    <message>
        <source>No Solution</source>
        <translation>Нет решения</translation>
    </message>
    <message>
        <source>Select contour for circle approximation</source>
        <translation>Выберите контур для аппроксимации окружностью</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandArc</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Draw center</source>
        <translation>Рисовать центр</translation>
    </message>
    <message>
        <source>Illegal Points</source>
        <translation>Недопустимые точки</translation>
    </message>
    <message>
        <source>Need at least 3 points</source>
        <translation>Нужно не менее 3 точек</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Новый контур</translation>
    </message>
    <message>
        <source>Select end point for the arc</source>
        <translation>Выберите конечную точку дуги</translation>
    </message>
    <message>
        <source>Select start point for the arc</source>
        <translation>Выберите начальную точку дуги</translation>
    </message>
    <message>
        <source>Select the points for the arc</source>
        <translation>Выберите точки дуги</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>Unable to compute a circle between
the specified points</source>
        <translation>Невозможно вычислить окружность между
указанными точками</translation>
    </message>
    <message>
        <source>Unable to compute an arc between
the specified points</source>
        <translation>Невозможно вычислить дугу между
указанными точками</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandBreak</name>
    <message>
        <source>No Intersection</source>
        <translation>Нет пересечения</translation>
    </message>
    <message>
        <source>Select the first element for break</source>
        <translation>Выберите первый элемент для разрыва</translation>
    </message>
    <message>
        <source>Select the second element for break</source>
        <translation>Выберите второй элемент для разрыва</translation>
    </message>
    <message>
        <source>The elements do not intersect.</source>
        <translation>Элементы не пересекаются.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCircle</name>
    <message>
        <source>Circle</source>
        <translation>Окружность</translation>
    </message>
    <message>
        <source>Could not create circle</source>
        <translation>Не удалось создать окружность</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Новый контур</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Радиус:</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Та же точка</translation>
    </message>
    <message>
        <source>Select a second point on the circle or type radius</source>
        <translation>Выберите вторую точку окружности или введите радиус</translation>
    </message>
    <message>
        <source>Select the center of the circle</source>
        <translation>Выберите центр окружности</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Вы снова выбрали ту же точку.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandColor</name>
    <message>
        <source>Select an element to change the color.</source>
        <translation>Выберите элемент для изменения цвета.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCompensation</name>
    <message>
        <source>Compensation can not be set for elements.</source>
        <translation>Коррекцию нельзя задать для элементов.</translation>
    </message>
    <message>
        <source>Compensation will only be set for contours and layers.</source>
        <translation>Коррекция будет задана только для контуров и слоёв.</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Недопустимый выбор</translation>
    </message>
    <message>
        <source>Select contour for pen compensation</source>
        <translation>Выберите контур для коррекции на инструмент</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandExtend</name>
    <message>
        <source>Cannot extend to a point.</source>
        <translation>Нельзя удлинить до точки.</translation>
    </message>
    <message>
        <source>Circles cannot be extended.</source>
        <translation>Окружности нельзя удлинить.</translation>
    </message>
    <message>
        <source>Could not create an intersection.</source>
        <translation>Не удалось создать пересечение.</translation>
    </message>
    <message>
        <source>Create Intersection</source>
        <translation>Создать пересечение</translation>
    </message>
    <message>
        <source>No Circles</source>
        <translation>Без окружностей</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Нет пересечения</translation>
    </message>
    <message>
        <source>No Points</source>
        <translation>Без точек</translation>
    </message>
    <message>
        <source>Points cannot be extended.</source>
        <translation>Точки нельзя удлинить.</translation>
    </message>
    <message>
        <source>Select the element to extend</source>
        <translation>Выберите элемент для удлинения</translation>
    </message>
    <message>
        <source>Select the element to extend to</source>
        <translation>Выберите элемент, до которого удлинить</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Элементы не пересекаются</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandFillet</name>
    <message>
        <source>Fillet Radius</source>
        <translation>Радиус скругления</translation>
    </message>
    <message>
        <source>No Fillet</source>
        <translation>Скругление невозможно</translation>
    </message>
    <message>
        <source>No Fillet Radius</source>
        <translation>Нет радиуса скругления</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Нет пересечения</translation>
    </message>
    <message>
        <source>Please specify a fillet Radius first (at the bottom)</source>
        <translation>Сначала укажите радиус скругления (внизу)</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Тот же элемент</translation>
    </message>
    <message>
        <source>Select second element for fillet</source>
        <translation>Выберите второй элемент для скругления</translation>
    </message>
    <message>
        <source>Select the first element for fillet</source>
        <translation>Выберите первый элемент для скругления</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements cannot be filleted</source>
        <translation>Элементы невозможно скруглить</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Элементы не пересекаются</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandGenRadius</name>
    <message>
        <source>Cannot Convert</source>
        <translation>Преобразование невозможно</translation>
    </message>
    <message>
        <source>Cannot convert these points/offset to an arc.</source>
        <translation>Невозможно преобразовать эти точки/смещение в дугу.</translation>
    </message>
    <message>
        <source>Cannot generate an arc with a
negative offset.
Please specify a larger offset.</source>
        <comment>MessageBox Text</comment>
        <translation>Невозможно построить дугу с
отрицательным смещением.
Укажите большее смещение.</translation>
    </message>
    <message>
        <source>Cannot generate an arc with a radius
less than %1.
Please specify a larger radius.</source>
        <comment>MessageBox Text</comment>
        <translation>Невозможно построить дугу с радиусом
менее %1.
Укажите больший радиус.</translation>
    </message>
    <message>
        <source>Click for the direction of the arc</source>
        <translation>Нажмите, чтобы задать направление дуги</translation>
    </message>
    <message>
        <source>Enter Offset</source>
        <comment>Button Text</comment>
        <translation>Ввести смещение</translation>
    </message>
    <message>
        <source>Enter Radius</source>
        <comment>Button Text</comment>
        <translation>Ввести радиус</translation>
    </message>
    <message>
        <source>Offset Too Large</source>
        <comment>MessageBox Title</comment>
        <translation>Слишком большое смещение</translation>
    </message>
    <message>
        <source>Offset Too Small</source>
        <comment>MessageBox Title</comment>
        <translation>Слишком малое смещение</translation>
    </message>
    <message>
        <source>Offset:</source>
        <comment>Prompt Text</comment>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Radius Too Small</source>
        <comment>MessageBox Title</comment>
        <translation>Слишком малый радиус</translation>
    </message>
    <message>
        <source>Radius:</source>
        <comment>Prompt Text</comment>
        <translation>Радиус:</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Та же точка</translation>
    </message>
    <message>
        <source>Select the first point for the arc</source>
        <translation>Выберите первую точку дуги</translation>
    </message>
    <message>
        <source>Select the second point for the arc</source>
        <translation>Выберите вторую точку дуги</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>The specified offset produces an arc
of more than 180 degrees.
Continue anyway?</source>
        <comment>MessageBox Text</comment>
        <translation>Указанное смещение даёт дугу
более 180 градусов.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Вы снова выбрали ту же точку.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandGravHorLine</name>
    <message>
        <source>No Gravity Direction</source>
        <translation>Нет направления силы тяжести</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Нет подходящего слоя</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Ни один слой не выровнен по экрану.
Сначала поверните вид.</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Выберите первую точку линии</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Выберите вторую точку линии</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Короткая линия</translation>
    </message>
    <message>
        <source>The horizontal line would be very short.</source>
        <translation>Горизонтальная линия получилась бы слишком короткой.</translation>
    </message>
    <message>
        <source>This measurement does not have a gravity direction.</source>
        <translation>У этого измерения нет направления силы тяжести.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandImperfectTrim</name>
    <message>
        <source>Cannot create an imperfect trim.</source>
        <translation>Невозможно выполнить неточную обрезку.</translation>
    </message>
    <message>
        <source>Element Types</source>
        <translation>Типы элементов</translation>
    </message>
    <message>
        <source>Imperfect Trim</source>
        <translation>Неточная обрезка</translation>
    </message>
    <message>
        <source>Select the first element for imperfect trim</source>
        <translation>Выберите первый элемент для неточной обрезки</translation>
    </message>
    <message>
        <source>Select the second element for imperfect trim</source>
        <translation>Выберите второй элемент для неточной обрезки</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements cannot both be a line.</source>
        <translation>Оба элемента не могут быть линиями.</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLayer</name>
    <message>
        <source>Select a layer to change its name</source>
        <translation>Выберите слой для изменения имени</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLine</name>
    <message>
        <source>Distance:</source>
        <translation>Расстояние:</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Новый контур</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Выберите первую точку линии</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Выберите вторую точку линии</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Короткая линия</translation>
    </message>
    <message>
        <source>The line is too short.</source>
        <translation>Линия слишком короткая.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLineAngle</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Градусы</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Нет подходящего слоя</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Ни один слой не выровнен по экрану.
Сначала поверните вид.</translation>
    </message>
    <message>
        <source>Not A Line</source>
        <translation>Не линия</translation>
    </message>
    <message>
        <source>Pick a reference line</source>
        <translation>Выберите опорную линию</translation>
    </message>
    <message>
        <source>Please select a line.</source>
        <translation>Выберите линию.</translation>
    </message>
    <message>
        <source>Relative Angle</source>
        <translation>Относительный угол</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Выберите первую точку линии</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Выберите вторую точку линии</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Короткая линия</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>The reference line and the first point
must belong to the same layer.</source>
        <translation>Опорная линия и первая точка
должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>The reference line and the second point
must belong to the same layer.</source>
        <translation>Опорная линия и вторая точка
должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>The resulting line would be very short.</source>
        <translation>Получившаяся линия была бы слишком короткой.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLinePerp</name>
    <message>
        <source>Line does not intersect with last element.</source>
        <translation>Линия не пересекает последний элемент.</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Нет пересечения</translation>
    </message>
    <message>
        <source>Not Perpendicular</source>
        <translation>Не перпендикулярно</translation>
    </message>
    <message>
        <source>Point can not be projected
perpendicular onto second element.</source>
        <translation>Точку нельзя спроецировать
перпендикулярно на второй элемент.</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Тот же элемент</translation>
    </message>
    <message>
        <source>Select the line start point</source>
        <translation>Выберите начальную точку линии</translation>
    </message>
    <message>
        <source>Select the second element for the line</source>
        <translation>Выберите второй элемент для линии</translation>
    </message>
    <message>
        <source>Select the third element</source>
        <translation>Выберите третий элемент</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandOffset</name>
    <message>
        <source>Cannot offset a non-contiguous range</source>
        <translation>Нельзя сместить несвязный участок</translation>
    </message>
    <message>
        <source>Keep old</source>
        <translation>Сохранить исходные</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Новый контур</translation>
    </message>
    <message>
        <source>No Offset Value</source>
        <translation>Нет значения смещения</translation>
    </message>
    <message>
        <source>Not Contiguous</source>
        <translation>Несвязный участок</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Offset Failed</source>
        <translation>Смещение не выполнено</translation>
    </message>
    <message>
        <source>Please specify an offset value first (at the bottom)</source>
        <translation>Сначала укажите значение смещения (внизу)</translation>
    </message>
    <message>
        <source>Select first element to offset</source>
        <translation>Выберите первый элемент для смещения</translation>
    </message>
    <message>
        <source>Select last element to offset</source>
        <translation>Выберите последний элемент для смещения</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The element(s) cannot be offset</source>
        <translation>Элемент(ы) нельзя сместить</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Элементы должны принадлежать одному слою.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandOrigin</name>
    <message>
        <source>Cannot Move Origin</source>
        <translation>Невозможно переместить начало</translation>
    </message>
    <message>
        <source>Cannot change the origin of a 3D layer.</source>
        <translation>Нельзя изменить начало координат 3D-слоя.</translation>
    </message>
    <message>
        <source>Invalid layer selection</source>
        <translation>Неверный выбор слоя</translation>
    </message>
    <message>
        <source>Move of origin failed</source>
        <translation>Не удалось переместить начало координат</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Та же точка</translation>
    </message>
    <message>
        <source>Select end point for X-axis direction</source>
        <translation>Выберите конечную точку для направления оси X</translation>
    </message>
    <message>
        <source>Select point for new origin</source>
        <translation>Выберите точку нового начала координат</translation>
    </message>
    <message>
        <source>The points should belong to the same layer.</source>
        <translation>Точки должны принадлежать одному слою.</translation>
    </message>
    <message>
        <source>You have selected the same point again</source>
        <translation>Вы снова выбрали ту же точку</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandProjection</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Changing the projection mode will destroy all modifications.</source>
        <translation>Изменение проекции уничтожит все изменения.</translation>
    </message>
    <message>
        <source>Continue anyway?</source>
        <translation>Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Discard modifications</source>
        <translation>Отбросить изменения</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Неверный выбор</translation>
    </message>
    <message>
        <source>No Layers</source>
        <translation>Нет слоёв</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select a point along the x-axis (bottom-right).</source>
        <translation>Выберите точку на оси X (внизу справа).</translation>
    </message>
    <message>
        <source>Select a point along the y-axis (top-left).</source>
        <translation>Выберите точку на оси Y (вверху слева).</translation>
    </message>
    <message>
        <source>Select a point for the origin (bottom-left).</source>
        <translation>Выберите точку начала координат (внизу слева).</translation>
    </message>
    <message>
        <source>Select all layers</source>
        <translation>Выбрать все слои</translation>
    </message>
    <message>
        <source>Select raw points</source>
        <translation>Выбирать исходные точки</translation>
    </message>
    <message>
        <source>Select the layers for which to change the projection.</source>
        <translation>Выберите слои, проекцию которых нужно изменить.</translation>
    </message>
    <message>
        <source>The point you selected is too close to the x-axis.</source>
        <translation>Выбранная точка слишком близка к оси X.</translation>
    </message>
    <message>
        <source>There are no layers to change to projection for.</source>
        <translation>Нет слоёв для изменения проекции.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSelPlane</name>
    <message>
        <source>Select a layer</source>
        <translation>Выберите слой</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSplit</name>
    <message>
        <source>Could not split element</source>
        <translation>Не удалось разделить элемент</translation>
    </message>
    <message>
        <source>Indicate the element to split</source>
        <translation>Укажите элемент для разделения</translation>
    </message>
    <message>
        <source>No Split Count</source>
        <translation>Нет числа разделений</translation>
    </message>
    <message>
        <source>Please specify the number of parts
 to split into (at the bottom)</source>
        <translation>Укажите число частей
 для разделения (внизу)</translation>
    </message>
    <message>
        <source>Split Points</source>
        <translation>Точки разделения</translation>
    </message>
    <message>
        <source>Unable To Split</source>
        <translation>Разделение невозможно</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSplitPos</name>
    <message>
        <source>Indicate the element to split</source>
        <translation>Укажите элемент для разделения</translation>
    </message>
    <message>
        <source>Please specify an offset.</source>
        <translation>Укажите расстояние.</translation>
    </message>
    <message>
        <source>Split Offset Value</source>
        <translation>Расстояние разделения</translation>
    </message>
    <message>
        <source>Split offset from point</source>
        <translation>Расстояние разделения от точки</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTangentFillet</name>
    <message>
        <source>Cannot fillet a circle.</source>
        <translation>Окружность нельзя скруглить.</translation>
    </message>
    <message>
        <source>Cannot find a pair of elements to fillet.</source>
        <translation>Не найдена пара элементов для скругления.</translation>
    </message>
    <message>
        <source>Fillet</source>
        <translation>Скругление</translation>
    </message>
    <message>
        <source>Max. Deviation</source>
        <translation>Макс. отклонение</translation>
    </message>
    <message>
        <source>Select contour point to fillet</source>
        <translation>Выберите точку контура для скругления</translation>
    </message>
    <message>
        <source>The contour is already tangential at the indicated point.</source>
        <translation>Контур уже касателен в указанной точке.</translation>
    </message>
    <message>
        <source>The contour is not connected at the indicated point.</source>
        <translation>Контур не связан в указанной точке.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTolerance</name>
    <message>
        <source>Select contour for interpolation tolerance change</source>
        <translation>Выберите контур для изменения допуска интерполяции</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTrim</name>
    <message>
        <source>No Intersection</source>
        <translation>Нет пересечения</translation>
    </message>
    <message>
        <source>Select second element for trimming</source>
        <translation>Выберите второй элемент для обрезки</translation>
    </message>
    <message>
        <source>Select the first element for trimming</source>
        <translation>Выберите первый элемент для обрезки</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Элементы не пересекаются</translation>
    </message>
</context>
<context>
    <name>FieldCommands::DrawingCommand</name>
    <message>
        <source>Command Failed</source>
        <translation>Сбой команды</translation>
    </message>
    <message>
        <source>The command stopped on an internal error.
The measurement was left as it was.
%1</source>
        <translation>Команда остановлена из-за внутренней ошибки.
Измерение осталось без изменений.
%1</translation>
    </message>
</context>
<context>
    <name>FieldCommands::LineStepCommand</name>
    <message>
        <source>No Suitable Layer</source>
        <translation>Нет подходящего слоя</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Ни один слой не выровнен по экрану.
Сначала поверните вид.</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Та же точка</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Вы снова выбрали ту же точку.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::PairPickCommand</name>
    <message>
        <source>Same Element</source>
        <translation>Тот же элемент</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::RadiusEditCommand</name>
    <message>
        <source>New Radius</source>
        <translation>Новый радиус</translation>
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
    <name>TotalsPanelClass</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>MSR</source>
        <translation>ИЗМ</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>СЛОЙ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapPickFrames</name>
    <message>
        <source>All points picked.</source>
        <translation>Все точки выбраны.</translation>
    </message>
    <message>
        <source>Pick point %1/%2</source>
        <translation>Выберите точку %1/%2</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::RangeEdit</name>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsWidget</name>
    <message>
        <source>AutoTrim</source>
        <translation>Автообрезка</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Display Measured Point</source>
        <translation>Показ измеренной точки</translation>
    </message>
    <message>
        <source>Elevation Alarm</source>
        <translation>Сигнал высоты</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Мигание</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Скрыт</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Layer List</source>
        <translation>Список слоёв</translation>
    </message>
    <message>
        <source>Max. Alarm</source>
        <translation>Макс. сигнал</translation>
    </message>
    <message>
        <source>Min. Alarm</source>
        <translation>Мин. сигнал</translation>
    </message>
    <message>
        <source>Mirrored Plane Warning</source>
        <translation>Предупреждение о зеркальной плоскости</translation>
    </message>
    <message>
        <source>Realtime Refresh Rate</source>
        <translation>Частота обновления</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Show Realtime Position</source>
        <translation>Показывать текущее положение</translation>
    </message>
    <message>
        <source>Show warning when plane is mirrored</source>
        <translation>Предупреждать о зеркальной плоскости</translation>
    </message>
    <message>
        <source>Sound Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>The &quot;Display Measured Point&quot; has to be between 50 and 10000 ms.</source>
        <translation>Значение «Показ измеренной точки» должно быть от 50 до 10000 мс.</translation>
    </message>
    <message>
        <source>The &quot;Realtime Refresh Rate&quot; has to be between 50 and 10000 ms.</source>
        <translation>Значение «Частота обновления» должно быть от 50 до 10000 мс.</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>VNC Support</source>
        <translation>Поддержка VNC</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Виден</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Греческий</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
</context>
<context>
    <name>HexLoader</name>
    <message>
        <source>Checksum Error</source>
        <translation>Ошибка контрольной суммы</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>Ошибка формата</translation>
    </message>
    <message>
        <source>Found overlapping data at address: 0x%1, line: %2.</source>
        <translation>Перекрывающиеся данные по адресу: 0x%1, строка: %2.</translation>
    </message>
    <message>
        <source>Hex Code Error</source>
        <translation>Ошибка кода Hex</translation>
    </message>
    <message>
        <source>Illegal RecordType: %1 found, line: %2.</source>
        <translation>Недопустимый тип записи: %1, строка: %2.</translation>
    </message>
</context>
<context>
    <name>InfoSettingsWidget</name>
    <message>
        <source>%1 Template</source>
        <translation>Шаблон: %1</translation>
    </message>
    <message>
        <source>A %1 Template with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Шаблон (%1) с именем
&quot;%2&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>A Logo with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Логотип с именем
&quot;%2&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>A Pdf Template with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Шаблон PDF с именем
&quot;%2&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Cannot remove the current %1.
Reason:</source>
        <translation>Не удаётся удалить текущий объект: %1.
Причина:</translation>
    </message>
    <message>
        <source>Could not import the %1 Template.</source>
        <translation>Не удалось импортировать шаблон: %1.</translation>
    </message>
    <message>
        <source>Could not import the Logo.</source>
        <translation>Не удалось импортировать логотип.</translation>
    </message>
    <message>
        <source>Could not import the Pdf Template.</source>
        <translation>Не удалось импортировать шаблон PDF.</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>Ошибка импорта</translation>
    </message>
    <message>
        <source>Import Logo</source>
        <translation>Импорт логотипа</translation>
    </message>
    <message>
        <source>Import Template</source>
        <translation>Импорт шаблона</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Pdf Template</source>
        <translation>Шаблон PDF</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>%1 Import Failed</source>
        <translation>Ошибка импорта %1</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить?</translation>
    </message>
    <message>
        <source>A Configuration with the name
&quot;%1&quot; already exists.
Replace it?</source>
        <translation>Конфигурация с именем
&quot;%1&quot; уже существует.
Заменить?</translation>
    </message>
    <message>
        <source>BMP Picture</source>
        <translation>Изображение BMP</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Cannot load the image.
Presumably the image is too large, try reducing its size on a computer.</source>
        <translation>Не удаётся загрузить изображение.
Вероятно, оно слишком велико; уменьшите его размер на компьютере.</translation>
    </message>
    <message>
        <source>Cannot remove the file.</source>
        <translation>Не удаётся удалить файл.</translation>
    </message>
    <message>
        <source>Configuration Exists</source>
        <translation>Конфигурация существует</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Файлы конфигурации</translation>
    </message>
    <message>
        <source>Configuration file %1 already exists on the USB disk.
Ok to overwrite?</source>
        <translation>Файл конфигурации %1 уже есть на USB-диске.
Перезаписать?</translation>
    </message>
    <message>
        <source>Confirm overwrite</source>
        <translation>Подтвердите перезапись</translation>
    </message>
    <message>
        <source>Could not copy the file.</source>
        <translation>Не удалось скопировать файл.</translation>
    </message>
    <message>
        <source>Could not export the Info Configuration.</source>
        <translation>Не удалось экспортировать конфигурацию информации.</translation>
    </message>
    <message>
        <source>Could not import file to Tracelon.</source>
        <translation>Не удалось импортировать файл в Tracelon.</translation>
    </message>
    <message>
        <source>Could not import the Configuration file.</source>
        <translation>Не удалось импортировать файл конфигурации.</translation>
    </message>
    <message>
        <source>Could not import the file.</source>
        <translation>Не удалось импортировать файл.</translation>
    </message>
    <message>
        <source>Could not load the Logo.</source>
        <translation>Не удалось загрузить логотип.</translation>
    </message>
    <message>
        <source>Could not load the Measurement Template.</source>
        <translation>Не удалось загрузить шаблон измерения.</translation>
    </message>
    <message>
        <source>Could not load the PDF Template File.</source>
        <translation>Не удалось загрузить файл шаблона PDF.</translation>
    </message>
    <message>
        <source>Could not load the Pdf Template.</source>
        <translation>Не удалось загрузить шаблон PDF.</translation>
    </message>
    <message>
        <source>Could not load the Project Template.</source>
        <translation>Не удалось загрузить шаблон проекта.</translation>
    </message>
    <message>
        <source>Could not locate Info Configuration.</source>
        <translation>Конфигурация информации не найдена.</translation>
    </message>
    <message>
        <source>Could not locate the Info Configuration.</source>
        <translation>Не удалось найти конфигурацию информации.</translation>
    </message>
    <message>
        <source>Could not locate the template.</source>
        <translation>Шаблон не найден.</translation>
    </message>
    <message>
        <source>Could not remove the old file.
Reason:</source>
        <translation>Не удалось удалить старый файл.
Причина:</translation>
    </message>
    <message>
        <source>Could not set &quot;%1&quot; as default for the Tracelon.

The following fields are missing or invalid:%2</source>
        <translation>Не удалось назначить &quot;%1&quot; по умолчанию для Tracelon.

Следующие поля отсутствуют или неверны:%2</translation>
    </message>
    <message>
        <source>Could not store the following configurations:</source>
        <translation>Не удалось сохранить следующие конфигурации:</translation>
    </message>
    <message>
        <source>Could not store the new Template.</source>
        <translation>Не удалось сохранить новый шаблон.</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Изменение шаблона</translation>
    </message>
    <message>
        <source>Existing Configuration</source>
        <translation>Существующая конфигурация</translation>
    </message>
    <message>
        <source>Export Completed</source>
        <translation>Экспорт завершён</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Ошибка экспорта</translation>
    </message>
    <message>
        <source>File extension &quot;%1&quot; is not supported.</source>
        <translation>Расширение файла &quot;%1&quot; не поддерживается.</translation>
    </message>
    <message>
        <source>File is inaccessible or corrupt.</source>
        <translation>Файл недоступен или повреждён.</translation>
    </message>
    <message>
        <source>HTML File</source>
        <translation>Файл HTML</translation>
    </message>
    <message>
        <source>Import Configuration</source>
        <translation>Импорт конфигурации</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Invalid File Type: %1</source>
        <translation>Недопустимый тип файла: %1</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Недопустимое изображение</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Measurement Template</source>
        <translation>Шаблон измерения</translation>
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
        <source>Name is already in use.</source>
        <translation>Имя уже используется.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новый</translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>Новый шаблон</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <source>PDF Template</source>
        <translation>Шаблон PDF</translation>
    </message>
    <message>
        <source>PNG Picture</source>
        <translation>Изображение PNG</translation>
    </message>
    <message>
        <source>Project Template</source>
        <translation>Шаблон проекта</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>Выбор изображения</translation>
    </message>
    <message>
        <source>Select Info Configuration</source>
        <translation>Выбор конфигурации информации</translation>
    </message>
    <message>
        <source>Select Pdf Template</source>
        <translation>Выбор шаблона PDF</translation>
    </message>
    <message>
        <source>Select Template for %1 Info</source>
        <translation>Выбор шаблона информации %1</translation>
    </message>
    <message>
        <source>The configuration has been
exported as: %1.</source>
        <translation>Конфигурация
экспортирована как: %1.</translation>
    </message>
    <message>
        <source>The file %1 is not accessible.</source>
        <translation>Файл %1 недоступен.</translation>
    </message>
    <message>
        <source>The file does not exists.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message>
        <source>The file is not accessible or corrupt.</source>
        <translation>Файл недоступен или повреждён.</translation>
    </message>
    <message>
        <source>The name is not a valid file name.</source>
        <translation>Имя не является допустимым именем файла.</translation>
    </message>
    <message>
        <source>Tracelon Attribute Definition</source>
        <translation>Определение атрибутов Tracelon</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>XML File</source>
        <translation>Файл XML</translation>
    </message>
    <message>
        <source>XML Import Failed</source>
        <translation>Ошибка импорта XML</translation>
    </message>
    <message>
        <source>default</source>
        <translation>по умолчанию</translation>
    </message>
</context>
<context>
    <name>Kit::BrowseDlg</name>
    <message>
        <source>Supported Files</source>
        <translation>Поддерживаемые файлы</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить?</translation>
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
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete.
The arm measures with its factory calibration until a calibration is loaded or the arm is calibrated in the device manager.</source>
        <translation>Файл калибровки руки не читается: он повреждён или неполный.
Рука измеряет с заводской калибровкой, пока в менеджере устройства не будет загружена калибровка или рука не будет откалибрована.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete, and there is no factory calibration to measure with in its place.
Measuring is not possible: the points would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Файл калибровки руки не читается: он повреждён или неполный, а заводской калибровки для замены нет.
Измерение невозможно: точки были бы неверными. Загрузите калибровку или откалибруйте руку в менеджере устройства.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete, and there is no factory calibration to measure with in its place.
Points measured now would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Файл калибровки руки не читается: он повреждён или неполный, а заводской калибровки для замены нет.
Измеренные сейчас точки были бы неверными. Загрузите калибровку или откалибруйте руку в менеджере устройства.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing.
The arm measures with its factory calibration until a calibration is loaded or the arm is calibrated in the device manager.</source>
        <translation>Файл калибровки руки отсутствует.
Рука измеряет с заводской калибровкой, пока в менеджере устройства не будет загружена калибровка или рука не будет откалибрована.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing, and its factory calibration cannot be read: it is damaged or incomplete.
Measuring is not possible: the points would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Файл калибровки руки отсутствует, а заводская калибровка не читается: она повреждена или неполная.
Измерение невозможно: точки были бы неверными. Загрузите калибровку или откалибруйте руку в менеджере устройства.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing, and its factory calibration cannot be read: it is damaged or incomplete.
Points measured now would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Файл калибровки руки отсутствует, а заводская калибровка не читается: она повреждена или неполная.
Измеренные сейчас точки были бы неверными. Загрузите калибровку или откалибруйте руку в менеджере устройства.</translation>
    </message>
    <message>
        <source>Calibration Unreadable</source>
        <translation>Калибровка не читается</translation>
    </message>
    <message>
        <source>The arm does not answer.
Check that it is switched on and that its cable is plugged in.</source>
        <translation>Рука не отвечает.
Проверьте, что она включена и её кабель подключён.</translation>
    </message>
    <message>
        <source>Not Indexed</source>
        <translation>Нет индекса</translation>
    </message>
    <message>
        <source>The index search was skipped before the arm found its marks: this measuring page takes no points.
Close it and start measuring again to run the index search.</source>
        <translation>Поиск индекса был пропущен до того, как рука нашла метки: эта страница измерения не принимает точки.
Закройте её и начните измерение снова, чтобы выполнить поиск индекса.</translation>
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
        <translation>Сбр</translation>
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
    <name>LibraryItemDetailsDialog</name>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
</context>
<context>
    <name>LibraryItemDetailsDialogClass</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>View Details</source>
        <translation>Подробности</translation>
    </message>
</context>
<context>
    <name>LibrarySettingsWidget</name>
    <message>
        <source>Are you sure you want to permanently delete the library &quot;%1&quot;?</source>
        <translation>Удалить библиотеку «%1» безвозвратно?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot copy file. It may be too big.</source>
        <translation>Не удалось скопировать файл. Возможно, он слишком велик.</translation>
    </message>
    <message>
        <source>Copying file. Please wait...</source>
        <translation>Копирование файла. Подождите...</translation>
    </message>
    <message>
        <source>Custom Items</source>
        <translation>Прочие позиции</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Вырезы</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete library</source>
        <translation>Удаление библиотеки</translation>
    </message>
    <message>
        <source>Export the library without images to reduce its size.</source>
        <translation>Экспортируйте библиотеку без изображений, чтобы уменьшить её размер.</translation>
    </message>
    <message>
        <source>Import anyway</source>
        <translation>Всё равно импортировать</translation>
    </message>
    <message>
        <source>Import library</source>
        <translation>Импорт библиотеки</translation>
    </message>
    <message>
        <source>Large libraries may cause performance issues.</source>
        <translation>Большие библиотеки могут замедлять работу.</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Библиотеки</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Select a valid active library.</source>
        <translation>Выберите действительную активную библиотеку.</translation>
    </message>
    <message>
        <source>The library &quot;%1&quot; already exists.</source>
        <translation>Библиотека «%1» уже существует.</translation>
    </message>
    <message>
        <source>The name of the selected file cannot be used for a library.</source>
        <translation>Имя выбранного файла нельзя использовать для библиотеки.</translation>
    </message>
    <message>
        <source>The size of the selected library is %1 MB.</source>
        <translation>Размер выбранной библиотеки: %1 МБ.</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>LibrarySettingsWidgetClass</name>
    <message>
        <source>Active Library:</source>
        <translation>Активная библиотека:</translation>
    </message>
    <message>
        <source>Always show all fields</source>
        <translation>Всегда показывать все поля</translation>
    </message>
    <message>
        <source>Cannot load selected library.</source>
        <translation>Не удалось загрузить выбранную библиотеку.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Импорт...</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Позиции</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Show warning when using an example library</source>
        <translation>Предупреждать о демо-библиотеке</translation>
    </message>
</context>
<context>
    <name>Manager::BlueToothCfgFrame</name>
    <message>
        <source>An error occurred while browsing.</source>
        <translation>Ошибка при поиске устройств.</translation>
    </message>
    <message>
        <source>BlueTooth Browsing</source>
        <translation>Поиск BlueTooth</translation>
    </message>
    <message>
        <source>Browsing</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Cannot start a browsing operation.</source>
        <translation>Не удаётся начать поиск.</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>Лазер</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Ничего не выбрано</translation>
    </message>
    <message>
        <source>No such device: &quot;%1&quot;.</source>
        <translation>Нет такого устройства: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Paired with:</source>
        <translation>Сопряжено с:</translation>
    </message>
    <message>
        <source>Pen Link Failed</source>
        <translation>Привязка щупа не удалась</translation>
    </message>
    <message>
        <source>Please insert the USB Bluetooth dongle.</source>
        <translation>Вставьте USB-адаптер Bluetooth.</translation>
    </message>
    <message>
        <source>Select a bluetooth device first.</source>
        <translation>Сначала выберите устройство bluetooth.</translation>
    </message>
    <message>
        <source>Smartpen</source>
        <translation>Smartpen</translation>
    </message>
    <message>
        <source>Stopping, please wait (or reinsert USB Bluetooth dongle).</source>
        <translation>Остановка, подождите (или снова вставьте USB-адаптер Bluetooth).</translation>
    </message>
    <message>
        <source>Try again in a minute or reinsert the USB Bluetooth dongle.</source>
        <translation>Повторите через минуту или снова вставьте USB-адаптер Bluetooth.</translation>
    </message>
</context>
<context>
    <name>Manager::PackageListModel</name>
    <message>
        <source>Installed</source>
        <translation>Установлено</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Пакет</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
</context>
<context>
    <name>Manager::SmartPenUpdateFileDlg</name>
    <message>
        <source>Cannot Mount Disk</source>
        <translation>Невозможно подключить диск</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;, no access.</source>
        <translation>Не удаётся прочитать файл &quot;%1&quot;: нет доступа.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too big.</source>
        <translation>Файл &quot;%1&quot; слишком большой.</translation>
    </message>
    <message>
        <source>Illegal File Size</source>
        <translation>Недопустимый размер файла</translation>
    </message>
    <message>
        <source>Mounting USB disk.</source>
        <translation>Подключение USB-диска.</translation>
    </message>
    <message>
        <source>No Access</source>
        <translation>Нет доступа</translation>
    </message>
    <message>
        <source>No SmartPen software packages.</source>
        <translation>Нет пакетов программ SmartPen.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Please insert a USB disk.</source>
        <translation>Вставьте USB-диск.</translation>
    </message>
    <message>
        <source>Select a SmartPen software package.</source>
        <translation>Выберите пакет программ SmartPen.</translation>
    </message>
    <message>
        <source>The USB disk is not accessible</source>
        <translation>USB-диск недоступен</translation>
    </message>
</context>
<context>
    <name>Manager::SmartPenUpdateFrame</name>
    <message>
        <source>Cannot Connect</source>
        <translation>Невозможно подключиться</translation>
    </message>
    <message>
        <source>Cannot connect to SmartPen &quot;%1&quot;.</source>
        <translation>Не удаётся подключиться к SmartPen &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Connecting to SmartPen.</source>
        <translation>Подключение к SmartPen.</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Flashing block: %1/%2.</source>
        <translation>Запись блока: %1/%2.</translation>
    </message>
    <message>
        <source>New Smartpen name?</source>
        <translation>Новое имя Smartpen?</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>Please mount/enable the BlueTooth device.</source>
        <translation>Подключите/включите устройство BlueTooth.</translation>
    </message>
    <message>
        <source>Reading block: %1/%2.</source>
        <translation>Чтение блока: %1/%2.</translation>
    </message>
    <message>
        <source>Reading code</source>
        <translation>Чтение кода</translation>
    </message>
    <message>
        <source>Rename Smartpen</source>
        <translation>Переименовать Smartpen</translation>
    </message>
    <message>
        <source>SmartPen is connected.</source>
        <translation>SmartPen подключён.</translation>
    </message>
    <message>
        <source>SmartPen not connected.</source>
        <translation>SmartPen не подключён.</translation>
    </message>
    <message>
        <source>The SmartPen update is complete.</source>
        <translation>Обновление SmartPen завершено.</translation>
    </message>
    <message>
        <source>The Smartpen is not responding.
Is the pen in pair mode?</source>
        <translation>Smartpen не отвечает.
Щуп в режиме сопряжения?</translation>
    </message>
    <message>
        <source>The Smartpen update is complete</source>
        <translation>Обновление Smartpen завершено</translation>
    </message>
    <message>
        <source>Update Complete</source>
        <translation>Обновление завершено</translation>
    </message>
    <message>
        <source>Uploading new code.</source>
        <translation>Загрузка нового кода.</translation>
    </message>
    <message>
        <source>Writing new code.</source>
        <translation>Запись нового кода.</translation>
    </message>
</context>
<context>
    <name>Manager::UpdateFrame</name>
    <message>
        <source>A reboot is required.</source>
        <translation>Требуется перезагрузка.</translation>
    </message>
    <message>
        <source>A reboot is required.
Please remove the USB disk first.</source>
        <translation>Требуется перезагрузка.
Сначала извлеките USB-диск.</translation>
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
        <source>Cannot install more than one version of package %1.</source>
        <translation>Нельзя установить более одной версии пакета %1.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Install aborted.</source>
        <translation>Установка прервана.</translation>
    </message>
    <message>
        <source>Installed Packages</source>
        <translation>Установленные пакеты</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Package %1 conflicts with %2 %3.</source>
        <translation>Пакет %1 конфликтует с %2 %3.</translation>
    </message>
    <message>
        <source>Package %1 is required by %2 %3.</source>
        <translation>Пакет %1 требуется для %2 %3.</translation>
    </message>
    <message>
        <source>Package %1 is required by %2.</source>
        <translation>Пакет %1 требуется для %2.</translation>
    </message>
    <message>
        <source>Package %1 %2 is installed already.</source>
        <translation>Пакет %1 %2 уже установлен.</translation>
    </message>
    <message>
        <source>Package %1 %2 is older than the installed version %3.</source>
        <translation>Пакет %1 %2 старше установленной версии %3.</translation>
    </message>
    <message>
        <source>Package Read Error</source>
        <translation>Ошибка чтения пакета</translation>
    </message>
    <message>
        <source>Package: %1 is damaged.</source>
        <translation>Пакет: %1 повреждён.</translation>
    </message>
    <message>
        <source>Proceed?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Reboot Required</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove aborted.</source>
        <translation>Удаление прервано.</translation>
    </message>
    <message>
        <source>Software to be updated:</source>
        <translation>Обновляемое ПО:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
</context>
<context>
    <name>Manager::UsbUpdateDlg</name>
    <message>
        <source>No Package Files</source>
        <translation>Нет файлов пакетов</translation>
    </message>
</context>
<context>
    <name>MeasureTubePanelClass</name>
    <message>
        <source>Tube Check</source>
        <translation>Проверка трубы</translation>
    </message>
    <message>
        <source>Tube diameter:</source>
        <translation>Диаметр трубы:</translation>
    </message>
    <message>
        <source>Bend radius:</source>
        <translation>Радиус гиба:</translation>
    </message>
    <message>
        <source>Advanced settings...</source>
        <translation>Дополнительные настройки...</translation>
    </message>
</context>
<context>
    <name>MeasureTubeSettingsDlg</name>
    <message>
        <source>Bend</source>
        <translation>Гиб</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропуск</translation>
    </message>
    <message>
        <source>Force radius</source>
        <translation>Задать радиус</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
</context>
<context>
    <name>MeasureTubeSettingsDlgClass</name>
    <message>
        <source>Tube setup</source>
        <translation>Параметры трубы</translation>
    </message>
    <message>
        <source>Number of straights:</source>
        <translation>Число прямых участков:</translation>
    </message>
    <message>
        <source>Tube diameter:</source>
        <translation>Диаметр трубы:</translation>
    </message>
    <message>
        <source>Tube wall:</source>
        <translation>Стенка трубы:</translation>
    </message>
    <message>
        <source>Start point offset:</source>
        <translation>Смещение начальной точки:</translation>
    </message>
    <message>
        <source>End point offset:</source>
        <translation>Смещение конечной точки:</translation>
    </message>
    <message>
        <source>Single bend radius:</source>
        <translation>Единый радиус гиба:</translation>
    </message>
    <message>
        <source>Multiple bend radii</source>
        <translation>Несколько радиусов гиба</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
    <name>MsrSettingsWidget</name>
    <message>
        <source>Could not load the Layer List.</source>
        <translation>Не удалось загрузить список слоёв.</translation>
    </message>
    <message>
        <source>Create Layer List Failed</source>
        <translation>Не удалось создать список слоёв</translation>
    </message>
    <message>
        <source>Delete Layer List</source>
        <translation>Удаление списка слоёв</translation>
    </message>
    <message>
        <source>Invalid Interpolation</source>
        <translation>Недопустимая интерполяция</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Load Layer List Failed</source>
        <translation>Не удалось загрузить список слоёв</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>New Layer List</source>
        <translation>Новый список слоёв</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Store Layer List</source>
        <translation>Сохранение списка слоёв</translation>
    </message>
    <message>
        <source>The &quot;Max. Arc Radius&quot; has to be a number greater than 0.</source>
        <translation>Значение «Макс. радиус дуги» должно быть числом больше 0.</translation>
    </message>
    <message>
        <source>The &quot;Tolerance&quot; has to be a number greater than 0.</source>
        <translation>Значение «Допуск» должно быть числом больше 0.</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Это имя уже используется.</translation>
    </message>
</context>
<context>
    <name>MsrSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Automatic apply while measuring.</source>
        <translation>Применять автоматически при измерении.</translation>
    </message>
    <message>
        <source>Axis direction</source>
        <translation>Направление оси</translation>
    </message>
    <message>
        <source>Default Layer Properties</source>
        <translation>Свойства слоёв по умолчанию</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>First line is Y-Axis</source>
        <translation>Первая линия — ось Y</translation>
    </message>
    <message>
        <source>Hit detection</source>
        <translation>Обнаружение удара</translation>
    </message>
    <message>
        <source>Inclination change</source>
        <translation>Изменение наклона</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>Интерполяция</translation>
    </message>
    <message>
        <source>Max. Arc Radius</source>
        <translation>Макс. радиус дуги</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Обнаружение движения</translation>
    </message>
    <message>
        <source>On-screen Remote Controls</source>
        <translation>Экранный пульт</translation>
    </message>
    <message>
        <source>Projection Check</source>
        <translation>Проверка проекции</translation>
    </message>
    <message>
        <source>Sampling mode tolerance level</source>
        <translation>Уровень допуска режима выборки</translation>
    </message>
    <message>
        <source>Show On-screen Remote Controls</source>
        <translation>Показывать экранный пульт</translation>
    </message>
    <message>
        <source>Show warning when projection can be inaccurate.</source>
        <translation>Предупреждать о неточной проекции.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартная</translation>
    </message>
    <message>
        <source>Tangential</source>
        <translation>Касательная</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Допуск</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
</context>
<context>
    <name>NetworkFrame</name>
    <message>
        <source>Cannot read network profiles.</source>
        <translation>Не удаётся прочитать сетевые профили.</translation>
    </message>
    <message>
        <source>Connection List Changed</source>
        <translation>Список подключений изменён</translation>
    </message>
    <message>
        <source>No Network Profiles</source>
        <translation>Нет сетевых профилей</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Really remove connection: %1?</source>
        <translation>Действительно удалить подключение: %1?</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Удаление подключения</translation>
    </message>
    <message>
        <source>The connection list has been changed.
Cancel anyway?</source>
        <translation>Список подключений изменён.
Всё равно отменить?</translation>
    </message>
</context>
<context>
    <name>NetworkFrameClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Network Connections</source>
        <translation>Сетевые подключения</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новое</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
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
    <name>NewPenDlgClass</name>
    <message>
        <source>A Pen with that name already exists:
%1</source>
        <translation>Щуп с таким именем уже существует:
%1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit Pen</source>
        <translation>Изменить щуп</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>New Pen</source>
        <translation>Новый щуп</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pen already exists</source>
        <translation>Щуп уже существует</translation>
    </message>
    <message>
        <source>Spherical</source>
        <translation>Сферический</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>NewSketchDlg</name>
    <message>
        <source>Enter a name for the sketch.</source>
        <translation>Введите имя эскиза.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used.</source>
        <translation>Имя &quot;%1&quot; уже используется.</translation>
    </message>
</context>
<context>
    <name>NewSketchDlgClass</name>
    <message>
        <source>Create Sketch</source>
        <translation>Создать эскиз</translation>
    </message>
    <message>
        <source>The sketch does not contain any data.</source>
        <translation>Эскиз не содержит данных.</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Имя: </translation>
    </message>
    <message>
        <source>Use only profiles</source>
        <translation>Только профили</translation>
    </message>
    <message>
        <source>Use contours and profiles</source>
        <translation>Контуры и профили</translation>
    </message>
    <message>
        <source>Open shapes detected!</source>
        <translation>Обнаружены открытые фигуры!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
    <name>QcRelativePositionReportDlg</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Не удаётся открыть файл</translation>
    </message>
    <message>
        <source>Cannot open file '%1'.</source>
        <translation>Не удаётся открыть файл '%1'.</translation>
    </message>
    <message>
        <source>Cannot read file '%1'.
The format is invalid.</source>
        <translation>Не удаётся прочитать файл '%1'.
Неверный формат.</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Не удаётся сохранить файл</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Не удаётся записать в файл '%1'.</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Отклонение</translation>
    </message>
    <message>
        <source>Export table</source>
        <translation>Экспорт таблицы</translation>
    </message>
    <message>
        <source>Import master data file</source>
        <translation>Импорт файла эталонных данных</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Неверный файл</translation>
    </message>
    <message>
        <source>Invalid reference</source>
        <translation>Неверная привязка</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Эталон</translation>
    </message>
    <message>
        <source>Reference points are too close together.</source>
        <translation>Эталонные точки расположены слишком близко.</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
</context>
<context>
    <name>QcRelativePositionReportDlgClass</name>
    <message>
        <source>Bends</source>
        <translation>Изгибы</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Fit to reference</source>
        <translation>Совместить с эталоном</translation>
    </message>
    <message>
        <source>Import CSV...</source>
        <translation>Импорт CSV...</translation>
    </message>
    <message>
        <source>Quality check</source>
        <translation>Контроль качества</translation>
    </message>
    <message>
        <source>Relative position</source>
        <translation>Относительное положение</translation>
    </message>
</context>
<context>
    <name>RangeDlgClass</name>
    <message>
        <source>Minimum:</source>
        <translation>Минимум:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Максимум:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>RemoteListener</name>
    <message>
        <source>Cannot initialize encoder hardware</source>
        <translation>Не удаётся инициализировать датчики</translation>
    </message>
    <message>
        <source>Encoder Hardware</source>
        <translation>Датчики</translation>
    </message>
</context>
<context>
    <name>RemoteOpClass</name>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Remote Operation</source>
        <translation>Удалённое управление</translation>
    </message>
    <message>
        <source>The Tracelon is being operated remotely.</source>
        <translation>Tracelon управляется удалённо.</translation>
    </message>
</context>
<context>
    <name>ReportInfoFrameClass</name>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Custom Info</source>
        <translation>Доп. информация</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Подпись</translation>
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
    <name>ReportTextBlockWidget</name>
    <message>
        <source>Text Block</source>
        <translation>Текстовый блок</translation>
    </message>
</context>
<context>
    <name>ReportTextBlockWidgetClass</name>
    <message>
        <source>Header:</source>
        <translation>Заголовок:</translation>
    </message>
</context>
<context>
    <name>ReportTextPageWidget</name>
    <message>
        <source>Settings Stored</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Custom Info is stored as a template.</source>
        <translation>Доп. информация сохранена как шаблон.</translation>
    </message>
    <message>
        <source>Store Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Could not store the Custom Info as a default.</source>
        <translation>Не удалось сохранить доп. информацию по умолчанию.</translation>
    </message>
</context>
<context>
    <name>ReportTextPageWidgetClass</name>
    <message>
        <source>Save as default</source>
        <translation>Сохранить по умолчанию</translation>
    </message>
    <message>
        <source>Add Text Table</source>
        <translation>Добавить таблицу</translation>
    </message>
    <message>
        <source>Add Text Block</source>
        <translation>Добавить текстовый блок</translation>
    </message>
</context>
<context>
    <name>ReportTextTableWidget</name>
    <message>
        <source>Text Table</source>
        <translation>Текстовая таблица</translation>
    </message>
</context>
<context>
    <name>ReportTextTableWidgetClass</name>
    <message>
        <source>Header:</source>
        <translation>Заголовок:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
</context>
<context>
    <name>SelectCalibDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>Лазер</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Calib</source>
        <translation>Выбор калибровки</translation>
    </message>
    <message>
        <source>Wire (standard)</source>
        <translation>Трос (стандарт)</translation>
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
        <source>Size</source>
        <translation>Размер</translation>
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
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
    <name>SetupFrameClass</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Calibrate Screen</source>
        <translation>Калибровка экрана</translation>
    </message>
    <message>
        <source>Calibration Data</source>
        <translation>Данные калибровки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot save the calibration data!</source>
        <translation>Не удаётся сохранить данные калибровки!</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Цельсий</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>DD-MM-YYYY</source>
        <translation>ДД-ММ-ГГГГ</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Elevation alarm</source>
        <translation>Сигнал по высоте</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Фаренгейт</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Мигание</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Библиотеки</translation>
    </message>
    <message>
        <source>MM/DD/YYYY</source>
        <translation>ММ/ДД/ГГГГ</translation>
    </message>
    <message>
        <source>Max. Alarm</source>
        <translation>Макс. сигнал</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Min. Alarm</source>
        <translation>Мин. сигнал</translation>
    </message>
    <message>
        <source>New Pen</source>
        <translation>Новый щуп</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pens</source>
        <translation>Щупы</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Лестница</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>The settings have been modified.
Cancel anyway?</source>
        <translation>Настройки изменены.
Всё равно отменить?</translation>
    </message>
    <message>
        <source>The settings have been modified.
Save the settings?</source>
        <translation>Настройки изменены.
Сохранить настройки?</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Труба</translation>
    </message>
    <message>
        <source>VNC Support</source>
        <translation>Поддержка VNC</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
</context>
<context>
    <name>SignatureFrameClass</name>
    <message>
        <source>Disclaimer:</source>
        <translation>Оговорка:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Подпись:</translation>
    </message>
    <message>
        <source>Clear Signature</source>
        <translation>Стереть подпись</translation>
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
    <name>SmartPenUpdateFileDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>SmartPen Software Update File</source>
        <translation>Файл обновления ПО SmartPen</translation>
    </message>
    <message>
        <source>Usb Disk</source>
        <translation>USB-диск</translation>
    </message>
</context>
<context>
    <name>SmartPenUpdateFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>SmartPen</source>
        <translation>SmartPen</translation>
    </message>
    <message>
        <source>SmartPen Update</source>
        <translation>Обновление SmartPen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Версия системы</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
</context>
<context>
    <name>TestProfileCifsDlg</name>
    <message>
        <source>Authenticating to network.</source>
        <translation>Аутентификация в сети.</translation>
    </message>
    <message>
        <source>Authentication failed, check login/password.</source>
        <translation>Ошибка аутентификации, проверьте логин/пароль.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot contact a DNS server.</source>
        <translation>Нет связи с DNS-сервером.</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot; in share &quot;%2&quot;.</source>
        <translation>Не удаётся создать &quot;%1&quot; в ресурсе &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Cannot find server: %1.</source>
        <translation>Сервер не найден: %1.</translation>
    </message>
    <message>
        <source>Cifs Connection Test</source>
        <translation>Проверка подключения Cifs</translation>
    </message>
    <message>
        <source>Connect a network.</source>
        <translation>Подключите сеть.</translation>
    </message>
    <message>
        <source>Connecting to network.</source>
        <translation>Подключение к сети.</translation>
    </message>
    <message>
        <source>Connection refused by server &quot;%1&quot;.</source>
        <translation>Сервер &quot;%1&quot; отказал в подключении.</translation>
    </message>
    <message>
        <source>Finding server: %1.</source>
        <translation>Поиск сервера: %1.</translation>
    </message>
    <message>
        <source>Internal error (mnt event).</source>
        <translation>Внутренняя ошибка (событие монтирования).</translation>
    </message>
    <message>
        <source>Internal error: %1.</source>
        <translation>Внутренняя ошибка: %1.</translation>
    </message>
    <message>
        <source>Mount SUCCEEDED.</source>
        <translation>Монтирование УСПЕШНО.</translation>
    </message>
    <message>
        <source>Mount cancelled.</source>
        <translation>Монтирование отменено.</translation>
    </message>
    <message>
        <source>Mounting . . .</source>
        <translation>Монтирование . . .</translation>
    </message>
    <message>
        <source>Mounting Share: %1.</source>
        <translation>Монтирование ресурса: %1.</translation>
    </message>
    <message>
        <source>Network connected.</source>
        <translation>Сеть подключена.</translation>
    </message>
    <message>
        <source>Network connection lost.</source>
        <translation>Сетевое подключение потеряно.</translation>
    </message>
    <message>
        <source>Network is not connected.</source>
        <translation>Сеть не подключена.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Нет сетевого подключения.</translation>
    </message>
    <message>
        <source>No response from server &quot;%1&quot;, timeout.</source>
        <translation>Нет ответа от сервера &quot;%1&quot;, тайм-аут.</translation>
    </message>
    <message>
        <source>No such profile: &quot;%1&quot;.</source>
        <translation>Нет такого профиля: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No such share exists on server &quot;%1&quot;.</source>
        <translation>На сервере &quot;%1&quot; нет такого ресурса.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Server &quot;%1&quot; is unreachable.</source>
        <translation>Сервер &quot;%1&quot; недоступен.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; found, but no write access.</source>
        <translation>Ресурс &quot;%1&quot; найден, но нет доступа на запись.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; is already mounted.</source>
        <translation>Ресурс &quot;%1&quot; уже смонтирован.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; unmounted.</source>
        <translation>Ресурс &quot;%1&quot; отмонтирован.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot;is not mounted.</source>
        <translation>Ресурс &quot;%1&quot; не смонтирован.</translation>
    </message>
    <message>
        <source>System error %1, (malformed IP address?).</source>
        <translation>Системная ошибка %1, (неверный IP-адрес?).</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) cannot be started (system error %1). Contact your dealer.</source>
        <translation>Не удаётся запустить программу монтирования сетевых ресурсов (mount.cifs) (системная ошибка %1). Обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) is not installed on this device. Contact your dealer.</source>
        <translation>Программа монтирования сетевых ресурсов (mount.cifs) не установлена на этом устройстве. Обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>The share is already (being) mounted.</source>
        <translation>Ресурс уже смонтирован (или монтируется).</translation>
    </message>
    <message>
        <source>Unknown error: %1, contact your dealer.</source>
        <translation>Неизвестная ошибка: %1, обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>Unmounting . . .</source>
        <translation>Отмонтирование . . .</translation>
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
    <name>TracelonConfig</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TracelonConfigClass</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>BlueTooth</source>
        <translation>BlueTooth</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Manager:</source>
        <translation>Manager:</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
</context>
<context>
    <name>UpdateFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Установлено</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Программы</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Usb Disk</source>
        <translation>USB-диск</translation>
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
    <name>UsbUpdateDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Select Source Directory</source>
        <translation>Выбор исходной папки</translation>
    </message>
</context>
<context>
    <name>UserCalibResultDlgClass</name>
    <message>
        <source>Average</source>
        <translation>Средне</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Плохо</translation>
    </message>
    <message>
        <source>Calibration result</source>
        <translation>Результат калибровки</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Слабо</translation>
    </message>
    <message>
        <source>Superb</source>
        <translation>Отлично</translation>
    </message>
    <message>
        <source>The Calibration was</source>
        <translation>Калибровка была</translation>
    </message>
</context>
<context>
    <name>ViewModeFrameClass</name>
    <message>
        <source>Display</source>
        <translation>Отображение</translation>
    </message>
    <message>
        <source>Line Thickness</source>
        <translation>Толщина линии</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Element Ends</source>
        <translation>Концы элементов</translation>
    </message>
    <message>
        <source>Open Contour Ends</source>
        <translation>Открытые концы контура</translation>
    </message>
    <message>
        <source>Raw Points</source>
        <translation>Исходные точки</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Размеры</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Стрелка</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Десятичные</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Начало координат</translation>
    </message>
    <message>
        <source>Machine Origin</source>
        <translation>Начало станка</translation>
    </message>
    <message>
        <source>Zero Plane</source>
        <translation>Нулевая плоскость</translation>
    </message>
    <message>
        <source>Z-Lines</source>
        <translation>Линии Z</translation>
    </message>
    <message>
        <source>Identify First Contour</source>
        <translation>Отметить первый контур</translation>
    </message>
    <message>
        <source>Show Leapfrog</source>
        <translation>Показать переход</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation>Дроби</translation>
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
        <source>%1 Manager Version:</source>
        <translation>Версия %1 Manager:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Copyright (c) %1. All rights reserved.</source>
        <translation>Copyright (c) %1. Все права защищены.</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message>
        <source>Serial Nr:</source>
        <translation>Серийный №:</translation>
    </message>
    <message>
        <source>Supervisor Version:</source>
        <translation>Версия Supervisor:</translation>
    </message>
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
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Error loading file</source>
        <translation>Ошибка загрузки файла</translation>
    </message>
    <message>
        <source>Cannot load file:
%1</source>
        <translation>Не удаётся загрузить файл:
%1</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Exit the Tracelon?</source>
        <translation>Выйти из Tracelon?</translation>
    </message>
    <message>
        <source>Model Modified</source>
        <translation>Измерение изменено</translation>
    </message>
    <message>
        <source>The measurement has not been saved.
Save it now?</source>
        <translation>Измерение не сохранено.
Сохранить сейчас?</translation>
    </message>
    <message>
        <source>Cannot change Projection</source>
        <translation>Нельзя изменить проекцию</translation>
    </message>
    <message>
        <source>Cannot change Compensation</source>
        <translation>Нельзя изменить компенсацию</translation>
    </message>
    <message>
        <source>Cannot change Tolerance</source>
        <translation>Нельзя изменить допуск</translation>
    </message>
    <message>
        <source>Cannot check Z Lines</source>
        <translation>Нельзя проверить линии Z</translation>
    </message>
    <message>
        <source>Cannot check Flatness</source>
        <translation>Нельзя проверить плоскостность</translation>
    </message>
    <message>
        <source>Cannot open measurement '%1'.</source>
        <translation>Не удаётся открыть измерение '%1'.</translation>
    </message>
    <message>
        <source>Continue in Draw</source>
        <translation>Продолжить в чертеже</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>The measurement cannot be written.</source>
        <translation>Не удаётся записать измерение.</translation>
    </message>
    <message>
        <source>The workshop application does not answer.</source>
        <translation>Программа мастерской не отвечает.</translation>
    </message>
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
    <!-- the window's smart pen -->
    <message>
        <source>No Smartpen</source>
        <translation>Нет Smartpen</translation>
    </message>
    <message>
        <source>Not a Smartpen</source>
        <translation>Не Smartpen</translation>
    </message>
    <message>
        <source>Smartpen has not been paired.
Please pair the device first (use the Manager program).</source>
        <translation>Smartpen не сопряжён.
Сначала выполните сопряжение устройства (в программе Manager).</translation>
    </message>
    <message>
        <source>This device is not a Smartpen.</source>
        <translation>Это устройство не является Smartpen.</translation>
    </message>
    <message>
        <source>The selection has been saved.</source>
        <translation>Выделение сохранено.</translation>
    </message>
    <message>
        <source>The measurement has been saved.</source>
        <translation>Измерение сохранено.</translation>
    </message>
    <message>
        <source>Select at least one element.</source>
        <translation>Выберите хотя бы один элемент.</translation>
    </message>
    <message>
        <source>Save Selection</source>
        <translation>Сохранить выделение</translation>
    </message>
    <message>
        <source>Save Measurement</source>
        <translation>Сохранить измерение</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Nothing selected.</source>
        <translation>Ничего не выбрано.</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Ничего не выбрано</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Ошибка копирования</translation>
    </message>
    <message>
        <source>Contact your dealer if the problem persists.</source>
        <translation>Если проблема не исчезнет, обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>Cannot remove the existing file.</source>
        <translation>Не удаётся удалить существующий файл.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить?</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made to the finished model?</source>
        <translation>Сохранить изменения, внесённые в готовую модель?</translation>
    </message>
    <message>
        <source>Device Host Stopped</source>
        <translation>Сервер устройства остановлен</translation>
    </message>
    <message>
        <source>No measurement was open.</source>
        <translation>Ни одно измерение не было открыто.</translation>
    </message>
    <message>
        <source>Stopped Save</source>
        <translation>Прерванное сохранение</translation>
    </message>
    <message>
        <source>The changes to the measurement &quot;%1&quot; since its last save could not be saved.</source>
        <translation>Изменения измерения &quot;%1&quot; после последнего сохранения сохранить не удалось.</translation>
    </message>
    <message>
        <source>The connection to the Tracelon arm has been lost.
Save measurement before closing?</source>
        <translation>Связь с измерительной рукой Tracelon потеряна.
Сохранить измерение перед закрытием?</translation>
    </message>
    <message>
        <source>The device host has stopped: the arm can no longer be read.</source>
        <translation>Сервер устройства остановлен: измерительную руку больше нельзя считывать.</translation>
    </message>
    <message>
        <source>The measurement &quot;%1&quot; is saved as it stands.</source>
        <translation>Измерение &quot;%1&quot; сохранено в текущем виде.</translation>
    </message>
    <message>
        <source>The measurement &quot;%1&quot; was saved with everything measured.</source>
        <translation>Измерение &quot;%1&quot; сохранено со всем измеренным.</translation>
    </message>
    <message>
        <source>The program ends now; start it again once the device has restarted.</source>
        <translation>Программа сейчас завершится; запустите её снова после перезапуска устройства.</translation>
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
    <name>FieldProjects::MeasurementSaving</name>
    <message>
        <source>Cannot create project directory.</source>
        <translation>Не удаётся создать папку проекта.</translation>
    </message>
    <message>
        <source>Cannot save the measurement.</source>
        <translation>Не удаётся сохранить измерение.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on the device since this measurement was opened: it holds the measurement saved %2, this one is of %3.</source>
        <translation>Файл &quot;%1&quot; на устройстве изменён после открытия этого измерения: в нём измерение, сохранённое %2, а это измерение от %3.</translation>
    </message>
    <message>
        <source>The transferred copy of &quot;%1&quot; is newer (saved %2) than this measurement (%3); saving removes it.</source>
        <translation>Переданная копия &quot;%1&quot; новее (сохранена %2), чем это измерение (%3); при сохранении она будет удалена.</translation>
    </message>
    <message>
        <source>Save this measurement in its place?
No keeps the device's file; Save As saves this measurement under another name.</source>
        <translation>Всё равно сохранить это измерение?
«Нет» сохраняет файл устройства; «Сохранить как» сохраняет это измерение под другим именем.</translation>
    </message>
    <message>
        <source>The measurement was not saved: the device holds a newer or another copy of it.</source>
        <translation>Измерение не сохранено: на устройстве есть более новая или другая его копия.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on the device (written %2) since this measurement was opened or last saved.</source>
        <translation>Файл &quot;%1&quot; на устройстве изменён (записан %2) после открытия или последнего сохранения этого измерения.</translation>
    </message>
    <message>
        <source>The transferred copy of &quot;%1&quot; (written %2) is not the one this measurement was opened from; saving removes it.</source>
        <translation>Переданная копия &quot;%1&quot; (записана %2) — не та, из которой открыто это измерение; при сохранении она будет удалена.</translation>
    </message>
    <message>
        <source>Save this measurement in its place?
No keeps the device's file.</source>
        <translation>Всё равно сохранить это измерение?
«Нет» сохраняет файл устройства.</translation>
    </message>
</context>
<context>
    <name>MsrFile</name>
    <message>
        <source>Cannot write measurement file '%1': %2</source>
        <translation>Не удаётся записать файл измерения '%1': %2</translation>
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
        <source>Could not find the project directory.</source>
        <translation>Не удалось найти папку проекта.</translation>
    </message>
    <message>
        <source>Directory Creation Failed</source>
        <translation>Не удалось создать папку</translation>
    </message>
    <message>
        <source>Existing File</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Measurement Info</source>
        <translation>Сведения об измерении</translation>
    </message>
    <message>
        <source>No Filename</source>
        <translation>Нет имени файла</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>Нет проекта</translation>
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
        <source>Project Info</source>
        <translation>Сведения о проекте</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Unable To Locate Project</source>
        <translation>Проект не найден</translation>
    </message>
    <message>
        <source>Unable to create the project directory.</source>
        <translation>Не удаётся создать папку проекта.</translation>
    </message>
    <message>
        <source>Unable to save the file.</source>
        <translation>Не удаётся сохранить файл.</translation>
    </message>
    <message>
        <source>Unable to save the project info.</source>
        <translation>Не удалось сохранить сведения о проекте.</translation>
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
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>No Name Entered</source>
        <translation>Имя не введено</translation>
    </message>
    <message>
        <source>Please enter a name for the new project.</source>
        <translation>Введите имя нового проекта.</translation>
    </message>
    <message>
        <source>Project Already Exists</source>
        <translation>Проект уже существует</translation>
    </message>
    <message>
        <source>The specified project name already exists.</source>
        <translation>Проект с таким именем уже существует.</translation>
    </message>
    <message>
        <source>Unable To Create Project</source>
        <translation>Не удаётся создать проект</translation>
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
        <translation>Превышен допуск последней точки.</translation>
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
<context>
    <name>FieldMeasuring::AddContinueLayerDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Layer already exists</source>
        <translation>Слой уже существует</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>New Layer</source>
        <translation>Новый слой</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Layer</source>
        <translation>Выбор слоя</translation>
    </message>
    <message>
        <source>Use Last Layer</source>
        <translation>Использовать последний слой</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ChangeProjectionDlg</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>В горизонтальной или вертикальной проекции итоговая точность зависит от точности инклинометра.</translation>
    </message>
    <message>
        <source>Multiple planes</source>
        <translation>Несколько плоскостей</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Plane definition:</source>
        <translation>Определение плоскости:</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Выберите определение плоскости.</translation>
    </message>
    <message>
        <source>Please select whether to offset the plane.</source>
        <translation>Укажите, смещать ли плоскость.</translation>
    </message>
    <message>
        <source>Selected points</source>
        <translation>Выбранные точки</translation>
    </message>
    <message>
        <source>Single plane</source>
        <translation>Одна плоскость</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ConnectLeapFrame</name>
    <message>
        <source>All points measured.</source>
        <translation>Все точки измерены.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot Connect To Leap</source>
        <translation>Невозможно подключиться к перестановке</translation>
    </message>
    <message>
        <source>Cannot calculate a leap position!</source>
        <translation>Невозможно вычислить положение перестановки!</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Error while connecting to leap</source>
        <translation>Ошибка при подключении к перестановке</translation>
    </message>
    <message>
        <source>Leap Name</source>
        <translation>Имя перестановки</translation>
    </message>
    <message>
        <source>Leap: Connect Points</source>
        <translation>Перестановка: соединение точек</translation>
    </message>
    <message>
        <source>Measure point %1/%2</source>
        <translation>Измерьте точку %1/%2</translation>
    </message>
    <message>
        <source>Mismatch distance: %1 %2</source>
        <translation>Расхождение: %1 %2</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <source>This is more than %1 %2: points measured after this leap would be off by up to the mismatch. Restart and measure the four points again, each exactly on its mark.</source>
        <translation>Это больше %1 %2: точки, измеренные после этого перехода, будут смещены на величину до расхождения. Нажмите «Заново» и снова измерьте четыре точки, каждую точно на своей метке.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot connect to this leap.</source>
        <translation>Невозможно подключиться к этой перестановке.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Connect by Picking</source>
        <translation>Связать по точкам</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete Leap</source>
        <translation>Удалить перестановку</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Перестановка</translation>
    </message>
    <message>
        <source>Leap Connect</source>
        <translation>Подключение перестановки</translation>
    </message>
    <message>
        <source>Leap: Select Leap</source>
        <translation>Перестановка: выбор</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новая</translation>
    </message>
    <message>
        <source>New by Picking</source>
        <translation>Новый по точкам</translation>
    </message>
    <message>
        <source>Position the Tracelon in the new position.</source>
        <translation>Установите Tracelon в новое положение.</translation>
    </message>
    <message>
        <source>The following leap will be deleted:
  %1</source>
        <translation>Будет удалена перестановка:
  %1</translation>
    </message>
    <message>
        <source>The leap was made with pen '%1', which is not the current pen.</source>
        <translation>Перестановка сделана наконечником '%1', который не является текущим.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapPointsFrame</name>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapResultDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Leap Result</source>
        <translation>Результат перестановки</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Заново</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::NewLeapFrame</name>
    <message>
        <source>A leap with this name is already defined</source>
        <translation>Перестановка с таким именем уже есть</translation>
    </message>
    <message>
        <source>All points measured.</source>
        <translation>Все точки измерены.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Leap Name</source>
        <translation>Имя перестановки</translation>
    </message>
    <message>
        <source>Leap already exists</source>
        <translation>Перестановка уже существует</translation>
    </message>
    <message>
        <source>Leap has been approved.</source>
        <translation>Перестановка одобрена.</translation>
    </message>
    <message>
        <source>Leap%1</source>
        <translation>Перестановка%1</translation>
    </message>
    <message>
        <source>Leap: Define Points</source>
        <translation>Перестановка: задание точек</translation>
    </message>
    <message>
        <source>Measure point %1/%2</source>
        <translation>Измерьте точку %1/%2</translation>
    </message>
    <message>
        <source>Measure the first point.</source>
        <translation>Измерьте первую точку.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>No name specified</source>
        <translation>Имя не задано</translation>
    </message>
    <message>
        <source>Please specify a name for this leap</source>
        <translation>Задайте имя этой перестановки</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <source>Points are (almost) on a line.
The leapfrog may be inaccurate.
Create it anyway?</source>
        <translation>Точки лежат (почти) на одной прямой.
Перестановка может быть неточной.
Всё равно создать?</translation>
    </message>
    <message>
        <source>The distance between the points is quite small.
The leapfrog may be inaccurate.
Create it anyway?</source>
        <translation>Расстояние между точками довольно мало.
Перестановка может быть неточной.
Всё равно создать?</translation>
    </message>
    <message>
        <source>The points are too regular.
Connection will be possible in more than one way.
Create anyway?</source>
        <translation>Точки расположены слишком правильно.
Соединение будет возможно несколькими способами.
Всё равно создать?</translation>
    </message>
</context>
<context>
    <name>ProjectionGroupForm</name>
    <message>
        <source>2nd contour for level</source>
        <translation>2-й контур для уровня</translation>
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
        <source>Offset plane</source>
        <translation>Смещать плоскость</translation>
    </message>
    <message>
        <source>Plane definition:</source>
        <translation>Определение плоскости:</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикально</translation>
    </message>
</context>
<context>
    <name>BluetoothService</name>
    <message>
        <source>Tracelon Survey</source>
        <translation>Tracelon Survey</translation>
    </message>
    <message>
        <source>Tracelon File Transfer</source>
        <translation>Tracelon File Transfer</translation>
    </message>
    <message>
        <source>Tracelon Remote Control</source>
        <translation>Tracelon Remote Control</translation>
    </message>
</context>
<context>
    <name>BluetoothConnectDialog</name>
    <message>
        <source>Bluetooth Connection</source>
        <translation>Подключение Bluetooth</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Insert Bluetooth dongle.</source>
        <translation>Вставьте адаптер Bluetooth.</translation>
    </message>
    <message>
        <source>Press 'Refresh' to scan for devices.</source>
        <translation>Нажмите «Обновить» для поиска устройств.</translation>
    </message>
    <message>
        <source>Select the device to connect with.</source>
        <translation>Выберите устройство для подключения.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Остановка...</translation>
    </message>
    <message>
        <source>Error. Reinsert Bluetooth dongle.</source>
        <translation>Ошибка. Вставьте адаптер Bluetooth заново.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Cannot scan for devices.</source>
        <translation>Не удаётся выполнить поиск устройств.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Cannot connect to device '%1'.</source>
        <translation>Не удаётся подключиться к устройству '%1'.</translation>
    </message>
    <message>
        <source>Make sure the %1 app is running on the device before you connect.</source>
        <translation>Перед подключением убедитесь, что на устройстве запущено приложение %1.</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Отмена...</translation>
    </message>
</context>
<context>
    <name>ExportMediumDialog</name>
    <message>
        <source>Choose Export Medium</source>
        <translation>Выбор носителя для экспорта</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>NetworkTableModel</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
</context>
<context>
    <name>NetworkConnectDialog</name>
    <message>
        <source>Connect Network Share</source>
        <translation>Подключение сетевого ресурса</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; unmounted.</source>
        <translation>Ресурс &quot;%1&quot; отключён.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; is already mounted.</source>
        <translation>Ресурс &quot;%1&quot; уже подключён.</translation>
    </message>
    <message>
        <source>Network is not connected.</source>
        <translation>Сеть не подключена.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot;is not mounted.</source>
        <translation>Ресурс &quot;%1&quot; не подключён.</translation>
    </message>
    <message>
        <source>No such profile: &quot;%1&quot;.</source>
        <translation>Нет такого профиля: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot contact a DNS server.</source>
        <translation>Не удаётся связаться с DNS-сервером.</translation>
    </message>
    <message>
        <source>Cannot find server: %1.</source>
        <translation>Сервер не найден: %1.</translation>
    </message>
    <message>
        <source>Server &quot;%1&quot; is unreachable.</source>
        <translation>Сервер &quot;%1&quot; недоступен.</translation>
    </message>
    <message>
        <source>Connection refused by server &quot;%1&quot;.</source>
        <translation>Сервер &quot;%1&quot; отклонил подключение.</translation>
    </message>
    <message>
        <source>Authentication failed, check login/password.</source>
        <translation>Ошибка аутентификации, проверьте логин/пароль.</translation>
    </message>
    <message>
        <source>No such share exists on server &quot;%1&quot;.</source>
        <translation>На сервере &quot;%1&quot; нет такого ресурса.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; found, but no write access.</source>
        <translation>Ресурс &quot;%1&quot; найден, но нет доступа на запись.</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot; in share &quot;%2&quot;.</source>
        <translation>Не удаётся создать &quot;%1&quot; на ресурсе &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>No response from server &quot;%1&quot;, timeout.</source>
        <translation>Нет ответа от сервера &quot;%1&quot;, время ожидания истекло.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) cannot be started (system error %1). Contact your dealer.</source>
        <translation>Не удаётся запустить программу монтирования сетевых ресурсов (mount.cifs) (системная ошибка %1). Обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) is not installed on this device. Contact your dealer.</source>
        <translation>Программа монтирования сетевых ресурсов (mount.cifs) не установлена на этом устройстве. Обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>System error %1, (malformed IP address?).</source>
        <translation>Системная ошибка %1, (неверный IP-адрес?).</translation>
    </message>
    <message>
        <source>Unknown error: %1, contact your dealer.</source>
        <translation>Неизвестная ошибка: %1, обратитесь к дилеру.</translation>
    </message>
    <message>
        <source>No network connections defined.
First define a network connection in Manager.</source>
        <translation>Сетевые подключения не заданы.
Сначала задайте сетевое подключение в Manager.</translation>
    </message>
    <message>
        <source>Network connected.</source>
        <translation>Сеть подключена.</translation>
    </message>
    <message>
        <source>Connect a network.</source>
        <translation>Подключите сеть.</translation>
    </message>
    <message>
        <source>Mounting...</source>
        <translation>Подключение ресурса...</translation>
    </message>
    <message>
        <source>The share is already (being) mounted.</source>
        <translation>Ресурс уже подключён (или подключается).</translation>
    </message>
    <message>
        <source>Internal error: %1.</source>
        <translation>Внутренняя ошибка: %1.</translation>
    </message>
    <message>
        <source>Connecting to network.</source>
        <translation>Подключение к сети.</translation>
    </message>
    <message>
        <source>Authenticating to network.</source>
        <translation>Аутентификация в сети.</translation>
    </message>
    <message>
        <source>Network connection lost.</source>
        <translation>Сетевое подключение потеряно.</translation>
    </message>
    <message>
        <source>Finding server: %1.</source>
        <translation>Поиск сервера: %1.</translation>
    </message>
    <message>
        <source>Mounting Share: %1.</source>
        <translation>Подключение ресурса: %1.</translation>
    </message>
    <message>
        <source>Mount completed.</source>
        <translation>Подключение завершено.</translation>
    </message>
    <message>
        <source>Unmounting...</source>
        <translation>Отключение...</translation>
    </message>
    <message>
        <source>Internal error (mnt event).</source>
        <translation>Внутренняя ошибка (событие подключения).</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ChangeLayerFrame</name>
    <message>
        <source>** Unknown Pen **</source>
        <translation>** Неизвестный щуп **</translation>
    </message>
    <message>
        <source>3D</source>
        <comment>3-dimensional</comment>
        <translation>3D</translation>
    </message>
    <message>
        <source>A layer with that name already exists.</source>
        <translation>Слой с таким именем уже существует.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Changing the projection mode will destroy all modifications.
Continue anyway?</source>
        <translation>Изменение проекции уничтожит все изменения.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Цвет...</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Компенсация</translation>
    </message>
    <message>
        <source>Current plane definition:</source>
        <translation>Текущее задание плоскости:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Своя</translation>
    </message>
    <message>
        <source>Discard modifications</source>
        <translation>Отбросить изменения</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>В режиме горизонтальной или вертикальной проекции итоговая точность зависит от точности инклинометра.</translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Multiple planes</source>
        <translation>Несколько плоскостей</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Щуп</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Выберите способ задания плоскости.</translation>
    </message>
    <message>
        <source>Please specify a layer name.</source>
        <translation>Укажите имя слоя.</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Select a valid pen.</source>
        <translation>Выберите допустимый щуп.</translation>
    </message>
    <message>
        <source>Single plane</source>
        <translation>Одна плоскость</translation>
    </message>
    <message>
        <source>The selected projection is not allowed.</source>
        <translation>Выбранная проекция не разрешена.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::SaveNameDialog</name>
    <message>
        <source>A project or file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Имя проекта или файла не должно содержать символы \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
</context>
<context>
    <name>SaveAsDlgClass</name>
    <message>
        <source>Save File As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>Имя проекта:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SaveSelectionDlgClass</name>
    <message>
        <source>Warning: Some dimensions could not be copied!</source>
        <translation>Внимание: некоторые размеры не удалось скопировать!</translation>
    </message>
    <message>
        <source>Save Selection</source>
        <translation>Сохранить выделение</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>Имя проекта:</translation>
    </message>
    <message>
        <source>Only the selected contour data will be saved.
Raw data will not be saved!</source>
        <translation>Будут сохранены только выделенные данные контура.
Исходные данные не будут сохранены!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SaveToHostDialog</name>
    <message>
        <source>Only the selected contour data will be saved.
Raw data will not be saved!</source>
        <translation>Будут сохранены только выбранные данные контуров.
Необработанные данные не сохраняются!</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Проект:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Not all dimensions will be copied.</source>
        <translation>Будут скопированы не все размеры.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Saving measurement...</source>
        <translation>Сохранение измерения...</translation>
    </message>
    <message>
        <source>Enter a file name.</source>
        <translation>Введите имя файла.</translation>
    </message>
    <message>
        <source>A file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Имя файла не должно содержать символы \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>The measurement cannot be written.</source>
        <translation>Не удаётся записать измерение.</translation>
    </message>
    <message>
        <source>The workshop application does not answer.</source>
        <translation>Программа мастерской не отвечает.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>Файл &quot;%1&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Заменить</translation>
    </message>
</context>
<context>
    <name>FieldProjects::OpenFileFrame</name>
    <message>
        <source>The file type is not supported.</source>
        <translation>Тип файла не поддерживается.</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
    <message>
        <source>Error loading file</source>
        <translation>Ошибка загрузки файла</translation>
    </message>
    <message>
        <source>Cannot open file for reading:
%1</source>
        <translation>Не удаётся открыть файл для чтения:
%1</translation>
    </message>
    <message>
        <source>Cannot load file:
%1</source>
        <translation>Не удаётся загрузить файл:
%1</translation>
    </message>
    <message>
        <source> - copy</source>
        <translation> - копия</translation>
    </message>
    <message>
        <source>%1 files are imported.</source>
        <translation>Импортировано файлов: %1.</translation>
    </message>
    <message>
        <source>%1 is imported.</source>
        <translation>%1 импортирован.</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Подтверждение импорта</translation>
    </message>
    <message>
        <source>Could not copy file:
 %1 -&gt; %2</source>
        <translation>Не удалось скопировать файл:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Could not copy the file &quot;%1&quot;.</source>
        <translation>Не удалось скопировать файл &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not create the project.</source>
        <translation>Не удалось создать проект.</translation>
    </message>
    <message>
        <source>Could not delete all files of project
%1</source>
        <translation>Не удалось удалить все файлы проекта
%1</translation>
    </message>
    <message>
        <source>Could not import measurement &quot;%1&quot;.</source>
        <translation>Не удалось импортировать измерение &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not import the Project Info.</source>
        <translation>Не удалось импортировать сведения о проекте.</translation>
    </message>
    <message>
        <source>Could not import the file.</source>
        <translation>Не удалось импортировать файл.</translation>
    </message>
    <message>
        <source>Could not load the project.</source>
        <translation>Не удалось загрузить проект.</translation>
    </message>
    <message>
        <source>Could not remove all local contents of project &quot;%1&quot;.</source>
        <translation>Не удалось удалить всё локальное содержимое проекта &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not remove file
%1</source>
        <translation>Не удалось удалить файл
%1</translation>
    </message>
    <message>
        <source>Could not rename file:
 %1 -&gt; %2</source>
        <translation>Не удалось переименовать файл:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Could not rename project:
 %1 -&gt; %2</source>
        <translation>Не удалось переименовать проект:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Удаление: %1</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Удаление файлов</translation>
    </message>
    <message>
        <source>Error copying file</source>
        <translation>Ошибка копирования файла</translation>
    </message>
    <message>
        <source>Error copying project</source>
        <translation>Ошибка копирования проекта</translation>
    </message>
    <message>
        <source>Error removing file</source>
        <translation>Ошибка удаления файла</translation>
    </message>
    <message>
        <source>Error removing project</source>
        <translation>Ошибка удаления проекта</translation>
    </message>
    <message>
        <source>Error renaming file</source>
        <translation>Ошибка переименования файла</translation>
    </message>
    <message>
        <source>Error renaming project</source>
        <translation>Ошибка переименования проекта</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; of project &quot;%2&quot; already exists.
Do you want to replace it?</source>
        <translation>Файл &quot;%1&quot; проекта &quot;%2&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>File Import</source>
        <translation>Импорт файла</translation>
    </message>
    <message>
        <source>File already exists:
 %1</source>
        <translation>Файл уже существует:
 %1</translation>
    </message>
    <message>
        <source>Import Completed</source>
        <translation>Импорт завершён</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Импорт файла</translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation>Импорт проекта</translation>
    </message>
    <message>
        <source>Import Project Info</source>
        <translation>Импорт сведений о проекте</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>New File Name</source>
        <translation>Новое имя файла</translation>
    </message>
    <message>
        <source>New Project Name</source>
        <translation>Новое имя проекта</translation>
    </message>
    <message>
        <source>No files were imported.</source>
        <translation>Ни один файл не импортирован.</translation>
    </message>
    <message>
        <source>Only Tracelon Files (%1) and
Project Files (%2) can be imported.</source>
        <translation>Импортировать можно только файлы Tracelon (%1) и
файлы проектов (%2).</translation>
    </message>
    <message>
        <source>Please provide a valid project name.</source>
        <translation>Укажите допустимое имя проекта.</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>Проект &quot;%1&quot; уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Project already exists:
 %1</source>
        <translation>Проект уже существует:
 %1</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Переименование файла</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Переименование проекта</translation>
    </message>
    <message>
        <source>The following %1 will be deleted:%2</source>
        <translation>Будут удалены следующие объекты (%1):%2</translation>
    </message>
    <message>
        <source>The following files will be deleted:</source>
        <translation>Будут удалены следующие файлы:</translation>
    </message>
    <message>
        <source>project</source>
        <translation>проект</translation>
    </message>
    <message>
        <source>projects</source>
        <translation>проекты</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Could not load the Dxf file.</source>
        <translation>Не удалось загрузить файл Dxf.</translation>
    </message>
    <message>
        <source>Dxf Import Failed</source>
        <translation>Ошибка импорта Dxf</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Всё равно открыть</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>Открытие этого файла может замедлить работу.</translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation>Открыть чертёж</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Размер выбранного файла %1 МБ.</translation>
    </message>
</context>
<context>
    <name>OpenFileFrameClass</name>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DoorSettingsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pen:</source>
        <translation>Наконечник:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>DoubleDoorSettingsDlg</name>
    <message>
        <source>Invalid Data</source>
        <translation>Неверные данные</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левая</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Правая</translation>
    </message>
    <message>
        <source>Specify a valid astragal.</source>
        <translation>Укажите правильный нащельник.</translation>
    </message>
    <message>
        <source>Specify a valid split.</source>
        <translation>Укажите правильное разделение.</translation>
    </message>
    <message>
        <source>Symmetrical</source>
        <translation>Симметричная</translation>
    </message>
</context>
<context>
    <name>DoubleDoorSettingsDlgClass</name>
    <message>
        <source>Astragal</source>
        <translation>Нащельник</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Double Door Settings</source>
        <translation>Настройки двустворчатой двери</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Разделение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot store the measurement:
No write access.
Contact your dealer if the problem persists.</source>
        <translation>Не удаётся сохранить измерение:
Нет доступа на запись.
Обратитесь к дилеру, если проблема не исчезнет.</translation>
    </message>
    <message>
        <source>Change pen</source>
        <translation>Сменить наконечник</translation>
    </message>
    <message>
        <source>Changing the data will erase the measurement.
Continue anyway?</source>
        <translation>Изменение данных удалит измерение.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Could not remove the old file.</source>
        <translation>Не удалось удалить старый файл.</translation>
    </message>
    <message>
        <source>Door Modified</source>
        <translation>Дверь изменена</translation>
    </message>
    <message>
        <source>Incompatible data</source>
        <translation>Несовместимые данные</translation>
    </message>
    <message>
        <source>Incompatible pen</source>
        <translation>Несовместимый наконечник</translation>
    </message>
    <message>
        <source>Invalid Data</source>
        <translation>Неверные данные</translation>
    </message>
    <message>
        <source>Measurement exists</source>
        <translation>Измерение существует</translation>
    </message>
    <message>
        <source>Measuring again erases the points measured so far.
Measure the door again?</source>
        <translation>Новое измерение удалит уже измеренные точки.
Измерить дверь заново?</translation>
    </message>
    <message>
        <source>No Write Access</source>
        <translation>Нет доступа на запись</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pen '%1' cannot be used to measure a door.</source>
        <translation>Наконечником '%1' нельзя измерять дверь.</translation>
    </message>
    <message>
        <source>Remove Failed</source>
        <translation>Ошибка удаления</translation>
    </message>
    <message>
        <source>Specify a floor reveal.</source>
        <translation>Укажите зазор у пола.</translation>
    </message>
    <message>
        <source>Specify a valid around reveal.</source>
        <translation>Укажите правильный зазор по периметру.</translation>
    </message>
    <message>
        <source>Specify a valid floor offset.</source>
        <translation>Укажите правильное смещение пола.</translation>
    </message>
    <message>
        <source>Specify number of hinges.</source>
        <translation>Укажите количество петель.</translation>
    </message>
    <message>
        <source>Specify number of locks.</source>
        <translation>Укажите количество замков.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>The measurement has been modified.
Save it?</source>
        <translation>Измерение изменено.
Сохранить?</translation>
    </message>
    <message>
        <source>Use existing measurement?</source>
        <translation>Использовать существующее измерение?</translation>
    </message>
    <message>
        <source>Save Measurement</source>
        <translation>Сохранить измерение</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorMsrWidget</name>
    <message>
        <source>Could not initialize encoders.</source>
        <translation>Не удалось инициализировать энкодеры.</translation>
    </message>
    <message>
        <source>Encoders Failed</source>
        <translation>Ошибка энкодеров</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorProcessor</name>
    <message>
        <source>%1
Approve anyway?</source>
        <translation>%1
Всё равно утвердить?</translation>
    </message>
    <message>
        <source>%1.
Approve anyway?</source>
        <translation>%1.
Всё равно утвердить?</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank door</source>
        <translation>Не удаётся подобрать подходящее дверное полотно</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank for the active door</source>
        <translation>Не удаётся подобрать подходящее полотно для активной створки</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank for the passive door.
Approve anyway?</source>
        <translation>Не удаётся подобрать подходящее полотно для пассивной створки.
Всё равно утвердить?</translation>
    </message>
    <message>
        <source>Could not determine minimum blank door.
Continue anyway?</source>
        <translation>Не удалось определить минимальное дверное полотно.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Door Tolerance (Active)</source>
        <translation>Допуск двери (активная)</translation>
    </message>
    <message>
        <source>Door Tolerance (Passive)</source>
        <translation>Допуск двери (пассивная)</translation>
    </message>
    <message>
        <source>Minimum Blank</source>
        <translation>Минимальное полотно</translation>
    </message>
    <message>
        <source>No Blank</source>
        <translation>Нет полотна</translation>
    </message>
    <message>
        <source>Opening Error</source>
        <translation>Ошибка проёма</translation>
    </message>
</context>
<context>
    <name>MsrDoorFrameClass</name>
    <message>
        <source>Around:</source>
        <translation>По периметру:</translation>
    </message>
    <message>
        <source>Floor Offset:</source>
        <translation>Смещение пола:</translation>
    </message>
    <message>
        <source>Floor:</source>
        <translation>Пол:</translation>
    </message>
    <message>
        <source>Hinges:</source>
        <translation>Петли:</translation>
    </message>
    <message>
        <source>Locks:</source>
        <translation>Замки:</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Зазор</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Расположение</translation>
    </message>
</context>
<context>
    <name>FieldModes::StairsIdentifyDlg</name>
    <message>
        <source>Index must be &gt; 0.</source>
        <translation>Индекс должен быть &gt; 0.</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Неверный ввод</translation>
    </message>
    <message>
        <source>Please enter an index.</source>
        <translation>Введите индекс.</translation>
    </message>
    <message>
        <source>Please select a type of element.</source>
        <translation>Выберите тип элемента.</translation>
    </message>
</context>
<context>
    <name>StairsFrame</name>
    <message>
        <source>
Press 'Identify' to fix.</source>
        <translation>
Нажмите 'Определить' для исправления.</translation>
    </message>
    <message>
        <source>Fitting line does not intersect the front of step %1.</source>
        <translation>Линия подгонки не пересекает переднюю грань ступени %1.</translation>
    </message>
    <message>
        <source>Fitting line missing</source>
        <translation>Нет линии подгонки</translation>
    </message>
    <message>
        <source>Invalid fitting line</source>
        <translation>Неверная линия подгонки</translation>
    </message>
    <message>
        <source>Invalid measurement</source>
        <translation>Неверное измерение</translation>
    </message>
    <message>
        <source>Jagged fitting line</source>
        <comment>Not smooth fitting line</comment>
        <translation>Ломаная линия подгонки</translation>
    </message>
    <message>
        <source>Missing measurement for %1.
Press 'Identify' to fix.</source>
        <translation>Отсутствует измерение для %1.
Нажмите 'Определить' для исправления.</translation>
    </message>
    <message>
        <source>Missing measurement for front of step %1.
Press 'Identify' to fix.</source>
        <translation>Отсутствует измерение передней грани ступени %1.
Нажмите 'Определить' для исправления.</translation>
    </message>
    <message>
        <source>Missing measurement for top of last step.
Press 'Identify' to fix.</source>
        <translation>Отсутствует измерение верха последней ступени.
Нажмите 'Определить' для исправления.</translation>
    </message>
    <message>
        <source>No fitting line is defined.
Press 'Fitting line' or change settings to fix.</source>
        <translation>Линия подгонки не задана.
Нажмите 'Линия подгонки' или измените настройки для исправления.</translation>
    </message>
    <message>
        <source>The fitting line is not smooth (contains angles).
Fitting the stairs may give bad results.</source>
        <translation>Линия подгонки не гладкая (содержит углы).
Подгонка лестницы может дать плохие результаты.</translation>
    </message>
    <message>
        <source>The front of step %1 has an invalid shape.</source>
        <translation>Передняя грань ступени %1 имеет неверную форму.</translation>
    </message>
    <message>
        <source>The measurement has no steps.</source>
        <translation>В измерении нет ступеней.</translation>
    </message>
    <message>
        <source>The measurement has only one step.</source>
        <translation>В измерении только одна ступень.</translation>
    </message>
    <message>
        <source>The staircase cannot be computed from this measurement (%1).</source>
        <translation>Лестницу невозможно рассчитать по этому измерению (%1).</translation>
    </message>
    <message>
        <source>side A</source>
        <translation>сторона A</translation>
    </message>
    <message>
        <source>side B</source>
        <translation>сторона B</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>Подъём</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Проступь</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Уклон</translation>
    </message>
    <message>
        <source>Step length</source>
        <translation>Длина шага</translation>
    </message>
    <message>
        <source>%1 is less than the allowed minimum of %2.
</source>
        <translation>%1 меньше допустимого минимума %2.
</translation>
    </message>
    <message>
        <source>%1 is larger than the allowed maximum of %2.
</source>
        <translation>%1 больше допустимого максимума %2.
</translation>
    </message>
    <message>
        <source>Illegal dimensions</source>
        <translation>Недопустимые размеры</translation>
    </message>
    <message>
        <source>Cannot save treads</source>
        <translation>Не удаётся сохранить проступи</translation>
    </message>
    <message>
        <source>There are no treads to save.</source>
        <translation>Нет проступей для сохранения.</translation>
    </message>
    <message>
        <source>The measurement has no project folder to keep its treads in.</source>
        <translation>У замера нет папки проекта для хранения проступей.</translation>
    </message>
    <message>
        <source>Cannot build stairs</source>
        <translation>Не удаётся построить лестницу</translation>
    </message>
    <message>
        <source>Only 1 step</source>
        <translation>Только 1 ступень</translation>
    </message>
    <message>
        <source>Missing measurement for front of step %1.</source>
        <translation>Нет замера передней грани ступени %1.</translation>
    </message>
    <message>
        <source>Cannot find a step that intersects with both sides.</source>
        <translation>Не найдена ступень, пересекающая обе стороны.</translation>
    </message>
    <message>
        <source>Riser(s) %1 cannot be extended to both sides.</source>
        <translation>Подступенки %1 нельзя продлить до обеих сторон.</translation>
    </message>
    <message>
        <source>Tread(s) %1 cannot be extended to both sides.</source>
        <translation>Проступи %1 нельзя продлить до обеих сторон.</translation>
    </message>
    <message>
        <source>Tread(s) %1 are open or self-intersecting.</source>
        <translation>Проступи %1 открыты или самопересекаются.</translation>
    </message>
    <message>
        <source>Press 'Finish' to manually alter the shapes.</source>
        <translation>Нажмите 'Готово', чтобы изменить формы вручную.</translation>
    </message>
    <message>
        <source>Model failed</source>
        <translation>Ошибка модели</translation>
    </message>
    <message>
        <source>Measured
step height</source>
        <translation>Измеренная
высота ступени</translation>
    </message>
    <message>
        <source>   Rise   </source>
        <translation>   Подъём   </translation>
    </message>
    <message>
        <source>Tread
thickness</source>
        <translation>Толщина
проступи</translation>
    </message>
    <message>
        <source>Tread
glue margin</source>
        <translation>Клеевой зазор
проступи</translation>
    </message>
    <message>
        <source>Don't fit</source>
        <translation>Не подгонять</translation>
    </message>
    <message>
        <source>Measured
step depth</source>
        <translation>Измеренная
глубина ступени</translation>
    </message>
    <message>
        <source>  Going  </source>
        <translation>  Проступь  </translation>
    </message>
    <message>
        <source>Riser
thickness</source>
        <translation>Толщина
подступенка</translation>
    </message>
    <message>
        <source>Riser
glue margin</source>
        <translation>Клеевой зазор
подступенка</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Proceed anyway</source>
        <translation>Всё равно продолжить</translation>
    </message>
    <message>
        <source>Dravik Stairs solution - Fitting information</source>
        <translation>Решение лестницы Dravik - Сведения о подгонке</translation>
    </message>
    <message>
        <source>Riser %1</source>
        <translation>Подступенок %1</translation>
    </message>
    <message>
        <source>Riser %1-%2</source>
        <translation>Подступенок %1-%2</translation>
    </message>
    <message>
        <source>Tread %1</source>
        <translation>Проступь %1</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Лестница</translation>
    </message>
    <message>
        <source>Step</source>
        <comment>Index of step</comment>
        <translation>Ступень</translation>
    </message>
    <message>
        <source>The measurement holds sketches that the stairs did not make: %1.
They are replaced by the tread and riser sketches. Replace them?</source>
        <translation>Измерение содержит эскизы, созданные не лестницей: %1.
Они заменяются эскизами проступей и подступенков. Заменить их?</translation>
    </message>
    <message>
        <source>The measurement holds tables that the stairs did not make: %1.
They are replaced by the fitting table. Replace them?</source>
        <translation>Измерение содержит таблицы, созданные не лестницей: %1.
Они заменяются таблицей подгонки. Заменить их?</translation>
    </message>
    <message>
        <source>Step %1: tread glue margin %2</source>
        <translation>Ступень %1: клеевой зазор проступи %2</translation>
    </message>
    <message>
        <source>Step %1: riser glue margin %2</source>
        <translation>Ступень %1: клеевой зазор подступенка %2</translation>
    </message>
    <message>
        <source>Stone inside the concrete</source>
        <translation>Камень внутри бетона</translation>
    </message>
    <message>
        <source>The stone lies inside the concrete where a glue margin is negative:
%1</source>
        <translation>Там, где клеевой зазор отрицателен, камень лежит внутри бетона:
%1</translation>
    </message>
    <message>
        <source>The going is %1, the going measured along the fitting line %2.</source>
        <translation>Проступь равна %1, проступь, измеренная вдоль линии подгонки, равна %2.</translation>
    </message>
    <message>
        <source>Use measured going</source>
        <translation>Взять измеренную проступь</translation>
    </message>
    <message>
        <source>Treads modified</source>
        <translation>Проступи изменены</translation>
    </message>
    <message>
        <source>The treads and risers no longer match the staircase and its settings and are built again.
The changes made to them since they were built will be lost.

Build them again?</source>
        <translation>Проступи и подступенки больше не соответствуют лестнице и её настройкам и строятся заново.
Изменения, внесённые в них после построения, будут потеряны.

Построить их заново?</translation>
    </message>
</context>
<context>
    <name>StairsIdentifyDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Fitting line</source>
        <translation>Линия подгонки</translation>
    </message>
    <message>
        <source>Front of step</source>
        <translation>Передняя грань ступени</translation>
    </message>
    <message>
        <source>Identify stairs element</source>
        <translation>Определить элемент лестницы</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Индекс:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Side A</source>
        <translation>Сторона A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Сторона B</translation>
    </message>
    <message>
        <source>Top of step</source>
        <translation>Верх ступени</translation>
    </message>
</context>
<context>
    <name>StairsMeasurementState</name>
    <message>
        <source>
When finished press 'Edit' to finalize the sides.</source>
        <translation>
По окончании нажмите 'Правка', чтобы завершить стороны.</translation>
    </message>
    <message>
        <source>Measure 3 or more points on the floor.</source>
        <translation>Измерьте 3 или более точек на полу.</translation>
    </message>
    <message>
        <source>Measure Z-level of the floor.</source>
        <translation>Измерьте уровень Z пола.</translation>
    </message>
    <message>
        <source>Measure front of step %1.</source>
        <translation>Измерьте переднюю грань ступени %1.</translation>
    </message>
    <message>
        <source>Measure plane and level of the floor.</source>
        <translation>Измерьте плоскость и уровень пола.</translation>
    </message>
    <message>
        <source>Measure side A.</source>
        <translation>Измерьте сторону A.</translation>
    </message>
    <message>
        <source>Measure side B.</source>
        <translation>Измерьте сторону B.</translation>
    </message>
    <message>
        <source>Measure top of step %1.</source>
        <translation>Измерьте верх ступени %1.</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TransferFileFrame</name>
    <message>
        <source>Abort</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot create Bluetooth directory.</source>
        <translation>Не удалось создать папку Bluetooth.</translation>
    </message>
    <message>
        <source>Could not load the Intermac DXF Configuration file.
Continue export without the Intermac DXF files?</source>
        <translation>Не удалось загрузить файл конфигурации DXF Intermac.
Продолжить экспорт без файлов DXF Intermac?</translation>
    </message>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Конфигурация DXF Intermac</translation>
    </message>
    <message>
        <source>Cannot Copy File</source>
        <translation>Невозможно скопировать файл</translation>
    </message>
    <message>
        <source>Cannot Load Measurement</source>
        <translation>Невозможно загрузить измерение</translation>
    </message>
    <message>
        <source>Cannot create a subfolder.</source>
        <translation>Невозможно создать вложенную папку.</translation>
    </message>
    <message>
        <source>Cannot save project info for:
Project: %1</source>
        <translation>Невозможно сохранить сведения о проекте для:
Проект: %1</translation>
    </message>
    <message>
        <source>Cannot write to the USB disk.</source>
        <translation>Невозможно записать на USB-диск.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Could not load the PDF template for:
Project: %1
File: %2</source>
        <translation>Не удалось загрузить шаблон PDF для:
Проект: %1
Файл: %2</translation>
    </message>
    <message>
        <source>Error renaming file
%1</source>
        <translation>Ошибка переименования файла
%1</translation>
    </message>
    <message>
        <source>Exploded View</source>
        <translation>Развёрнутый вид</translation>
    </message>
    <message>
        <source>No Profile</source>
        <translation>Нет профиля</translation>
    </message>
    <message>
        <source>No Write Access</source>
        <translation>Нет доступа на запись</translation>
    </message>
    <message>
        <source>No text output profile selected or
profile file does not exist

Continue anyway?</source>
        <translation>Профиль текстового вывода не выбран или
файл профиля не существует

Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Renaming file failed</source>
        <translation>Не удалось переименовать файл</translation>
    </message>
    <message>
        <source>The transfer was prematurely aborted</source>
        <translation>Передача была прервана досрочно</translation>
    </message>
    <message>
        <source>Transfer Aborted</source>
        <translation>Передача прервана</translation>
    </message>
    <message>
        <source>Transfer Aborted.</source>
        <translation>Передача прервана.</translation>
    </message>
    <message>
        <source>Transfer finished, but these files have no report:
%1</source>
        <translation>Передача завершена, но у этих файлов нет отчёта:
%1</translation>
    </message>
    <message>
        <source>and %1 more files</source>
        <translation>и ещё файлов: %1</translation>
    </message>
    <message>
        <source>These files have no report:
%1</source>
        <translation>У этих файлов нет отчёта:
%1</translation>
    </message>
    <message>
        <source>the report template has no page for it.</source>
        <translation>в шаблоне отчёта нет страницы для него.</translation>
    </message>
    <message>
        <source>the measurement holds nothing to draw.</source>
        <translation>в измерении нечего рисовать.</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Передача завершена</translation>
    </message>
    <message>
        <source>Transfer Failed.</source>
        <translation>Передача не удалась.</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Unable to copy file for:
Project: %1
File: %2</source>
        <translation>Невозможно скопировать файл для:
Проект: %1
Файл: %2</translation>
    </message>
    <message>
        <source>Unable to generate DXF/TXT file for:
Project: %1
File: %2</source>
        <translation>Невозможно создать файл DXF/TXT для:
Проект: %1
Файл: %2</translation>
    </message>
    <message>
        <source>Unable to generate DXF/TXT file</source>
        <translation>Невозможно создать файл DXF/TXT</translation>
    </message>
    <message>
        <source>Unable to generate PDF file for:
Project: %1
File: %2</source>
        <translation>Невозможно создать файл PDF для:
Проект: %1
Файл: %2</translation>
    </message>
    <message>
        <source>Unable to generate PDF file</source>
        <translation>Невозможно создать файл PDF</translation>
    </message>
    <message>
        <source>Unable to generate TqnP file for:
Project: %1</source>
        <translation>Невозможно создать файл TqnP для:
Проект: %1</translation>
    </message>
    <message>
        <source>Unable to generate TqnP file</source>
        <translation>Невозможно создать файл TqnP</translation>
    </message>
    <message>
        <source>Unable to load measurement:
  %1/%2</source>
        <translation>Невозможно загрузить измерение:
  %1/%2</translation>
    </message>
    <message>
        <source>Transfer finished with problems</source>
        <translation>Передача завершена с проблемами</translation>
    </message>
    <message>
        <source>These files were not transferred:
%1</source>
        <translation>Эти файлы не переданы:
%1</translation>
    </message>
    <message>
        <source>it cannot be loaded.</source>
        <translation>его не удаётся загрузить.</translation>
    </message>
    <message>
        <source>its copy cannot be written to the medium.</source>
        <translation>его копию не удаётся записать на носитель.</translation>
    </message>
    <message>
        <source>its copy on the medium failed: %1</source>
        <translation>копирование на носитель не удалось: %1</translation>
    </message>
    <message>
        <source>the PDF template cannot be loaded.</source>
        <translation>не удаётся загрузить шаблон PDF.</translation>
    </message>
    <message>
        <source>its PDF report cannot be written.</source>
        <translation>его отчёт PDF не удаётся записать.</translation>
    </message>
    <message>
        <source>a folder of that name is in the way.</source>
        <translation>на его месте уже есть папка с таким именем.</translation>
    </message>
    <message>
        <source>the medium is full.</source>
        <translation>носитель заполнен.</translation>
    </message>
    <message>
        <source>it cannot be written to the medium.</source>
        <translation>его не удаётся записать на носитель.</translation>
    </message>
    <message>
        <source>the sketch contains open shapes.</source>
        <translation>эскиз содержит незамкнутые контуры.</translation>
    </message>
    <message>
        <source>no macro is defined for profile '%1'.</source>
        <translation>для профиля «%1» не задан макрос.</translation>
    </message>
    <message>
        <source>the machine property '%1' has no value the machine takes.</source>
        <translation>у свойства станка «%1» нет значения, которое станок принимает.</translation>
    </message>
    <message>
        <source>its content cannot be made from the measurement.</source>
        <translation>его содержимое не удаётся получить из измерения.</translation>
    </message>
    <message>
        <source>its content cannot be made from the project information.</source>
        <translation>его содержимое не удаётся получить из информации о проекте.</translation>
    </message>
    <message>
        <source>These outputs were not written:
%1</source>
        <translation>Эти выходные файлы не записаны:
%1</translation>
    </message>
    <message>
        <source>its PDF report cannot be written: %1</source>
        <translation>его отчёт PDF не удаётся записать: %1</translation>
    </message>
    <message>
        <source>the measurement holds no measured points.</source>
        <translation>измерение не содержит измеренных точек.</translation>
    </message>
    <message>
        <source>no contour is made of the measurement&apos;s points yet (points measured: %1).</source>
        <translation>из точек измерения ещё не построен контур (измерено точек: %1).</translation>
    </message>
    <message>
        <source>Project: %1
File: %2</source>
        <translation>Проект: %1
Файл: %2</translation>
    </message>
    <message>
        <source>the transfer stopped before it.</source>
        <translation>передача остановилась, не дойдя до него.</translation>
    </message>
</context>
<context>
    <name>TransferFileFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Select New</source>
        <translation>Выбрать новые</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Передача</translation>
    </message>
</context>
<context>
    <name>InfoSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>Measurement Template</source>
        <translation>Шаблон измерения</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Pdf Template</source>
        <translation>Шаблон PDF</translation>
    </message>
    <message>
        <source>Project Template</source>
        <translation>Шаблон проекта</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Шаблоны</translation>
    </message>
</context>
<context>
    <name>NewInfoConfigDlgClass</name>
    <message>
        <source>Based on</source>
        <translation>На основе</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>New Info Configuration</source>
        <translation>Новая конфигурация информации</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>NewInfoConfigDlg</name>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Это имя уже используется.</translation>
    </message>
</context>
<context>
    <name>RemarksDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Изменение шаблона</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Сохранить по умолчанию</translation>
    </message>
</context>
<context>
    <name>RemarksDlg</name>
    <message>
        <source>Could not save the template as default.</source>
        <translation>Не удалось сохранить шаблон по умолчанию.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
</context>
<context>
    <name>MsrAttrFrameClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Изменение шаблона</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Сохранить по умолчанию</translation>
    </message>
</context>
<context>
    <name>MsrAttrFrame</name>
    <message>
        <source>Could not save the template as default.</source>
        <translation>Не удалось сохранить шаблон по умолчанию.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Project Info Modified</source>
        <translation>Сведения о проекте изменены</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>The project info is modified.
Save the changes?</source>
        <translation>Сведения о проекте изменены.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>Unable to save the project info.</source>
        <translation>Не удалось сохранить сведения о проекте.</translation>
    </message>
</context>
<context>
    <name>ModelDxfSettingsWidget</name>
    <message>
        <source>Hide Advanced</source>
        <translation>Скрыть дополнительные</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Отступ строки:</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Показать дополнительные</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
</context>
<context>
    <name>ModelDxfSettingsWidgetClass</name>
    <message>
        <source>2D Polylines</source>
        <translation>2D-полилинии</translation>
    </message>
    <message>
        <source>3D Polylines</source>
        <translation>3D-полилинии</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Расширенный формат</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Выравнивание:</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Совместимость (только 2D)</translation>
    </message>
    <message>
        <source>Contours</source>
        <translation>Контуры</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Десятичные знаки:</translation>
    </message>
    <message>
        <source>Draw Z-coordinates</source>
        <translation>Рисовать координаты Z</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Дополнительно:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Групповые коды</translation>
    </message>
    <message>
        <source>IPT points</source>
        <translation>Точки IPT</translation>
    </message>
    <message>
        <source>Leap Points</source>
        <translation>Точки перехода</translation>
    </message>
    <message>
        <source>Level Symbol</source>
        <translation>Символ уровня</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Отступ строки:</translation>
    </message>
    <message>
        <source>Lines &amp;&amp; Arcs</source>
        <translation>Линии &amp;&amp; дуги</translation>
    </message>
    <message>
        <source>Machine Origin</source>
        <translation>Начало станка</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Измерение:</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Переводы строк:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>Raw Lines</source>
        <translation>Исходные линии</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Обратное направление выдавливания</translation>
    </message>
    <message>
        <source>Sampling points</source>
        <translation>Точки выборки</translation>
    </message>
    <message>
        <source>Show advanced</source>
        <translation>Показать дополнительные</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>PdfSettingsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PDF Settings</source>
        <translation>Настройки PDF</translation>
    </message>
</context>
<context>
    <name>PdfSettingsWidget</name>
    <message>
        <source>Dashed</source>
        <translation>Штриховая</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Точечная</translation>
    </message>
    <message>
        <source>Indicate profile ends</source>
        <translation>Отмечать концы профиля</translation>
    </message>
    <message>
        <source>Line color:</source>
        <translation>Цвет линии:</translation>
    </message>
    <message>
        <source>Line length:</source>
        <translation>Длина линии:</translation>
    </message>
    <message>
        <source>Line type:</source>
        <translation>Тип линии:</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Сплошная</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::PrintPreviewFrame</name>
    <message>
        <source>Could not load the PDF Template.</source>
        <translation>Не удалось загрузить шаблон PDF.</translation>
    </message>
    <message>
        <source>Please import a PDF Template.</source>
        <translation>Импортируйте шаблон PDF.</translation>
    </message>
    <message>
        <source>Template Error</source>
        <translation>Ошибка шаблона</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::PrintPreviewPdfWidget</name>
    <message>
        <source>Preview not available.
Create at least one sketch.</source>
        <translation>Предварительный просмотр недоступен.
Создайте хотя бы один эскиз.</translation>
    </message>
</context>
<context>
    <name>SketchDxfSettingsWidgetClass</name>
    <message>
        <source>Show advanced</source>
        <translation>Показать дополнительные</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Расширенный формат</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Выравнивание:</translation>
    </message>
    <message>
        <source>CR LF</source>
        <translation>CR LF</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Совместимость (только 2D)</translation>
    </message>
    <message>
        <source>Contours/Profiles</source>
        <translation>Контуры/профили</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Знаков после запятой:</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Размеры</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Дополнительно:</translation>
    </message>
    <message>
        <source>Force layer name:</source>
        <translation>Принудительное имя слоя:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Free-hand Drawings</source>
        <translation>Рисунки от руки</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Групповые коды</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Влево</translation>
    </message>
    <message>
        <source>Lines and arcs</source>
        <translation>Линии и дуги</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Переводы строк:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>Polylines</source>
        <translation>Полилинии</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Обратное направление выдавливания</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Вправо</translation>
    </message>
    <message>
        <source>Sketch:</source>
        <translation>Эскиз:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Text Labels</source>
        <translation>Текстовые метки</translation>
    </message>
    <message>
        <source>Text Size:</source>
        <translation>Размер текста:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::SketchDxfSettingsWidget</name>
    <message>
        <source>Hide Advanced</source>
        <translation>Скрыть дополнительные</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Отступ строки:</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Показать дополнительные</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
</context>
<context>
    <name>TextOutProfileFrameClass</name>
    <message>
        <source>(#p = project)</source>
        <translation>(#p = проект)</translation>
    </message>
    <message>
        <source>Arc Ccw</source>
        <translation>Дуга против ч. с.</translation>
    </message>
    <message>
        <source>Arc Cw</source>
        <translation>Дуга по ч. с.</translation>
    </message>
    <message>
        <source>Arc Tol.</source>
        <translation>Допуск дуги</translation>
    </message>
    <message>
        <source>Auto Append Linefeed</source>
        <translation>Автоматически добавлять перевод строки</translation>
    </message>
    <message>
        <source>CR+LF</source>
        <translation>CR+LF</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Окружность</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Generate Aggregate Text File</source>
        <translation>Создавать сводный текстовый файл</translation>
    </message>
    <message>
        <source>Generate Arcs</source>
        <translation>Создавать дуги</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>LF only</source>
        <translation>Только LF</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Line Number Increment</source>
        <translation>Шаг нумерации строк</translation>
    </message>
    <message>
        <source>Linefeeds as:</source>
        <translation>Переводы строк как:</translation>
    </message>
    <message>
        <source>Max. Arc Radius</source>
        <translation>Макс. радиус дуги</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Output Raw Data</source>
        <translation>Вывод исходных данных</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>Specification</source>
        <translation>Спецификация</translation>
    </message>
    <message>
        <source>Split Arcs &gt;180°</source>
        <translation>Делить дуги &gt;180°</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TextOutProfileFrame</name>
    <message>
        <source>Abs Center X (2 dec)</source>
        <translation>Абс. центр X (2 зн.)</translation>
    </message>
    <message>
        <source>Abs Center Y (2 dec)</source>
        <translation>Абс. центр Y (2 зн.)</translation>
    </message>
    <message>
        <source>Abs X (2 dec)</source>
        <translation>Абс. X (2 зн.)</translation>
    </message>
    <message>
        <source>Abs X (3 dec)</source>
        <translation>Абс. X (3 зн.)</translation>
    </message>
    <message>
        <source>Abs Y (1 dec)</source>
        <translation>Абс. Y (1 зн.)</translation>
    </message>
    <message>
        <source>Abs Y (3 dec)</source>
        <translation>Абс. Y (3 зн.)</translation>
    </message>
    <message>
        <source>Abs Z (3 dec)</source>
        <translation>Абс. Z (3 зн.)</translation>
    </message>
    <message>
        <source>Cannot write profile file.</source>
        <translation>Не удаётся записать файл профиля.</translation>
    </message>
    <message>
        <source>Carriage Return</source>
        <translation>Возврат каретки</translation>
    </message>
    <message>
        <source>Contour number</source>
        <translation>Номер контура</translation>
    </message>
    <message>
        <source>Could not create the new profile.</source>
        <translation>Не удалось создать новый профиль.</translation>
    </message>
    <message>
        <source>Current date</source>
        <translation>Текущая дата</translation>
    </message>
    <message>
        <source>Current time</source>
        <translation>Текущее время</translation>
    </message>
    <message>
        <source>Date measured</source>
        <translation>Дата измерения</translation>
    </message>
    <message>
        <source>Error On Write</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Недопустимое имя</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>Имя слоя</translation>
    </message>
    <message>
        <source>Layer number</source>
        <translation>Номер слоя</translation>
    </message>
    <message>
        <source>Line number</source>
        <translation>Номер строки</translation>
    </message>
    <message>
        <source>New line</source>
        <translation>Новая строка</translation>
    </message>
    <message>
        <source>No Aggregate Name</source>
        <translation>Нет имени сводного файла</translation>
    </message>
    <message>
        <source>No Name</source>
        <translation>Нет имени</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Имя проекта</translation>
    </message>
    <message>
        <source>Radius (4 dec)</source>
        <translation>Радиус (4 зн.)</translation>
    </message>
    <message>
        <source>Rel Center X (2 dec)</source>
        <translation>Отн. центр X (2 зн.)</translation>
    </message>
    <message>
        <source>Rel Center Y (2 dec)</source>
        <translation>Отн. центр Y (2 зн.)</translation>
    </message>
    <message>
        <source>Rel Center Z (2 dec)</source>
        <translation>Отн. центр Z (2 зн.)</translation>
    </message>
    <message>
        <source>Rel X (2 dec)</source>
        <translation>Отн. X (2 зн.)</translation>
    </message>
    <message>
        <source>Rel X (3 dec)</source>
        <translation>Отн. X (3 зн.)</translation>
    </message>
    <message>
        <source>Rel Y (1 dec)</source>
        <translation>Отн. Y (1 зн.)</translation>
    </message>
    <message>
        <source>Rel Y (3 dec)</source>
        <translation>Отн. Y (3 зн.)</translation>
    </message>
    <message>
        <source>Rel Z (3 dec)</source>
        <translation>Отн. Z (3 зн.)</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>The name cannot be used as a file name.</source>
        <translation>Это имя нельзя использовать как имя файла.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Это имя уже используется.</translation>
    </message>
    <message>
        <source>Time measured</source>
        <translation>Время измерения</translation>
    </message>
    <message>
        <source>You have not specified a name for the aggregate text file.</source>
        <translation>Вы не указали имя сводного текстового файла.</translation>
    </message>
    <message>
        <source>You have not specified a name for this profile.</source>
        <translation>Вы не указали имя этого профиля.</translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>Недопустимое значение</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number.</source>
        <translation>«%1» должно быть целым числом.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a number.</source>
        <translation>«%1» должно быть числом.</translation>
    </message>
    <message>
        <source>Invalid Separator</source>
        <translation>Недопустимый разделитель</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;, nothing stands between %2 and %3: their numbers would run together.
Put a blank or a comma between them.</source>
        <translation>В «%1» между %2 и %3 ничего не стоит: их числа слились бы.
Поставьте между ними пробел или запятую.</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;, only the decimal sign &quot;.&quot; stands between %2 and %3: their numbers would run together.
Put a blank or a comma between them.</source>
        <translation>В «%1» между %2 и %3 стоит только десятичный знак «.»: их числа слились бы.
Поставьте между ними пробел или запятую.</translation>
    </message>
</context>
<context>
    <name>TransferSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Donatoni DXF</source>
        <translation>Donatoni DXF</translation>
    </message>
    <message>
        <source>Exploded view</source>
        <translation>Развёрнутый вид</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Intermac DXF</source>
        <translation>Intermac DXF</translation>
    </message>
    <message>
        <source>Machine Macro</source>
        <translation>Макрос станка</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Measurement - DXF Settings</source>
        <translation>Измерение - настройки DXF</translation>
    </message>
    <message>
        <source>Measurement - TXT Settings</source>
        <translation>Измерение - настройки TXT</translation>
    </message>
    <message>
        <source>Morvek DXF</source>
        <translation>Morvek DXF</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Report - PDF Settings</source>
        <translation>Отчёт - настройки PDF</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Эскиз</translation>
    </message>
    <message>
        <source>Sketch - DXF Morvek Settings</source>
        <translation>Эскиз - настройки DXF Morvek</translation>
    </message>
    <message>
        <source>Sketch - DXF Settings</source>
        <translation>Эскиз - настройки DXF</translation>
    </message>
    <message>
        <source>Sketch - Intermac DXF Settings</source>
        <translation>Эскиз - настройки Intermac DXF</translation>
    </message>
    <message>
        <source>TXT</source>
        <translation>TXT</translation>
    </message>
    <message>
        <source>TXT Remarks</source>
        <translation>Примечания TXT</translation>
    </message>
    <message>
        <source>The DXF settings of the sketch will be used!</source>
        <translation>Будут использованы настройки DXF эскиза!</translation>
    </message>
    <message>
        <source>Toolside</source>
        <translation>Сторона инструмента</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>XML Info</source>
        <translation>Информация XML</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TransferSettingsWidget</name>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>Против ч. с.</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>По ч. с.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Could not load the configuraton file.</source>
        <translation>Не удалось загрузить файл конфигурации.</translation>
    </message>
    <message>
        <source>Could not load the profile file.</source>
        <translation>Не удалось загрузить файл профиля.</translation>
    </message>
    <message>
        <source>Could not remove the configuration.</source>
        <translation>Не удалось удалить конфигурацию.</translation>
    </message>
    <message>
        <source>Could not remove the old file, please try again.</source>
        <translation>Не удалось удалить старый файл, попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Could not remove the profile.</source>
        <translation>Не удалось удалить профиль.</translation>
    </message>
    <message>
        <source>Could not store the configuration to the Tracelon.</source>
        <translation>Не удалось сохранить конфигурацию в Tracelon.</translation>
    </message>
    <message>
        <source>Current settings will be lost if you restore the default Morvek DXF settings.</source>
        <translation>Текущие настройки будут потеряны, если восстановить настройки DXF Morvek по умолчанию.</translation>
    </message>
    <message>
        <source>Import Intermac DXF Configuration</source>
        <translation>Импорт конфигурации Intermac DXF</translation>
    </message>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Конфигурация Intermac DXF</translation>
    </message>
    <message>
        <source>Intermac DXF Configurations</source>
        <translation>Конфигурации Intermac DXF</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>New Text Profile</source>
        <translation>Новый текстовый профиль</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписать</translation>
    </message>
    <message>
        <source>Profile Changed</source>
        <translation>Профиль изменён</translation>
    </message>
    <message>
        <source>Restore Morvek DXF Settings</source>
        <translation>Восстановить настройки DXF Morvek</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Save changes to profile?</source>
        <translation>Сохранить изменения профиля?</translation>
    </message>
    <message>
        <source>Text Profile</source>
        <translation>Текстовый профиль</translation>
    </message>
    <message>
        <source>The file name cannot be used as a configuration name.</source>
        <translation>Имя файла нельзя использовать как имя конфигурации.</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Этот тип файла не поддерживается.</translation>
    </message>
    <message>
        <source>The following file will be removed:
  %1</source>
        <translation>Следующий файл будет удалён:
  %1</translation>
    </message>
    <message>
        <source>There is already a configuration with the name '%1'.
Do you want to overwrite it?</source>
        <translation>Конфигурация с именем '%1' уже существует.
Перезаписать её?</translation>
    </message>
    <message>
        <source>XML Files</source>
        <translation>Файлы XML</translation>
    </message>
</context>
<context>
    <name>CommandInsertCutoutFromBaseline</name>
    <message>
        <source>Invalid Element</source>
        <translation>Недопустимый элемент</translation>
    </message>
    <message>
        <source>No Baseline Selected</source>
        <translation>Базовая линия не выбрана</translation>
    </message>
    <message>
        <source>You have to select a line.</source>
        <translation>Необходимо выбрать линию.</translation>
    </message>
    <message>
        <source>You need to select the baseline where the cutout will be placed on.</source>
        <translation>Выберите базовую линию, на которую будет помещён вырез.</translation>
    </message>
</context>
<context>
    <name>CommandInsertCutoutFromCenterline</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Insert Cutout</source>
        <translation>Вставка выреза</translation>
    </message>
    <message>
        <source>Offset to baseline</source>
        <translation>Смещение от базовой линии</translation>
    </message>
    <message>
        <source>Please select a line.</source>
        <translation>Выберите линию.</translation>
    </message>
    <message>
        <source>Rotate %1</source>
        <translation>Повернуть на %1</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>Step 1 / 3: Select the center line.</source>
        <translation>Шаг 1 / 3: выберите осевую линию.</translation>
    </message>
    <message>
        <source>Step 2 / 3: Select the base line.</source>
        <translation>Шаг 2 / 3: выберите базовую линию.</translation>
    </message>
    <message>
        <source>Step 3 / 3: Press 'Apply' or select center line.</source>
        <translation>Шаг 3 / 3: нажмите 'Применить' или выберите осевую линию.</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>CommandInsertFile</name>
    <message>
        <source>No Reference Points</source>
        <translation>Нет опорных точек</translation>
    </message>
    <message>
        <source>Press 'Next' to confirm or reselect the first reference point.</source>
        <translation>Нажмите 'Далее' для подтверждения или выберите первую опорную точку заново.</translation>
    </message>
    <message>
        <source>Select the first reference point for location.</source>
        <translation>Выберите первую опорную точку для положения.</translation>
    </message>
    <message>
        <source>Select the second reference point for direction.</source>
        <translation>Выберите вторую опорную точку для направления.</translation>
    </message>
    <message>
        <source>Select the two reference points.</source>
        <translation>Выберите две опорные точки.</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
</context>
<context>
    <name>CommandSeam</name>
    <message>
        <source>Cannot create a seam to the selected element.</source>
        <translation>Невозможно создать шов до выбранного элемента.</translation>
    </message>
    <message>
        <source>Cannot offset the seam with the selected direction and length.</source>
        <translation>Невозможно сместить шов с выбранным направлением и длиной.</translation>
    </message>
    <message>
        <source>Invalid Offset</source>
        <translation>Недопустимое смещение</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Недопустимый выбор</translation>
    </message>
    <message>
        <source>Select the line or arc from which the seam must be created.</source>
        <translation>Выберите линию или дугу, от которой должен начинаться шов.</translation>
    </message>
    <message>
        <source>Select the point from which the seam must be created.</source>
        <translation>Выберите точку, от которой должен начинаться шов.</translation>
    </message>
    <message>
        <source>Select until which line or arc the seam must be created.</source>
        <translation>Выберите линию или дугу, до которой должен идти шов.</translation>
    </message>
    <message>
        <source>Select until which point the seam must be created.</source>
        <translation>Выберите точку, до которой должен идти шов.</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>InsertCutoutPanelClass</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Отразить</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Влево</translation>
    </message>
    <message>
        <source>Move:</source>
        <translation>Сдвиг:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Вправо</translation>
    </message>
    <message>
        <source>Select a point to center the cutout on or move it manually.</source>
        <translation>Выберите точку для центра выреза или сдвиньте его вручную.</translation>
    </message>
    <message>
        <source>Select the baseline for the cutout.</source>
        <translation>Выберите базовую линию для выреза.</translation>
    </message>
</context>
<context>
    <name>InsertFileDialog</name>
    <message>
        <source>Not all of the file was imported</source>
        <translation>Файл импортирован не полностью</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Could not load the dxf file.
Most likely the file is corrupt.</source>
        <translation>Не удалось загрузить файл dxf.
Вероятно, файл повреждён.</translation>
    </message>
    <message>
        <source>DXF Files</source>
        <translation>Файлы DXF</translation>
    </message>
    <message>
        <source>Invalid File</source>
        <translation>Недопустимый файл</translation>
    </message>
    <message>
        <source>Loading the dxf file...</source>
        <translation>Загрузка файла dxf...</translation>
    </message>
    <message>
        <source>No reference points</source>
        <translation>Нет опорных точек</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Нечего импортировать</translation>
    </message>
    <message>
        <source>Only measurements with a single plane can be imported.</source>
        <translation>Импортировать можно только измерения в одной плоскости.</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Всё равно открыть</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>Открытие этого файла может замедлить работу.</translation>
    </message>
    <message>
        <source>Press 'ok' to continue or reselect the first point.</source>
        <translation>Нажмите 'ok' для продолжения или выберите первую точку заново.</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Выбор файла</translation>
    </message>
    <message>
        <source>Select the first reference point for location.</source>
        <translation>Выберите первую опорную точку для положения.</translation>
    </message>
    <message>
        <source>Select the second point for direction.</source>
        <translation>Выберите вторую точку для направления.</translation>
    </message>
    <message>
        <source>Select the two reference points that are required
to insert the file in your measurement.</source>
        <translation>Выберите две опорные точки, необходимые
для вставки файла в измерение.</translation>
    </message>
    <message>
        <source>The dxf file does not contain any data.</source>
        <translation>Файл dxf не содержит данных.</translation>
    </message>
    <message>
        <source>The file could not be opened.
Most likely the file is corrupt.</source>
        <translation>Не удалось открыть файл.
Вероятно, файл повреждён.</translation>
    </message>
    <message>
        <source>The file does not contain any data or
no data could be imported.</source>
        <translation>Файл не содержит данных или
данные не удалось импортировать.</translation>
    </message>
    <message>
        <source>The file does not contain any data.</source>
        <translation>Файл не содержит данных.</translation>
    </message>
    <message>
        <source>The selected file does not contain any data.
Select a different file to import.</source>
        <translation>Выбранный файл не содержит данных.
Выберите другой файл для импорта.</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Размер выбранного файла %1 МБ.</translation>
    </message>
    <message>
        <source>Tracelon Files</source>
        <translation>Файлы Tracelon</translation>
    </message>
</context>
<context>
    <name>InsertFileDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Insert 2D File</source>
        <translation>Вставка 2D-файла</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>InsertFilePanelClass</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>Против ч. с.</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>По ч. с.</translation>
    </message>
    <message>
        <source>Manually move the item, press Apply when done.</source>
        <translation>Сдвиньте объект вручную и нажмите 'Применить'.</translation>
    </message>
    <message>
        <source>Manually rotate the item, press Apply when done.</source>
        <translation>Поверните объект вручную и нажмите 'Применить'.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Select the first reference point.</source>
        <translation>Выберите первую опорную точку.</translation>
    </message>
</context>
<context>
    <name>QAbstractTableModel</name>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Участок</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Msr x</source>
        <translation>Изм. x</translation>
    </message>
    <message>
        <source>Msr y</source>
        <translation>Изм. y</translation>
    </message>
    <message>
        <source>Msr z</source>
        <translation>Изм. z</translation>
    </message>
    <message>
        <source>Ref x</source>
        <translation>Опор. x</translation>
    </message>
    <message>
        <source>Ref y</source>
        <translation>Опор. y</translation>
    </message>
    <message>
        <source>Ref z</source>
        <translation>Опор. z</translation>
    </message>
    <message>
        <source>Dev x</source>
        <translation>Откл. x</translation>
    </message>
    <message>
        <source>Dev y</source>
        <translation>Откл. y</translation>
    </message>
    <message>
        <source>Dev z</source>
        <translation>Откл. z</translation>
    </message>
    <message>
        <source>3D dev</source>
        <translation>Откл. 3D</translation>
    </message>
    <message>
        <source>Measured x</source>
        <translation>Измеренное x</translation>
    </message>
    <message>
        <source>Measured y</source>
        <translation>Измеренное y</translation>
    </message>
    <message>
        <source>Measured z</source>
        <translation>Измеренное z</translation>
    </message>
    <message>
        <source>Reference x</source>
        <translation>Опорное x</translation>
    </message>
    <message>
        <source>Reference y</source>
        <translation>Опорное y</translation>
    </message>
    <message>
        <source>Reference z</source>
        <translation>Опорное z</translation>
    </message>
    <message>
        <source>Deviation x</source>
        <translation>Отклонение x</translation>
    </message>
    <message>
        <source>Deviation y</source>
        <translation>Отклонение y</translation>
    </message>
    <message>
        <source>Deviation z</source>
        <translation>Отклонение z</translation>
    </message>
    <message>
        <source>3D deviation</source>
        <translation>Отклонение 3D</translation>
    </message>
</context>
<context>
    <name>TubeCheckFrame</name>
    <message>
        <source>Total tube length</source>
        <translation>Общая длина трубы</translation>
    </message>
    <message>
        <source>A-Z distance</source>
        <comment>Straight-line distance from start point to end point</comment>
        <translation>Расстояние A-Z</translation>
    </message>
    <message>
        <source>Tangent point</source>
        <comment>Position of tangent point</comment>
        <translation>Точка касания</translation>
    </message>
    <message>
        <source>Intersection point</source>
        <comment>Position of intersection point</comment>
        <translation>Точка пересечения</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Intersection length</source>
        <translation>Длина по пересечениям</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Не удаётся записать в файл '%1'.</translation>
    </message>
    <message>
        <source>3D deviation</source>
        <translation>Отклонение 3D</translation>
    </message>
    <message>
        <source>Angle
deviation</source>
        <translation>Отклонение
угла</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Не удаётся сохранить файл</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Deviation x</source>
        <translation>Отклонение x</translation>
    </message>
    <message>
        <source>Deviation y</source>
        <translation>Отклонение y</translation>
    </message>
    <message>
        <source>Deviation z</source>
        <translation>Отклонение z</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Отклонение</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Bend check</source>
        <translation>Dravik Решение трубы - Проверка гибов</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Bend information</source>
        <translation>Dravik Решение трубы - Сведения о гибах</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Intersection point check</source>
        <translation>Dravik Решение трубы - Проверка точек пересечения</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Intersection points</source>
        <translation>Dravik Решение трубы - Точки пересечения</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Overall check</source>
        <translation>Dravik Решение трубы - Общая проверка</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Tangent point check</source>
        <translation>Dravik Решение трубы - Проверка точек касания</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Tangent points</source>
        <translation>Dravik Решение трубы - Точки касания</translation>
    </message>
    <message>
        <source>Export tube comparison file</source>
        <translation>Экспорт файла сравнения трубы</translation>
    </message>
    <message>
        <source>Export tube data file</source>
        <translation>Экспорт файла данных трубы</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Не годен</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Годен</translation>
    </message>
    <message>
        <source>Intersection
length
deviation</source>
        <translation>Отклонение
длины по
пересечениям</translation>
    </message>
    <message>
        <source>Length
deviation</source>
        <translation>Отклонение
длины</translation>
    </message>
    <message>
        <source>Rotation
deviation</source>
        <translation>Отклонение
поворота</translation>
    </message>
    <message>
        <source>Radius
deviation</source>
        <translation>Отклонение
радиуса</translation>
    </message>
    <message>
        <source>Master x</source>
        <translation>Эталон x</translation>
    </message>
    <message>
        <source>Master y</source>
        <translation>Эталон y</translation>
    </message>
    <message>
        <source>Master z</source>
        <translation>Эталон z</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Эталон</translation>
    </message>
    <message>
        <source>Master
angle</source>
        <translation>Угол
эталона</translation>
    </message>
    <message>
        <source>Master
intersection
length</source>
        <translation>Длина по
пересечениям
эталона</translation>
    </message>
    <message>
        <source>Master
length</source>
        <translation>Длина
эталона</translation>
    </message>
    <message>
        <source>Master
radius</source>
        <translation>Радиус
эталона</translation>
    </message>
    <message>
        <source>Master
rotation</source>
        <translation>Поворот
эталона</translation>
    </message>
    <message>
        <source>Measured x</source>
        <translation>Измерено x</translation>
    </message>
    <message>
        <source>Measured y</source>
        <translation>Измерено y</translation>
    </message>
    <message>
        <source>Measured z</source>
        <translation>Измерено z</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Измерено</translation>
    </message>
    <message>
        <source>Measured
angle</source>
        <translation>Измеренный
угол</translation>
    </message>
    <message>
        <source>Measured
intersection
length</source>
        <translation>Измеренная
длина по
пересечениям</translation>
    </message>
    <message>
        <source>Measured
length</source>
        <translation>Измеренная
длина</translation>
    </message>
    <message>
        <source>Measured
radius</source>
        <translation>Измеренный
радиус</translation>
    </message>
    <message>
        <source>Measured
rotation</source>
        <translation>Измеренный
поворот</translation>
    </message>
    <message>
        <source>Overall check</source>
        <translation>Общая проверка</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
    <message>
        <source>n.a.</source>
        <comment>not applicable</comment>
        <translation>н/п</translation>
    </message>
</context>
<context>
    <name>TubeCheckFrameClass</name>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Intersection XYZ</source>
        <translation>XYZ пересечений</translation>
    </message>
    <message>
        <source>LRA</source>
        <comment>Length Rotation Angle</comment>
        <translation>LRA</translation>
    </message>
    <message>
        <source>Overall pass/fail:</source>
        <translation>Общий результат:</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Общее</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Годен</translation>
    </message>
    <message>
        <source>Show intersections</source>
        <translation>Показать пересечения</translation>
    </message>
    <message>
        <source>Show tangents</source>
        <translation>Показать касания</translation>
    </message>
    <message>
        <source>Tangent XYZ</source>
        <translation>XYZ касаний</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
</context>
<context>
    <name>TubeMeasurementState</name>
    <message>
        <source>Click 'Next' to proceed.</source>
        <translation>Нажмите 'Далее', чтобы продолжить.</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Clear contour</source>
        <translation>Очистить контур</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Insufficient sections</source>
        <translation>Недостаточно участков</translation>
    </message>
    <message>
        <source>Invalid number of sections</source>
        <translation>Неверное число участков</translation>
    </message>
    <message>
        <source>Measure bend %1 or straight section %2.</source>
        <translation>Измерьте гиб %1 или прямой участок %2.</translation>
    </message>
    <message>
        <source>Measure straight section %1.</source>
        <translation>Измерьте прямой участок %1.</translation>
    </message>
    <message>
        <source>Measure straight section 1.</source>
        <translation>Измерьте прямой участок 1.</translation>
    </message>
    <message>
        <source>Measure tube start point.</source>
        <translation>Измерьте начальную точку трубы.</translation>
    </message>
    <message>
        <source>Measured tube has %1 sections, master tube has %2.
Continue anyway?</source>
        <translation>У измеренной трубы %1 участков, у эталонной %2.
Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Measured tube needs at least two sections.</source>
        <translation>Измеренной трубе нужно не менее двух участков.</translation>
    </message>
    <message>
        <source>Next section</source>
        <translation>Следующий участок</translation>
    </message>
    <message>
        <source>Stream off</source>
        <translation>Поток выкл.</translation>
    </message>
    <message>
        <source>Stream on</source>
        <translation>Поток вкл.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Straight Section Not Taken</source>
        <translation>Прямой участок не принят</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The %1 points measured for straight section %2 do not lie on a tube of diameter %3 %4.
Type the tube&apos;s diameter and close the group again, or clear the points and measure the straight section again.</source>
        <translation>Точки прямого участка %2 (%1) не лежат на трубе диаметром %3 %4.
Введите диаметр трубы и снова закройте группу или очистите точки и измерьте прямой участок заново.</translation>
    </message>
</context>
<context>
    <name>TubeSettingsWidgetClass</name>
    <message>
        <source>Absolute</source>
        <translation>Абсолютный</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>По часовой стрелке</translation>
    </message>
    <message>
        <source>Counter-clockwise</source>
        <translation>Против часовой стрелки</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Относительный</translation>
    </message>
    <message>
        <source>Rotation settings</source>
        <translation>Настройки поворота</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrAngleLines</name>
    <message>
        <source>Angle:</source>
        <translation>Угол:</translation>
    </message>
    <message>
        <source>Lines Only</source>
        <translation>Только линии</translation>
    </message>
    <message>
        <source>Please select a line</source>
        <translation>Выберите линию</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Тот же элемент</translation>
    </message>
    <message>
        <source>Select second line</source>
        <translation>Выберите вторую линию</translation>
    </message>
    <message>
        <source>Select the first line</source>
        <translation>Выберите первую линию</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>You have selected the same line again</source>
        <translation>Вы снова выбрали ту же линию</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrAnglePlanes</name>
    <message>
        <source>Angle:</source>
        <translation>Угол:</translation>
    </message>
    <message>
        <source>No Gravity Direction</source>
        <translation>Нет направления силы тяжести</translation>
    </message>
    <message>
        <source>Same Layer</source>
        <translation>Тот же слой</translation>
    </message>
    <message>
        <source>Select second layer</source>
        <translation>Выберите второй слой</translation>
    </message>
    <message>
        <source>Select the first layer</source>
        <translation>Выберите первый слой</translation>
    </message>
    <message>
        <source>This measurement does not have a gravity direction.</source>
        <translation>У этого измерения нет направления силы тяжести.</translation>
    </message>
    <message>
        <source>You have selected the same layer again</source>
        <translation>Вы снова выбрали тот же слой</translation>
    </message>
    <message>
        <source>Zero plane</source>
        <translation>Нулевая плоскость</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrArea</name>
    <message>
        <source>Area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>Not Closed</source>
        <translation>Не замкнут</translation>
    </message>
    <message>
        <source>Select a closed contour</source>
        <translation>Выберите замкнутый контур</translation>
    </message>
    <message>
        <source>Self Intersecting</source>
        <translation>Самопересечение</translation>
    </message>
    <message>
        <source>This contour intersects itself.</source>
        <translation>Этот контур пересекает сам себя.</translation>
    </message>
    <message>
        <source>This contour is not closed.</source>
        <translation>Этот контур не замкнут.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrDist</name>
    <message>
        <source>Distance:</source>
        <translation>Расстояние:</translation>
    </message>
    <message>
        <source>Select the first point</source>
        <translation>Выберите первую точку</translation>
    </message>
    <message>
        <source>Select the second point</source>
        <translation>Выберите вторую точку</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrLength</name>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>No contiguous path between</source>
        <translation>Нет непрерывного пути между</translation>
    </message>
    <message>
        <source>No path</source>
        <translation>Нет пути</translation>
    </message>
    <message>
        <source>Not same contour</source>
        <translation>Не тот же контур</translation>
    </message>
    <message>
        <source>Select the first element</source>
        <translation>Выберите первый элемент</translation>
    </message>
    <message>
        <source>Select the second element</source>
        <translation>Выберите второй элемент</translation>
    </message>
    <message>
        <source>The elements must belong to the same contour</source>
        <translation>Элементы должны принадлежать одному контуру</translation>
    </message>
    <message>
        <source>the two selected elements</source>
        <translation>двумя выбранными элементами</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Недопустимый элемент</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Select arc or circle</source>
        <translation>Выберите дугу или окружность</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Выбранный элемент не является ни окружностью, ни дугой</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrZLine</name>
    <message>
        <source>Select a Z-Line</source>
        <translation>Выберите линию Z</translation>
    </message>
    <message>
        <source>Z Value:</source>
        <translation>Значение Z:</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandQcFlatness</name>
    <message>
        <source>Flatness Check Failed</source>
        <translation>Проверка плоскостности не удалась</translation>
    </message>
    <message>
        <source>Press 'View' when all points are selected.</source>
        <translation>Нажмите «Просмотр», когда все точки выбраны.</translation>
    </message>
    <message>
        <source>Select at least 3 points.</source>
        <translation>Выберите не менее 3 точек.</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Просмотр</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandQcRelativePosition</name>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Select 3 or more points for quality control.</source>
        <translation>Выберите 3 или более точек для контроля качества.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandReferenceSelectPoints</name>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Invalid point</source>
        <translation>Недопустимая точка</translation>
    </message>
    <message>
        <source>Point is too close to X-axis.</source>
        <translation>Точка слишком близко к оси X.</translation>
    </message>
    <message>
        <source>Point is too close to origin.</source>
        <translation>Точка слишком близко к началу координат.</translation>
    </message>
    <message>
        <source>Press 'Finish' to set custom coordinate system.</source>
        <translation>Нажмите «Готово», чтобы задать пользовательскую систему координат.</translation>
    </message>
    <message>
        <source>Select a point on the positive X-axis.</source>
        <translation>Выберите точку на положительной оси X.</translation>
    </message>
    <message>
        <source>Select a point on the positive Y-axis.</source>
        <translation>Выберите точку на положительной оси Y.</translation>
    </message>
    <message>
        <source>Select origin</source>
        <translation>Выберите начало координат</translation>
    </message>
    <message>
        <source>The three points do not define a coordinate system.</source>
        <translation>Три точки не задают систему координат.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTransformLayer</name>
    <message>
        <source>A maximum of %1 points can be selected.</source>
        <translation>Можно выбрать не более %1 точек.</translation>
    </message>
    <message>
        <source>A minimum of %1 points is required.</source>
        <translation>Требуется не менее %1 точек.</translation>
    </message>
    <message>
        <source>All %1 points are selected.</source>
        <translation>Выбраны все %1 точки.</translation>
    </message>
    <message>
        <source>Cannot calculate the position.</source>
        <translation>Невозможно вычислить положение.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Maximum Reached</source>
        <translation>Достигнут максимум</translation>
    </message>
    <message>
        <source>Minimum Required</source>
        <translation>Требуется минимум</translation>
    </message>
    <message>
        <source>Press 'Continue' to calculate the transformation.</source>
        <translation>Нажмите «Продолжить», чтобы вычислить преобразование.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Step 1 / 3 : Select 4 points for the first group.</source>
        <translation>Шаг 1 / 3 : Выберите 4 точки для первой группы.</translation>
    </message>
    <message>
        <source>Step 2 / 3 : Select %1 points for the second group.</source>
        <translation>Шаг 2 / 3 : Выберите %1 точки для второй группы.</translation>
    </message>
    <message>
        <source>Step 3 / 3 : Select the layers you want to transform.</source>
        <translation>Шаг 3 / 3 : Выберите слои, которые нужно преобразовать.</translation>
    </message>
    <message>
        <source>The deviation of the transformation is %1%2.
Continue?</source>
        <translation>Отклонение преобразования составляет %1%2.
Продолжить?</translation>
    </message>
    <message>
        <source>Transformation Failed</source>
        <translation>Преобразование не удалось</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTwoRefPnts</name>
    <message>
        <source>Same Element</source>
        <translation>Тот же элемент</translation>
    </message>
    <message>
        <source>Select first point for location</source>
        <translation>Выберите первую точку для положения</translation>
    </message>
    <message>
        <source>Select second point for x direction</source>
        <translation>Выберите вторую точку для направления x</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Вы снова выбрали тот же элемент.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::FlatnessCheckDlg</name>
    <message>
        <source>All values are in %1.</source>
        <translation>Все значения в %1.</translation>
    </message>
    <message>
        <source>Average:</source>
        <translation>Среднее:</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Невозможно сохранить файл</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Невозможно записать в файл '%1'.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Отклонение</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Export table</source>
        <translation>Экспорт таблицы</translation>
    </message>
    <message>
        <source>Flatness Check</source>
        <translation>Проверка плоскостности</translation>
    </message>
    <message>
        <source>Flatness Check Failed</source>
        <translation>Проверка плоскостности не удалась</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Максимум:</translation>
    </message>
    <message>
        <source>Select at least three points.</source>
        <translation>Выберите не менее трёх точек.</translation>
    </message>
    <message>
        <source>Std. Dev:</source>
        <translation>Станд. откл.:</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
</context>
<context>
    <name>StairsSideViewWidget</name>
    <message>
        <source>Going:</source>
        <translation>Проступь:</translation>
    </message>
    <message>
        <source>Nosing extent:</source>
        <translation>Свес:</translation>
    </message>
    <message>
        <source>Rise:</source>
        <translation>Подъём:</translation>
    </message>
    <message>
        <source>Riser thickness:</source>
        <translation>Толщина подступенка:</translation>
    </message>
    <message>
        <source>Corner margin:</source>
        <translation>Угловой зазор:</translation>
    </message>
    <message>
        <source>Tread thickness:</source>
        <translation>Толщина проступи:</translation>
    </message>
    <message>
        <source>Riser glue margin:</source>
        <translation>Клеевой зазор подступенка:</translation>
    </message>
    <message>
        <source>Tread glue margin:</source>
        <translation>Клеевой зазор проступи:</translation>
    </message>
    <message>
        <source>Riser glue margin</source>
        <translation>Клеевой зазор подступенка</translation>
    </message>
    <message>
        <source>Tread glue margin</source>
        <translation>Клеевой зазор проступи</translation>
    </message>
</context>
<context>
    <name>StairsTopViewWidgetClass</name>
    <message>
        <source>Side A</source>
        <translation>Сторона A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Сторона B</translation>
    </message>
    <message>
        <source>Riser</source>
        <translation>Подступенок</translation>
    </message>
    <message>
        <source>Tread</source>
        <translation>Проступь</translation>
    </message>
</context>
<context>
    <name>StairsOffsetDlgClass</name>
    <message>
        <source>Edit offset</source>
        <translation>Изменить смещение</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Направление:</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Внутрь</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Наружу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>StairsFrameClass</name>
    <message>
        <source>Stairs</source>
        <translation>Лестница</translation>
    </message>
    <message>
        <source>Average going:</source>
        <translation>Средняя проступь:</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>Уклон:</translation>
    </message>
    <message>
        <source>Average rise:</source>
        <translation>Средний подъём:</translation>
    </message>
    <message>
        <source>Step length:</source>
        <translation>Длина шага:</translation>
    </message>
    <message>
        <source>Floor offset:</source>
        <translation>Смещение пола:</translation>
    </message>
    <message>
        <source>Tread inclination:</source>
        <translation>Наклон проступи:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>градусов</translation>
    </message>
    <message>
        <source>Riser position:</source>
        <translation>Положение подступенка:</translation>
    </message>
    <message>
        <source>Side offsets:</source>
        <translation>Боковые смещения:</translation>
    </message>
    <message>
        <source>Total height:</source>
        <translation>Общая высота:</translation>
    </message>
    <message>
        <source>Default rise:</source>
        <translation>Подъём по умолчанию:</translation>
    </message>
    <message>
        <source>Default going:</source>
        <translation>Проступь по умолчанию:</translation>
    </message>
    <message>
        <source>on tread</source>
        <translation>на проступи</translation>
    </message>
    <message>
        <source>on concrete</source>
        <translation>на бетоне</translation>
    </message>
    <message>
        <source>Side view</source>
        <translation>Вид сбоку</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>Вид сверху</translation>
    </message>
    <message>
        <source>Tread margins</source>
        <translation>Зазоры проступей</translation>
    </message>
    <message>
        <source>Riser margins</source>
        <translation>Зазоры подступенков</translation>
    </message>
</context>
<context>
    <name>StairsSettingsWidgetClass</name>
    <message>
        <source>Sketches</source>
        <translation>Эскизы</translation>
    </message>
    <message>
        <source>Tread front profile:</source>
        <translation>Профиль передней кромки проступи:</translation>
    </message>
    <message>
        <source>Generate sketches for risers</source>
        <translation>Создавать эскизы подступенков</translation>
    </message>
    <message>
        <source>Try to fit ideal staircase on top of measured stairs</source>
        <translation>Подогнать идеальную лестницу к измеренной</translation>
    </message>
    <message>
        <source>Legal checks</source>
        <translation>Нормативные проверки</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Проступь</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>Подъём</translation>
    </message>
    <message>
        <source>Slope (rise / going)</source>
        <translation>Уклон (подъём / проступь)</translation>
    </message>
    <message>
        <source>Step length (stride)</source>
        <translation>Длина шага</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no profile selected</comment>
        <translation>(нет)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
</context>
<context>
    <name>SurveyMode</name>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Circle center</source>
        <translation>Центр окружности</translation>
    </message>
    <message>
        <source>Offset compensation</source>
        <translation>Компенсация смещения</translation>
    </message>
    <message>
        <source>No real-time position</source>
        <translation>Нет положения в реальном времени</translation>
    </message>
    <message>
        <source>Real-time position is disabled.
Enable it in the General settings.</source>
        <translation>Положение в реальном времени отключено.
Включите его в общих настройках.</translation>
    </message>
    <message>
        <source>Invalid projection</source>
        <translation>Недопустимая проекция</translation>
    </message>
    <message>
        <source>Cannot import reference model in single plane projection mode.
Change the projection mode to multiple planes.</source>
        <translation>Нельзя импортировать опорную модель в режиме проекции на одну плоскость.
Измените режим проекции на несколько плоскостей.</translation>
    </message>
    <message>
        <source>Remove layers</source>
        <translation>Удаление слоёв</translation>
    </message>
    <message>
        <source>All layers called '%1' will be removed.
Continue?</source>
        <translation>Все слои с именем '%1' будут удалены.
Продолжить?</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>All target points measured. Press '%1' to list deviations.</source>
        <translation>Все целевые точки измерены. Нажмите '%1', чтобы показать отклонения.</translation>
    </message>
    <message>
        <source>Press '%1' on the Tracelon to save deviations.</source>
        <translation>Нажмите '%1' на Tracelon, чтобы сохранить отклонения.</translation>
    </message>
    <message>
        <source>Measure target point %1 / %2.</source>
        <translation>Измерьте целевую точку %1 / %2.</translation>
    </message>
    <message>
        <source>Select target point %1.</source>
        <translation>Выберите целевую точку %1.</translation>
    </message>
    <message>
        <source>Select target points on the Tracelon.</source>
        <translation>Выберите целевые точки на Tracelon.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Measure reference points (%1 / %2).</source>
        <translation>Измерьте опорные точки (%1 / %2).</translation>
    </message>
    <message>
        <source>Circle point %1 / 3</source>
        <translation>Точка окружности %1 / 3</translation>
    </message>
    <message>
        <source>Plane point %1 / 3</source>
        <translation>Точка плоскости %1 / 3</translation>
    </message>
    <message>
        <source>Mismatch: </source>
        <translation>Несовпадение: </translation>
    </message>
    <message>
        <source>Press 'Accept' on the Tracelon to complete referencing.</source>
        <translation>Нажмите 'Принять' на Tracelon, чтобы завершить привязку.</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message>
        <source>Reference failed.</source>
        <translation>Привязка не удалась.</translation>
    </message>
    <message>
        <source>Press remote button 4 to remove last point.</source>
        <translation>Нажмите кнопку 4 пульта, чтобы удалить последнюю точку.</translation>
    </message>
    <message>
        <source>Press 'Undo' to remove last point.</source>
        <translation>Нажмите 'Отменить', чтобы удалить последнюю точку.</translation>
    </message>
    <message>
        <source>Msr x</source>
        <translation>Изм. x</translation>
    </message>
    <message>
        <source>Msr y</source>
        <translation>Изм. y</translation>
    </message>
    <message>
        <source>Msr z</source>
        <translation>Изм. z</translation>
    </message>
    <message>
        <source>Ref x</source>
        <translation>Опор. x</translation>
    </message>
    <message>
        <source>Ref y</source>
        <translation>Опор. y</translation>
    </message>
    <message>
        <source>Ref z</source>
        <translation>Опор. z</translation>
    </message>
    <message>
        <source>Dev x</source>
        <translation>Откл. x</translation>
    </message>
    <message>
        <source>Dev y</source>
        <translation>Откл. y</translation>
    </message>
    <message>
        <source>Dev z</source>
        <translation>Откл. z</translation>
    </message>
    <message>
        <source>3D dev</source>
        <translation>Откл. 3D</translation>
    </message>
    <message>
        <source>target</source>
        <comment>as in target points</comment>
        <translation>цель</translation>
    </message>
    <message>
        <source>reference</source>
        <comment>as in reference points</comment>
        <translation>опора</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(без имени)</translation>
    </message>
    <message>
        <source>Replace them? No keeps them beside the report.</source>
        <translation>Заменить их? «Нет» сохранит их рядом с отчётом.</translation>
    </message>
    <message>
        <source>Sketch: %1</source>
        <translation>Эскиз: %1</translation>
    </message>
    <message>
        <source>Survey report</source>
        <translation>Отчёт съёмки</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Таблица: %1</translation>
    </message>
    <message>
        <source>The survey report replaces these tables and sketches:</source>
        <translation>Отчёт съёмки заменяет эти таблицы и эскизы:</translation>
    </message>
</context>
<context>
    <name>SurveyPromptPanelClass</name>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Measure method:</source>
        <translation>Метод измерения:</translation>
    </message>
</context>
<context>
    <name>SurveyFrame</name>
    <message>
        <source>Target point deviations</source>
        <translation>Отклонения целевых точек</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
</context>
<context>
    <name>TargetPointDeviationsDialog</name>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TargetPointDeviationsWidget</name>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Deviations</source>
        <translation>Отклонения</translation>
    </message>
    <message>
        <source>Save deviations file</source>
        <translation>Сохранить файл отклонений</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Не удаётся записать в файл '%1'.</translation>
    </message>
    <message>
        <source>'%1' has been saved.</source>
        <translation>Файл '%1' сохранён.</translation>
    </message>
    <message>
        <source>No target point has been measured: there are no deviations to save.</source>
        <translation>Ни одна целевая точка не измерена: сохранять нечего.</translation>
    </message>
</context>
<context>
    <name>ReferenceMeasurementDialog</name>
    <message>
        <source>Reference measurement</source>
        <translation>Измерение привязки</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Метод:</translation>
    </message>
    <message>
        <source>Reference model</source>
        <translation>Опорная модель</translation>
    </message>
    <message>
        <source>Select points</source>
        <translation>Выбор точек</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ReferenceModelDialog</name>
    <message>
        <source>(manual)</source>
        <comment>manual selection</comment>
        <translation>(вручную)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(без имени)</translation>
    </message>
    <message>
        <source>1. Select file</source>
        <translation>1. Выбор файла</translation>
    </message>
    <message>
        <source>2. Reference points</source>
        <translation>2. Опорные точки</translation>
    </message>
    <message>
        <source>3. Target points</source>
        <translation>3. Целевые точки</translation>
    </message>
    <message>
        <source>4 points</source>
        <translation>4 точки</translation>
    </message>
    <message>
        <source>2 points and inclino</source>
        <translation>2 точки и инклинометр</translation>
    </message>
    <message>
        <source>3-2-1 alignment</source>
        <translation>Выравнивание 3-2-1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot open file.</source>
        <translation>Не удаётся открыть файл.</translation>
    </message>
    <message>
        <source>DXF files</source>
        <translation>Файлы DXF</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Недопустимый выбор</translation>
    </message>
    <message>
        <source>No reference model</source>
        <translation>Нет опорной модели</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Всё равно открыть</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>При открытии этого файла производительность может снизиться.</translation>
    </message>
    <message>
        <source>Please open a reference model.</source>
        <translation>Откройте опорную модель.</translation>
    </message>
    <message>
        <source>Please select %1 points.</source>
        <translation>Выберите точек: %1.</translation>
    </message>
    <message>
        <source>Please select at least 1 point.</source>
        <translation>Выберите хотя бы 1 точку.</translation>
    </message>
    <message>
        <source>Select 2 reference points.</source>
        <translation>Выберите 2 опорные точки.</translation>
    </message>
    <message>
        <source>Select 3 reference points.</source>
        <translation>Выберите 3 опорные точки.</translation>
    </message>
    <message>
        <source>Select 4 reference points.</source>
        <translation>Выберите 4 опорные точки.</translation>
    </message>
    <message>
        <source>Select a reference method.</source>
        <translation>Выберите метод привязки.</translation>
    </message>
    <message>
        <source>Select reference model</source>
        <translation>Выбор опорной модели</translation>
    </message>
    <message>
        <source>Select target points.</source>
        <translation>Выберите целевые точки.</translation>
    </message>
    <message>
        <source>Selected points are too close together.</source>
        <translation>Выбранные точки расположены слишком близко друг к другу.</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Размер выбранного файла: %1 МБ.</translation>
    </message>
    <message>
        <source>Tracelon files</source>
        <translation>Файлы Tracelon</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed when the program started: it lay in a project folder where no measurement bears its name.
Put it there again under a name that holds the name of its measurement.</source>
        <translation>Файл &quot;%1&quot; удалён при запуске программы: он лежал в папке проекта, где ни одно измерение не носит его имени.
Поместите его туда снова под именем, содержащим имя его измерения.</translation>
    </message>
</context>
<context>
    <name>ReferenceModelDialogClass</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Import model</source>
        <translation>Импорт модели</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Метод:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Выбор:</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimAngle</name>
    <message>
        <source>Invalid Element</source>
        <translation>Недопустимый элемент</translation>
    </message>
    <message>
        <source>Location of dimension text?</source>
        <translation>Положение текста размера?</translation>
    </message>
    <message>
        <source>Select the first element</source>
        <translation>Выберите первый элемент</translation>
    </message>
    <message>
        <source>Select the second element</source>
        <translation>Выберите второй элемент</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
    <message>
        <source>The selected element is a circle</source>
        <translation>Выбранный элемент является окружностью</translation>
    </message>
    <message>
        <source>The selected element is a point.</source>
        <translation>Выбранный элемент является точкой.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimLinear</name>
    <message>
        <source>Location of dimension text?</source>
        <translation>Положение текста размера?</translation>
    </message>
    <message>
        <source>Pick direction or place dimension text</source>
        <translation>Укажите направление или разместите текст размера</translation>
    </message>
    <message>
        <source>Select the first dimension point</source>
        <translation>Выберите первую точку размера</translation>
    </message>
    <message>
        <source>Select the second dimension point</source>
        <translation>Выберите вторую точку размера</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Только одна плоскость</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Элементы должны лежать в одной плоскости.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Недопустимый элемент</translation>
    </message>
    <message>
        <source>Location of dimension text?</source>
        <translation>Положение текста размера?</translation>
    </message>
    <message>
        <source>Select an arc or circle</source>
        <translation>Выберите дугу или окружность</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Выбранный элемент не является ни окружностью, ни дугой</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMinRect</name>
    <message>
        <source>Bounding Rectangle</source>
        <translation>Ограничивающий прямоугольник</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Недопустимый выбор</translation>
    </message>
    <message>
        <source>Minimum Rectangle cannot be used
on elements or dimensions.</source>
        <translation>Минимальный прямоугольник нельзя применить
к элементам или размерам.</translation>
    </message>
    <message>
        <source>Minimum Rectangle will only be set for
selected contours and layers.</source>
        <translation>Минимальный прямоугольник будет построен только для
выбранных контуров и слоёв.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandRect</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Create Rectangle</source>
        <translation>Создание прямоугольника</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Height must be &gt; 0.0</source>
        <translation>Высота должна быть &gt; 0.0</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Нет подходящего слоя</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Ни один слой не выровнен по экрану.
Сначала поверните вид.</translation>
    </message>
    <message>
        <source>Select the origin and direction of the rectangle.</source>
        <translation>Выберите начало и направление прямоугольника.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Width must be &gt; 0.0</source>
        <translation>Ширина должна быть &gt; 0.0</translation>
    </message>
</context>
<context>
    <name>MinRectPropertiesDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Create New Layer</source>
        <translation>Создать новый слой</translation>
    </message>
    <message>
        <source>Invalid Offset</source>
        <translation>Недопустимое смещение</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Offset has to be a positieve number.</source>
        <translation>Смещение должно быть положительным числом.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandConnectTubeSections</name>
    <message>
        <source>Bend radius:</source>
        <translation>Радиус изгиба:</translation>
    </message>
    <message>
        <source>Tube radius:</source>
        <translation>Радиус трубы:</translation>
    </message>
    <message>
        <source>Force bend radius</source>
        <translation>Задать радиус изгиба</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Enter a tube radius &gt; 0.</source>
        <translation>Введите радиус трубы &gt; 0.</translation>
    </message>
    <message>
        <source>Select the first line to connect.</source>
        <translation>Выберите первую линию для соединения.</translation>
    </message>
    <message>
        <source>Select the second line to connect.</source>
        <translation>Выберите вторую линию для соединения.</translation>
    </message>
    <message>
        <source>Click the 'Done' button to add the bend.</source>
        <translation>Нажмите кнопку 'Готово', чтобы добавить изгиб.</translation>
    </message>
    <message>
        <source>Select two or more points on the bend.</source>
        <translation>Выберите две или более точки на изгибе.</translation>
    </message>
    <message>
        <source>Calculation error</source>
        <translation>Ошибка вычисления</translation>
    </message>
    <message>
        <source>The bend has no arc.</source>
        <translation>У изгиба нет дуги.</translation>
    </message>
    <message>
        <source>The bend layer cannot be added.</source>
        <translation>Слой изгиба не может быть добавлен.</translation>
    </message>
    <message>
        <source>The section line is gone.</source>
        <translation>Линия участка больше не существует.</translation>
    </message>
    <message>
        <source>The section line lies in an unusable plane.</source>
        <translation>Линия участка лежит в непригодной плоскости.</translation>
    </message>
    <message>
        <source>The sections meet already.</source>
        <translation>Участки уже сходятся.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeCenterLine</name>
    <message>
        <source>Enter radius</source>
        <translation>Введите радиус</translation>
    </message>
    <message>
        <source>Tube radius:</source>
        <translation>Радиус трубы:</translation>
    </message>
    <message>
        <source>Not enough points</source>
        <translation>Недостаточно точек</translation>
    </message>
    <message>
        <source>Too few points are selected to compute the center line.</source>
        <translation>Выбрано слишком мало точек для вычисления осевой линии.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeDelete</name>
    <message>
        <source>Select a layer to delete.</source>
        <translation>Выберите слой для удаления.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeOrder</name>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Select start point.</source>
        <translation>Выберите начальную точку.</translation>
    </message>
    <message>
        <source>Select next section.</source>
        <translation>Выберите следующий участок.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandExtend3dLine</name>
    <message>
        <source>Select the line to extend.</source>
        <translation>Выберите линию для удлинения.</translation>
    </message>
    <message>
        <source>Select the point to extend to.</source>
        <translation>Выберите точку, до которой удлинить.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandStairsWalkline</name>
    <message>
        <source>Adjust the offset or press 'Done' to finish.</source>
        <translation>Измените смещение или нажмите 'Готово' для завершения.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Indicate in which direction to offset.</source>
        <translation>Укажите направление смещения.</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Select the inside wall.</source>
        <translation>Выберите внутреннюю стену.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCaptureSketch</name>
    <message>
        <source>Invalid selection</source>
        <translation>Недопустимый выбор</translation>
    </message>
    <message>
        <source>Cannot create a sketch from multiple planes.
Reduce your selection to one plane.</source>
        <translation>Невозможно создать эскиз из нескольких плоскостей.
Ограничьте выбор одной плоскостью.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCtBackSplash</name>
    <message>
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation>Недопустимая высота</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Та же точка</translation>
    </message>
    <message>
        <source>Select the first backsplash point</source>
        <translation>Выберите первую точку фартука</translation>
    </message>
    <message>
        <source>Select the second backsplash point</source>
        <translation>Выберите вторую точку фартука</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Только один слой</translation>
    </message>
    <message>
        <source>The backsplash height must be &gt;= 0.</source>
        <translation>Высота фартука должна быть &gt;= 0.</translation>
    </message>
    <message>
        <source>The points must be on the same layer.</source>
        <translation>Точки должны находиться на одном слое.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Вы снова выбрали ту же точку.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCtProfile</name>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Select an element to add the &quot;%1&quot; profile.</source>
        <translation>Выберите элемент, чтобы добавить профиль &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Millimeters</source>
        <translation>Миллиметры</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>Сантиметры</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Метры</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Дюймы</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Футы</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>дюйм</translation>
    </message>
</context>
<context>
    <name>ManagerStartup</name>
    <message>
        <source>No Device Host</source>
        <translation>Нет связи с хостом устройства</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The device manager cannot reach the device host (%1).
Another program, such as Tracelon, may be using the device: close it, then start the device manager again.</source>
        <translation>Менеджер устройства не может связаться с хостом устройства (%1).
Возможно, устройство занято другой программой, например Tracelon: закройте её и снова запустите менеджер устройства.</translation>
    </message>
</context>
<context>
    <name>StoreOnDefaults</name>
    <message>
        <source>Calibration Unreadable</source>
        <translation>Калибровка не читается</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration cannot be read: the arm measures with the built-in defaults.
Storing now makes these defaults, with your change, the arm&apos;s calibration, and the points measured with it would be wrong. Load a calibration or calibrate the arm instead.
Store anyway?</source>
        <translation>Калибровка руки не читается: рука измеряет со встроенными значениями по умолчанию.
Сохранение сейчас сделает эти значения вместе с вашим изменением калибровкой руки, и измеренные с ней точки были бы неверными. Загрузите калибровку или откалибруйте руку.
Всё равно сохранить?</translation>
    </message>
</context>
<context>
    <name>Tqn::ShapeSize</name>
    <message>
        <source>%1 x %2</source>
        <comment>width x height of a shape</comment>
        <translation>%1 x %2</translation>
    </message>
</context>
<context>
    <name>FieldProjects::StoppedSaves</name>
    <message>
        <source>A measurement saved when the program stopped was found and put back in its project: %1.</source>
        <translation>Найдено измерение, которое сохранялось при остановке программы; оно возвращено в свой проект: %1.</translation>
    </message>
    <message>
        <source>A save that the program could not finish is incomplete and was kept aside, not opened: %1
It is in the folder &quot;%2&quot;.</source>
        <translation>Сохранение, которое программа не завершила, неполное и отложено в сторону без открытия: %1
Оно находится в папке &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Measurements saved when the program stopped were found and put back in their projects:</source>
        <translation>Найдены измерения, которые сохранялись при остановке программы; они возвращены в свои проекты:</translation>
    </message>
    <message>
        <source>These files of a stopped save were left where they are:</source>
        <translation>Эти файлы прерванного сохранения оставлены на месте:</translation>
    </message>
</context>
</TS>
