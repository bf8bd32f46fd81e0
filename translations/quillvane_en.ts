<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BasicListing</name>
    <message numerus="yes">
        <source>%n byte(s) at offset %1 are too few for a line&apos;s number and length.</source>
        <translation>
            <numerusform>%n byte at offset %1 is too few for a line&apos;s number and length.</numerusform>
            <numerusform>%n bytes at offset %1 are too few for a line&apos;s number and length.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Line %1 at offset %2 is %n byte(s) long, but the file ends after %3 of them.</source>
        <translation>
            <numerusform>Line %1 at offset %2 is %n byte long, but the file ends after %3 of them.</numerusform>
            <numerusform>Line %1 at offset %2 is %n bytes long, but the file ends after %3 of them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Line %1 at offset %2 is %n byte(s) long, but the program ends after %3 of them.</source>
        <translation>
            <numerusform>Line %1 at offset %2 is %n byte long, but the program ends after %3 of them.</numerusform>
            <numerusform>Line %1 at offset %2 is %n bytes long, but the program ends after %3 of them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Program: %n byte(s)</source>
        <translation>
            <numerusform>Program: %n byte</numerusform>
            <numerusform>Program: %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Variables: %n byte(s)</source>
        <translation>
            <numerusform>Variables: %n byte</numerusform>
            <numerusform>Variables: %n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BootWording</name>
    <message numerus="yes">
        <source>%1: %2 at %3, %n byte(s)</source>
        <translation>
            <numerusform>%1: %2 at %3, %n byte</numerusform>
            <numerusform>%1: %2 at %3, %n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message numerus="yes">
        <source>%1: no file %2: the catalogue lists %n entry(ies)</source>
        <translation>
            <numerusform>%1: no file %2: the catalogue lists %n entry</numerusform>
            <numerusform>%1: no file %2: the catalogue lists %n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n entries are named %2; taking #%3 (also: %4)</source>
        <translation>
            <numerusform>%1: %n entry is named %2; taking #%3 (also: %4)</numerusform>
            <numerusform>%1: %n entries are named %2; taking #%3 (also: %4)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the image ends inside %2: %3 of its %n byte(s) are there</source>
        <translation>
            <numerusform>%1: the image ends inside %2: %3 of its %n byte are there</numerusform>
            <numerusform>%1: the image ends inside %2: %3 of its %n bytes are there</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cylinder(s)</source>
        <translation>
            <numerusform>%n cylinder</numerusform>
            <numerusform>%n cylinders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n side(s)</source>
        <translation>
            <numerusform>%n side</numerusform>
            <numerusform>%n sides</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the file holds %n cylinder(s)</source>
        <translation>
            <numerusform>, the file holds %n cylinder</numerusform>
            <numerusform>, the file holds %n cylinders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n free sector(s)</source>
        <translation>
            <numerusform>%n free sector</numerusform>
            <numerusform>%n free sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is no screen: it has %n byte(s), a screen %2</source>
        <translation>
            <numerusform>%1 is no screen: it has %n byte, a screen %2</numerusform>
            <numerusform>%1 is no screen: it has %n bytes, a screen %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>checked %1 of %n image(s)</source>
        <translation>
            <numerusform>checked %1 of %n image</numerusform>
            <numerusform>checked %1 of %n images</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cylinder %1, head %2: %n sector(s)</source>
        <translation>
            <numerusform>Cylinder %1, head %2: %n sector</numerusform>
            <numerusform>Cylinder %1, head %2: %n sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Tracks:  %1 cylinders, %n head(s)</source>
        <translation>
            <numerusform>Tracks:  %1 cylinders, %n head</numerusform>
            <numerusform>Tracks:  %1 cylinders, %n heads</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>converted %1 of %n image(s)</source>
        <translation>
            <numerusform>converted %1 of %n image</numerusform>
            <numerusform>converted %1 of %n images</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>not carried over: %n sector(s) written as zeros (%1)</source>
        <translation>
            <numerusform>not carried over: %n sector written as zeros (%1)</numerusform>
            <numerusform>not carried over: %n sectors written as zeros (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; damaged file(s): %1</source>
        <translation>
            <numerusform>; damaged file: %1</numerusform>
            <numerusform>; damaged files: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n image(s) converted</source>
        <translation>
            <numerusform>%1 of %n image converted</numerusform>
            <numerusform>%1 of %n images converted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>start %1, length %2, %n sector(s), deleted</source>
        <translation>
            <numerusform>start %1, length %2, %n sector, deleted</numerusform>
            <numerusform>start %1, length %2, %n sectors, deleted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>start %1, length %2, %n sector(s)</source>
        <translation>
            <numerusform>start %1, length %2, %n sector</numerusform>
            <numerusform>start %1, length %2, %n sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>indexed %1 of %n file(s)</source>
        <translation>
            <numerusform>indexed %1 of %n file</numerusform>
            <numerusform>indexed %1 of %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) found: </source>
        <translation>
            <numerusform>%n file found: </numerusform>
            <numerusform>%n files found: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 read, %2 unchanged, %3 removed; %n image(s) recorded from the files read</source>
        <translation>
            <numerusform>%1 read, %2 unchanged, %3 removed; %n image recorded from the files read</numerusform>
            <numerusform>%1 read, %2 unchanged, %3 removed; %n images recorded from the files read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the same image (SHA-1 %1) %n time(s):</source>
        <translation>
            <numerusform>the same image (SHA-1 %1) %n time:</numerusform>
            <numerusform>the same image (SHA-1 %1) %n times:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the same file (SHA-1 %1) on different images, %n time(s):</source>
        <translation>
            <numerusform>the same file (SHA-1 %1) on different images, %n time:</numerusform>
            <numerusform>the same file (SHA-1 %1) on different images, %n times:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: no such file: the catalogue lists %n entry(ies)</source>
        <translation>
            <numerusform>%1: no such file: the catalogue lists %n entry</numerusform>
            <numerusform>%1: no such file: the catalogue lists %n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sector(s) of the file cannot be read; saved as zeros</source>
        <translation>
            <numerusform>%1: %n sector of the file cannot be read; saved as zeros</numerusform>
            <numerusform>%1: %n sectors of the file cannot be read; saved as zeros</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n thumbnail(s) made</source>
        <translation>
            <numerusform>; %n thumbnail made</numerusform>
            <numerusform>; %n thumbnails made</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiskCheck</name>
    <message numerus="yes">
        <source>the descriptor counts %n file(s); the catalogue has room for %1</source>
        <translation>
            <numerusform>the descriptor counts %n file; the catalogue has room for %1</numerusform>
            <numerusform>the descriptor counts %n files; the catalogue has room for %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the descriptor counts %n file(s); the catalogue has room for %1 and holds %2</source>
        <translation>
            <numerusform>the descriptor counts %n file; the catalogue has room for %1 and holds %2</numerusform>
            <numerusform>the descriptor counts %n files; the catalogue has room for %1 and holds %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 runs past the end of the disk: %2 of %n sector(s) lie beyond its last sector %3</source>
        <translation>
            <numerusform>%1 runs past the end of the disk: %2 of %n sector lie beyond its last sector %3</numerusform>
            <numerusform>%1 runs past the end of the disk: %2 of %n sectors lie beyond its last sector %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 lie(s) past the image&apos;s data: %2</source>
        <translation>
            <numerusform>%1 lies past the image&apos;s data: %2</numerusform>
            <numerusform>%1 lie past the image&apos;s data: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <translation>
            <numerusform>%1 of %n file</numerusform>
            <numerusform>%1 of %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more pair(s) of files share(s) sectors (not listed)</source>
        <translation>
            <numerusform>%n more pair of files shares sectors (not listed)</numerusform>
            <numerusform>%n more pairs of files share sectors (not listed)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %2 share %n sector(s): %3</source>
        <translation>
            <numerusform>%1 and %2 share %n sector: %3</numerusform>
            <numerusform>%1 and %2 share %n sectors: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n sector(s) bad: %3</source>
        <translation>
            <numerusform>%1: %2 of %n sector bad: %3</numerusform>
            <numerusform>%1: %2 of %n sectors bad: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 can be recovered: none of its %n sector(s) is used by a live file or bad</source>
        <translation>
            <numerusform>%1 can be recovered: none of its %n sector is used by a live file or bad</numerusform>
            <numerusform>%1 can be recovered: none of its %n sectors is used by a live file or bad</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) used by %2: %3</source>
        <translation>
            <numerusform>%1 of %n sector used by %2: %3</numerusform>
            <numerusform>%1 of %n sectors used by %2: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) bad: %2</source>
        <translation>
            <numerusform>%1 of %n sector bad: %2</numerusform>
            <numerusform>%1 of %n sectors bad: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) in track 0: %2</source>
        <translation>
            <numerusform>%1 of %n sector in track 0: %2</numerusform>
            <numerusform>%1 of %n sectors in track 0: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) past the end of the disk</source>
        <translation>
            <numerusform>%1 of %n sector past the end of the disk</numerusform>
            <numerusform>%1 of %n sectors past the end of the disk</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sector(s) past the image&apos;s data</source>
        <translation>
            <numerusform>%1 of %n sector past the image&apos;s data</numerusform>
            <numerusform>%1 of %n sectors past the image&apos;s data</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n sector(s) unreadable: %3</source>
        <translation>
            <numerusform>%1: %2 of %n sector unreadable: %3</numerusform>
            <numerusform>%1: %2 of %n sectors unreadable: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) of %1 bytes</source>
        <translation>
            <numerusform>%n sector of %1 bytes</numerusform>
            <numerusform>%n sectors of %1 bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) of different sizes</source>
        <translation>
            <numerusform>%n sector of different sizes</numerusform>
            <numerusform>%n sectors of different sizes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiskEdit</name>
    <message numerus="yes">
        <source>Sector %1 is not on the disk: it has %n sector(s)</source>
        <translation>
            <numerusform>Sector %1 is not on the disk: it has %n sector</numerusform>
            <numerusform>Sector %1 is not on the disk: it has %n sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes need %n sector(s); %2 has %3</source>
        <translation>
            <numerusform>%1 bytes need %n sector; %2 has %3</numerusform>
            <numerusform>%1 bytes need %n sectors; %2 has %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has no room for the autostart line: its %n sector(s) end less than 4 bytes after the program and its variables</source>
        <translation>
            <numerusform>%1 has no room for the autostart line: its %n sector ends less than 4 bytes after the program and its variables</numerusform>
            <numerusform>%1 has no room for the autostart line: its %n sectors end less than 4 bytes after the program and its variables</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The files need %n sector(s) after track 0; the disk has %1</source>
        <translation>
            <numerusform>The files need %n sector after track 0; the disk has %1</numerusform>
            <numerusform>The files need %n sectors after track 0; the disk has %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 would run past the disk&apos;s last sector: it needs %n sector(s) from track %2, sector %3</source>
        <translation>
            <numerusform>%1 would run past the disk&apos;s last sector: it needs %n sector from track %2, sector %3</numerusform>
            <numerusform>%1 would run past the disk&apos;s last sector: it needs %n sectors from track %2, sector %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 needs %n sector(s); the disk has %2 free</source>
        <translation>
            <numerusform>%1 needs %n sector; the disk has %2 free</numerusform>
            <numerusform>%1 needs %n sectors; the disk has %2 free</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiskWriter</name>
    <message numerus="yes">
        <source>%n file(s) given; a TR-DOS catalogue holds at most %1</source>
        <translation>
            <numerusform>%n file given; a TR-DOS catalogue holds at most %1</numerusform>
            <numerusform>%n files given; a TR-DOS catalogue holds at most %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the files need %n sector(s); a new disk has %1 free</source>
        <translation>
            <numerusform>the files need %n sector; a new disk has %1 free</numerusform>
            <numerusform>the files need %n sectors; a new disk has %1 free</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrackWording</name>
    <message numerus="yes">
        <source>%n × %1-byte sector(s)</source>
        <translation>
            <numerusform>%n × %1-byte sector</numerusform>
            <numerusform>%n × %1-byte sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n missing sector(s): %1</source>
        <translation>
            <numerusform>%n missing sector: %1</numerusform>
            <numerusform>%n missing sectors: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ID CRC error(s)</source>
        <translation>
            <numerusform>%n ID CRC error</numerusform>
            <numerusform>%n ID CRC errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n data CRC error(s)</source>
        <translation>
            <numerusform>%n data CRC error</numerusform>
            <numerusform>%n data CRC errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted mark(s)</source>
        <translation>
            <numerusform>%n deleted mark</numerusform>
            <numerusform>%n deleted marks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s) without data</source>
        <translation>
            <numerusform>%n sector without data</numerusform>
            <numerusform>%n sectors without data</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n track(s) are standard TR-DOS tracks</source>
        <translation>
            <numerusform>The %n track is a standard TR-DOS track</numerusform>
            <numerusform>All %n tracks are standard TR-DOS tracks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n track(s) non-standard</source>
        <translation>
            <numerusform>%1 of %n track non-standard</numerusform>
            <numerusform>%1 of %n tracks non-standard</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::CollectionWindow</name>
    <message numerus="yes">
        <source>%n disk image(s) indexed. Type what to look for.</source>
        <translation>
            <numerusform>%n disk image indexed. Type what to look for.</numerusform>
            <numerusform>%n disk images indexed. Type what to look for.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n result(s). Enter or a double click opens one.</source>
        <translation>
            <numerusform>%n result. Enter or a double click opens it.</numerusform>
            <numerusform>%n results. Enter or a double click opens one.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::ContentsWindow</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sector(s)</source>
        <translation>
            <numerusform>%n sector</numerusform>
            <numerusform>%n sectors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The image ends %n byte(s) into the file.</source>
        <translation>
            <numerusform>The image ends %n byte into the file.</numerusform>
            <numerusform>The image ends %n bytes into the file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The image ends %n byte(s) into the sector.</source>
        <translation>
            <numerusform>The image ends %n byte into the sector.</numerusform>
            <numerusform>The image ends %n bytes into the sector.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sector data (%n byte(s))…</source>
        <translation>
            <numerusform>Sector data (%n byte)…</numerusform>
            <numerusform>Sector data (%n bytes)…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Data (%n byte(s))…</source>
        <translation>
            <numerusform>Data (%n byte)…</numerusform>
            <numerusform>Data (%n bytes)…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Whole sectors (%n byte(s))…</source>
        <translation>
            <numerusform>Whole sectors (%n byte)…</numerusform>
            <numerusform>Whole sectors (%n bytes)…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::DiskInfoWindow</name>
    <message numerus="yes">
        <source>%n sector(s) (%1 KiB)</source>
        <translation>
            <numerusform>%n sector (%1 KiB)</numerusform>
            <numerusform>%n sectors (%1 KiB)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cylinder(s)</source>
        <translation>
            <numerusform>%n cylinder</numerusform>
            <numerusform>%n cylinders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n side(s)</source>
        <translation>
            <numerusform>%n side</numerusform>
            <numerusform>%n sides</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::DiskSaver</name>
    <message numerus="yes">
        <source>%n sector(s) of the disk cannot be read cleanly: the written disk holds zeros in their place.</source>
        <translation>
            <numerusform>%n sector of the disk cannot be read cleanly: the written disk holds zeros in its place.</numerusform>
            <numerusform>%n sectors of the disk cannot be read cleanly: the written disk holds zeros in their place.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) saved in %1.</source>
        <translation>
            <numerusform>%n file saved in %1.</numerusform>
            <numerusform>%n files saved in %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::EditDialogs</name>
    <message numerus="yes">
        <source>%1 (%n byte(s)) is no Hobeta file: it goes onto the disk as it is, under this name.</source>
        <translation>
            <numerusform>%1 (%n byte) is no Hobeta file: it goes onto the disk as it is, under this name.</numerusform>
            <numerusform>%1 (%n bytes) is no Hobeta file: it goes onto the disk as it is, under this name.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::FolderMount</name>
    <message numerus="yes">
        <source>The disk did not appear as a folder within %n second(s).</source>
        <translation>
            <numerusform>The disk did not appear as a folder within %n second.</numerusform>
            <numerusform>The disk did not appear as a folder within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::SurfaceWindow</name>
    <message numerus="yes">
        <source>%1, sector %2 of %3: R %4, %n byte(s): %5</source>
        <translation>
            <numerusform>%1, sector %2 of %3: R %4, %n byte: %5</numerusform>
            <numerusform>%1, sector %2 of %3: R %4, %n bytes: %5</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::TfmDiskMap</name>
    <message numerus="yes">
        <source>Add %n file(s)</source>
        <translation>
            <numerusform>Add %n file</numerusform>
            <numerusform>Add %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillvane::app::TrackWindow</name>
    <message numerus="yes">
        <source>%1, sector %2 of %3: R %4, %n byte(s)</source>
        <translation>
            <numerusform>%1, sector %2 of %3: R %4, %n byte</numerusform>
            <numerusform>%1, sector %2 of %3: R %4, %n bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
