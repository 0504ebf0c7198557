# The warning flags of our own code, the same in every build: the cross
# build, the native host build and the sanitizer build. Third-party code
# keeps its own flags.
set(QEL_WARNINGS -Wall -Wextra)
