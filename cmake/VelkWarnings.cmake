# Warnings for our own targets: velk_warnings is linked privately by every
# target built from this repository's sources.
add_library(velk_warnings INTERFACE)
target_compile_options(velk_warnings INTERFACE -Wall -Wextra)
