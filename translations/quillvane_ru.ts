<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</context>
</TS>
