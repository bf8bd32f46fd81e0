// SPDX-License-Identifier: MIT
#include "cli/generalhelp.h"

#include "cli/clitext.h"

namespace quillvane::cli {

QString generalHelp()
{
    return CliText::tr(
        "Usage: quillvane-cli COMMAND [options] ARGUMENTS\n"
        "\n"
        "Reads TR-DOS disk images (.trd, and the .fdi, .udi and .td0 images of\n"
        "real disks), SCL archives and Hobeta files; never writes to them, but\n"
        "writes new .trd images and SCL archives from them.\n"
        "\n"
        "Commands:\n"
        "  list IMAGE              the title, disk type and catalogue\n"
        "  show IMAGE FILE         a file as a BASIC listing, hex rows or text\n"
        "  extract IMAGE FILE      a file's bytes, a Hobeta file, a PNG of a screen\n"
        "                          or the text show prints, into a file; --all:\n"
        "                          every file into a folder\n"
        "  check IMAGE|FOLDER...   the disk check of each image\n"
        "  tracks IMAGE            the physical layout: each track's sectors\n"
        "  boot IMAGE              what runs when the disk boots\n"
        "  thumbnail IMAGE OUTPUT  a PNG of the disk's loading screen or its map,\n"
        "                          as file managers show it\n"
        "  convert IMAGE OUTPUT    the image as a .trd disk image or an SCL archive,\n"
        "                          proven by reading it back; -r for a folder\n"
        "  create OUTPUT FILE...   a new .trd disk holding Hobeta and raw files\n"
        "  edit IMAGE -o OUT ...   the disk changed as TR-DOS's commands change it\n"
        "                          (files saved, erased, renamed, restored; MOVE;\n"
        "                          the title), written as a new image\n"
        "  index FOLDER...         record the images in folders and their archives\n"
        "                          in a collection database\n"
        "  find QUERY              search the collection: file names, types, title\n"
        "                          words, file hashes\n"
        "  dupes                   the same image, or the same file, in several places\n"
        "  identify --dat FOLDER   each image's name in catalogues (XML DAT files)\n"
        "  mount IMAGE FOLDER      the disk as a read-only folder until unmounted\n"
        "\n"
        "FILE is name.T as list prints it (the blanks that pad the name may be left\n"
        "out: boot.B for \"boot    .B\") or #N, the entry's place in the catalogue\n"
        "from 1. Deleted entries are named with their leading '?': quote it.\n"
        "\n"
        "Options:\n"
        "  -h, --help              this text; quillvane-cli COMMAND --help tells a\n"
        "                          command's options\n"
        "  -v, --version           the version\n"
        "\n"
        "Exit status: 0 done; 1 usage error; 2 an image (or the collection\n"
        "database) could not be read; 3 check found problems; 4 no such file in the\n"
        "image (find: nothing found); 5 the output was not written (the file exists,\n"
        "it cannot be written, the file has no such form, or what was written did\n"
        "not read back as its source; edit: an operation was refused; index: the\n"
        "database; mount: the folder could not be mounted).\n");
}

} // namespace quillvane::cli
