<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BasicListing</name>
    <message>
        <source>The file ends at byte %1, but the program should run to byte %2.</source>
        <translation>Файл кончается на байте %1, а программа должна идти до байта %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s) at offset %1 are too few for a line&apos;s number and length.</source>
        <translation>
            <numerusform>Со смещения %1 остался лишь %n байт — этого мало для номера и длины строки.</numerusform>
            <numerusform>Со смещения %1 осталось лишь %n байта — этого мало для номера и длины строки.</numerusform>
            <numerusform>Со смещения %1 осталось лишь %n байт — этого мало для номера и длины строки.</numerusform>
        </translation>
    </message>
    <message>
        <source>Line number %1 at offset %2 is above 16383; the Spectrum&apos;s LIST stops here.</source>
        <translation>Номер строки %1 со смещения %2 больше 16383; LIST на Spectrum здесь останавливается.</translation>
    </message>
    <message numerus="yes">
        <source>Line %1 at offset %2 is %n byte(s) long, but the file ends after %3 of them.</source>
        <translation>
            <numerusform>Строка %1 со смещения %2 длиной %n байт, но файл кончается после %3 из них.</numerusform>
            <numerusform>Строка %1 со смещения %2 длиной %n байта, но файл кончается после %3 из них.</numerusform>
            <numerusform>Строка %1 со смещения %2 длиной %n байт, но файл кончается после %3 из них.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Line %1 at offset %2 is %n byte(s) long, but the program ends after %3 of them.</source>
        <translation>
            <numerusform>Строка %1 со смещения %2 длиной %n байт, но программа кончается после %3 из них.</numerusform>
            <numerusform>Строка %1 со смещения %2 длиной %n байта, но программа кончается после %3 из них.</numerusform>
            <numerusform>Строка %1 со смещения %2 длиной %n байт, но программа кончается после %3 из них.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Program: %n byte(s)</source>
        <translation>
            <numerusform>Программа: %n байт</numerusform>
            <numerusform>Программа: %n байта</numerusform>
            <numerusform>Программа: %n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Variables: %n byte(s)</source>
        <translation>
            <numerusform>Переменные: %n байт</numerusform>
            <numerusform>Переменные: %n байта</numerusform>
            <numerusform>Переменные: %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>Autostart: line %1</source>
        <translation>Автозапуск: строка %1</translation>
    </message>
    <message>
        <source>Autostart: none</source>
        <translation>Автозапуск: нет</translation>
    </message>
</context>
<context>
    <name>BootWording</name>
    <message>
        <source>USR %1: into %2</source>
        <translation>USR %1: в %2</translation>
    </message>
    <message>
        <source>USR %1: into no loaded file</source>
        <translation>USR %1: ни в один загруженный файл</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: такого файла нет</translation>
    </message>
    <message>
        <source>%1: %2, run before</source>
        <translation>%1: %2, уже запускался</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 at %3, %n byte(s)</source>
        <translation>
            <numerusform>%1: %2 по адресу %3, %n байт</numerusform>
            <numerusform>%1: %2 по адресу %3, %n байта</numerusform>
            <numerusform>%1: %2 по адресу %3, %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>starts at %1: into %2</source>
        <translation>запуск с %1: в %2</translation>
    </message>
    <message>
        <source>starts at %1: into no loaded file</source>
        <translation>запуск с %1: ни в один загруженный файл</translation>
    </message>
</context>
<context>
    <name>Collection</name>
    <message>
        <source>%1: cannot be read as an archive: %2</source>
        <translation>%1: не читается как архив: %2</translation>
    </message>
    <message>
        <source>%1: the archive holds no %2</source>
        <translation>%1: в архиве нет %2</translation>
    </message>
    <message>
        <source>%1: the archive is damaged: %2</source>
        <translation>%1: архив повреждён: %2</translation>
    </message>
    <message>
        <source>%1: %2 is larger than the %3 MiB an image may have</source>
        <translation>%1: %2 больше %3 МиБ, допустимых для образа</translation>
    </message>
    <message>
        <source>%1: %2 cannot be read: %3</source>
        <translation>%1: %2 не читается: %3</translation>
    </message>
    <message>
        <source>the collection database cannot be read: %1</source>
        <translation>базу коллекции не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>%1: not a regular file, so not a collection database</source>
        <translation>%1: не обычный файл, а значит, не база коллекции</translation>
    </message>
    <message>
        <source>%1: no collection database there</source>
        <translation>%1: базы коллекции там нет</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: папку не удаётся создать</translation>
    </message>
    <message>
        <source>%1: cannot be opened: %2</source>
        <translation>%1: не открывается: %2</translation>
    </message>
    <message>
        <source>%1: not a collection database (not SQLite, or damaged)</source>
        <translation>%1: не база коллекции (не SQLite или повреждена)</translation>
    </message>
    <message>
        <source>%1: an SQLite database of another program, not a collection database</source>
        <translation>%1: база SQLite другой программы, а не база коллекции</translation>
    </message>
    <message>
        <source>%1: written by a newer version of Quillvane (collection schema %2; this version knows up to %3): use that version or index into a new database</source>
        <translation>%1: записана более новой версией Quillvane (схема коллекции %2; эта версия знает схемы до %3): используйте ту версию или индексируйте в новую базу</translation>
    </message>
    <message>
        <source>%1: collection schema %2 is older than this version&apos;s %3; index again to bring it up to date</source>
        <translation>%1: схема коллекции %2 старее схемы %3 этой версии; проиндексируйте заново, чтобы обновить её</translation>
    </message>
    <message>
        <source>%1: the collection database cannot be written: %2</source>
        <translation>%1: в базу коллекции не удаётся записать: %2</translation>
    </message>
    <message>
        <source>no collection database is open</source>
        <translation>база коллекции не открыта</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: не читается</translation>
    </message>
    <message>
        <source>%1: not a DAT file: %2 (line %3)</source>
        <translation>%1: не файл DAT: %2 (строка %3)</translation>
    </message>
    <message>
        <source>%1: not a DAT file: no &lt;datafile&gt; element</source>
        <translation>%1: не файл DAT: нет элемента &lt;datafile&gt;</translation>
    </message>
    <message>
        <source>the archive cannot be read whole: %1</source>
        <translation>архив не читается целиком: %1</translation>
    </message>
    <message>
        <source>cannot be read from the archive: %1</source>
        <translation>не читается из архива: %1</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>нет такого файла или папки</translation>
    </message>
    <message>
        <source>the folder cannot be read</source>
        <translation>папку не удаётся прочитать</translation>
    </message>
    <message>
        <source>nothing to find: give a file name, type:T, title:word or hash:HEX</source>
        <translation>нечего искать: укажите имя файла, type:T, title:слово или hash:HEX</translation>
    </message>
    <message>
        <source>%1: type: takes one letter, as in type:C</source>
        <translation>%1: type: принимает одну букву, например type:C</translation>
    </message>
    <message>
        <source>%1: title: takes a word</source>
        <translation>%1: title: принимает слово</translation>
    </message>
    <message>
        <source>%1: hash: takes 8 to 40 hexadecimal digits of a file&apos;s SHA-1</source>
        <translation>%1: hash: принимает от 8 до 40 шестнадцатеричных цифр SHA-1 файла</translation>
    </message>
    <message>
        <source>%1: unknown term; use a name, type:T, title:word or hash:HEX</source>
        <translation>%1: неизвестное условие; используйте имя, type:T, title:слово или hash:HEX</translation>
    </message>
    <message>
        <source>not an archive of a form that can be read</source>
        <translation>не архив читаемого вида</translation>
    </message>
    <message>
        <source>too many terms (%1): a query takes at most %2</source>
        <translation>слишком много условий (%1): запрос принимает не больше %2</translation>
    </message>
    <message>
        <source>%1…: a term takes at most %2 characters</source>
        <translation>%1…: условие может быть не длиннее %2 символов</translation>
    </message>
    <message>
        <source>%1: no thumbnail can be made of this picture</source>
        <translation>%1: из этой картинки не сделать миниатюру</translation>
    </message>
    <message>
        <source>%1: the thumbnail cannot be written: %2</source>
        <translation>%1: миниатюру не удаётся записать: %2</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: нет такого файла</translation>
    </message>
    <message>
        <source>the thumbnail of %1 cannot be kept: %2</source>
        <translation>миниатюру %1 не удаётся сохранить: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: cannot be read; checked without it</source>
        <translation>%1: не читается; образ проверен без этого списка</translation>
    </message>
    <message>
        <source>%1: is a folder; -r checks the images in it</source>
        <translation>%1: это папка; образы в ней проверяются с -r</translation>
    </message>
    <message>
        <source>%1: the folder cannot be read</source>
        <translation>%1: папка не читается</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>не удаётся писать в стандартный вывод</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no file: give name.T (the name, a dot and the type letter, as list prints it) or #N (from 1)</source>
        <translation>«%1» не называет файл: укажите имя.T (имя, точку и букву типа, как их печатает list) или #N (с 1)</translation>
    </message>
    <message numerus="yes">
        <source>%1: no file %2: the catalogue lists %n entry(ies)</source>
        <translation>
            <numerusform>%1: нет файла %2: в каталоге %n запись</numerusform>
            <numerusform>%1: нет файла %2: в каталоге %n записи</numerusform>
            <numerusform>%1: нет файла %2: в каталоге %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>letters count: did you mean %1.%2?</source>
        <translation>регистр букв важен: может быть, %1.%2?</translation>
    </message>
    <message>
        <source>%1: no file %2</source>
        <translation>%1: нет файла %2</translation>
    </message>
    <message>
        <source>%1: no file %2 (%3)</source>
        <translation>%1: нет файла %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n entries are named %2; taking #%3 (also: %4)</source>
        <translation>
            <numerusform>%1: %n запись называется %2; берётся #%3 (ещё: %4)</numerusform>
            <numerusform>%1: %n записи называются %2; берётся #%3 (ещё: %4)</numerusform>
            <numerusform>%1: %n записей называются %2; берётся #%3 (ещё: %4)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: none of %2 is in the image: its data would start at byte %3, and the image&apos;s data ends at byte %4</source>
        <translation>%1: файла %2 в образе нет: его данные начинались бы с байта %3, а данные образа кончаются на байте %4</translation>
    </message>
    <message>
        <source>%1 is a screen, which has no text form; extract --format png makes a picture of it, --as hex shows its bytes</source>
        <translation>%1 — экран, у него нет текстового вида; extract --format png сделает из него картинку, --as hex покажет его байты</translation>
    </message>
    <message numerus="yes">
        <source>%1: the image ends inside %2: %3 of its %n byte(s) are there</source>
        <translation>
            <numerusform>%1: образ кончается внутри %2: есть %3 из его %n байта</numerusform>
            <numerusform>%1: образ кончается внутри %2: есть %3 из его %n байт</numerusform>
            <numerusform>%1: образ кончается внутри %2: есть %3 из его %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Образ:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Примечание:</translation>
    </message>
    <message>
        <source>its checksum is missing or wrong; the files are shown as stored</source>
        <translation>контрольной суммы нет или она неверна; файлы показаны так, как записаны</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Имя диска:</translation>
    </message>
    <message>
        <source>%1, %2 (type 0x%3)</source>
        <translation>%1, %2 (тип 0x%3)</translation>
    </message>
    <message numerus="yes">
        <source>%n cylinder(s)</source>
        <translation>
            <numerusform>%n цилиндр</numerusform>
            <numerusform>%n цилиндра</numerusform>
            <numerusform>%n цилиндров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n side(s)</source>
        <translation>
            <numerusform>%n сторона</numerusform>
            <numerusform>%n стороны</numerusform>
            <numerusform>%n сторон</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the file holds %n cylinder(s)</source>
        <translation>
            <numerusform>, в файле %n цилиндр</numerusform>
            <numerusform>, в файле %n цилиндра</numerusform>
            <numerusform>, в файле %n цилиндров</numerusform>
        </translation>
    </message>
    <message>
        <source>Disk:</source>
        <translation>Диск:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>%1, %2 deleted; %3</source>
        <translation>%1, удалённых %2; %3</translation>
    </message>
    <message numerus="yes">
        <source>%n free sector(s)</source>
        <translation>
            <numerusform>%n свободный сектор</numerusform>
            <numerusform>%n свободных сектора</numerusform>
            <numerusform>%n свободных секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>#</source>
        <translation>№</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Sectors</source>
        <translation>Секторов</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Дорожка</translation>
    </message>
    <message>
        <source>Sector</source>
        <translation>Сектор</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>удалён</translation>
    </message>
    <message numerus="yes">
        <source>%1 is no screen: it has %n byte(s), a screen %2</source>
        <translation>
            <numerusform>%1 — не экран: в нём %n байт, а в экране %2</numerusform>
            <numerusform>%1 — не экран: в нём %n байта, а в экране %2</numerusform>
            <numerusform>%1 — не экран: в нём %n байт, а в экране %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 exists; --force replaces it</source>
        <translation>%1 уже есть; --force заменит его</translation>
    </message>
    <message numerus="yes">
        <source>checked %1 of %n image(s)</source>
        <translation>
            <numerusform>проверено %1 из %n образа</numerusform>
            <numerusform>проверено %1 из %n образов</numerusform>
            <numerusform>проверено %1 из %n образов</numerusform>
        </translation>
    </message>
    <message>
        <source>Try &apos;%1&apos; for more.</source>
        <translation>Подробнее: «%1».</translation>
    </message>
    <message>
        <source>This text.</source>
        <translation>Этот текст.</translation>
    </message>
    <message>
        <source>Usage: quillvane-cli %1 %2</source>
        <translation>Использование: quillvane-cli %1 %2</translation>
    </message>
    <message>
        <source>%1: an argument is missing</source>
        <translation>%1: не хватает аргумента</translation>
    </message>
    <message>
        <source>%1: too many arguments</source>
        <translation>%1: слишком много аргументов</translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation>ОБРАЗ</translation>
    </message>
    <message>
        <source>A .trd image, an SCL archive or a Hobeta file.</source>
        <translation>Образ .trd, архив SCL или файл Hobeta.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>name.T as list prints it (padding blanks may be left out) or #N from 1.</source>
        <translation>имя.T, как его печатает list (дополняющие пробелы можно опустить), или #N с 1.</translation>
    </message>
    <message>
        <source>Prints the image&apos;s title, disk type and catalogue: place, name and type,
start, length, sectors, first track and sector, and whether the entry is deleted.</source>
        <translation>Печатает имя диска, тип диска и каталог: номер, имя и тип, начало, длину,
число секторов, первую дорожку и сектор и пометку удалённой записи.</translation>
    </message>
    <message>
        <source>[options] IMAGE FILE</source>
        <translation>[параметры] ОБРАЗ ФАЙЛ</translation>
    </message>
    <message>
        <source>view</source>
        <translation>вид</translation>
    </message>
    <message>
        <source>Hex and text views show the file&apos;s whole sectors, not only its length.</source>
        <translation>Виды hex и text показывают целые секторы файла, а не только его длину.</translation>
    </message>
    <message>
        <source>format</source>
        <translation>формат</translation>
    </message>
    <message>
        <source>The file to write; - for standard output.</source>
        <translation>Файл для записи; - — стандартный вывод.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>путь</translation>
    </message>
    <message>
        <source>Replace an existing file.</source>
        <translation>Заменить существующий файл.</translation>
    </message>
    <message>
        <source>raw: all the file&apos;s sectors, not only its length.</source>
        <translation>raw: все секторы файла, а не только его длина.</translation>
    </message>
    <message>
        <source>png: each pixel as an NxN square, N 1 to 4.</source>
        <translation>png: каждый пиксель — квадрат NxN, N от 1 до 4.</translation>
    </message>
    <message>
        <source>--zoom takes 1 to %1</source>
        <translation>--zoom принимает числа от 1 до %1</translation>
    </message>
    <message>
        <source>-o needs a file name, or - for standard output</source>
        <translation>-o требует имя файла или - для стандартного вывода</translation>
    </message>
    <message>
        <source>[options] IMAGE|FOLDER...</source>
        <translation>[параметры] ОБРАЗ|ПАПКА...</translation>
    </message>
    <message>
        <source>One JSON object per image and line, in English (the schema: check-json.md, installed beside the user guide).</source>
        <translation>Один объект JSON на образ и строку, по-английски (схема описана в check-json.md, установленном рядом с руководством пользователя).</translation>
    </message>
    <message>
        <source>Check the images in named folders and their subfolders.</source>
        <translation>Проверить образы в названных папках и их подпапках.</translation>
    </message>
    <message>
        <source>Images, archives, Hobeta files, folders.</source>
        <translation>Образы, архивы, файлы Hobeta, папки.</translation>
    </message>
    <message>
        <source>a command is missing</source>
        <translation>не указана команда</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>неизвестная команда «%1»</translation>
    </message>
    <message>
        <source>Writes a PNG picture of the image for file managers: the screen its boot
