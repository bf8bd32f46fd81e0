# SPDX-License-Identifier: MIT
# fish completion for the viewer quillvane: its options, and one image by
# its form in any case (or a folder on the way to one).

function __quillvane_images
    set -l token (commandline -ct | string unescape)
    set -l matches $token*
    for f in $matches
        if test -d $f
            echo $f/
        else if string match -qri -- '\.(trd|scl|fdi|udi|td0|\$.)$' $f
            echo $f
        end
    end
end

complete -c quillvane -f
complete -c quillvane -s h -l help -d 'Show the usage text and exit'
complete -c quillvane -s v -l version -d 'Show the version and exit'
complete -c quillvane -l open-as-folder -d 'Open the image as a folder too'
complete -c quillvane -a '(__quillvane_images)'
