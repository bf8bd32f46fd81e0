# SPDX-License-Identifier: MIT
# fish completion for quillvane-cli: the commands, each command's options
# and the values they take, images by their forms in any case, folders
# where a folder is asked for, and after an image the names of the files
# on that disk, read through `quillvane-cli list --names`.

set -l commands list show extract check tracks boot thumbnail convert create edit index find dupes identify mount

# The files and folders that start with the token being completed: every
# folder, and the files whose names match the regular expression (any case).
function __quillvane_cli_files -a pattern
    set -l token (commandline -ct | string unescape)
    set -l matches $token*
    for f in $matches
        if test -d $f
            echo $f/
        else if string match -qri -- $pattern $f
            echo $f
        end
    end
end

function __quillvane_cli_folders
    __fish_complete_directories (commandline -ct) folder
end

# The arguments given so far after the command, options and their values
# left out.
function __quillvane_cli_arguments
    set -l tokens (commandline -opc)
    set -e tokens[1..2]
    set -l skip 0
    for t in $tokens
        if test $skip = 1
            set skip 0
            continue
        end
        switch $t
            case --as --org --entry -f --format -o --output --zoom -s --size --to --into --title \
                --name --type --start --db --limit --dat --add --add-from --erase --rename --restore \
                --set
                set skip 1
            case '-*'
            case '*'
                echo $t
        end
    end
end

# True when the command is $argv[1] and $argv[2] arguments came before this
# one; `--all` or `-r` given as $argv[3] must be there too, `!--all` not.
function __quillvane_cli_at -a command count flag
    set -l tokens (commandline -opc)
    test (count $tokens) -ge 2; and test $tokens[2] = $command; or return 1
    switch "$flag"
        case '!*'
            contains -- (string sub -s 2 -- $flag) $tokens; and return 1
            if test $flag = '!-r'
                contains -- --recursive $tokens; and return 1
            end
        case '?*'
            contains -- $flag $tokens; or begin
                test $flag = -r; and contains -- --recursive $tokens
            end; or return 1
    end
    test (count (__quillvane_cli_arguments)) -eq $count
end

# The files on the disk named by the command's first argument, as FILE
# arguments; an image that cannot be read gives none, silently.
function __quillvane_cli_disk_files
    set -l program (commandline -opc)[1]
    set -l image (__quillvane_cli_arguments)[1]
    test -n "$image"; or return
    $program list --names -- $image 2>/dev/null
end

set -l images '\.(trd|scl|fdi|udi|td0|\$.)$'
set -l archives '\.(trd|scl|fdi|udi|td0|\$.|zip|7z|rar|tar|tgz|tar\.gz|tar\.bz2|tar\.xz)$'
set -l c quillvane-cli

complete -c $c -f
complete -c $c -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Show the usage'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -s v -l version -d 'Show the version'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a list -d 'The title, disk type and catalogue'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a show -d 'A file as a BASIC listing, hex rows, text or Z80 source'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a extract -d 'A file into a file, or every file into a folder'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a check -d 'The disk check of each image'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a tracks -d 'The physical layout, each track\'s sectors'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a boot -d 'What runs when the disk boots'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a thumbnail -d 'A PNG of the loading screen or the map'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a convert -d 'The image as a .trd image or an SCL archive'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a create -d 'A new .trd disk from Hobeta and raw files'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a edit -d 'The disk changed as TR-DOS\'s commands change it'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a index -d 'Record the images of folders in a collection'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a find -d 'Search the collection'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a dupes -d 'The same image, or file, in several places'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a identify -d 'Each image\'s name in DAT catalogues'
complete -c $c -n "not __fish_seen_subcommand_from $commands" -a mount -d 'The disk as a read-only folder until unmounted'

# Every command's own --help.
complete -c $c -n "__fish_seen_subcommand_from $commands" -s h -l help -d 'Show the command\'s options'

# list, tracks, boot
complete -c $c -n '__fish_seen_subcommand_from list tracks boot' -l json -d 'JSON instead of text'
complete -c $c -n '__fish_seen_subcommand_from tracks' -l png -r -F -d 'The surface as a PNG picture'
complete -c $c -n '__fish_seen_subcommand_from tracks' -l rows -d 'With --png: each track a row'
for command in list tracks boot
    complete -c $c -n "__quillvane_cli_at $command 0" -a "(__quillvane_cli_files '$images')"
end

# show
complete -c $c -n '__fish_seen_subcommand_from show' -l as -x -a 'basic hex text asm' -d 'The view'
complete -c $c -n '__fish_seen_subcommand_from show extract' -l whole-sectors -d 'The whole sectors'
complete -c $c -n '__fish_seen_subcommand_from show extract' -l org -x -d 'asm: the address of the first byte'
complete -c $c -n '__fish_seen_subcommand_from show extract' -l entry -x -d 'asm: one more address to follow code from'
complete -c $c -n '__quillvane_cli_at show 0' -a "(__quillvane_cli_files '$images')"
complete -c $c -n '__quillvane_cli_at show 1' -a '(__quillvane_cli_disk_files)'