loader loads (or else its first 6912-byte code file at 16384), or else, for
a disk without a TR-DOS catalogue, its surface as tracks --png draws it, or
else a miniature of its sector map. The picture fits in SIZE x SIZE pixels, its
aspect kept. Only the image is read (not the .bslist beside it); OUTPUT is
replaced, - writes to standard output; nothing is written when the image
cannot be read.</source>
        <translation>Записывает PNG-картинку образа для файловых менеджеров: экран, который
загружает его загрузчик boot (иначе — первый кодовый файл из 6912 байт
по адресу 16384), а если его нет — у диска без каталога TR-DOS его
поверхность, как её рисует tracks --png, у прочих уменьшенную карту
секторов. Картинка
вписана в РАЗМЕР x РАЗМЕР точек с сохранением пропорций. Читается только
образ (не .bslist рядом с ним); ВЫХОД заменяется, - пишет в стандартный
вывод; если образ не прочитан, ничего не записывается.</translation>
    </message>
    <message>
        <source>[options] IMAGE OUTPUT</source>
        <translation>[параметры] ОБРАЗ ВЫХОД</translation>
    </message>
    <message>
        <source>The largest width and height, %1 to %2 (default 256).</source>
        <translation>Наибольшие ширина и высота, от %1 до %2 (по умолчанию 256).</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>ВЫХОД</translation>
    </message>
    <message>
        <source>The PNG file to write; - for standard output.</source>
        <translation>Записываемый файл PNG; - — стандартный вывод.</translation>
    </message>
    <message>
        <source>--size takes %1 to %2</source>
        <translation>--size принимает значения от %1 до %2</translation>
    </message>
    <message>
        <source>OUTPUT needs a file name, or - for standard output</source>
        <translation>для ВЫХОДА нужно имя файла или - для стандартного вывода</translation>
    </message>
    <message>
        <source>%1: the picture could not be made</source>
        <translation>%1: картинку создать не удалось</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>РАЗМЕР</translation>
    </message>
    <message>
        <source>[options] IMAGE</source>
        <translation>[параметры] ОБРАЗ</translation>
    </message>
    <message>
        <source>One JSON object per track and line, in English (the schema: check-json.md).</source>
        <translation>Один объект JSON на дорожку и строку, по-английски (схема: check-json.md).</translation>
    </message>
    <message numerus="yes">
        <source>Cylinder %1, head %2: %n sector(s)</source>
        <translation>
            <numerusform>Цилиндр %1, головка %2: %n сектор</numerusform>
            <numerusform>Цилиндр %1, головка %2: %n сектора</numerusform>
            <numerusform>Цилиндр %1, головка %2: %n секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>Image:   %1</source>
        <translation>Образ:   %1</translation>
    </message>
    <message>
        <source>    C   H   R   N  size</source>
        <translation>    C   H   R   N  размер</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>the image is marked write-protected</source>
        <translation>образ помечен как защищённый от записи</translation>
    </message>
    <message>
        <source>none: track 0 holds no TR-DOS catalogue (tracks shows what it holds)</source>
        <translation>нет: на дорожке 0 нет каталога TR-DOS (что там есть, покажет tracks)</translation>
    </message>
    <message>
        <source>Checks each image: the disk descriptor against the catalogue, files that
overlap or lie where TR-DOS cannot read them, files on bad sectors (from the
.bslist beside the image), deleted files that can still be recovered. Prints
&quot;PATH: OK&quot; or the findings, one per line, each after the image&apos;s path.
A folder is walked with -r: its .trd, .scl, .fdi, .udi, .td0 and .$X files
(any case), in sorted order, symbolic links not followed; other files are
skipped. A file named on the command line is checked whatever its name.
Exit status: 0 all OK, 3 problems found, 2 some image could not be read
(the others are still checked; 2 wins over 3).</source>
        <translation>Проверяет каждый образ: сверяет дескриптор диска с каталогом, ищет файлы,
которые перекрываются или лежат там, где TR-DOS не сможет их прочитать, файлы
на сбойных секторах (по списку .bslist рядом с образом) и удалённые файлы,
которые ещё можно восстановить. Печатает «ПУТЬ: в порядке» или находки, по
одной в строке, каждую после пути образа.
С -r обходится папка: её файлы .trd, .scl, .fdi, .udi, .td0 и .$X (в любом
регистре), по порядку, без перехода по символическим ссылкам; прочие файлы пропускаются.
Файл, названный в командной строке, проверяется при любом имени.
Код возврата: 0 — всё в порядке, 3 — найдены ошибки, 2 — какой-то образ
не прочитан (остальные всё равно проверяются; 2 важнее 3).</translation>
    </message>
    <message numerus="yes">
        <source>Tracks:  %1 cylinders, %n head(s)</source>
        <translation>
            <numerusform>Дорожки: цилиндров %1, %n головка</numerusform>
            <numerusform>Дорожки: цилиндров %1, %n головки</numerusform>
            <numerusform>Дорожки: цилиндров %1, %n головок</numerusform>
        </translation>
    </message>
    <message>
        <source>Layout:  %1</source>
        <translation>Разметка: %1</translation>
    </message>
    <message>
        <source>%1: is no folder and cannot be made one</source>
        <translation>%1: это не папка, и создать её нельзя</translation>
    </message>
    <message numerus="yes">
        <source>converted %1 of %n image(s)</source>
        <translation>
            <numerusform>преобразован %1 из %n образа</numerusform>
            <numerusform>преобразовано %1 из %n образов</numerusform>
            <numerusform>преобразовано %1 из %n образов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>not carried over: %n sector(s) written as zeros (%1)</source>
        <translation>
            <numerusform>не перенесено: %n сектор записан нулями (%1)</numerusform>
            <numerusform>не перенесено: %n сектора записаны нулями (%1)</numerusform>
            <numerusform>не перенесено: %n секторов записаны нулями (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; damaged file(s): %1</source>
        <translation>
            <numerusform>; повреждённый файл: %1</numerusform>
            <numerusform>; повреждённые файлы: %1</numerusform>
            <numerusform>; повреждённые файлы: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>ok</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>another image of this run was written there</source>
        <translation>туда уже записан другой образ в этом запуске</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>папку создать нельзя</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n image(s) converted</source>
        <translation>
            <numerusform>преобразовано %1 из %n образа</numerusform>
            <numerusform>преобразовано %1 из %n образов</numerusform>
            <numerusform>преобразовано %1 из %n образов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: is no folder</source>
        <translation>%1: это не папка</translation>
    </message>
    <message>
        <source>%1: is a folder; -r converts the images in it</source>
        <translation>%1: это папка; -r преобразует образы в ней</translation>
    </message>
    <message>
        <source>%1: the Hobeta header&apos;s checksum is wrong</source>
        <translation>%1: контрольная сумма заголовка Hobeta неверна</translation>
    </message>
    <message>
        <source>%1: not a Hobeta file: %2 bytes, where the header counts %3</source>
        <translation>%1: не файл Hobeta: %2 байт, а по заголовку %3</translation>
    </message>
    <message>
        <source>%1: longer than 65280 bytes, the most a TR-DOS file holds</source>
        <translation>%1: длиннее 65280 байт, наибольшего размера файла TR-DOS</translation>
    </message>
    <message>
        <source>%1: the name &apos;%2&apos; does not fit TR-DOS (1 to 8 printable ASCII characters); --name gives another</source>
        <translation>%1: имя «%2» не подходит для TR-DOS (от 1 до 8 печатных символов ASCII); другое задаёт --name</translation>
    </message>
    <message>
        <source>%1: the type is no printable letter; --type gives one</source>
        <translation>%1: тип — не печатная буква; её задаёт --type</translation>
    </message>
    <message>
        <source>%1 is one of the files to put on the disk; it is never written</source>
        <translation>%1 — один из файлов для записи на диск; он никогда не перезаписывается</translation>
    </message>
    <message>
        <source>[options] IMAGE FILE | --all [options] IMAGE</source>
        <translation>[параметры] ОБРАЗ ФАЙЛ | --all [параметры] ОБРАЗ</translation>
    </message>
    <message>
        <source>Every file of the image, raw or hobeta, into the folder -o names (default: the current one); no FILE is given.</source>
        <translation>Все файлы образа, raw или hobeta, в папку, заданную -o (по умолчанию текущую); ФАЙЛ не указывается.</translation>
    </message>
    <message>
        <source>--all: deleted files too.</source>
        <translation>--all: и удалённые файлы.</translation>
    </message>
    <message>
        <source>--all writes raw or hobeta files</source>
        <translation>--all записывает файлы raw или hobeta</translation>
    </message>
    <message>
        <source>--all writes into a folder, not to standard output</source>
        <translation>--all пишет в папку, а не в стандартный вывод</translation>
    </message>
    <message>
        <source>--deleted goes with --all</source>
        <translation>--deleted используется вместе с --all</translation>
    </message>
    <message>
        <source>Writes IMAGE (any form quillvane-cli reads) as a .trd disk image or an SCL
archive: the form --to names, else OUTPUT&apos;s extension. What was written is
read back and compared with IMAGE file by file (names, types, starts,
lengths, sectors and their bytes; for a .trd also the catalogue and the
descriptor), and the disk check must find nothing new; only then does the
file take its name. On any difference nothing is written and the exit
status is 5. An SCL archive or a Hobeta file becomes the disk TR-DOS writes
from it; a .trd becomes an archive of its files that are not deleted.
Sectors an image of a real disk (FDI, UDI, Teledisk) cannot give cleanly
are written as zeros: a warning on standard error lists them and the files
they belong to, and the exit status is still 0. OUTPUT is never IMAGE and
an existing file is never replaced without --force.
With -r, IMAGE is a folder: every image in it and its subfolders (as check
-r takes them) is written into the folder OUTPUT in the same structure,
its extension replaced; one line per image (&quot;PATH -&gt; OUT: ok&quot; or why
not) and a summary. Exit status: 0 done, 1 usage error, 2 an image could
not be read, 5 an output was not written (the largest wins).</source>
        <translation>Записывает ОБРАЗ (в любой форме, которую читает quillvane-cli) как образ
диска .trd или архив SCL: в форме, заданной --to, иначе по расширению ВЫВОДА.
Записанное читается обратно и сравнивается с ОБРАЗОМ файл за файлом (имена,
типы, адреса, длины, секторы и их байты; для .trd также каталог и
дескриптор), и проверка диска не должна найти ничего нового; только тогда
файл получает своё имя. При любом различии ничего не записывается, код
возврата 5. Архив SCL или файл Hobeta становится диском, который TR-DOS
записывает из него; .trd становится архивом своих неудалённых файлов.
Секторы, которые образ настоящего диска (FDI, UDI, Teledisk) не отдаёт
чисто, записываются нулями: предупреждение в стандартном потоке ошибок
перечисляет их и файлы, которым они принадлежат, а код возврата всё равно 0.
ВЫВОД никогда не совпадает с ОБРАЗОМ, а существующий файл без --force не
заменяется.
С -r ОБРАЗ — это папка: каждый образ в ней и её подпапках (как их берёт
check -r) записывается в папку ВЫВОД с той же структурой, с заменой
расширения; по строке на образ (&quot;ПУТЬ -&gt; ВЫВОД: готово&quot; или причина) и итог.
Код возврата: 0 готово, 1 ошибка в вызове, 2 образ не удалось прочитать,
5 вывод не записан (побеждает наибольший).</translation>
    </message>
    <message>
        <source>[options] IMAGE OUTPUT | -r --to FORM [options] FOLDER OUTFOLDER</source>
        <translation>[параметры] ОБРАЗ ВЫВОД | -r --to ФОРМА [параметры] ПАПКА ПАПКА_ВЫВОДА</translation>
    </message>
    <message>
        <source>The form to write: trd or scl.</source>
        <translation>Форма для записи: trd или scl.</translation>
    </message>
    <message>
        <source>form</source>
        <translation>форма</translation>
    </message>
    <message>
        <source>Convert the images in a folder and its subfolders.</source>
        <translation>Преобразовать образы в папке и её подпапках.</translation>
    </message>
    <message>
        <source>-r: the folder to write into (instead of the second argument).</source>
        <translation>-r: папка для записи (вместо второго аргумента).</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>The image to convert; with -r a folder.</source>
        <translation>Образ для преобразования; с -r папка.</translation>
    </message>
    <message>
        <source>The file to write; with -r a folder.</source>
        <translation>Файл для записи; с -r папка.</translation>
    </message>
    <message>
        <source>--into goes with -r</source>
        <translation>--into используется вместе с -r</translation>
    </message>
    <message>
        <source>OUTPUT needs a name</source>
        <translation>ВЫВОДУ нужно имя</translation>
    </message>
    <message>
        <source>--to takes trd or scl</source>
        <translation>--to принимает trd или scl</translation>
    </message>
    <message>
        <source>-r needs --to trd or --to scl</source>
        <translation>-r требует --to trd или --to scl</translation>
    </message>
    <message>
        <source>which form to write? Name OUTPUT .trd or .scl, or give --to trd or --to scl</source>
        <translation>в какой форме записывать? Дайте ВЫВОДУ расширение .trd или .scl или укажите --to trd или --to scl</translation>
    </message>
    <message>
        <source>create: unknown option &apos;%1&apos;</source>
        <translation>create: неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>create: %1 needs a value</source>
        <translation>create: %1 требует значения</translation>
    </message>
    <message>
        <source>--title takes up to 11 ASCII characters</source>
        <translation>--title принимает до 11 символов ASCII</translation>
    </message>
    <message>
        <source>--type takes one printable letter</source>
        <translation>--type принимает одну печатную букву</translation>
    </message>
    <message>
        <source>--start takes 0 to 65535 (or 0x0 to 0xFFFF)</source>
        <translation>--start принимает от 0 до 65535 (или от 0x0 до 0xFFFF)</translation>
    </message>
    <message>
        <source>create: an argument is missing</source>
        <translation>create: не хватает аргумента</translation>
    </message>
    <message>
        <source>--name, --type and --start go before the FILE they apply to</source>
        <translation>--name, --type и --start ставятся перед ФАЙЛОМ, к которому относятся</translation>
    </message>
    <message>
        <source>create writes a .trd image: OUTPUT must end in .trd</source>
        <translation>create записывает образ .trd: ВЫВОД должен оканчиваться на .trd</translation>
    </message>
    <message>
        <source>Boot:    nothing: the disk has no BASIC program</source>
        <translation>Запуск: ничего: на диске нет BASIC-программы</translation>
    </message>
    <message>
        <source>Boot:    %1</source>
        <translation>Запуск: %1</translation>
    </message>
    <message>
        <source>Not reached: %1</source>
        <translation>Не достигнуты: %1</translation>
    </message>
    <message>
        <source>Prints what runs when the disk boots: TR-DOS runs the BASIC file boot (else the
first BASIC file), and the chain goes on through what it loads and runs:
LOAD &quot;name&quot; CODE at an address, SCREEN$ or DATA, RUN &quot;name&quot; and LOAD &quot;name&quot; of
another program (followed in turn), CLEAR n and USR n into loaded code. Each
step names the file it reaches, or says none matches; files nothing reaches
are listed last.</source>
        <translation>Печатает, что выполняется при загрузке диска: TR-DOS запускает BASIC-файл boot
(иначе первый BASIC-файл), и цепочка идёт дальше по тому, что он загружает и
запускает: LOAD &quot;имя&quot; CODE по адресу, SCREEN$ или DATA, RUN &quot;имя&quot; и LOAD &quot;имя&quot;
другой программы (по очереди), CLEAR n и USR n в загруженный код. Каждый шаг
называет файл, до которого доходит, или говорит, что такого нет; файлы, до
которых ничто не доходит, перечислены в конце.</translation>
    </message>
    <message>
        <source>One JSON object, in English.</source>
        <translation>Один объект JSON, по-английски.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>адрес</translation>
    </message>
    <message>
        <source>%1 is no address: --org and --entry take 0 to 65535, or hexadecimal as 0x8000 or 8000h</source>
        <translation>%1 — не адрес: --org и --entry принимают от 0 до 65535 или шестнадцатеричное число вида 0x8000 или 8000h</translation>
    </message>
    <message>
        <source>Prints a file of the image: a BASIC program as LIST shows it, hexadecimal rows,
text, or Z80 assembler source (asm: code traced from the file&apos;s start, the
rest as data). Without --as, the view that fits the file best (never asm); a
screen has no text form (extract --format png makes a picture of it).</source>
        <translation>Печатает файл из образа: программу на BASIC так, как её показывает LIST,
шестнадцатеричный дамп, текст или исходный текст на ассемблере Z80 (asm: код
прослеживается от начала файла, остальное — данные). Без --as — вид, который
лучше всего подходит файлу (но не asm); у экрана нет текстового вида (картинку
из него делает extract --format png).</translation>
    </message>
    <message>
        <source>The view: basic, hex, text or asm (Z80 disassembly).</source>
        <translation>Вид: basic, hex, text или asm (дизассемблер Z80).</translation>
    </message>
    <message>
        <source>--as takes basic, hex, text or asm</source>
        <translation>--as принимает basic, hex, text или asm</translation>
    </message>
    <message>
        <source>Saves a file of the image: its bytes (raw), a Hobeta file (17-byte header and
whole sectors), a screen as a PNG picture (256x192 times --zoom, FLASH as
stored), the text show prints (text: a BASIC program&apos;s listing) or Z80
assembler source (asm: code traced from the file&apos;s start, the rest as data).
The name is made from the catalogue name (boot.B, boot.$B, boot.png, boot.txt,
boot.asm) in the current folder unless -o gives one; -o - writes to standard
output. An existing file is never replaced without --force, and the image is
never written. With --all, every file goes into the folder -o names, each
under its own name (name_2.B, name_3.B, ... where entries share one).</source>
        <translation>Сохраняет файл из образа: его байты (raw), файл Hobeta (17-байтный
заголовок и целые секторы), экран как картинку PNG (256x192, умноженные на
--zoom, мигание FLASH как записано), текст, который печатает show (text:
листинг программы на BASIC), или исходный текст на ассемблере Z80 (asm: код
прослеживается от начала файла, остальное — данные). Имя составляется из имени
в каталоге (boot.B, boot.$B, boot.png, boot.txt, boot.asm), файл пишется в
текущую папку, если -o не задаёт другой; -o - пишет в стандартный вывод.
Существующий файл без --force не заменяется, а в образ ничего не записывается.
С --all все файлы попадают в папку, заданную -o, каждый под своим именем
(name_2.B, name_3.B, ... если у записей одно имя).</translation>
    </message>
    <message>
        <source>raw (the default), hobeta, png, text or asm.</source>
        <translation>raw (по умолчанию), hobeta, png, text или asm.</translation>
    </message>
    <message>
        <source>text: the view, basic, hex, text or asm.</source>
        <translation>text: вид, basic, hex, text или asm.</translation>
    </message>
    <message>
        <source>--format takes raw, hobeta, png, text or asm</source>
        <translation>--format принимает raw, hobeta, png, text или asm</translation>
    </message>
    <message>
        <source>%1: title &quot;%2&quot;</source>
        <translation>%1: заголовок «%2»</translation>
    </message>
    <message numerus="yes">
        <source>start %1, length %2, %n sector(s), deleted</source>
        <translation>
            <numerusform>начало %1, длина %2, %n сектор, удалён</numerusform>
            <numerusform>начало %1, длина %2, %n сектора, удалён</numerusform>
            <numerusform>начало %1, длина %2, %n секторов, удалён</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>start %1, length %2, %n sector(s)</source>
        <translation>
            <numerusform>начало %1, длина %2, %n сектор</numerusform>
            <numerusform>начало %1, длина %2, %n сектора</numerusform>
            <numerusform>начало %1, длина %2, %n секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>indexed %1 of %n file(s)</source>
        <translation>
            <numerusform>проиндексировано %1 из %n файла</numerusform>
            <numerusform>проиндексировано %1 из %n файлов</numerusform>
            <numerusform>проиндексировано %1 из %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the collection database cannot be written: %2</source>
        <translation>%1: в базу коллекции не удаётся записать: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) found: </source>
        <translation>
            <numerusform>найден %n файл: </numerusform>
            <numerusform>найдено %n файла: </numerusform>
            <numerusform>найдено %n файлов: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 read, %2 unchanged, %3 removed; %n image(s) recorded from the files read</source>
        <translation>
            <numerusform>прочитано %1, без изменений %2, удалено %3; из прочитанных файлов записан %n образ</numerusform>
            <numerusform>прочитано %1, без изменений %2, удалено %3; из прочитанных файлов записано %n образа</numerusform>
            <numerusform>прочитано %1, без изменений %2, удалено %3; из прочитанных файлов записано %n образов</numerusform>
        </translation>
    </message>
    <message>
        <source>stopped; what was indexed is kept, and indexing again goes on from there</source>
        <translation>остановлено; проиндексированное сохранено, повторный запуск продолжит с этого места</translation>
    </message>
    <message numerus="yes">
        <source>the same image (SHA-1 %1) %n time(s):</source>
        <translation>
            <numerusform>один и тот же образ (SHA-1 %1) %n раз:</numerusform>
            <numerusform>один и тот же образ (SHA-1 %1) %n раза:</numerusform>
            <numerusform>один и тот же образ (SHA-1 %1) %n раз:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the same file (SHA-1 %1) on different images, %n time(s):</source>
        <translation>
            <numerusform>один и тот же файл (SHA-1 %1) на разных образах, %n раз:</numerusform>
            <numerusform>один и тот же файл (SHA-1 %1) на разных образах, %n раза:</numerusform>
            <numerusform>один и тот же файл (SHA-1 %1) на разных образах, %n раз:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no DAT files (*.dat, *.xml) there</source>
        <translation>%1: там нет файлов DAT (*.dat, *.xml)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестен</translation>
    </message>
    <message>
        <source>The collection database (default: %1).</source>
        <translation>База коллекции (по умолчанию: %1).</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>--db needs a file name</source>
        <translation>--db требует имени файла</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>Folders to index (or single images and archives).</source>
        <translation>Папки для индексирования (или отдельные образы и архивы).</translation>
    </message>
    <message>
        <source>Searches the collection database (made by index) and prints each match: the
