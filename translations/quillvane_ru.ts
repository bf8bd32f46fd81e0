<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ContentView</name>
    <message>
        <source>BASIC</source>
        <translation>BASIC</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>ContentsWindow</name>
    <message>
        <source>%1 (deleted) — %2</source>
        <translation>%1 (удалён) — %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Start %1, length %2 bytes, %3 sectors from %4</source>
        <translation>Начало %1, длина %2 байт, %3 секторов с %4</translation>
    </message>
    <message>
        <source>The image ends %1 bytes into the file.</source>
        <translation>Образ кончается через %1 байт от начала файла.</translation>
    </message>
    <message>
        <source>Sector %1 — %2</source>
        <translation>Сектор %1 — %2</translation>
    </message>
    <message>
        <source>Track %1, sector %2, at byte %3 of the image</source>
        <translation>Дорожка %1, сектор %2, с байта %3 образа</translation>
    </message>
    <message>
        <source>The image ends %1 bytes into the sector.</source>
        <translation>Образ кончается через %1 байт от начала сектора.</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Autostart: line %1</source>
        <translation>Автозапуск: строка %1</translation>
    </message>
    <message>
        <source>Autostart: none</source>
        <translation>Автозапуск: нет</translation>
    </message>
    <message>
        <source>Program: %1 bytes, variables: %2 bytes</source>
        <translation>Программа: %1 байт, переменные: %2 байт</translation>
    </message>
    <message>
        <source>The listing stops early: %1</source>
        <translation>Листинг обрывается: %1</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Масштаб:</translation>
    </message>
    <message>
        <source>&amp;Freeze FLASH</source>
        <translation>&amp;Остановить мигание</translation>
    </message>
    <message>
        <source>Sector data (%1 bytes)…</source>
        <translation>Данные сектора (%1 байт)…</translation>
    </message>
    <message>
        <source>Data (%1 bytes)…</source>
        <translation>Данные (%1 байт)…</translation>
    </message>
    <message>
        <source>Whole sectors (%1 bytes)…</source>
        <translation>Целые секторы (%1 байт)…</translation>
    </message>
    <message>
        <source>Hobeta file…</source>
        <translation>Файл Hobeta…</translation>
    </message>
    <message>
        <source>Picture (PNG, 1×)…</source>
        <translation>Картинка (PNG, 1×)…</translation>
    </message>
    <message>
        <source>Picture (PNG, %1×)…</source>
        <translation>Картинка (PNG, %1×)…</translation>
    </message>
    <message>
        <source>Listing (UTF-8 text)…</source>
        <translation>Листинг (текст UTF-8)…</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Hobeta files (*.$*);;All files (*)</source>
        <translation>Файлы Hobeta (*.$*);;Все файлы (*)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Картинки PNG (*.png)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
</context>
<context>
    <name>DiskInfoWindow</name>
    <message>
        <source>Disk information</source>
        <translation>Сведения о диске</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>Descriptor (sector 8)</source>
        <translation>Дескриптор (сектор 8)</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Stored</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source>From the catalogue</source>
        <translation>По каталогу</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Находки</translation>
    </message>
    <message>
        <source>The descriptor does not agree with the catalogue</source>
        <translation>Дескриптор не согласуется с каталогом</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Click to select it in the map</source>
        <translation>Щёлкните, чтобы выделить на карте</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Directory Sector</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Bad Sector</source>
        <translation>Сбойный сектор</translation>
    </message>
    <message>
        <source>Unused Sector</source>
        <translation>Свободный сектор</translation>
    </message>
    <message>
        <source>System sector</source>
        <translation>Системный сектор</translation>
    </message>
    <message>
        <source>Used by deleted file</source>
        <translation>Удалённый файл</translation>
    </message>
    <message>
        <source>Used Sector</source>
        <translation>Занятый сектор</translation>
    </message>
    <message>
        <source>Selected Sector</source>
        <translation>Выбранный сектор</translation>
    </message>