# extract
complete -c $c -n '__fish_seen_subcommand_from extract; and not __fish_seen_argument -l all' -s f -l format -x -a 'raw hobeta png text asm' -d 'The form to write'
complete -c $c -n '__fish_seen_subcommand_from extract; and __fish_seen_argument -l all' -s f -l format -x -a 'raw hobeta' -d 'The form to write'
complete -c $c -n '__fish_seen_subcommand_from extract; and not __fish_seen_argument -l all' -s o -l output -r -F -d 'The file to write; - for standard output'
complete -c $c -n '__fish_seen_subcommand_from extract; and __fish_seen_argument -l all' -s o -l output -x -a '(__quillvane_cli_folders)' -d 'The folder to write into'
complete -c $c -n '__fish_seen_subcommand_from extract convert create edit' -l force -d 'Replace an existing file'
complete -c $c -n '__fish_seen_subcommand_from extract' -l zoom -x -a '1 2 3 4' -d 'png: each pixel as an NxN square'
complete -c $c -n '__fish_seen_subcommand_from extract' -l as -x -a 'basic hex text asm' -d 'text: the view'
complete -c $c -n '__fish_seen_subcommand_from extract' -l all -d 'Every file into a folder'
complete -c $c -n '__fish_seen_subcommand_from extract' -l deleted -d '--all: deleted files too'
complete -c $c -n '__quillvane_cli_at extract 0' -a "(__quillvane_cli_files '$images')"
complete -c $c -n '__quillvane_cli_at extract 1 !--all' -a '(__quillvane_cli_disk_files)'

# check
complete -c $c -n '__fish_seen_subcommand_from check' -l json -d 'One JSON object per image and line'
complete -c $c -n '__fish_seen_subcommand_from check convert' -s r -l recursive -d 'Walk the folders named'
complete -c $c -n '__fish_seen_subcommand_from check' -a "(__quillvane_cli_files '$images')"

# thumbnail
complete -c $c -n '__fish_seen_subcommand_from thumbnail' -s s -l size -x -d 'The largest width and height, 16 to 1024'
complete -c $c -n '__quillvane_cli_at thumbnail 0' -a "(__quillvane_cli_files '$images')"
complete -c $c -n '__quillvane_cli_at thumbnail 1' -F

# convert
complete -c $c -n '__fish_seen_subcommand_from convert' -l to -x -a 'trd scl' -d 'The form to write'
complete -c $c -n '__fish_seen_subcommand_from convert' -l into -x -a '(__quillvane_cli_folders)' -d '-r: the folder to write into'
complete -c $c -n '__quillvane_cli_at convert 0 !-r' -a "(__quillvane_cli_files '$images')"
complete -c $c -n '__quillvane_cli_at convert 1 !-r' -F
complete -c $c -n '__quillvane_cli_at convert 0 -r' -x -a '(__quillvane_cli_folders)'
complete -c $c -n '__quillvane_cli_at convert 1 -r' -x -a '(__quillvane_cli_folders)'

# create
complete -c $c -n '__fish_seen_subcommand_from create edit' -l title -x -d 'The disk\'s title, up to 11 characters'
complete -c $c -n '__fish_seen_subcommand_from create' -l rename-duplicates -d 'Save a second file of one name and type as name_2'
complete -c $c -n '__fish_seen_subcommand_from create edit' -l name -x -d 'The next file\'s name'
complete -c $c -n '__fish_seen_subcommand_from create edit' -l type -x -d 'The next file\'s type letter'
complete -c $c -n '__fish_seen_subcommand_from create edit' -l start -x -d 'The next file\'s start'
complete -c $c -n '__fish_seen_subcommand_from create' -F

# edit
complete -c $c -n '__fish_seen_subcommand_from edit' -s o -l output -r -F -d 'The image to write: .trd or .scl'
complete -c $c -n '__fish_seen_subcommand_from edit' -l add -r -F -d 'Save a Hobeta or raw file onto the disk'
complete -c $c -n '__fish_seen_subcommand_from edit' -l add-from -x -a "(__quillvane_cli_files '$images')" -d 'Save a file of another disk: IMAGE2:NAME'
complete -c $c -n '__fish_seen_subcommand_from edit' -l erase -x -a '(__quillvane_cli_disk_files)' -d 'Erase a file'
complete -c $c -n '__fish_seen_subcommand_from edit' -l rename -x -a '(__quillvane_cli_disk_files)' -d 'Give a file a new name: OLD=NEW'
complete -c $c -n '__fish_seen_subcommand_from edit' -l restore -x -a '(__quillvane_cli_disk_files)' -d 'Bring an erased file back: #N=NAME'
complete -c $c -n '__fish_seen_subcommand_from edit' -l move -d 'Close the gaps erased files leave'
complete -c $c -n '__fish_seen_subcommand_from edit' -l repair -d 'Set the descriptor\'s wrong figures'
complete -c $c -n '__fish_seen_subcommand_from edit' -l set -x -a '(__quillvane_cli_disk_files)' -d 'A file\'s start, length, type, line: NAME:KEY=VALUE,...'
complete -c $c -n '__quillvane_cli_at edit 0' -a "(__quillvane_cli_files '$images')"

# index, find, dupes, identify
complete -c $c -n '__fish_seen_subcommand_from index find dupes identify' -l db -r -F -d 'The collection database'
complete -c $c -n '__fish_seen_subcommand_from index' -a "(__quillvane_cli_files '$archives')"
complete -c $c -n '__fish_seen_subcommand_from index' -l thumbnails -d 'Also make the thumbnails file managers show'
complete -c $c -n '__fish_seen_subcommand_from find dupes identify' -l json -d 'JSON Lines instead of text'
complete -c $c -n '__fish_seen_subcommand_from find' -l limit -x -d 'At most N matches'
complete -c $c -n '__fish_seen_subcommand_from identify' -l dat -x -a "(__quillvane_cli_files '\.(dat|xml)\$')" -d 'A folder of DAT files, or one'

# mount: an image (or an archive holding one), then a folder
complete -c $c -n '__fish_seen_subcommand_from mount' -l foreground -d 'Stay in the foreground until unmounted'
complete -c $c -n '__fish_seen_subcommand_from mount' -l allow-other -d 'Let other users in too'
complete -c $c -n '__quillvane_cli_at mount 0' -a "(__quillvane_cli_files '$archives')"
complete -c $c -n '__quillvane_cli_at mount 1' -x -a '(__quillvane_cli_folders)'