image&apos;s path (with the member of an archive in brackets) and the file. The
terms of QUERY (several arguments, or one quoted) must all hold:
  NAME        a file name, any case; * and ? are wildcards; without them a
              name matches with or without its .T type (elite, elite.C)
  type:T      the file&apos;s type letter, exactly (type:C, type:B)
  title:WORD  a word of the disk&apos;s title; WORD* for words starting so
              (a query of title: terms alone lists images, not files)
  hash:HEX    the SHA-1 of a file&apos;s bytes (as TR-DOS loads them), or its
              first 8 or more hex digits: where else is this file?
Exit status: 0 found, 4 nothing found, 1 a query that cannot be understood,
2 the database cannot be read.</source>
        <translation>Ищет в базе коллекции (созданной index) и печатает каждое совпадение: путь
образа (с элементом архива в скобках) и файл. Все условия ЗАПРОСА (несколько
аргументов или один в кавычках) должны выполняться:
  ИМЯ         имя файла, в любом регистре; * и ? — подстановочные знаки; без
              них имя совпадает с типом .Т или без него (elite, elite.C)
  type:Т      буква типа файла, в точности (type:C, type:B)
  title:СЛОВО слово заголовка диска; СЛОВО* — слова, начинающиеся так
              (запрос только из условий title: выводит образы, а не файлы)
  hash:HEX    SHA-1 байтов файла (как их загружает TR-DOS) или его первые
              8 и более шестнадцатеричных цифр: где ещё есть этот файл?
Код возврата: 0 найдено, 4 ничего не найдено, 1 непонятный запрос,
2 базу не удаётся прочитать.</translation>
    </message>
    <message>
        <source>[--db FILE] [--json] [--limit N] QUERY...</source>
        <translation>[--db ФАЙЛ] [--json] [--limit N] ЗАПРОС...</translation>
    </message>
    <message>
        <source>One JSON object per match and line, in English.</source>
        <translation>По одному объекту JSON на совпадение и строку, по-английски.</translation>
    </message>
    <message>
        <source>At most N matches (default: all).</source>
        <translation>Не более N совпадений (по умолчанию: все).</translation>
    </message>
    <message>
        <source>QUERY</source>
        <translation>ЗАПРОС</translation>
    </message>
    <message>
        <source>The terms to find.</source>
        <translation>Условия поиска.</translation>
    </message>
    <message>
        <source>--limit takes a number from 1</source>
        <translation>--limit принимает число от 1</translation>
    </message>
    <message>
        <source>Prints the groups of images in the collection database that have the same bytes
(most copies first), then the files (not deleted, not empty) whose bytes are
on several images that differ: the same program under other names.</source>
        <translation>Печатает группы образов в базе коллекции с одинаковыми байтами (сначала те,
у которых больше копий), затем файлы (не удалённые, не пустые), чьи байты
есть на нескольких разных образах: одна и та же программа под другими именами.</translation>
    </message>
    <message>
        <source>[--db FILE] [--json]</source>
        <translation>[--db ФАЙЛ] [--json]</translation>
    </message>
    <message>
        <source>One JSON object per group and line, in English.</source>
        <translation>По одному объекту JSON на группу и строку, по-английски.</translation>
    </message>
    <message>
        <source>Matches every image in the collection database against catalogues of preserved
releases in the XML DAT format (downloaded by you; nothing is fetched) by
SHA-1, MD5 or CRC-32 and size, and prints each image&apos;s catalogued name, or
&quot;unknown&quot;. Exit status: 0 done, 2 a DAT file or the database cannot be read
(the other DAT files are still used).</source>
        <translation>Сверяет каждый образ в базе коллекции с каталогами сохранённых выпусков в
формате XML DAT (их скачиваете вы; ничего не загружается) по SHA-1, MD5 или
CRC-32 с размером и печатает название каждого образа по каталогу или
«неизвестен». Код возврата: 0 готово, 2 файл DAT или базу не удаётся
прочитать (остальные файлы DAT всё равно используются).</translation>
    </message>
    <message>
        <source>[--db FILE] [--json] --dat FOLDER</source>
        <translation>[--db ФАЙЛ] [--json] --dat ПАПКА</translation>
    </message>
    <message>
        <source>A folder of DAT files (*.dat, *.xml; its subfolders too), or one DAT file.</source>
        <translation>Папка с файлами DAT (*.dat, *.xml; и её подпапки) или один файл DAT.</translation>
    </message>
    <message>
        <source>One JSON object per image and line, in English.</source>
        <translation>По одному объекту JSON на образ и строку, по-английски.</translation>
    </message>
    <message>
        <source>identify needs --dat FOLDER</source>
        <translation>identify требует --dat ПАПКА</translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>asm: the address of the file&apos;s first byte (default: where the boot chain loads it, else a code file&apos;s Start, else 0).</source>
        <translation>asm: адрес первого байта файла (по умолчанию тот, куда его загружает цепочка загрузки, иначе Start кодового файла, иначе 0).</translation>
    </message>
    <message>
        <source>asm: one more address to follow code from, besides the file&apos;s start and the boot chain&apos;s USR calls into it; may be given again.</source>
        <translation>asm: ещё один адрес, от которого прослеживать код, кроме начала файла и вызовов USR в него из цепочки загрузки; можно задать несколько раз.</translation>
    </message>
    <message>
        <source>%1: %2 is on the disk already; saved as %3</source>
        <translation>%1: %2 уже есть на диске; сохранён как %3</translation>
    </message>
    <message>
        <source>Usage: quillvane-cli create [--title T] [--force] [--rename-duplicates]
                            OUTPUT.trd [--name N] [--type L] [--start S]
                            FILE...

Writes a new 80-cylinder double-sided TR-DOS disk (type 0x16) holding the
files, saved one after another as TR-DOS SAVE does. A Hobeta file (told by
its header, whatever its name) brings its name, type, start and length; one
named .$X whose header&apos;s checksum is wrong is taken all the same, with a
note. Any other file is taken as raw data: name.T gives the name and the type
letter (loader.B: loader, BASIC), other names their part before the last dot
and type C; the start is 0 and the length the file&apos;s size. --name, --type
and --start apply to the next FILE only, overriding what it says. The disk
is read back before it takes its name; an existing file is never replaced
without --force. Refused with exit status 5: a second file of one name and
type (case counts) and a file whose length needs more sectors than it holds,
both of which TR-DOS refuses; more than 128 files, a file of more than 65280
bytes, files needing more than the disk&apos;s 2544 free sectors. Refused with
exit status 2: a FILE that cannot be read, or named .$X and not a Hobeta file.

