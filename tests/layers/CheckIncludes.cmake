# Fails when a file includes a header from a folder its own folder does not stand on, so the
# layers stay as docs/ARCHITECTURE.md draws them. Run with -DROOT=<source tree>.
cmake_minimum_required(VERSION 3.25)

# One row a folder: the folder, then the folders its files may include from. A folder may be a
# room of a folder ("study/timing"), standing on exactly that room.
set(layers
  "sqlite: sqlite"
  "store: sqlite store"
  "interchange: interchange"
  "ui: sqlite store ui"
  "app: sqlite store ui app"
  "study/timing: sqlite store ui app study/timing"
  "shell: sqlite store ui app study/timing shell"
  "exam: sqlite store ui app study/timing exam"
  "review: sqlite store ui app exam review"
  "history: sqlite store ui app study/timing exam history"
  "results: sqlite store ui app exam review history results"
  "study: sqlite store ui app history study"
  "custom: sqlite store interchange tools/bank-compiler ui app study/timing shell exam review history results study custom"
)

set(violations "")
foreach(row IN LISTS layers)
  string(REGEX REPLACE ":.*" "" folder "${row}")
  string(REGEX REPLACE "^[^:]*: *" "" allowed "${row}")
  separate_arguments(allowed)
  string(REPLACE ";" " " shown "${allowed}")
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*" "\\1" target "${line}")
      # The folder and its room ("study/timing/ExamTiming.h": study and study/timing).
      set(room "")
      if(line MATCHES "^[^\"]*\"([^\"/]+/[^\"/]+)/")
        set(room "${CMAKE_MATCH_1}")
      endif()
      if(NOT target IN_LIST allowed AND NOT room IN_LIST allowed)
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        string(APPEND violations "\n  ${where}: ${line} (${folder}/ stands only on: ${shown})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "includes that reach above their layer:${violations}")
endif()
