# Embedded resources: filled in by the resource registry; an empty library until then.
add_library(zorvane_resources STATIC "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