Options:
  --title T            the disk&apos;s title, up to 11 characters (default: blank)
  --force              replace an existing OUTPUT
  --rename-duplicates  save a second file of one name and type as name_2
                       (name_3, ...; the name cut short to fit 8 characters),
                       saying so on standard error
  --name N             the next file&apos;s name, 1 to 8 characters
  --type L             the next file&apos;s type letter (B, C, D, #, ...)
  --start S            the next file&apos;s start: decimal, or hexadecimal after 0x
  -h, --help           this text
</source>
        <translation>Использование: quillvane-cli create [--title T] [--force] [--rename-duplicates]
                            ВЫВОД.trd [--name N] [--type L] [--start S]
                            ФАЙЛ...

Записывает новый 80-цилиндровый двусторонний диск TR-DOS (тип 0x16) с
файлами, сохранёнными один за другим, как это делает SAVE в TR-DOS. Файл
Hobeta (узнаётся по заголовку, как бы он ни назывался) приносит своё имя,
тип, адрес и длину; файл с именем .$X, у заголовка которого неверная
контрольная сумма, берётся всё равно, с примечанием. Любой другой файл
берётся как сырые данные: имя.Т даёт имя и букву типа (loader.B: loader,
BASIC), другие имена — часть до последней точки и тип C; адрес 0, длина —
размер файла. --name, --type и --start действуют только на следующий ФАЙЛ и
заменяют то, что он говорит. Диск читается обратно, прежде чем получить
своё имя; существующий файл без --force не заменяется. Отказ с кодом
возврата 5: второй файл с теми же именем и типом (регистр важен) и файл,
длине которого нужно больше секторов, чем у него есть, — то и другое TR-DOS
не допускает; больше 128 файлов, файл длиннее 65280 байт, файлам нужно
больше 2544 свободных секторов диска. Отказ с кодом возврата 2: ФАЙЛ,
который нельзя прочитать или который назван .$X и не является файлом Hobeta.

Параметры:
  --title T            заголовок диска, до 11 символов (по умолчанию пустой)
  --force              заменить существующий ВЫВОД
  --rename-duplicates  сохранить второй файл с теми же именем и типом как
                       имя_2 (имя_3, ...; имя укорачивается до 8 символов),
                       сообщив об этом в стандартный поток ошибок
  --name N             имя следующего файла, от 1 до 8 символов
  --type L             буква типа следующего файла (B, C, D, #, ...)
  --start S            адрес следующего файла: десятичный или шестнадцатеричный после 0x
  -h, --help           этот текст
</translation>
    </message>
    <message>
        <source>Stored:  %1 of %2 compressed (zlib)</source>
        <translation>Хранение: %1 из %2 сжаты (zlib)</translation>
    </message>
    <message>
        <source>One JSON object, in English (the schema: list-json.md, installed beside the user guide).</source>
        <translation>Один объект JSON, по-английски (схема описана в list-json.md, установленном рядом с руководством пользователя).</translation>
    </message>
    <message>
        <source>--names and --json do not go together</source>
        <translation>--names и --json не используются вместе</translation>
    </message>
    <message>
        <source>%1 is the image being edited; it is never written</source>
        <translation>%1 — изменяемый образ; он никогда не перезаписывается</translation>
    </message>
    <message>
        <source>Usage: quillvane-cli edit IMAGE -o OUT [--force] OPERATION...

Makes the operations on the disk IMAGE holds, one after another in the order
given, as TR-DOS&apos;s own commands change a disk (SAVE, ERASE, NEW, MOVE), and
writes the disk they make to OUT: a .trd image or an SCL archive, as OUT&apos;s
extension says. OUT is written only when every operation is made, and only
once it reads back as the edited disk (as convert proves what it writes);
IMAGE is never written, an OUT that is IMAGE under any name is refused, and
an existing OUT is never replaced without --force. NAME is name.T as list
prints it, or #N, found on the disk as the operations before left it; when
several entries share the name, the first is taken. Sectors an image of a
real disk cannot give cleanly are written as zeros with a warning, as
convert writes them. Nothing else is printed. Exit status: 0 written;
1 usage error; 2 IMAGE, a FILE or an IMAGE2 could not be read; 4 a NAME
names no file; 5 an operation was refused (the message names it and says
why) or OUT was not written.

Options:
  -o, --output OUT        the image to write: name.trd or name.scl
  --force                 replace an existing OUT
  --add FILE              save a Hobeta or raw file onto the disk, taken as
                          create takes it (TR-DOS SAVE)
  --name N                the next --add&apos;s or --add-from&apos;s name, 1 to 8
                          characters
  --type L                the next --add&apos;s or --add-from&apos;s type letter
  --start S               the next --add&apos;s or --add-from&apos;s start: decimal, or
                          hexadecimal after 0x
  --add-from IMAGE2:NAME  save a file of another disk as it is there (IMAGE2
                          ends at the last &apos;:&apos;)
  --erase NAME            erase a file (TR-DOS ERASE)
  --rename OLD=NEW        give a file a new name (TR-DOS NEW): NEW is name.T,
                          or a name alone that keeps the type
  --restore #N=NAME       bring the erased entry N back as NAME: only its first
                          character was lost, so NAME&apos;s other characters and
                          its type must be the entry&apos;s
  --move                  close the gaps erased files leave (TR-DOS MOVE)
  --title TEXT            the disk&apos;s title, up to 11 characters
  --repair                set the descriptor&apos;s figures the disk check finds
                          wrong to what the catalogue implies
  --set NAME:KEY=V,...    a file&apos;s start=S, length=L, type=T and a BASIC
                          program&apos;s autostart line=N (line=none: none); the
                          keys not given stay as they are
  -h, --help              this text
</source>
        <translation>Использование: quillvane-cli edit ОБРАЗ -o ВЫВОД [--force] ОПЕРАЦИЯ...

Выполняет операции над диском, который содержит ОБРАЗ, одну за другой в
заданном порядке так, как меняют диск команды самой TR-DOS (SAVE, ERASE,
NEW, MOVE), и записывает получившийся диск в ВЫВОД: образ .trd или архив
SCL, как говорит расширение ВЫВОДА. ВЫВОД записывается, только когда
выполнены все операции, и только после того, как он читается обратно как
изменённый диск (так convert проверяет то, что пишет); в ОБРАЗ никогда не
пишется, ВЫВОД, который под каким-либо именем является ОБРАЗОМ,
отвергается, а существующий ВЫВОД без --force не заменяется. ИМЯ — это
имя.Т, как его печатает list, или #N; оно ищется на диске таким, каким его
оставили предыдущие операции; если имя носят несколько записей, берётся
первая. Секторы, которые образ настоящего диска не может дать чисто,
записываются нулями с предупреждением, как их пишет convert. Больше ничего
не печатается. Код возврата: 0 записано; 1 ошибка в вызове; 2 не удалось
прочитать ОБРАЗ, ФАЙЛ или ОБРАЗ2; 4 ИМЯ не называет ни одного файла;
5 операция отвергнута (сообщение называет её и говорит почему) или ВЫВОД
не записан.

Параметры:
  -o, --output ВЫВОД      образ для записи: имя.trd или имя.scl
  --force                 заменить существующий ВЫВОД
  --add ФАЙЛ              сохранить на диск файл Hobeta или сырой файл,
                          взятый так, как его берёт create (SAVE в TR-DOS)
  --name N                имя следующего --add или --add-from, от 1 до 8
                          символов
  --type L                буква типа следующего --add или --add-from
  --start S               адрес следующего --add или --add-from: десятичный
                          или шестнадцатеричный после 0x
  --add-from ОБРАЗ2:ИМЯ   сохранить файл другого диска таким, как он там
                          есть (ОБРАЗ2 кончается на последнем &apos;:&apos;)
  --erase ИМЯ             стереть файл (ERASE в TR-DOS)
  --rename СТАРОЕ=НОВОЕ   дать файлу новое имя (NEW в TR-DOS): НОВОЕ — это
                          имя.Т или одно имя, и тогда тип остаётся
  --restore #N=ИМЯ        вернуть стёртую запись N под ИМЕНЕМ: потерян лишь
                          её первый символ, поэтому остальные символы ИМЕНИ
                          и тип должны быть такими же, как у записи
  --move                  убрать промежутки, оставленные стёртыми файлами
                          (MOVE в TR-DOS)
  --title ТЕКСТ           заголовок диска, до 11 символов
  --repair                исправить числа дескриптора, которые проверка
                          диска находит неверными, на то, что следует из
                          каталога
  --set ИМЯ:КЛЮЧ=З,...    адрес start=S, длина length=L, тип type=T файла и
                          строка автозапуска программы BASIC line=N
                          (line=none: без автозапуска); не заданные ключи
                          остаются как есть
  -h, --help              этот текст
</translation>
    </message>
    <message>
        <source>edit: unknown option &apos;%1&apos;</source>
        <translation>edit: неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>edit: %1 takes no value</source>
        <translation>edit: %1 не принимает значения</translation>
    </message>
    <message>
        <source>edit: %1 needs a value</source>
        <translation>edit: %1 требует значения</translation>
    </message>
    <message>
        <source>edit: -o is given twice</source>
        <translation>edit: -o задан дважды</translation>
    </message>
    <message>
        <source>--name, --type and --start go before the --add or --add-from they apply to</source>
        <translation>--name, --type и --start ставятся перед --add или --add-from, к которому относятся</translation>
    </message>
    <message>
        <source>edit: -o OUT is missing: the edited disk is written there, never over IMAGE</source>
        <translation>edit: не хватает -o ВЫВОД: изменённый диск записывается туда, никогда не поверх ОБРАЗА</translation>
    </message>
    <message>
        <source>which form to write? Name OUT .trd or .scl</source>
        <translation>в какой форме записывать? Дайте ВЫВОДУ расширение .trd или .scl</translation>
    </message>
    <message>
        <source>edit: no operation given</source>
        <translation>edit: не задано ни одной операции</translation>
    </message>
    <message>
        <source>%1: the type &apos;%2&apos; is no printable ASCII letter</source>
        <translation>%1: тип «%2» — не печатная буква ASCII</translation>
    </message>
    <message>
        <source>%1: the name &apos;%2&apos; does not fit TR-DOS (1 to 8 printable ASCII characters)</source>
        <translation>%1: имя «%2» не подходит для TR-DOS (от 1 до 8 печатных символов ASCII)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is none of start=S, length=L, type=T, line=N</source>
        <translation>%1: «%2» — ни одно из start=S, length=L, type=T, line=N</translation>
    </message>
    <message>
        <source>%1: %2 is given twice</source>
        <translation>%1: %2 задан дважды</translation>
    </message>
    <message>
        <source>%1: type takes one printable letter</source>
        <translation>%1: type принимает одну печатную букву</translation>
    </message>
    <message>
        <source>%1: line takes 0 to 9999, or none</source>
        <translation>%1: line принимает от 0 до 9999 или none</translation>
    </message>
    <message>
        <source>%1: %2 takes 0 to 65535 (or 0x0 to 0xFFFF)</source>
        <translation>%1: %2 принимает от 0 до 65535 (или от 0x0 до 0xFFFF)</translation>
    </message>
    <message numerus="yes">
        <source>%1: no such file: the catalogue lists %n entry(ies)</source>
        <translation>
            <numerusform>%1: нет такого файла: в каталоге %n запись</numerusform>
            <numerusform>%1: нет такого файла: в каталоге %n записи</numerusform>
            <numerusform>%1: нет такого файла: в каталоге %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no such file (%2)</source>
        <translation>%1: нет такого файла (%2)</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: нет такого файла</translation>
    </message>
    <message>
        <source>--add-from takes IMAGE2:NAME, the other disk and a file on it</source>
        <translation>--add-from принимает ОБРАЗ2:ИМЯ — другой диск и файл на нём</translation>
    </message>
    <message>
        <source>--rename takes OLD=NEW</source>
        <translation>--rename принимает СТАРОЕ=НОВОЕ</translation>
    </message>
    <message>
        <source>--restore takes #N=NAME</source>
        <translation>--restore принимает #N=ИМЯ</translation>
    </message>
    <message>
        <source>--title takes up to 11 printable ASCII characters</source>
        <translation>--title принимает до 11 печатных символов ASCII</translation>
    </message>
    <message>
        <source>--set takes NAME:KEY=VALUE,... (start, length, type, line)</source>
        <translation>--set принимает ИМЯ:КЛЮЧ=ЗНАЧЕНИЕ,... (start, length, type, line)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sector(s) of the file cannot be read; saved as zeros</source>
        <translation>
            <numerusform>%1: %n сектор файла не читается; сохранён нулями</numerusform>
            <numerusform>%1: %n сектора файла не читаются; сохранены нулями</numerusform>
            <numerusform>%1: %n секторов файла не читаются; сохранены нулями</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: only the first character of %2 can be chosen; the rest of its name and its type stay as they are</source>
        <translation>%1: у %2 можно выбрать только первый символ; остальное имя и тип остаются как есть</translation>
    </message>
    <message>
        <source>Prints the physical layout of the image: each track, cylinder by cylinder and
head by head, with its sectors in the order they pass the head: C, H, R and
N of the ID field, the size, and what went wrong reading it (CRC errors,
deleted data mark, no data). Tracks that differ from the TR-DOS format (16
sectors of 256 bytes numbered 1 to 16) say how. A .trd, an SCL archive or
a Hobeta file is the ideal TR-DOS layout.

With --png the same is drawn as a picture: each side a disc, each
track a ring (cylinder 0 outermost; with --rows a row, cylinder 0 at the
top), each sector in the order and for the length it takes on the
track, coloured by what TR-DOS makes of it: green readable, cyan
deleted mark, red data CRC error, dark red ID CRC error, orange another
size, yellow no data, purple numbered outside 1 to 16, blue ID naming
another cylinder, pink a number given twice; a track without sectors light
grey, the gaps between sectors dark grey.</source>
        <translation>Печатает физическую разметку образа: каждую дорожку, цилиндр за цилиндром и
головку за головкой, с её секторами в том порядке, в каком они проходят под
головкой: C, H, R и N поля заголовка, размер и то, что не удалось при чтении
(ошибки CRC, метка удалённых данных, нет данных). Дорожки, отличные от формата
TR-DOS (16 секторов по 256 байт с номерами от 1 до 16), говорят, чем именно.
Образ .trd, архив SCL или файл Hobeta — это идеальная разметка TR-DOS.

С --png то же рисуется картинкой: каждая сторона — диск, каждая дорожка —
кольцо (цилиндр 0 снаружи; с --rows — строка, цилиндр 0 сверху), каждый сектор
в том порядке и на той длине, что он занимает на дорожке, в цвете того, чем
его считает TR-DOS: зелёный — читается, голубой — метка удалённых данных,
красный — ошибка CRC данных, тёмно-красный — ошибка CRC заголовка, оранжевый —
другой размер, жёлтый — нет данных, фиолетовый — номер вне 1–16, синий —
заголовок называет другой цилиндр, розовый — номер повторён; дорожка без
секторов светло-серая, промежутки между секторами тёмно-серые.</translation>
    </message>
    <message>
        <source>Writes the disk&apos;s surface as a PNG picture to OUT in place of the text; - for standard output.</source>
        <translation>Записывает поверхность диска картинкой PNG в ВЫХОД вместо текста; - — на стандартный вывод.</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>ВЫХОД</translation>
    </message>
    <message>
        <source>With --png: each track a row, not a ring.</source>
        <translation>С --png: каждая дорожка — строка, а не кольцо.</translation>
    </message>
    <message>
        <source>--png needs a file name</source>
        <translation>--png требует имени файла</translation>
    </message>
    <message>
        <source>--png and --json cannot be given together</source>
        <translation>--png и --json нельзя указать вместе</translation>
    </message>
    <message>
        <source>--rows needs --png</source>
        <translation>--rows требует --png</translation>
    </message>
    <message>
        <source>%1: only the first %2 of %3 cylinders are drawn</source>
        <translation>%1: нарисованы только первые %2 из %3 цилиндров</translation>
    </message>
    <message>
        <source>Usage: quillvane-cli COMMAND [options] ARGUMENTS

Reads TR-DOS disk images (.trd, and the .fdi, .udi and .td0 images of
real disks), SCL archives and Hobeta files; never writes to them, but
writes new .trd images and SCL archives from them.

Commands:
  list IMAGE              the title, disk type and catalogue
  show IMAGE FILE         a file as a BASIC listing, hex rows or text
  extract IMAGE FILE      a file&apos;s bytes, a Hobeta file, a PNG of a screen
                          or the text show prints, into a file; --all:
                          every file into a folder
  check IMAGE|FOLDER...   the disk check of each image
  tracks IMAGE            the physical layout: each track&apos;s sectors
  boot IMAGE              what runs when the disk boots
  thumbnail IMAGE OUTPUT  a PNG of the disk&apos;s loading screen or its map,
                          as file managers show it
  convert IMAGE OUTPUT    the image as a .trd disk image or an SCL archive,
                          proven by reading it back; -r for a folder
  create OUTPUT FILE...   a new .trd disk holding Hobeta and raw files
  edit IMAGE -o OUT ...   the disk changed as TR-DOS&apos;s commands change it
                          (files saved, erased, renamed, restored; MOVE;
                          the title), written as a new image
  index FOLDER...         record the images in folders and their archives
                          in a collection database
  find QUERY              search the collection: file names, types, title
                          words, file hashes
  dupes                   the same image, or the same file, in several places
  identify --dat FOLDER   each image&apos;s name in catalogues (XML DAT files)
  mount IMAGE FOLDER      the disk as a read-only folder until unmounted

FILE is name.T as list prints it (the blanks that pad the name may be left
out: boot.B for &quot;boot    .B&quot;) or #N, the entry&apos;s place in the catalogue
from 1. Deleted entries are named with their leading &apos;?&apos;: quote it.

Options:
  -h, --help              this text; quillvane-cli COMMAND --help tells a
                          command&apos;s options
  -v, --version           the version

Exit status: 0 done; 1 usage error; 2 an image (or the collection
database) could not be read; 3 check found problems; 4 no such file in the
image (find: nothing found); 5 the output was not written (the file exists,
it cannot be written, the file has no such form, or what was written did
not read back as its source; edit: an operation was refused; index: the
database; mount: the folder could not be mounted).
</source>
        <translation>Использование: quillvane-cli КОМАНДА [параметры] АРГУМЕНТЫ

Читает образы дисков TR-DOS (.trd, а также образы настоящих дисков .fdi,
.udi и .td0), архивы SCL и файлы Hobeta; никогда не пишет в них, но
записывает по ним новые образы .trd и архивы SCL.

Команды:
  list ОБРАЗ              заголовок, тип диска и каталог
  show ОБРАЗ ФАЙЛ         файл как листинг BASIC, шестнадцатеричные строки или текст
  extract ОБРАЗ ФАЙЛ      байты файла, файл Hobeta, PNG экрана или текст,
                          который печатает show, в файл; --all: все файлы
                          в папку
  check ОБРАЗ|ПАПКА...    проверка диска каждого образа
  tracks ОБРАЗ            физическая разметка: секторы каждой дорожки
  boot ОБРАЗ              что выполняется при загрузке диска
  thumbnail ОБРАЗ ВЫВОД   PNG загрузочного экрана диска или его карты,
                          как их показывают файловые менеджеры
  convert ОБРАЗ ВЫВОД     образ как образ диска .trd или архив SCL,
                          проверенный обратным чтением; -r для папки
  create ВЫВОД ФАЙЛ...    новый диск .trd с файлами Hobeta и сырыми файлами
  edit ОБРАЗ -o ВЫВОД ... диск, изменённый так, как его меняют команды TR-DOS
                          (файлы сохранены, стёрты, переименованы,
                          восстановлены; MOVE; заголовок), записанный как
                          новый образ
  index ПАПКА...          записать образы в папках и их архивах в базу
                          коллекции
  find ЗАПРОС             поиск по коллекции: имена файлов, типы, слова
                          заголовков, хэши файлов
  dupes                   один и тот же образ или файл в нескольких местах
  identify --dat ПАПКА    название каждого образа по каталогам (файлы XML DAT)
  mount ОБРАЗ ПАПКА       диск как папка только для чтения, пока её не
                          отмонтируют

ФАЙЛ — это имя.Т, как его печатает list (пробелы, дополняющие имя, можно
опустить: boot.B вместо &quot;boot    .B&quot;), или #N — место записи в каталоге,
начиная с 1. Удалённые записи называются с начальным &apos;?&apos;: заключите его в кавычки.

Параметры:
  -h, --help              этот текст; quillvane-cli КОМАНДА --help описывает
                          параметры команды
  -v, --version           версия

Код возврата: 0 готово; 1 ошибка в вызове; 2 образ (или базу коллекции) не
удалось прочитать; 3 проверка нашла проблемы; 4 в образе нет такого файла
(find: ничего не найдено); 5 вывод не записан (файл существует, его нельзя
записать, у файла нет такой формы или записанное не читается обратно как
исходное; edit: операция отвергнута; index: база; mount: папку не удалось
смонтировать).
</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: нет такой папки</translation>
    </message>
    <message>
        <source>%1: the folder is not empty</source>
        <translation>%1: папка не пуста</translation>
    </message>
    <message>
        <source>Shows the disk as a read-only folder (FUSE) until it is unmounted
(fusermount3 -u FOLDER, Ctrl+C, SIGTERM, SIGHUP): each file as NAME.T with
the bytes extract --all writes, Hobeta/ the files as Hobeta files, Listings/
each BASIC program&apos;s listing and each screen as a PNG picture, Deleted/ the
deleted files that can still be read whole, disk.txt what list and check
print. When the image changes, the folder shows the new disk. A disk inside
an archive is named as archive.zip/member.trd. FOLDER must be an empty
folder. Reads of bytes from sectors that cannot be read fail (EIO).</source>
        <translation>Показывает диск как папку только для чтения (FUSE), пока её не отмонтируют
(fusermount3 -u ПАПКА, Ctrl+C, SIGTERM, SIGHUP): каждый файл как ИМЯ.Т с
байтами, которые пишет extract --all, Hobeta/ — файлы как файлы Hobeta,
Listings/ — листинг каждой программы на Бейсике и каждый экран картинкой PNG,
Deleted/ — удалённые файлы, которые ещё читаются целиком, disk.txt — то, что
печатают list и check. Когда образ меняется, папка показывает новый диск. Диск
внутри архива называется как архив.zip/член.trd. ПАПКА должна быть пустой
папкой. Чтение байтов из секторов, которые не читаются, завершается ошибкой (EIO).</translation>
    </message>
    <message>
        <source>[options] IMAGE FOLDER</source>
        <translation>[параметры] ОБРАЗ ПАПКА</translation>
    </message>
    <message>
        <source>Stay in the foreground until unmounted, rather than leave the terminal once the folder is ready.</source>
        <translation>Оставаться на переднем плане до отмонтирования, а не покидать терминал, как только папка готова.</translation>
    </message>
    <message>
        <source>Let other users in too (needs user_allow_other in /etc/fuse.conf).</source>
        <translation>Пускать и других пользователей (нужна строка user_allow_other в /etc/fuse.conf).</translation>
    </message>
    <message>
        <source>An empty folder to show the disk in.</source>
        <translation>Пустая папка, в которой показать диск.</translation>
    </message>
    <message>
        <source>cannot leave the terminal; unmounting</source>
        <translation>не удаётся покинуть терминал; отмонтирование</translation>
    </message>
    <message>
        <source>%1: %2; FUSE is needed to mount a disk</source>
        <translation>%1: %2; чтобы смонтировать диск, нужен FUSE</translation>
    </message>
    <message numerus="yes">
        <source>; %n thumbnail(s) made</source>
        <translation>
            <numerusform>; сделана %n миниатюра</numerusform>
            <numerusform>; сделано %n миниатюры</numerusform>
            <numerusform>; сделано %n миниатюр</numerusform>
        </translation>
    </message>
    <message>
        <source>Records every image in the folders and their subfolders (.trd, .scl, .fdi,
.udi, .td0, .$X) and in the ZIP, 7z, RAR and tar archives there (.zip, .7z,
.rar, .tar, .tgz, .tar.gz, .tar.bz2, .tar.xz), read in memory and never
unpacked, in a collection database: each image&apos;s path, hashes (CRC-32, MD5,
SHA-1), title, disk type and the verdict of the disk check, and each file on
it with the SHA-1 of the bytes TR-DOS loads. Symbolic links are not followed.
Indexing again reads only what is new or changed (by size and time, then by
content) and drops what is gone; a stopped run (Ctrl+C) keeps what it did
and the next one goes on. An image that cannot be read is recorded as such
and said on standard error; the run goes on. Files are read on every core.
The database is the only file written, and with --thumbnails the desktop&apos;s
thumbnail cache ($XDG_CACHE_HOME/thumbnails, normal and large): each image&apos;s
thumbnails, those of images in archives in the database. Exit status: 0
done, 2 something could not be read, 5 the database (or a thumbnail) cannot
be written.</source>
        <translation>Записывает в базу коллекции каждый образ в папках и их подпапках (.trd, .scl,
.fdi, .udi, .td0, .$X) и в архивах ZIP, 7z, RAR и tar там (.zip, .7z, .rar,
.tar, .tgz, .tar.gz, .tar.bz2, .tar.xz), читая их в памяти и никогда не
распаковывая: путь каждого образа, хэши (CRC-32, MD5, SHA-1), заголовок, тип
диска и итог проверки диска, а также каждый файл на нём с SHA-1 байтов,
которые загружает TR-DOS. Символические ссылки не отслеживаются. Повторное
индексирование читает только новое или изменённое (по размеру и времени,
затем по содержимому) и убирает исчезнувшее; остановленный запуск (Ctrl+C)
сохраняет сделанное, и следующий продолжает. Нечитаемый образ записывается
как таковой и называется в стандартном потоке ошибок; работа продолжается.
Файлы читаются на всех ядрах. Записывается только файл базы, а с --thumbnails
ещё кэш миниатюр рабочего стола ($XDG_CACHE_HOME/thumbnails, normal и large):
миниатюры каждого образа, а образов в архивах — в базе. Код возврата: 0
готово, 2 что-то не удалось прочитать, 5 в базу (или миниатюру) не удаётся
записать.</translation>
    </message>
    <message>
        <source>[--db FILE] [--thumbnails] FOLDER...</source>
        <translation>[--db ФАЙЛ] [--thumbnails] ПАПКА...</translation>
    </message>
    <message>
        <source>Also make each image&apos;s thumbnails (128 and 256 pixels) where file managers keep them.</source>
        <translation>Также сделать миниатюры каждого образа (128 и 256 пикселей) там, где их хранят файловые менеджеры.</translation>
    </message>
</context>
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
        <translation>16-ричный</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Disassembly</source>
        <translation>Дизассемблер</translation>
    </message>
</context>
<context>
    <name>DiskCheck</name>
    <message>
        <source>OK</source>
        <translation>в порядке</translation>
    </message>
    <message>
        <source>only %1 of the %2 bytes of track 0 are present; the rest reads as 0</source>
        <translation>из %2 байт дорожки 0 есть только %1; остальные читаются как 0</translation>
    </message>
    <message>
        <source>disk type 0x%1 is not a TR-DOS disk type (0x16 to 0x19)</source>
        <translation>тип диска 0x%1 не из типов TR-DOS (0x16–0x19)</translation>
    </message>
    <message>
        <source>TR-DOS id 0x%1 is not 0x10</source>
        <translation>идентификатор TR-DOS 0x%1 вместо 0x10</translation>
    </message>
    <message numerus="yes">
        <source>the descriptor counts %n file(s); the catalogue has room for %1</source>
        <translation>
            <numerusform>дескриптор диска насчитывает %n файл, а в каталоге место лишь для %1</numerusform>
            <numerusform>дескриптор диска насчитывает %n файла, а в каталоге место лишь для %1</numerusform>
            <numerusform>дескриптор диска насчитывает %n файлов, а в каталоге место лишь для %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the descriptor counts %n file(s); the catalogue has room for %1 and holds %2</source>
        <translation>
            <numerusform>дескриптор диска насчитывает %n файл, а в каталоге место лишь для %1, и записей в нём %2</numerusform>
            <numerusform>дескриптор диска насчитывает %n файла, а в каталоге место лишь для %1, и записей в нём %2</numerusform>
            <numerusform>дескриптор диска насчитывает %n файлов, а в каталоге место лишь для %1, и записей в нём %2</numerusform>
        </translation>
    </message>
    <message>
        <source>catalogue entry %1, %2, lies after the end mark in entry %3: TR-DOS does not see it</source>
        <translation>запись каталога %1, %2, стоит после метки конца каталога в записи %3: TR-DOS её не видит</translation>
    </message>
    <message>
        <source>%1 starts in track 0 at %2, where the catalogue and the descriptor live</source>
        <translation>%1 начинается на дорожке 0, в секторе %2, где лежат каталог и дескриптор диска</translation>
    </message>
    <message>
        <source>%1 starts at sector %2 of track %3, but a track has sectors 0 to 15 only: TR-DOS cannot read it</source>
        <translation>%1 начинается с сектора %2 дорожки %3, но на дорожке есть только секторы 0–15: TR-DOS не сможет его прочитать</translation>
    </message>
    <message numerus="yes">
        <source>%1 runs past the end of the disk: %2 of %n sector(s) lie beyond its last sector %3</source>
        <translation>
            <numerusform>%1 выходит за конец диска: %2 из %n сектора — за его последним сектором %3</numerusform>
            <numerusform>%1 выходит за конец диска: %2 из %n секторов — за его последним сектором %3</numerusform>
            <numerusform>%1 выходит за конец диска: %2 из %n секторов — за его последним сектором %3</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <translation>(нет)</translation>
    </message>
    <message numerus="yes">
        <source>%1 lie(s) past the image&apos;s data: %2</source>
        <translation>
            <numerusform>%1 лежит за концом данных образа: %2</numerusform>
            <numerusform>%1 лежат за концом данных образа: %2</numerusform>
            <numerusform>%1 лежат за концом данных образа: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <translation>
            <numerusform>%1 из %n файла</numerusform>
            <numerusform>%1 из %n файлов</numerusform>
            <numerusform>%1 из %n файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more pair(s) of files share(s) sectors (not listed)</source>
        <translation>
            <numerusform>ещё %n пара файлов с общими секторами (не перечислена)</numerusform>
            <numerusform>ещё %n пары файлов с общими секторами (не перечислены)</numerusform>
            <numerusform>ещё %n пар файлов с общими секторами (не перечислены)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %2 share %n sector(s): %3</source>
        <translation>
            <numerusform>у %1 и %2 общий %n сектор: %3</numerusform>
            <numerusform>у %1 и %2 общие %n сектора: %3</numerusform>
            <numerusform>у %1 и %2 общие %n секторов: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n sector(s) bad: %3</source>
        <translation>
            <numerusform>%1: сбойных секторов %2 из %n: %3</numerusform>
            <numerusform>%1: сбойных секторов %2 из %n: %3</numerusform>
            <numerusform>%1: сбойных секторов %2 из %n: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 can be recovered: it holds no sectors</source>
        <translation>%1 можно восстановить: секторов у него нет</translation>
    </message>
    <message numerus="yes">
        <source>%1 can be recovered: none of its %n sector(s) is used by a live file or bad</source>
        <translation>
            <numerusform>%1 можно восстановить: ни один из его %n сектора не занят другим файлом и не сбойный</numerusform>
            <numerusform>%1 можно восстановить: ни один из его %n секторов не занят другим файлом и не сбойный</numerusform>
            <numerusform>%1 можно восстановить: ни один из его %n секторов не занят другим файлом и не сбойный</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 cannot be recovered: %2</source>
        <translation>%1 нельзя восстановить: %2</translation>
    </message>
    <message>
        <source>%1 (deleted)</source>
        <translation>%1 (удалён)</translation>
    </message>
    <message>
        <source>descriptor: file count %1, the catalogue holds %2</source>
        <translation>дескриптор: число файлов %1, в каталоге %2</translation>
    </message>
    <message>
        <source>descriptor: deleted count %1, the catalogue holds %2</source>
        <translation>дескриптор: число удалённых файлов %1, в каталоге %2</translation>
    </message>
    <message>
        <source>descriptor: first free track %1, the catalogue implies %2</source>
        <translation>дескриптор: первая свободная дорожка %1, по каталогу должна быть %2</translation>
    </message>
    <message>
        <source>descriptor: first free sector %1, the catalogue implies %2</source>
        <translation>дескриптор: первый свободный сектор %1, по каталогу должен быть %2</translation>
    </message>
    <message>
        <source>descriptor: free sectors %1, the catalogue implies %2</source>
        <translation>дескриптор: свободных секторов %1, по каталогу должно быть %2</translation>
    </message>
    <message>
        <source>descriptor: disk type %1, the catalogue implies %2</source>
        <translation>дескриптор: тип диска %1, по каталогу должен быть %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) used by %2: %3</source>
        <translation>
            <numerusform>занято %1 из %n сектора (%2): %3</numerusform>
            <numerusform>занято %1 из %n секторов (%2): %3</numerusform>
            <numerusform>занято %1 из %n секторов (%2): %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) bad: %2</source>
        <translation>
            <numerusform>сбойных секторов %1 из %n: %2</numerusform>
            <numerusform>сбойных секторов %1 из %n: %2</numerusform>
            <numerusform>сбойных секторов %1 из %n: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) in track 0: %2</source>
        <translation>
            <numerusform>на дорожке 0 — %1 из %n сектора: %2</numerusform>
            <numerusform>на дорожке 0 — %1 из %n секторов: %2</numerusform>
            <numerusform>на дорожке 0 — %1 из %n секторов: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) past the end of the disk</source>
        <translation>
            <numerusform>за концом диска — %1 из %n сектора</numerusform>
            <numerusform>за концом диска — %1 из %n секторов</numerusform>
            <numerusform>за концом диска — %1 из %n секторов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) past the image&apos;s data</source>
        <translation>
            <numerusform>за концом данных образа — %1 из %n сектора</numerusform>
            <numerusform>за концом данных образа — %1 из %n секторов</numerusform>
            <numerusform>за концом данных образа — %1 из %n секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>it starts at sector %1 of a track, which TR-DOS cannot find</source>
        <translation>он начинается с сектора %1 дорожки, а такого сектора TR-DOS не найдёт</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1–%2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n sector(s) unreadable: %3</source>
        <translation>
            <numerusform>%1: %2 из %n сектора не читаются: %3</numerusform>
            <numerusform>%1: %2 из %n секторов не читаются: %3</numerusform>
            <numerusform>%1: %2 из %n секторов не читаются: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>missing</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>of another size</source>
        <translation>другого размера</translation>
    </message>
    <message>
        <source>data CRC error</source>
        <translation>ошибка CRC данных</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>track 0 holds no TR-DOS catalogue: no sectors at all</source>
        <translation>на дорожке 0 нет каталога TR-DOS: на ней вовсе нет секторов</translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) of %1 bytes</source>
        <translation>
            <numerusform>%n сектор по %1 байт</numerusform>
            <numerusform>%n сектора по %1 байт</numerusform>
            <numerusform>%n секторов по %1 байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) of different sizes</source>
        <translation>
            <numerusform>%n сектор разного размера</numerusform>
            <numerusform>%n сектора разного размера</numerusform>
            <numerusform>%n секторов разного размера</numerusform>
        </translation>
    </message>
    <message>
        <source>track 0 holds no TR-DOS catalogue: %1, numbered %2</source>
        <translation>на дорожке 0 нет каталога TR-DOS: %1, номера %2</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long, more than its entry&apos;s sector count (%3) holds: it needs %4</source>
        <translation>%1 длиной %2 байт, больше, чем вмещает число секторов его записи (%3): нужно %4</translation>
    </message>
    <message>
        <source>%1 is in catalogue entries %2: TR-DOS finds only the first</source>
        <translation>%1 стоит в записях каталога %2: TR-DOS находит только первую</translation>
    </message>
    <message>
        <source>; an ID names cylinder %1</source>
        <translation>; заголовок называет цилиндр %1</translation>
    </message>
    <message>
        <source>; IDs name cylinder %1</source>
        <translation>; заголовки называют цилиндр %1</translation>
    </message>
    <message>
        <source>; IDs name cylinders %1</source>
        <translation>; заголовки называют цилиндры %1</translation>
    </message>
    <message>
        <source>ID names cylinder %1</source>
        <translation>заголовок называет цилиндр %1</translation>
    </message>
    <message>
        <source>ID names another cylinder</source>
        <translation>заголовок называет другой цилиндр</translation>
    </message>