</context>
<context>
    <name>ResourceStringList</name>
    <message>
        <source>File not found!</source>
        <translation>Файл не найден!</translation>
    </message>
    <message>
        <source>File busy! Can&apos;t open file!</source>
        <translation>Файл занят! Невозможно открыть файл!</translation>
    </message>
    <message>
        <source>Image file too small!</source>
        <translation>Файл образа слишком мал!</translation>
    </message>
    <message>
        <source>Not TR-DOS image file!</source>
        <translation>Это не образ диска TR-DOS!</translation>
    </message>
    <message>
        <source>Wrong disk format!</source>
        <translation>Неверный формат диска!</translation>
    </message>
    <message>
        <source>Image file too large!</source>
        <translation>Файл образа слишком велик!</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> байт</translation>
    </message>
    <message>
        <source>Damaged archive!</source>
        <translation>Архив повреждён!</translation>
    </message>
</context>
<context>
    <name>TAboutPanel</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Эл. почта:</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Сайт:</translation>
    </message>
    <message>
        <source>Unknown version</source>
        <translation>Версия неизвестна</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Pre-alfa megabugs version</source>
        <translation>Пре-альфа версия с мегабагами</translation>
    </message>
    <message>
        <source>More information in Quillvane.txt</source>
        <translation>Подробности в файле Quillvane.txt</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2</source>
        <translation>© %1 %2</translation>
    </message>
</context>
<context>
    <name>TfmDiskMap</name>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>File Information:</source>
        <translation>Информация о файле:</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Sectors:</source>
        <translation>Секторов:</translation>
    </message>
    <message>
        <source>Used sectors:</source>
        <translation>Занятые секторы:</translation>
    </message>
    <message>
        <source>Disk Image Map:</source>
        <translation>Карта образа диска:</translation>
    </message>
    <message>
        <source>Sector Information:</source>
        <translation>Информация о секторе:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Дорожка:</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Сектор:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>     Real sector numbers:</source>
        <translation>      Физические номера:</translation>
    </message>
    <message>
        <source> Software sector numbers:</source>
        <translation>     Программные номера:</translation>
    </message>
    <message>
        <source>&lt;System sector&gt;</source>
        <translation>&lt;Системный сектор&gt;</translation>
    </message>
    <message>
        <source>&lt;Not used disk space&gt;</source>
        <translation>&lt;Неиспользуемое место&gt;</translation>
    </message>
    <message>
        <source>&lt;Directory sector&gt;</source>
        <translation>&lt;Сектор каталога&gt;</translation>
    </message>
    <message>
        <source>&lt;Empty sector&gt;</source>
        <translation>&lt;Пустой сектор&gt;</translation>
    </message>
    <message>
        <source>header checksum does not match</source>
        <translation>контрольная сумма заголовка не совпадает</translation>
    </message>
    <message>
        <source>archive checksum does not match</source>
        <translation>контрольная сумма архива не совпадает</translation>
    </message>
    <message>
        <source>Open a disk image</source>
        <translation>Открыть образ диска</translation>
    </message>
    <message>
        <source>Disk images (*.trd *.scl *.$?)</source>
        <translation>Образы дисков (*.trd *.scl *.$?)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>View contents</source>
        <translation>Показать содержимое</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Disk information</source>
        <translation>Сведения о диске</translation>
    </message>
    <message>
        <source>Show sector bytes</source>
        <translation>Показать байты сектора</translation>
    </message>
    <message>
        <source>cannot be read now: showing it as last read</source>
        <translation>сейчас не читается: показан последний прочитанный</translation>
    </message>
    <message>
        <source>is gone: showing it as last read</source>
        <translation>файла больше нет: показан последний прочитанный</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Show this text and exit.</source>
        <translation>Показать этот текст и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>The image to open; further arguments are ignored.</source>
        <translation>Открываемый образ; остальные аргументы не учитываются.</translation>
    </message>
    <message>
        <source>Shows the catalogue and a sector map of a TR-DOS (ZX Spectrum) disk image, SCL
archive or Hobeta file. The image may also be dropped on the window or opened
with Ctrl+O. The image is never written. A bad-sector list named like the image
with the extension .bslist is read when it exists.

Qt&apos;s own options (-platform, -style, ...) are accepted as well. A file whose
name starts with a dash is opened as ./-name or after --.</source>
        <translation>Показывает каталог и карту секторов образа диска TR-DOS (ZX Spectrum), архива
SCL или файла Hobeta. Образ можно также перетащить на окно или открыть по
Ctrl+O. В образ ничего не записывается. Список плохих секторов с именем образа
и расширением .bslist читается, если он есть.

Собственные параметры Qt (-platform, -style, ...) тоже принимаются. Файл, имя
которого начинается с дефиса, открывается как ./-имя или после --.</translation>
    </message>
</context>
</TS>
