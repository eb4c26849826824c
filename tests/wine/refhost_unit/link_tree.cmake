# Makes FOLDER anew for the file layer's test of links: outside/kept.txt,
# and tree/ with files of its own and a link to outside, as another program
# (here the host system) makes one.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/outside ${FOLDER}/tree/sub)
file(WRITE ${FOLDER}/outside/kept.txt "kept\n")
file(WRITE ${FOLDER}/tree/a.txt "a\n")
file(WRITE ${FOLDER}/tree/sub/b.txt "b\n")
file(CREATE_LINK ${FOLDER}/outside ${FOLDER}/tree/sub/folder_link SYMBOLIC)