</context>
<context>
    <name>DiskEdit</name>
    <message>
        <source>The disk would no longer read as a TR-DOS disk: %1</source>
        <translation>Диск больше не читался бы как диск TR-DOS: %1</translation>
    </message>
    <message>
        <source>The edited disk does not read back: %1</source>
        <translation>Изменённый диск не читается обратно: %1</translation>
    </message>
    <message>
        <source>A title is at most %1 printable ASCII characters</source>
        <translation>Название диска — не больше %1 печатных символов ASCII</translation>
    </message>
    <message>
        <source>A sector holds %1 bytes, not %2</source>
        <translation>В секторе %1 байт, а не %2</translation>
    </message>
    <message numerus="yes">
        <source>Sector %1 is not on the disk: it has %n sector(s)</source>
        <translation>
            <numerusform>Сектора %1 на диске нет: на нём %n сектор</numerusform>
            <numerusform>Сектора %1 на диске нет: на нём %n сектора</numerusform>
            <numerusform>Сектора %1 на диске нет: на нём %n секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk has no TR-DOS catalogue to edit</source>
        <translation>На диске нет каталога TR-DOS, который можно изменить</translation>
    </message>
    <message>
        <source>Only the catalogue of this disk was read; open it whole to edit it</source>
        <translation>У этого диска прочитан только каталог; чтобы изменить диск, откройте его целиком</translation>
    </message>
    <message>
        <source>The catalogue has no entry %1</source>
        <translation>В каталоге нет записи %1</translation>
    </message>
    <message>
        <source>%1 lies after the end mark of the catalogue: TR-DOS does not see it</source>
        <translation>%1 лежит после метки конца каталога: TR-DOS его не видит</translation>
    </message>
    <message>
        <source>%1 is erased; restore it first</source>
        <translation>%1 удалён; сначала восстановите его</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes need %n sector(s); %2 has %3</source>
        <translation>
            <numerusform>%1 байт нужен %n сектор; у %2 их %3</numerusform>
            <numerusform>%1 байт нужно %n сектора; у %2 их %3</numerusform>
            <numerusform>%1 байт нужно %n секторов; у %2 их %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is erased already</source>
        <translation>%1 уже удалён</translation>
    </message>
    <message>
        <source>A name is 1 to %1 printable ASCII characters</source>
        <translation>Имя — от 1 до %1 печатных символов ASCII</translation>
    </message>
    <message>
        <source>A type is one printable ASCII character</source>
        <translation>Тип — один печатный символ ASCII</translation>
    </message>
    <message>
        <source>File exists: %1 is on the disk already</source>
        <translation>Файл уже есть: %1 на диске</translation>
    </message>
    <message>
        <source>%1 is not erased</source>
        <translation>%1 не удалён</translation>
    </message>
    <message>
        <source>The first character is one printable ASCII character</source>
        <translation>Первый символ — один печатный символ ASCII</translation>
    </message>
    <message>
        <source>Only a BASIC program (type B) has an autostart line</source>
        <translation>Строка автозапуска есть только у программы на Бейсике (тип B)</translation>
    </message>
    <message>
        <source>%1 does not lie where TR-DOS keeps files: its autostart line cannot be written</source>
        <translation>%1 лежит не там, где TR-DOS хранит файлы: строку автозапуска записать нельзя</translation>
    </message>
    <message numerus="yes">
        <source>%1 has no room for the autostart line: its %n sector(s) end less than 4 bytes after the program and its variables</source>
        <translation>
            <numerusform>У %1 нет места для строки автозапуска: его %n сектор кончается меньше чем через 4 байта после программы и её переменных</numerusform>
            <numerusform>У %1 нет места для строки автозапуска: его %n сектора кончаются меньше чем через 4 байта после программы и её переменных</numerusform>
            <numerusform>У %1 нет места для строки автозапуска: его %n секторов кончаются меньше чем через 4 байта после программы и её переменных</numerusform>
        </translation>
    </message>
    <message>
        <source>TR-DOS cannot find the first sector of %1 (sector %2 of track %3): it cannot be moved</source>
        <translation>TR-DOS не найдёт первый сектор %1 (сектор %2 дорожки %3): перенести его нельзя</translation>
    </message>
    <message>
        <source>%1 runs past the disk&apos;s last sector: it cannot be moved</source>
        <translation>%1 заходит за последний сектор диска: перенести его нельзя</translation>
    </message>
    <message>
        <source>%1 has sectors that cannot be read (the first one: %2): moving it would lose them</source>
        <translation>У %1 есть сектора, которые не читаются (первый: %2): при переносе они бы пропали</translation>
    </message>
    <message>
        <source>Moving would put %1 on bad sectors (the first one: %2)</source>
        <translation>Перенос положил бы %1 на плохие сектора (первый: %2)</translation>
    </message>
    <message numerus="yes">
        <source>The files need %n sector(s) after track 0; the disk has %1</source>
        <translation>
            <numerusform>Файлам нужен %n сектор после дорожки 0; на диске их %1</numerusform>
            <numerusform>Файлам нужно %n сектора после дорожки 0; на диске их %1</numerusform>
            <numerusform>Файлам нужно %n секторов после дорожки 0; на диске их %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The files would end past track 255, where no catalogue entry can point</source>
        <translation>Файлы кончались бы за дорожкой 255, куда не может указывать ни одна запись каталога</translation>
    </message>
    <message>
        <source>The descriptor&apos;s first free sector (track %1, sector %2) is no place for a file; repair the descriptor first</source>
        <translation>Первый свободный сектор дескриптора (дорожка %1, сектор %2) — не место для файла; сначала исправьте дескриптор</translation>
    </message>
    <message numerus="yes">
        <source>%1 would run past the disk&apos;s last sector: it needs %n sector(s) from track %2, sector %3</source>
        <translation>
            <numerusform>%1 зашёл бы за последний сектор диска: ему нужен %n сектор от дорожки %2, сектора %3</numerusform>
            <numerusform>%1 зашёл бы за последний сектор диска: ему нужно %n сектора от дорожки %2, сектора %3</numerusform>
            <numerusform>%1 зашёл бы за последний сектор диска: ему нужно %n секторов от дорожки %2, сектора %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would end past track 255, where no catalogue entry can point</source>
        <translation>%1 кончался бы за дорожкой 255, куда не может указывать ни одна запись каталога</translation>
    </message>
    <message>
        <source>The descriptor&apos;s first free sector lies inside %1: saving would overwrite it; repair the descriptor first</source>
        <translation>Первый свободный сектор дескриптора лежит внутри %1: запись затёрла бы его; сначала исправьте дескриптор</translation>
    </message>
    <message>
        <source>%1 would lie on bad sectors (the first one: %2)</source>
        <translation>%1 лёг бы на плохие сектора (первый: %2)</translation>
    </message>
    <message>
        <source>A name is at most %1 bytes</source>
        <translation>Имя — не больше %1 байт</translation>
    </message>
    <message>
        <source>A name cannot start with byte %1: TR-DOS takes it for the end of the catalogue or an erased file</source>
        <translation>Имя не может начинаться с байта %1: TR-DOS примет его за конец каталога или удалённый файл</translation>
    </message>
    <message>
        <source>The descriptor counts %1 files where the catalogue holds %2; repair the descriptor first</source>
        <translation>Дескриптор считает %1 файлов, а в каталоге их %2; сначала исправьте дескриптор</translation>
    </message>
    <message>
        <source>The catalogue is full: TR-DOS keeps at most %1 files</source>
        <translation>Каталог полон: TR-DOS хранит не больше %1 файлов</translation>
    </message>
    <message>
        <source>The catalogue entry after the new one is not empty: TR-DOS would take %1 into the catalogue with it</source>
        <translation>Запись каталога после новой не пуста: TR-DOS вместе с новой принял бы в каталог и %1</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long; a TR-DOS file holds at most 255 sectors (65280 bytes)</source>
        <translation>%1 длиной %2 байт; файл TR-DOS вмещает не больше 255 секторов (65280 байт)</translation>
    </message>
    <message numerus="yes">
        <source>%1 needs %n sector(s); the disk has %2 free</source>
        <translation>
            <numerusform>%1 нужен %n сектор; на диске свободно %2</numerusform>
            <numerusform>%1 нужно %n сектора; на диске свободно %2</numerusform>
            <numerusform>%1 нужно %n секторов; на диске свободно %2</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalogue puts the first free sector on track %1, past the 255 a descriptor can name: a file ends past track 255</source>
        <translation>По каталогу первый свободный сектор — на дорожке %1, дальше 255, которые может назвать дескриптор: какой-то файл кончается за дорожкой 255</translation>
    </message>
    <message>
        <source>The disk has %1 free sectors, more than the 65535 a descriptor can count</source>
        <translation>На диске %1 свободных секторов, больше 65535, которые может сосчитать дескриптор</translation>
    </message>
</context>
<context>
    <name>DiskWriter</name>
    <message numerus="yes">
        <source>%n file(s) given; a TR-DOS catalogue holds at most %1</source>
        <translation>
            <numerusform>дан %n файл; каталог TR-DOS вмещает не больше %1</numerusform>
            <numerusform>дано %n файла; каталог TR-DOS вмещает не больше %1</numerusform>
            <numerusform>дано %n файлов; каталог TR-DOS вмещает не больше %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.%2 is %3 bytes long; a TR-DOS file holds at most 255 sectors (65280 bytes)</source>
        <translation>%1.%2 длиной %3 байт; файл TR-DOS вмещает не больше 255 секторов (65280 байт)</translation>
    </message>
    <message numerus="yes">
        <source>the files need %n sector(s); a new disk has %1 free</source>
        <translation>
            <numerusform>файлам нужен %n сектор; на новом диске свободно %1</numerusform>
            <numerusform>файлам нужно %n сектора; на новом диске свободно %1</numerusform>
            <numerusform>файлам нужно %n секторов; на новом диске свободно %1</numerusform>
        </translation>
    </message>
    <message>
        <source>the new disk does not read back as the files given</source>
        <translation>новый диск не читается обратно как данные файлы</translation>
    </message>
    <message>
        <source>what was written cannot be read: %1</source>
        <translation>записанное нельзя прочитать: %1</translation>
    </message>
    <message>
        <source>%1 files expected, %2 read back</source>
        <translation>ожидалось файлов: %1, прочитано: %2</translation>
    </message>
    <message>
        <source>%1 (#%2): its name reads back differently</source>
        <translation>%1 (#%2): имя читается обратно иначе</translation>
    </message>
    <message>
        <source>%1 (#%2): %3 is %4, expected %5</source>
        <translation>%1 (#%2): %3 равно %4, ожидалось %5</translation>
    </message>
    <message>
        <source>%1 (#%2): its sectors read back differently</source>
        <translation>%1 (#%2): секторы читаются обратно иначе</translation>
    </message>
    <message>
        <source>the disk descriptor&apos;s %1 is %2, expected %3</source>
        <translation>поле %1 дескриптора диска равно %2, ожидалось %3</translation>
    </message>
    <message>
        <source>the disk title reads back differently</source>
        <translation>заголовок диска читается обратно иначе</translation>
    </message>
    <message>
        <source>the disk check finds a problem the source did not have: %1</source>
        <translation>проверка диска находит проблему, которой не было в исходном: %1</translation>
    </message>
    <message>
        <source>it reads as another form</source>
        <translation>оно читается как другая форма</translation>
    </message>
    <message>
        <source>its checksum is wrong</source>
        <translation>его контрольная сумма неверна</translation>
    </message>
    <message>
        <source>what was written does not read back as the source; nothing was written: %1</source>
        <translation>записанное не читается обратно как исходное; ничего не записано: %1</translation>
    </message>
    <message>
        <source>track 0 of the disk holds no TR-DOS catalogue; there are no files to write</source>
        <translation>на дорожке 0 диска нет каталога TR-DOS; записывать нечего</translation>
    </message>
    <message>
        <source>there is nothing to write</source>
        <translation>записывать нечего</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>имя файла не указано</translation>
    </message>
    <message>
        <source>%1 is not a regular file; it is not replaced</source>
        <translation>%1 — не обычный файл; он не заменяется</translation>
    </message>
    <message>
        <source>%1 is the image being converted; it is never written</source>
        <translation>%1 — преобразуемый образ; он никогда не записывается</translation>
    </message>
    <message>
        <source>%1 exists; --force replaces it</source>
        <translation>%1 существует; --force заменяет его</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>нельзя записать %1: %2</translation>
    </message>
    <message>
        <source>the files hold too many sectors for an SCL archive: laid out on a disk, the last ones would start past track 255</source>
        <translation>в файлах слишком много секторов для архива SCL: на диске последние из них начинались бы после дорожки 255</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long, more than its sector count (%3) holds: it needs %4; TR-DOS would load past its end</source>
        <translation>%1 длиной %2 байт, больше, чем вмещает число его секторов (%3): нужно %4; TR-DOS загрузил бы данные за его концом</translation>
    </message>
    <message>
        <source>%1 is given twice; TR-DOS keeps one file of a name and type (--rename-duplicates renames the second)</source>
        <translation>%1 указан дважды; TR-DOS хранит один файл с данными именем и типом (--rename-duplicates переименует второй)</translation>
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
    <name>Exports</name>
    <message>
        <source>No file name given.</source>
        <translation>Имя файла не задано.</translation>
    </message>
    <message>
        <source>%1 is the disk image itself; it is never written.</source>
        <translation>%1 — это сам образ диска; в него ничего не записывается.</translation>
    </message>
    <message>
        <source>%1 is not a regular file; it is not replaced.</source>
        <translation>%1 — не обычный файл; он не заменяется.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
</context>
<context>
    <name>FormWords</name>
    <message>
        <source>TRD image</source>
        <translation>Образ TRD</translation>
    </message>
    <message>
        <source>TR-DOS disk image</source>
        <translation>образ диска TR-DOS</translation>
    </message>
    <message>
        <source>opened as a TR-DOS disk image</source>
        <translation>открыт как образ диска TR-DOS</translation>
    </message>
    <message>
        <source>opened as a TR-DOS disk image by what it holds and its name</source>
        <translation>открыт как образ диска TR-DOS по содержимому и имени</translation>
    </message>
    <message>
        <source>archive checksum does not match</source>
        <translation>контрольная сумма архива не совпадает</translation>
    </message>
    <message>
        <source>the file&apos;s checksum is wrong</source>
        <translation>контрольная сумма файла неверна</translation>
    </message>
    <message>
        <source>SCL archive</source>
        <translation>Архив SCL</translation>
    </message>
    <message>
        <source>SCL archive, shown as the disk TR-DOS writes from it</source>
        <translation>архив SCL, показан как диск, который TR-DOS запишет из него</translation>
    </message>
    <message>
        <source>opened as an SCL archive</source>
        <translation>открыт как архив SCL</translation>
    </message>
    <message>
        <source>opened as an SCL archive by what it holds and its name</source>
        <translation>открыт как архив SCL по содержимому и имени</translation>
    </message>
    <message>
        <source>the archive&apos;s checksum is missing or wrong</source>
        <translation>контрольной суммы архива нет или она неверна</translation>
    </message>
    <message>
        <source>Hobeta file</source>
        <translation>Файл Hobeta</translation>
    </message>
    <message>
        <source>Hobeta file, shown as a disk holding its one file</source>
        <translation>файл Hobeta, показан как диск с этим единственным файлом</translation>
    </message>
    <message>
        <source>opened as a Hobeta file</source>
        <translation>открыт как файл Hobeta</translation>
    </message>
    <message>
        <source>opened as a Hobeta file by what it holds and its name</source>
        <translation>открыт как файл Hobeta по содержимому и имени</translation>
    </message>
    <message>
        <source>header checksum does not match</source>
        <translation>контрольная сумма заголовка не совпадает</translation>
    </message>
    <message>
        <source>the Hobeta header&apos;s checksum is wrong</source>
        <translation>контрольная сумма заголовка Hobeta неверна</translation>
    </message>
    <message>
        <source>FDI image</source>
        <translation>Образ FDI</translation>
    </message>
    <message>
        <source>FDI image of a real disk, read as TR-DOS reads it</source>
        <translation>образ FDI настоящего диска, прочитан так, как его читает TR-DOS</translation>
    </message>
    <message>
        <source>opened as an FDI image</source>
        <translation>открыт как образ FDI</translation>
    </message>
    <message>
        <source>opened as an FDI image by what it holds and its name</source>
        <translation>открыт как образ FDI по содержимому и имени</translation>
    </message>
    <message>
        <source>image CRC does not match</source>
        <translation>CRC образа не совпадает</translation>
    </message>
    <message>
        <source>UDI image</source>
        <translation>Образ UDI</translation>
    </message>
    <message>
        <source>UDI image of a real disk, read as TR-DOS reads it</source>
        <translation>образ UDI настоящего диска, прочитан так, как его читает TR-DOS</translation>
    </message>
    <message>
        <source>opened as a UDI image</source>
        <translation>открыт как образ UDI</translation>
    </message>
    <message>
        <source>opened as a UDI image by what it holds and its name</source>
        <translation>открыт как образ UDI по содержимому и имени</translation>
    </message>
    <message>
        <source>the image file&apos;s CRC does not match; its sectors are shown as read</source>
        <translation>CRC файла образа не совпадает; секторы показаны так, как прочитаны</translation>
    </message>
    <message>
        <source>Teledisk image</source>
        <translation>Образ Teledisk</translation>
    </message>
    <message>
        <source>Teledisk image of a real disk, read as TR-DOS reads it</source>
        <translation>образ Teledisk настоящего диска, прочитан так, как его читает TR-DOS</translation>
    </message>
    <message>
        <source>opened as a Teledisk image</source>
        <translation>открыт как образ Teledisk</translation>
    </message>
    <message>
        <source>opened as a Teledisk image by what it holds and its name</source>
        <translation>открыт как образ Teledisk по содержимому и имени</translation>
    </message>
</context>
<context>
    <name>LazyLibraries</name>
    <message>
        <source>cannot load %1 from %2: %3</source>
        <translation>не удаётся загрузить %1 из %2: %3</translation>
    </message>
    <message>
        <source>cannot load %1: %2</source>
        <translation>не удаётся загрузить %1: %2</translation>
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
    <name>Mount</name>
    <message>
        <source>the mount options were refused</source>
        <translation>параметры монтирования отвергнуты</translation>
    </message>
    <message>
        <source>%1: cannot be mounted (see the message above)</source>
        <translation>%1: смонтировать не удалось (см. сообщение выше)</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: не читается: %2</translation>
    </message>
    <message>
        <source>%1: the image is gone; the folder shows it again once it is back</source>
        <translation>%1: образа больше нет; папка покажет его снова, когда он вернётся</translation>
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
    <message>
        <source>Damaged disk image!</source>
        <translation>Образ диска повреждён!</translation>
    </message>
    <message>
        <source>Unsupported disk image format!</source>
        <translation>Неподдерживаемый формат образа диска!</translation>
    </message>
    <message>
        <source>Is a folder, not a file!</source>
        <translation>Это папка, а не файл!</translation>
    </message>
    <message>
        <source>Is a pipe (FIFO), not a file!</source>
        <translation>Это канал (FIFO), а не файл!</translation>
    </message>
    <message>
        <source>Is a device, not a file!</source>
        <translation>Это устройство, а не файл!</translation>
    </message>
    <message>
        <source>Is a socket, not a file!</source>
        <translation>Это сокет, а не файл!</translation>
    </message>
</context>
<context>
    <name>TrackWording</name>
    <message numerus="yes">
        <source>%n × %1-byte sector(s)</source>
        <translation>
            <numerusform>%n сектор по %1 байт</numerusform>
            <numerusform>%n сектора по %1 байт</numerusform>
            <numerusform>%n секторов по %1 байт</numerusform>
        </translation>
    </message>
    <message>
        <source>ID CRC error</source>
        <translation>ошибка CRC заголовка</translation>
    </message>
    <message>
        <source>data CRC error</source>
        <translation>ошибка CRC данных</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>удалён</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>no sectors</source>
        <translation>нет секторов</translation>
    </message>
    <message>
        <source>sectors of mixed sizes (%1 bytes)</source>
        <translation>секторы разных размеров (%1 байт)</translation>
    </message>
    <message>
        <source>numbered outside 1–16</source>
        <translation>номера вне 1–16</translation>
    </message>
    <message>
        <source>duplicate numbers</source>
        <translation>повторяющиеся номера</translation>
    </message>
    <message numerus="yes">
        <source>%n missing sector(s): %1</source>
        <translation>
            <numerusform>нет %n сектора: %1</numerusform>
            <numerusform>нет %n секторов: %1</numerusform>
            <numerusform>нет %n секторов: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ID CRC error(s)</source>
        <translation>
            <numerusform>%n ошибка CRC заголовка</numerusform>
            <numerusform>%n ошибки CRC заголовка</numerusform>
            <numerusform>%n ошибок CRC заголовка</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n data CRC error(s)</source>
        <translation>
            <numerusform>%n ошибка CRC данных</numerusform>
            <numerusform>%n ошибки CRC данных</numerusform>
            <numerusform>%n ошибок CRC данных</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted mark(s)</source>
        <translation>
            <numerusform>%n метка удалённых данных</numerusform>
            <numerusform>%n метки удалённых данных</numerusform>
            <numerusform>%n меток удалённых данных</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) without data</source>
        <translation>
            <numerusform>%n сектор без данных</numerusform>
            <numerusform>%n сектора без данных</numerusform>
            <numerusform>%n секторов без данных</numerusform>
        </translation>
    </message>
    <message>
        <source>The image holds no tracks</source>
        <translation>В образе нет дорожек</translation>
    </message>
    <message numerus="yes">
        <source>All %n track(s) are standard TR-DOS tracks</source>
        <translation>
            <numerusform>Все дорожки (%n) — стандартные дорожки TR-DOS</numerusform>
            <numerusform>Все дорожки (%n) — стандартные дорожки TR-DOS</numerusform>
            <numerusform>Все дорожки (%n) — стандартные дорожки TR-DOS</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n track(s) non-standard</source>
        <translation>
            <numerusform>Нестандартные дорожки: %1 из %n</numerusform>
            <numerusform>Нестандартные дорожки: %1 из %n</numerusform>
            <numerusform>Нестандартные дорожки: %1 из %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>an ID names cylinder %1</source>
        <translation>заголовок называет цилиндр %1</translation>
    </message>
    <message>
        <source>IDs name cylinder %1</source>
        <translation>заголовки называют цилиндр %1</translation>
    </message>
    <message>
        <source>IDs name cylinders %1</source>
        <translation>заголовки называют цилиндры %1</translation>
    </message>
    <message>
        <source>IDs name other cylinders</source>
        <translation>заголовки называют другие цилиндры</translation>
    </message>
    <message>
        <source>ID names cylinder %1</source>
        <translation>заголовок называет цилиндр %1</translation>
    </message>
    <message>
        <source>readable</source>
        <translation>читается</translation>
    </message>
    <message>
        <source>deleted mark</source>
        <translation>метка удалённых данных</translation>
    </message>
    <message>
        <source>another size</source>
        <translation>другой размер</translation>
    </message>
    <message>
        <source>ID names another cylinder</source>
        <translation>заголовок называет другой цилиндр</translation>
    </message>
    <message>
        <source>duplicate number</source>
        <translation>повторный номер</translation>
    </message>
    <message>
        <source>no sectors (missing)</source>
        <translation>нет секторов (отсутствуют)</translation>
    </message>
</context>
<context>
    <name>UnsavedQuestion</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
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
        <source>Shows the catalogue and a sector map of a TR-DOS (ZX Spectrum) disk image (.trd,
or an FDI, UDI or Teledisk image of a real disk), SCL archive or Hobeta file.
The image may also be dropped on the window or opened with Ctrl+O. The image
is never written. A bad-sector list named like the image with the extension
.bslist is read when it exists.

Qt&apos;s own options (-platform, -style, ...) are accepted as well. A file whose
name starts with a dash is opened as ./-name or after --.</source>
        <translation>Показывает каталог и карту секторов образа диска TR-DOS (ZX Spectrum) (.trd,
или образа FDI, UDI либо Teledisk настоящего диска), архива SCL или файла
Hobeta. Образ можно также перетащить на окно или открыть по Ctrl+O. В образ
ничего не записывается. Список плохих секторов с именем образа и расширением .bslist
читается, если он есть.

Собственные параметры Qt (-platform, -style, ...) тоже принимаются. Файл, имя
которого начинается с дефиса, открывается как ./-имя или после --.</translation>
    </message>
    <message>
        <source>Open the image as a folder too, read-only, and show
it in the file manager (as Ctrl+Shift+O does).</source>
        <translation>Открыть образ также как папку, только для чтения, и показать
её в файловом менеджере (как Ctrl+Shift+O).</translation>
    </message>
</context>
<context>
    <name>quillvane::about::TAboutPanel</name>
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
    <message>
        <source>v.%1.%2.%3 build %4</source>
        <translation>v.%1.%2.%3, сборка %4</translation>
    </message>
</context>
<context>
    <name>quillvane::about::TfmAbout</name>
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
    <name>quillvane::app::CollectionWindow</name>
    <message>
        <source>Find in collection</source>
        <translation>Поиск в коллекции</translation>
    </message>
    <message>
        <source>File name (* and ? allowed), type:C, title:word, hash:SHA-1</source>
        <translation>Имя файла (можно * и ?), type:C, title:слово, hash:SHA-1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Образ</translation>
    </message>
    <message>
        <source>No collection index could be read at %1: %2
quillvane-cli index FOLDER makes one of the disks in FOLDER.</source>
        <translation>Не удалось прочитать указатель коллекции %1: %2
quillvane-cli index ПАПКА составит его по дискам в ПАПКЕ.</translation>
    </message>
    <message numerus="yes">
        <source>%n disk image(s) indexed. Type what to look for.</source>
        <translation>
            <numerusform>В указателе %n образ диска. Введите, что искать.</numerusform>
            <numerusform>В указателе %n образа диска. Введите, что искать.</numerusform>
            <numerusform>В указателе %n образов дисков. Введите, что искать.</numerusform>
        </translation>
    </message>
    <message>
        <source>(the disk)</source>
        <translation>(сам диск)</translation>
    </message>
    <message>
        <source>%1 (deleted)</source>
        <translation>%1 (удалён)</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message>
        <source>The first %1 results; say more to narrow the search.</source>
        <translation>Первые %1 результатов; уточните запрос, чтобы сузить поиск.</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s). Enter or a double click opens one.</source>
        <translation>
            <numerusform>%n результат. Enter или двойной щелчок открывает его.</numerusform>
            <numerusform>%n результата. Enter или двойной щелчок открывает результат.</numerusform>
            <numerusform>%n результатов. Enter или двойной щелчок открывает результат.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Pictures</source>
        <translation>&amp;Картинки</translation>
    </message>
    <message>
        <source>Show the results as a wall of the disks&apos; pictures, or again as a table</source>
        <translation>Показать найденное стеной картинок дисков или снова таблицей</translation>
    </message>
</context>
<context>
    <name>quillvane::app::ContentsWindow</name>
    <message>
        <source>%1 (deleted) — %2</source>
        <translation>%1 (удалён) — %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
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
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>Start %1, length %2, %3 from %4</source>
        <translation>Начало %1, длина %2, %3 с %4</translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s)</source>
        <translation>
            <numerusform>%n сектор</numerusform>
            <numerusform>%n сектора</numerusform>
            <numerusform>%n секторов</numerusform>
        </translation>
    </message>
    <message>
        <source>None of the file is in the image: its data would start at byte %1, and the image&apos;s data ends at byte %2.</source>
        <translation>Файла в образе нет: его данные начинались бы с байта %1, а данные образа кончаются на байте %2.</translation>
    </message>
    <message numerus="yes">
        <source>The image ends %n byte(s) into the file.</source>
        <translation>
            <numerusform>Образ кончается через %n байт от начала файла.</numerusform>
            <numerusform>Образ кончается через %n байта от начала файла.</numerusform>
            <numerusform>Образ кончается через %n байт от начала файла.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The image ends %n byte(s) into the sector.</source>
        <translation>
            <numerusform>Образ кончается через %n байт от начала сектора.</numerusform>
            <numerusform>Образ кончается через %n байта от начала сектора.</numerusform>
            <numerusform>Образ кончается через %n байт от начала сектора.</numerusform>
        </translation>
    </message>
    <message>
        <source>Program: %1, variables: %2</source>
        <translation>Программа: %1, переменные: %2</translation>
    </message>
    <message numerus="yes">
        <source>Sector data (%n byte(s))…</source>
        <translation>
            <numerusform>Данные сектора (%n байт)…</numerusform>
            <numerusform>Данные сектора (%n байта)…</numerusform>
            <numerusform>Данные сектора (%n байт)…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Data (%n byte(s))…</source>
        <translation>
            <numerusform>Данные (%n байт)…</numerusform>
            <numerusform>Данные (%n байта)…</numerusform>
            <numerusform>Данные (%n байт)…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Whole sectors (%n byte(s))…</source>
        <translation>
            <numerusform>Целые секторы (%n байт)…</numerusform>
            <numerusform>Целые секторы (%n байта)…</numerusform>
            <numerusform>Целые секторы (%n байт)…</numerusform>
        </translation>
    </message>
    <message>
        <source>Assembler source (*.asm)</source>
        <translation>Исходные тексты на ассемблере (*.asm)</translation>
    </message>
    <message>
        <source>Type hex digits over the bytes. Apply writes the sector as one edit, which Ctrl+Z in the main window takes back.</source>
        <translation>Впечатывайте шестнадцатеричные цифры поверх байтов. «Применить» записывает сектор одной правкой, которую Ctrl+Z в главном окне отменяет.</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Вернуть</translation>
    </message>
</context>
<context>
    <name>quillvane::app::DiskInfoWindow</name>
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
        <translation>Результаты проверки</translation>
    </message>
    <message>
        <source>The descriptor does not agree with the catalogue</source>
        <translation>Дескриптор не согласуется с каталогом</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Всё в порядке</translation>
    </message>
    <message>
        <source>Click to select it in the map</source>
        <translation>Щёлкните, чтобы выделить на карте</translation>
    </message>
    <message>
        <source>%1 (checksum wrong)</source>
        <translation>%1 (неверная контрольная сумма)</translation>
    </message>
    <message>
        <source>%1: not a TR-DOS disk type</source>
        <translation>%1: не тип диска TR-DOS</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 (the disk type has %2 cylinders)</source>
        <translation>%1 (у типа диска цилиндров: %2)</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Имя диска:</translation>
    </message>
    <message>
        <source>Disk type:</source>
        <translation>Тип диска:</translation>
    </message>
    <message>
        <source>Sides × cylinders:</source>
        <translation>Стороны × цилиндры:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлов:</translation>
    </message>
    <message>
        <source>Deleted:</source>
        <translation>Удалённых:</translation>
    </message>
    <message>
        <source>Free:</source>
        <translation>Свободно:</translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) (%1 KiB)</source>
        <translation>
            <numerusform>%n сектор (%1 КиБ)</numerusform>
            <numerusform>%n сектора (%1 КиБ)</numerusform>
            <numerusform>%n секторов (%1 КиБ)</numerusform>
        </translation>
    </message>
    <message>
        <source>File count</source>
        <translation>Число файлов</translation>
    </message>
    <message>
        <source>Deleted count</source>
        <translation>Число удалённых</translation>
    </message>
    <message>
        <source>First free track</source>
        <translation>Первая свободная дорожка</translation>
    </message>
    <message>
        <source>First free sector</source>
        <translation>Первый свободный сектор</translation>
    </message>
    <message>
        <source>Free sectors</source>
        <translation>Свободных секторов</translation>
    </message>
    <message>
        <source>Disk type</source>
        <translation>Тип диска</translation>
    </message>
    <message>
        <source>TR-DOS id</source>
        <translation>Идентификатор TR-DOS</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>%n cylinder(s)</source>
        <translation>
            <numerusform>%n цилиндр</numerusform>
            <numerusform>%n цилиндра</numerusform>
            <numerusform>%n цилиндров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n side(s)</source>
        <translation>
            <numerusform>%n сторона</numerusform>
            <numerusform>%n стороны</numerusform>
            <numerusform>%n сторон</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, write-protected</source>
        <translation>%1, защищён от записи</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Tracks:</source>
        <translation>Дорожки:</translation>
    </message>
    <message>
        <source>Show tracks</source>
        <translation>Показать дорожки</translation>
    </message>
    <message>
        <source>Image CRC:</source>
        <translation>CRC образа:</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>совпадает</translation>
    </message>
    <message>
        <source>does not match: the sectors are shown as read</source>
        <translation>не совпадает: секторы показаны как прочитаны</translation>
    </message>
    <message>
        <source>What runs when the disk boots</source>
        <translation>Что запускается при загрузке диска</translation>
    </message>
    <message>
        <source>Not reached:</source>
        <translation>Не затронуты:</translation>
    </message>
    <message>
        <source>Click to select it in the map and open it</source>
        <translation>Щёлкните, чтобы выделить его на карте и открыть</translation>
    </message>
    <message>
        <source>After the program&apos;s end: “%1”</source>
        <translation>После конца программы: «%1»</translation>
    </message>
    <message>
        <source>Nothing: the disk has no BASIC program</source>
        <translation>Ничего: на диске нет программы на Бейсике</translation>
    </message>
    <message>
        <source>TR-DOS runs %1</source>
        <translation>TR-DOS запускает %1</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 строка %2: %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Compressed tracks:</source>
        <translation>Сжатые дорожки:</translation>
    </message>
    <message>
        <source>%1 of %2 (zlib)</source>
        <translation>%1 из %2 (zlib)</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Set the descriptor&apos;s figures to what the catalogue implies</source>
        <translation>Записать в дескриптор числа, которые следуют из каталога</translation>
    </message>
    <message>
        <source>Repair sets the descriptor&apos;s figures to what the catalogue implies</source>
        <translation>«Исправить» записывает в дескриптор числа, которые следуют из каталога</translation>
    </message>
    <message>
        <source>Repair the descriptor</source>
        <translation>Исправить дескриптор</translation>
    </message>
</context>
<context>
    <name>quillvane::app::DiskSaver</name>
    <message>
        <source>Save disk as</source>
        <translation>Сохранить диск как</translation>
    </message>
    <message>
        <source>Save all files</source>
        <translation>Сохранить все файлы</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>Save all files into</source>
        <translation>Сохранить все файлы в папку</translation>
    </message>
    <message>
        <source>Hobeta files (header and whole sectors)</source>
        <translation>Файлы Hobeta (заголовок и целые секторы)</translation>
    </message>
    <message>
        <source>Raw: the bytes TR-DOS loads</source>
        <translation>Как есть: байты, которые загружает TR-DOS</translation>
    </message>
    <message>
        <source>Deleted files too</source>
        <translation>И удалённые файлы</translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) of the disk cannot be read cleanly: the written disk holds zeros in their place.</source>
        <translation>
            <numerusform>%n сектор диска не читается чисто: в записанном диске на его месте нули.</numerusform>
            <numerusform>%n сектора диска не читаются чисто: в записанном диске на их месте нули.</numerusform>
            <numerusform>%n секторов диска не читаются чисто: в записанном диске на их месте нули.</numerusform>
        </translation>
    </message>
    <message>
        <source>Files that lose sectors: %1</source>
        <translation>Файлы, теряющие секторы: %1</translation>
    </message>
    <message>
        <source>Sectors: %1</source>
        <translation>Секторы: %1</translation>
    </message>
    <message>
        <source>Save the disk all the same?</source>
        <translation>Всё равно сохранить диск?</translation>
    </message>
    <message>
        <source>TR-DOS disk images (*.trd)</source>
        <translation>Образы дисков TR-DOS (*.trd)</translation>
    </message>
    <message>
        <source>SCL archives (*.scl)</source>
        <translation>Архивы SCL (*.scl)</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 — не папка.</translation>
    </message>
    <message>
        <source>%1: none of its data is in the image</source>
        <translation>%1: в образе нет ни одного его байта</translation>
    </message>
    <message>
        <source>%1: %2 is there already; not replaced</source>
        <translation>%1: %2 уже есть; не заменён</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) saved in %1.</source>
        <translation>
            <numerusform>%n файл сохранён в %1.</numerusform>
            <numerusform>%n файла сохранены в %1.</numerusform>
            <numerusform>%n файлов сохранены в %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not saved:</source>
        <translation>Не сохранены:</translation>
    </message>
    <message>
        <source>%1 is the image on show, and it is never written. Choose another name, such as %2.</source>
        <translation>%1 — показанный образ, в него ничего не записывается. Выберите другое имя, например %2.</translation>
    </message>
</context>
<context>
    <name>quillvane::app::DocumentHistory</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>quillvane::app::EditDialogs</name>
    <message>
        <source>Add a file</source>
        <translation>Добавить файл</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n byte(s)) is no Hobeta file: it goes onto the disk as it is, under this name.</source>
        <translation>
            <numerusform>%1 (%n байт) — не файл Hobeta: он попадёт на диск как есть, под этим именем.</numerusform>
            <numerusform>%1 (%n байта) — не файл Hobeta: он попадёт на диск как есть, под этим именем.</numerusform>
            <numerusform>%1 (%n байт) — не файл Hobeta: он попадёт на диск как есть, под этим именем.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <source>&amp;Type:</source>
        <translation>&amp;Тип:</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Начало:</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Erasing %1 wrote over the first character of its name. Which character was it?</source>
        <translation>При удалении %1 первый символ имени был затёрт. Какой это был символ?</translation>
    </message>
    <message>
        <source>&amp;First character:</source>
        <translation>&amp;Первый символ:</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Свойства %1</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Длина:</translation>
    </message>
    <message>
        <source>&amp;Autostart line:</source>
        <translation>&amp;Строка автозапуска:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Set title</source>
        <translation>Имя диска</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Имя диска:</translation>
    </message>
</context>
<context>
    <name>quillvane::app::FolderMount</name>
    <message>
        <source>The disk cannot be opened as a folder: quillvane-cli was found neither beside the viewer nor on the PATH.</source>
        <translation>Диск нельзя открыть как папку: quillvane-cli нет ни рядом с программой просмотра, ни в PATH.</translation>
    </message>
    <message numerus="yes">
        <source>The disk did not appear as a folder within %n second(s).</source>
        <translation>
            <numerusform>Диск не появился как папка за %n секунду.</numerusform>
            <numerusform>Диск не появился как папка за %n секунды.</numerusform>
            <numerusform>Диск не появился как папка за %n секунд.</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk cannot be opened as a folder: %1 could not be started (%2).</source>
        <translation>Диск нельзя открыть как папку: не удалось запустить %1 (%2).</translation>
    </message>
    <message>
        <source>The disk cannot be opened as a folder: there is no runtime folder (XDG_RUNTIME_DIR) to mount it in.</source>
        <translation>Диск нельзя открыть как папку: нет папки времени выполнения (XDG_RUNTIME_DIR), куда его подключить.</translation>
    </message>
    <message>
        <source>The disk cannot be opened as a folder: the folder %1 cannot be created (%2).</source>
        <translation>Диск нельзя открыть как папку: не удаётся создать папку %1 (%2).</translation>
    </message>
    <message>
        <source>The disk cannot be opened as a folder: no folder can be created in %1 (%2).</source>
        <translation>Диск нельзя открыть как папку: в %1 не удаётся создать папку (%2).</translation>
    </message>
    <message>
        <source>The disk cannot be opened as a folder: quillvane-cli mount ended before the folder was ready.</source>
        <translation>Диск нельзя открыть как папку: quillvane-cli mount завершился раньше, чем папка была готова.</translation>
    </message>
</context>
<context>
    <name>quillvane::app::IncomingFiles</name>
    <message>
        <source>%1 is no Hobeta file: its size is not what its header counts</source>
        <translation>%1 — не файл Hobeta: его размер не тот, что указан в заголовке</translation>
    </message>
    <message>
        <source>%1 is longer than 65280 bytes, the most a TR-DOS file holds</source>
        <translation>%1 длиннее 65280 байт — больше, чем вмещает файл TR-DOS</translation>
    </message>
    <message>
        <source>A name is 1 to %1 printable ASCII characters</source>
        <translation>Имя — от 1 до %1 печатных символов ASCII</translation>
    </message>
    <message>
        <source>A type is one printable ASCII character</source>
        <translation>Тип — один печатный символ ASCII</translation>
    </message>
</context>
<context>
    <name>quillvane::app::SurfaceWindow</name>
    <message>
        <source>between sectors</source>
        <translation>между секторами</translation>
    </message>
    <message>
        <source>Disk surface</source>
        <translation>Поверхность диска</translation>
    </message>
    <message>
        <source>Tracks as rows</source>
        <translation>Дорожки строками</translation>
    </message>
    <message>
        <source>Each track a row, cylinder 0 at the top, in place of a ring</source>
        <translation>Каждая дорожка — строка, цилиндр 0 сверху, вместо кольца</translation>
    </message>
    <message>
        <source>Disk surface — %1</source>
        <translation>Поверхность диска — %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: between sectors</source>
        <translation>%1: между секторами</translation>
    </message>
    <message numerus="yes">
        <source>%1, sector %2 of %3: R %4, %n byte(s): %5</source>
        <translation>
            <numerusform>%1, сектор %2 из %3: R %4, %n байт: %5</numerusform>
            <numerusform>%1, сектор %2 из %3: R %4, %n байта: %5</numerusform>
            <numerusform>%1, сектор %2 из %3: R %4, %n байт: %5</numerusform>
        </translation>
    </message>
    <message>
        <source>Only the first %1 of %2 cylinders are drawn.</source>
        <translation>Нарисованы только первые %1 из %2 цилиндров.</translation>
    </message>
    <message>
        <source>%1: between sectors (%2)</source>
        <translation>%1: между секторами (%2)</translation>
    </message>
</context>
<context>
    <name>quillvane::app::TfmDiskMap</name>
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
        <source>Open a disk image</source>
        <translation>Открыть образ диска</translation>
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
    <message>
        <source>Show tracks</source>
        <translation>Показать дорожки</translation>
    </message>
    <message>
        <source>Show track</source>
        <translation>Показать дорожку</translation>
    </message>
    <message>
        <source>Disk images (*.trd *.scl *.$? *.fdi *.udi *.td0)</source>
        <translation>Образы дисков (*.trd *.scl *.$? *.fdi *.udi *.td0)</translation>
    </message>
    <message>
        <source>Save disk as…</source>
        <translation>Сохранить диск как…</translation>
    </message>
    <message>
        <source>Save all files…</source>
        <translation>Сохранить все файлы…</translation>
    </message>
    <message>
        <source>Find in collection…</source>
        <translation>Поиск в коллекции…</translation>
    </message>
    <message>
        <source>Edit sector bytes…</source>
        <translation>Править байты сектора…</translation>
    </message>
    <message>
        <source>Add files…</source>
        <translation>Добавить файлы…</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Восстановить…</translation>
    </message>
    <message>
        <source>Properties…</source>
        <translation>Свойства…</translation>
    </message>
    <message>
        <source>Move files together</source>
        <translation>Уплотнить файлы</translation>
    </message>
    <message>
        <source>Set title…</source>
        <translation>Имя диска…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Add files to the disk</source>
        <translation>Добавить файлы на диск</translation>
    </message>
    <message>
        <source>Hobeta files (*.$?)</source>
        <translation>Файлы Hobeta (*.$?)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>добавление %1</translation>
    </message>
    <message numerus="yes">
        <source>Add %n file(s)</source>
        <translation>
            <numerusform>добавление %n файла</numerusform>
            <numerusform>добавление %n файлов</numerusform>
            <numerusform>добавление %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Erase %1</source>
        <translation>удаление %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>переименование %1</translation>
    </message>
    <message>
        <source>Restore %1</source>
        <translation>восстановление %1</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>изменение свойств %1</translation>
    </message>
    <message>
        <source>Set title</source>
        <translation>смену имени диска</translation>
    </message>
    <message>
        <source>Repair the descriptor</source>
        <translation>исправление дескриптора</translation>
    </message>
    <message>
        <source>Edit sector %1</source>
        <translation>правку сектора %1</translation>
    </message>
    <message>
        <source>The disk from %1 has changes that are not saved. Save them as a new image before another one opens?</source>
        <translation>В диске из %1 есть несохранённые изменения. Сохранить их в новый образ, прежде чем открыть другой?</translation>
    </message>
    <message>
        <source>The disk from %1 has changes that are not saved. Save them as a new image before it is read again?</source>
        <translation>В диске из %1 есть несохранённые изменения. Сохранить их в новый образ, прежде чем прочитать его заново?</translation>
    </message>
    <message>
        <source>%1 was changed by another program, and the disk on show has changes that are not saved. Save them as a new image before it is read again?</source>
        <translation>Другая программа изменила %1, а в показанном диске есть несохранённые изменения. Сохранить их в новый образ, прежде чем прочитать его заново?</translation>
    </message>
    <message>
        <source>The disk from %1 has changes that are not saved. Save them as a new image before the window closes?</source>
        <translation>В диске из %1 есть несохранённые изменения. Сохранить их в новый образ, прежде чем закрыть окно?</translation>
    </message>
    <message>
        <source>Move files together</source>
        <comment>the step undo takes back</comment>
        <translation>уплотнение файлов</translation>
    </message>
    <message>
        <source>Open as folder</source>
        <translation>Открыть как папку</translation>
    </message>
    <message>
        <source>The disk is mounted as the folder %1, but the desktop could not open it.</source>
        <translation>Диск подключён как папка %1, но рабочий стол не смог её открыть.</translation>
    </message>
</context>
<context>
    <name>quillvane::app::TrackWindow</name>
    <message>
        <source>Cyl %1 Head %2</source>
        <translation>Цил. %1 гол. %2</translation>
    </message>
    <message>
        <source>numbered outside 1–16</source>
        <translation>номера вне 1–16</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>all standard</source>
        <translation>все стандартные</translation>
    </message>
    <message>
        <source>%1 of %2 non-standard</source>
        <translation>нестандартных: %1 из %2</translation>
    </message>
    <message>
        <source>its ID has a CRC error: skipped</source>
        <translation>ошибка CRC в заголовке: пропускается</translation>
    </message>
    <message>
        <source>an earlier sector has the same number</source>
        <translation>раньше на дорожке есть сектор с тем же номером</translation>
    </message>
    <message>
        <source>not 256 bytes: unreadable</source>
        <translation>не 256 байт: не читается</translation>
    </message>
    <message>
        <source>no data to read</source>
        <translation>нет данных для чтения</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Дорожки</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Дорожка</translation>
    </message>
    <message>
        <source>Sectors</source>
        <translation>Секторов</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Разметка</translation>
    </message>
    <message>
        <source>#</source>
        <translation>№</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Признаки</translation>
    </message>
    <message>
        <source>TR-DOS reads it as</source>
        <translation>TR-DOS читает его как</translation>
    </message>
    <message>
        <source>Position on the track, in the order the sectors pass the head</source>
        <translation>Место на дорожке: в том порядке, в каком секторы проходят под головкой</translation>
    </message>
    <message>
        <source>Cylinder, as the ID says</source>
        <translation>Цилиндр, как он указан в заголовке</translation>
    </message>
    <message>
        <source>Head, as the ID says</source>
        <translation>Головка, как она указана в заголовке</translation>
    </message>
    <message>
        <source>Sector number</source>
        <translation>Номер сектора</translation>
    </message>
    <message>
        <source>Size code: 128 bytes shifted left by N</source>
        <translation>Код размера: 128 байт, сдвинутые влево на N</translation>
    </message>
    <message>
        <source>Tracks — %1</source>
        <translation>Дорожки — %1</translation>
    </message>
    <message>
        <source>TR-DOS formats 16 sectors of 256 bytes numbered 1 to 16</source>
        <translation>TR-DOS размечает 16 секторов по 256 байт с номерами от 1 до 16</translation>
    </message>
    <message>
        <source>logical sector %1</source>
        <translation>логический сектор %1</translation>
    </message>
    <message>
        <source>nothing: %1</source>
        <translation>ничего: %1</translation>
    </message>
    <message>
        <source>%1: no sectors</source>
        <translation>%1: нет секторов</translation>
    </message>
    <message numerus="yes">
        <source>%1, sector %2 of %3: R %4, %n byte(s)</source>
        <translation>
            <numerusform>%1, сектор %2 из %3: R %4, %n байт</numerusform>
            <numerusform>%1, сектор %2 из %3: R %4, %n байта</numerusform>
            <numerusform>%1, сектор %2 из %3: R %4, %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; the image holds none of them</source>
        <translation>%1; в образе нет ни одного из них</translation>
    </message>
    <message>
        <source>%1; the image holds the first %2</source>
        <translation>%1; в образе есть только первые %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Disk surface</source>
        <translation>Поверхность диска</translation>
    </message>
</context>
<context>
    <name>quillvane::app::WallModel</name>
    <message>
        <source>Image: %1</source>
        <translation>Образ: %1</translation>
    </message>
    <message>
        <source>Archive: %1</source>
        <translation>Архив: %1</translation>
    </message>
    <message>
        <source>Check: no problems found</source>
        <translation>Проверка: ошибок не найдено</translation>
    </message>
    <message>
        <source>Check: problems found (quillvane-cli check tells which)</source>
        <translation>Проверка: найдены ошибки (какие — скажет quillvane-cli check)</translation>
    </message>
    <message>
        <source>Check: unreadable as a disk</source>
        <translation>Проверка: не читается как диск</translation>
    </message>
    <message>
        <source>Check: not recorded</source>
        <translation>Проверка: не записана</translation>
    </message>
</context>
</TS>
